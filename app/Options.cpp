/*
 * Builds one Options value from the argument list, or stops at the first fault with a text that
 * names it. Each argument is looked up in one of two tables: flags point straight at a bool, and
 * valued options carry a setter that parses, range-checks and stores the value. When every
 * argument has been taken, combinationProblem judges the result as a whole, since a conflict can
 * only be seen once both sides are known. Faults travel as strings, with an empty one meaning no
 * fault, and rejectCommandLine prints such a text ahead of the help.
 */
#include "app/Options.h"

#include <charconv>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include "game/progress/GameParams.h"

namespace app {
namespace {

// True only when the whole text is one number that fits T. from_chars skips no spaces and takes no
// plus sign, and it accepts a minus only for signed types, so "-5" fails for the unsigned seed.
// "12x" stops at the x, so ptr is not end and the result is false although out already holds 12;
// callers must go by the result, not by out.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first lowercase x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails
// because "720x2" is not a whole number. Both sizes must also lie within 160x120 and 16384x16384,
// limits included.
bool parseWindow(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w >= 160 && h >= 120 &&
         w <= 16384 && h <= 16384;
}

// The -1 of an option that was not given is below the count and passes. With two level sets, 1
// passes and 2 is answered with "0 to 1".
std::string levelSetProblem(int levelSet) {
  const int count = game::GameParams::iLevelSetCount;
  if (levelSet < count) return "";
  return "level set " + std::to_string(levelSet) + " does not exist (the game has level sets 0 to " +
         std::to_string(count - 1) + ")";
}

// What the options cannot mean together ("" when they fit): an option that would be ignored
// is refused, so nobody is misled into thinking it took effect.
std::string combinationProblem(const Options& o) {
  if (auto problem = levelSetProblem(o.levelSet); !problem.empty()) return problem;
  // Two bools compared with != differ exactly when one option was given without the other. From
  // here on startsLevel() can stand for the pair.
  if ((o.levelSet >= 0) != (o.level >= 0)) return "--level-set and --level must be given together";
  if (o.startsLevel() && !o.scene.empty())
    return "--scene cannot be combined with --level-set and --level (a level opens its own scene)";
  constexpr const char* kHeadlessLevelRun = " applies only to headless level runs (--headless --level-set S --level N)";
  const bool headlessLevelRun = o.headless && o.startsLevel();
  if (o.input != "none" && !o.headless && o.screenshot.empty())
    return "--input applies only to headless level runs, headless scene runs (--headless) and screenshots";
  // The two generated inputs need a level being played without a window; a script file gets past
  // this check and also serves headless scene runs and screenshots.
  if ((o.input == "random" || o.input == "autopilot") && !headlessLevelRun)
    return "--input applies only to headless level runs when it is " + o.input + " (a scene run takes a script file)";
  if (o.repeat && !headlessLevelRun) return std::string("--repeat") + kHeadlessLevelRun;
  if (!o.screenshot.empty() && o.headless) return "--screenshot draws a window; it cannot be combined with --headless";
  if (o.phones && !o.startsLevel()) return "--phones hosts a level: give --level-set and --level with it";
  if (o.realtime && !o.headless) return "--realtime applies only to headless runs (a window is paced already)";
  if (o.headless && o.windowGiven) return "--window sizes a window; it cannot be combined with --headless";
  if (o.headless && o.fullscreen) return "--fullscreen applies to a window; it cannot be combined with --headless";
  // A replay is let through here so that --players 2 with --replay gets the replay's own message
  // below instead of advice about level runs.
  if (o.players != 1 && !o.startsLevel() && o.replay.empty())
    return "--players applies only to level runs (--level-set S --level N); in the menus the player picks";
  if (!o.replay.empty()) {
    // The file says what to play; anything else that would choose it is refused.
    if (o.startsLevel() || o.players != 1 || o.seedGiven || o.input != "none" || o.repeat || !o.scene.empty() ||
        !o.record.empty() || o.phones)
      return "--replay takes the level, players, seed and input from its file; it cannot be combined with "
             "--level-set, --level, --players, --seed, --input, --repeat, --scene, --record or --phones";
  } else if (!o.record.empty()) {
    // Reached only without --replay; the two together were already refused in the branch above.
    if (!o.startsLevel()) return "--record applies only to level runs (--level-set S --level N)";
    if (o.repeat) return "--record keeps one game; it cannot be combined with --repeat";
    if (!o.screenshot.empty()) return "--record cannot be combined with --screenshot";
  }
  return "";
}

}  // namespace

int rejectCommandLine(const std::string& problem) {
  std::cerr << "varnox2d: " << problem << "\n\n" << helpText();
  return kBadCommandLine;
}

// Both "--name value" and "--name=value" are accepted, in any order. The setters and flag pointers
// refer to the local o, so the tables must not outlive this call. --help is only a flag here and
// does not end the parsing: "--help --level 3" is still refused, because the level set is absent.
ParseResult parseOptions(const std::vector<std::string>& args) {
  Options o;
  using Setter = std::function<bool(const std::string&)>;
  // Options that take a value, with what makes the value valid.
  const std::map<std::string, std::pair<Setter, const char*>> valued = {
      {"--frames", {[&](const std::string& v) { return parseNumber(v, o.frames) && o.frames >= 0; }, "a whole number of frames, 0 or more"}},
      {"--seed", {[&](const std::string& v) { o.seedGiven = true; return parseNumber(v, o.seed); }, "a whole number, 0 or more"}},
      {"--level-set", {[&](const std::string& v) { return parseNumber(v, o.levelSet) && o.levelSet >= 0; }, "a level set number"}},
      {"--level", {[&](const std::string& v) { return parseNumber(v, o.level) && o.level >= 1; }, "a level number from 1"}},
      {"--players", {[&](const std::string& v) { return parseNumber(v, o.players) && (o.players == 1 || o.players == 2); }, "1 or 2"}},
      {"--input", {[&](const std::string& v) { o.input = v; return !v.empty(); }, "none, random, autopilot or a script file"}},
      {"--window", {[&](const std::string& v) { o.windowGiven = true; return parseWindow(v, o.windowWidth, o.windowHeight); }, "WIDTHxHEIGHT, at least 160x120"}},
      {"--data-dir", {[&](const std::string& v) { o.dataDir = v; return !v.empty(); }, "a folder"}},
      {"--screenshot", {[&](const std::string& v) { o.screenshot = v; return !v.empty(); }, "a PNG file name"}},
      {"--scene", {[&](const std::string& v) { o.scene = v; return !v.empty(); }, "a scene name"}},
      {"--link-port", {[&](const std::string& v) { return parseNumber(v, o.linkPort) && o.linkPort >= 1 && o.linkPort <= 65535; }, "a UDP port, 1 to 65535"}},
      {"--pad-port", {[&](const std::string& v) { return parseNumber(v, o.padPort) && o.padPort >= 0 && o.padPort <= 65535; }, "a TCP port, 0 (any free one) to 65535"}},
      {"--record", {[&](const std::string& v) { o.record = v; return !v.empty(); }, "a file name"}},
      {"--replay", {[&](const std::string& v) { o.replay = v; return !v.empty(); }, "a replay file"}},
  };
  const std::map<std::string, bool*> flags = {
      {"--help", &o.help}, {"-h", &o.help}, {"--headless", &o.headless}, {"--repeat", &o.repeat}, {"--fullscreen", &o.fullscreen}, {"--tv", &o.tv},
      {"--phones", &o.phones}, {"--realtime", &o.realtime}, {"--link-loopback", &o.linkLoopback}};

  // Holds names after any "=value" is cut off, so "--seed=1 --seed 2" counts as a repeat. "-h" and
  // "--help" are separate names and may both appear.
  std::set<std::string> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    // Only names that begin with two dashes are split, and at the first equals sign, so
    // "--data-dir=a=b" keeps "a=b" as its value.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    // Taking the last of two would quietly drop the first; which one was meant is not ours to guess.
    if ((flags.count(name) || valued.count(name)) && !seen.insert(name).second)
      return {std::nullopt, name + " is given more than once"};
    // A flag takes no value: "--repeat=1" skips this branch, is not found among the valued options
    // either, and ends as an unknown option.
    if (auto f = flags.find(name); f != flags.end() && !inlineValue) {
      *f->second = true;
      continue;
    }
    auto v = valued.find(name);
    // Quotes args[i], not name, so the message shows the argument as it was typed, with its
    // "=value" part.
    if (v == valued.end()) return {std::nullopt, "unknown option '" + args[i] + "'"};
    // The index moves past the value so the loop does not read it as an option. "--seed=" counts
    // as having an inline value, an empty one, so it never takes the next argument; the setter
    // refuses it.
    if (!inlineValue) {
      if (i + 1 >= args.size()) return {std::nullopt, name + " needs a value: " + v->second.second};
      value = args[++i];
    }
    // The setter may have written to o before refusing, which does no harm because o is dropped
    // with the error.
    if (!v->second.first(value))
      return {std::nullopt, "bad value '" + value + "' for " + name + ": expected " + v->second.second};
  }
  // Has to wait until the loop is done, since "--level 3" may come before its "--level-set 1".
  if (auto problem = combinationProblem(o); !problem.empty()) return {std::nullopt, problem};
  return {o, ""};
}

// The defaults are typed into the text, not read from Options, so a changed default such as the
// 1280x720 window must be changed here too.
std::string helpText() {
  return R"(Usage: varnox2d [options]

A top-down tank battle: defend your base, destroy every enemy tank of the level.

  --level-set S        with --level N: start level N of level set S (0 or 1);
  --level N            give both or neither (neither: the menu opens)
  --players 1|2        level runs: one or two players (default 1)
  --fullscreen         start full screen (F11 or Alt+Enter toggles)
  --window WxH         window size in pixels (default 1280x720)
  --tv                 behave as on a TV set (TV menus, remote-style navigation)
  --data-dir DIR       keep saves and logs in DIR (default $XDG_DATA_HOME/varnox2d)
  --seed S             seed of the game's random source (same seed, same battle)
  --screenshot FILE    render --frames N frames (default 60), write FILE (PNG) and quit
  --scene NAME         start in the named scene (not with --level-set/--level)
  --headless           run without a window or sound, as fast as possible
  --frames N           frames to run (30 a second of game time); a window closes after them
  --phones             with a level: host it for phones as controllers; prints
                       "link: NAME PORT" once the link advertises and
                       "pad: ADDRESS", the web address a phone's browser joins at
  --link-port N        the link's UDP port (default 38457), here and on controllers
  --pad-port N         the TCP port of the browsers' pad page (default 38458;
                       0: any free port, shown in the "pad:" line)
  --link-loopback      a controller looks for hosts on this computer only, and
                       the pad page is served on this computer only
  --realtime           headless: run at 30 frames a second of wall time
  --input none|random|autopilot|FILE
                       headless runs and screenshots: no input, an input script
                       file, or (headless level runs only) random input for both
                       players or the autopilot for each player
  --repeat             headless level runs: play the level again after each game
                       until --frames are spent
  --record FILE        level runs: write the game's replay to FILE when it ends
  --replay FILE        play the game recorded in FILE again (headless or in a window)
  --help               this text

Exit codes: 0 done, 1 failure at run time, 2 bad command line.
)";
}

}  // namespace app
