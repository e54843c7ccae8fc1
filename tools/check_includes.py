#!/usr/bin/env python3
"""Checks that includes point down the layers, run by CTest:

  engine/ never includes game/ or app/;
  game/ never includes app/ or a backend (engine/sdl, engine/headless, SDL's headers);
  outside the backends and app/, nothing includes a backend;
  in game/ only the key table reaches the store, so every key and default is written once;
  and, by the same token, a behaviour of game/ that others reach through a static `instance`
  registers it through RegisteredInstance rather than by hand.

Between game folders anything goes: their classes call each other's published operations.

  check_includes.py [SOURCE_DIR]      exit 1 and one line a fault when an include breaks a rule
  check_includes.py --self-test       the rules against a small tree made for the purpose
"""
import pathlib
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
BACKENDS = ("engine/sdl/", "engine/headless/")
STORE = "engine/store/"
KEY_TABLE = "game/progress/StoreKeys.cpp"
# A static instance registered by hand.
BY_HAND = re.compile(r"\binstance\s*=\s*this\b|\binstance\s*==\s*this\b")


def is_backend(header, bracket):
    return header.startswith(BACKENDS) or (bracket == "<" and header.startswith("SDL"))


def fault(path, header, bracket):
    """Why `path` (relative, with /) may not include `header`, or None."""
    if path.startswith("engine/"):
        if header.startswith(("game/", "app/")):
            return "the engine never includes the game or app/"
        own = path.split("/")[1]
        backend_folder = path.startswith(BACKENDS)
        if is_backend(header, bracket) and not backend_folder:
            return "only a backend includes a backend"
        if own == "headless" and header.startswith("engine/sdl/"):
            return "the headless backend never includes SDL's"
        return None
    if path.startswith("game/"):
        if header.startswith("app/"):
            return "the game never includes app/"
        if is_backend(header, bracket):
            return "the game never includes a backend"
        if header.startswith(STORE) and path != KEY_TABLE:
            return "the game reaches the store only through the key table (game/progress/StoreKeys.*)"
    return None


def check(root):
    root = pathlib.Path(root)
    faults = []
    for top in ("engine", "game"):
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in SOURCES or not file.is_file():
                continue
            rel = file.relative_to(root).as_posix()
            for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
                if top == "game" and BY_HAND.search(line.split("//")[0]):
                    faults.append(f"{rel}:{number}: registers its instance by hand: use game/RegisteredInstance.h")
                m = INCLUDE.match(line)
                if not m:
                    continue
                bracket, header = m.group(1), m.group(2)
                why = fault(rel, header, bracket)
                if why:
                    faults.append(f"{rel}:{number}: includes {header}: {why}")
    return faults


def self_test():
    cases = [  # (file, include line, breaks a rule)
        ("engine/core/A.cpp", '#include "game/battle/Bot.h"', True),
        ("engine/core/A.cpp", '#include "app/Options.h"', True),
        ("engine/core/A.cpp", "#include <SDL2/SDL.h>", True),
        ("engine/ui/A.h", '  #  include "engine/sdl/Window.h"', True),
        ("engine/headless/A.cpp", '#include "engine/sdl/Window.h"', True),
        ("engine/sdl/A.cpp", '#include "engine/headless/HeadlessRunner.h"', False),
        ("engine/sdl/A.cpp", "#include <SDL2/SDL.h>", False),
        ("engine/core/A.cpp", '#include "engine/store/Store.h"', False),
        ("game/battle/A.cpp", '#include "app/Run.h"', True),
        ("game/battle/A.cpp", '#include "engine/headless/HeadlessRunner.h"', True),
        ("game/battle/A.cpp", "#include <SDL2/SDL_events.h>", True),
        ("game/battle/A.cpp", '#include "engine/store/Store.h"', True),
        ("game/progress/StoreKeys.cpp", '#include "engine/store/Store.h"', False),
        ("game/battle/A.cpp", '#include "game/screens/InGameMenu.h"', False),
        ("game/screens/A.cpp", '#include "game/battle/GameManager.h"', False),
        ("game/battle/A.cpp", "#include <string>", False),
        ("game/battle/A.cpp", '// #include "app/Run.h" is a comment', False),
        ("game/battle/A.cpp", "void A::onCreate() { instance = this; }", True),
        ("game/battle/A.cpp", "  if (instance == this) instance = nullptr;", True),
        ("game/battle/A.cpp", "void A::onCreate() { registerInstance(); }  // not instance = this", False),
        ("engine/core/A.cpp", "instance = this;", False),
    ]
    failed = 0
    for file, line, breaks in cases:
        with tempfile.TemporaryDirectory() as tmp:
            path = pathlib.Path(tmp) / file
            path.parent.mkdir(parents=True)
            path.write_text(line + "\n")
            found = bool(check(tmp))
        if found != breaks:
            failed += 1
            print(f"self-test: {file} with {line!r}: expected {'a fault' if breaks else 'none'}")
    print(f"self-test: {len(cases) - failed} of {len(cases)} cases right")
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    faults = check(root)
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} include(s) point the wrong way")
        return 1
    print("includes point down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
