/*
 * Reads and writes input sessions as text, one event per line: a frame number, an event kind and
 * its arguments. parse cuts each line into tokens, and readEvent takes them through a LineReader
 * to build the event; a bad line becomes an error while the good ones are kept. Events end up
 * sorted by frame, which the binary search in eventsAt relies on, and feed queues one frame's
 * worth on the Input service. line goes the other way, writing an event in the words readEvent
 * expects.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <new>
#include <optional>

#include "engine/core/Files.h"
#include "engine/input/Input.h"

namespace vx {
namespace {

// A word of the script as a message quotes it: long ones are cut, so that a message stays short.
std::string shown(std::string_view word) {
  // A word of 40 bytes is shown whole; one of 100 becomes its first 40 followed by "... (100
  // characters)".
  constexpr size_t kShown = 40;
  if (word.size() <= kShown) return std::string(word);
  return std::string(word.substr(0, kShown)) + "... (" + std::to_string(word.size()) + " characters)";
}

// The text is stored without its quotes, so the flag is what tells a quoted name from a bare word.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words and "quoted names"; a # outside quotes ends the line.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // Carriage returns count as blanks, so files with Windows line ends read the same.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Token t{"", true};
      for (++i;; ++i) {
        if (i >= line.size()) {
          error = "missing closing quote";
          return false;
        }
        if (line[i] == '"') break;
        // A backslash escapes only a quote or another backslash; before anything else it is an
        // ordinary character.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        t.text += line[i];
      }
      ++i;
      out.push_back(std::move(t));
    } else {
      // A quote inside a bare word is an ordinary character, but a # ends the word: 12#x gives 12.
      const size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') ++i;
      out.push_back({std::string(line.substr(start, i - start)), false});
    }
  }
  return true;
}

// Reads one line's tokens front to back; the first failure keeps its message.
class LineReader {
 public:
  // Only a reference is kept, so the token list must outlive the reader.
  explicit LineReader(const std::vector<Token>& tokens) : tokens_(tokens) {}

  // The message doubles as the failure flag, so fail must be given a text that is not empty.
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  bool atEnd() const { return next_ >= tokens_.size(); }

  std::string word(const char* what) {
    // After a failure, reads take nothing and return empty, so callers can read several values in
    // a row and check once. An empty result alone is no failure, since "" is a valid quoted word.
    if (failed()) return {};
    if (atEnd()) {
      fail(std::string("missing ") + what);
      return {};
    }
    return tokens_[next_++].text;
  }
  std::optional<int64_t> integer(const char* what, int64_t lo, int64_t hi) {
    const std::string w = word(what);
    if (failed()) return std::nullopt;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // The whole word must be used up, so 12x is bad. So are +5, because from_chars takes no plus
    // sign, and a number too large for 64 bits.
    if (ec != std::errc() || end != w.data() + w.size()) return fail(std::string("bad ") + what + " '" + shown(w) + "'");
    if (v < lo || v > hi)
      return fail(std::string(what) + " " + shown(w) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return v;
  }
  std::optional<float> number(const char* what) {
    const std::string w = word(what);
    if (failed()) return std::nullopt;
    float v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // from_chars also accepts inf and nan, which must not reach an event.
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
      return fail(std::string("bad ") + what + " '" + shown(w) + "'");
    return v;
  }
  // One of two words; true for the first.
  std::optional<bool> choice(const char* first, const char* second) {
    const std::string w = word((std::string(first) + " or " + second).c_str());
    if (failed()) return std::nullopt;
    if (w == first) return true;
    if (w == second) return false;
    return fail("expected " + std::string(first) + " or " + second + ", not '" + shown(w) + "'");
  }
  void expectEnd() {
    if (!failed() && !atEnd()) fail("unexpected '" + shown(tokens_[next_].text) + "'");
  }
  bool nextIsQuoted() const { return !atEnd() && tokens_[next_].quoted; }
  // Keeps the first failure of the line; returns nullopt so callers can `return fail(...)`.
  std::nullopt_t fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return std::nullopt;
  }

 private:
  const std::vector<Token>& tokens_;
  size_t next_ = 0;
  std::string error_;
};

std::optional<InputEvent> readEvent(LineReader& in, std::map<int, Vec2>& lastTouchAt) {
  const std::string kind = in.word("event kind");
  if (in.failed()) return std::nullopt;
  std::optional<InputEvent> e;
  if (kind == "key") {
    // The optionals may be empty until failed() has been checked, so they are dereferenced only
    // after that.
    const auto down = in.choice("down", "up");
    const std::string name = in.word("key name");
    if (in.failed()) return std::nullopt;
    const auto key = keyFromName(name);
    if (!key) return in.fail("unknown key '" + shown(name) + "'");
    e = *down ? InputEvent::keyDown(*key) : InputEvent::keyUp(*key);
  } else if (kind == "joy") {
    const auto joy = in.integer("joystick", 1, kMaxJoysticks);
    const std::string what = in.word("button, connect or disconnect");
    if (in.failed()) return std::nullopt;
    const int n = static_cast<int>(*joy);
    if (what == "button") {
      const auto button = in.integer("button", 0, kJoystickButtons - 1);
      const auto down = in.choice("down", "up");
      if (in.failed()) return std::nullopt;
      const int b = static_cast<int>(*button);
      e = *down ? InputEvent::buttonDown(n, b) : InputEvent::buttonUp(n, b);
    } else if (what == "connect") {
      // A missing name passes this test on purpose, so that word below reports it as missing
      // rather than unquoted.
      if (!in.atEnd() && !in.nextIsQuoted()) return in.fail("the joystick name must be in double quotes");
      e = InputEvent::connect(n, in.word("joystick name"));
    } else if (what == "disconnect") {
      e = InputEvent::disconnect(n);
    } else {
      return in.fail("expected button, connect or disconnect, not '" + shown(what) + "'");
    }
  } else if (kind == "axis") {
    const auto joy = in.integer("joystick", 1, kMaxJoysticks);
    const auto axis = in.integer("axis", 0, kJoystickAxes - 1);
    const auto value = in.number("axis value");
    if (in.failed()) return std::nullopt;
    // Stricter than Input, which clamps: a value such as 1.5 makes the line an error.
    if (*value < -1.0f || *value > 1.0f) return in.fail("axis value is outside -1..1");
    e = InputEvent::axis(static_cast<int>(*joy), static_cast<int>(*axis), *value);
  } else if (kind == "touch") {
    const auto id = in.integer("touch id", 0, 1'000'000);
    const std::string action = in.word("down, move or up");
    if (in.failed()) return std::nullopt;
    const int t = static_cast<int>(*id);
    // The first mention of an id creates its entry with a default Vec2, which an up without a
    // position then uses.
    Vec2 at = lastTouchAt[t];
    // After touch 3 move 40 50, a plain touch 3 up lifts at 40, 50. With x given, y is required
    // too. "Last" means the previous line in the text, since sorting by frame comes after parsing.
    const bool positionOptional = action == "up";
    if (!positionOptional || !in.atEnd()) {
      const auto x = in.number("x");
      const auto y = in.number("y");
      if (in.failed()) return std::nullopt;
      at = {*x, *y};
    }
    lastTouchAt[t] = at;
    if (action == "down") e = InputEvent::pointerDown(t, at);
    else if (action == "move") e = InputEvent::pointerMove(t, at);
    else if (action == "up") e = InputEvent::pointerUp(t, at);
    else return in.fail("expected down, move or up, not '" + shown(action) + "'");
  } else if (kind == "text") {
    if (!in.nextIsQuoted()) return in.fail("the typed text must be in double quotes");
    e = InputEvent::typed(in.word("text"));
  } else if (kind == "focus") {
    const std::string w = in.word("lost");
    if (in.failed()) return std::nullopt;
    if (w != "lost") return in.fail("expected 'focus lost'");
    e = InputEvent::focusLost();
  } else {
    return in.fail("unknown event kind '" + shown(kind) + "'");
  }
  // Catches leftover words for every kind in one place.
  in.expectEnd();
  if (in.failed()) return std::nullopt;
  return e;
}

// to_chars writes the shortest digits that read back as the same float, whatever the locale, so a
// written value is not changed by parsing it again.
std::string number(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

// Escapes the same two characters that tokenize unescapes: a"b becomes "a\"b".
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

std::string InputScript::Error::text() const {
  return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

InputScript InputScript::parse(std::string_view text) {
  InputScript script;
  std::map<int, Vec2> lastTouchAt;
  int64_t lineNo = 0;
  int64_t moreErrors = 0;
  auto addError = [&](std::string message) {
    // Past the limit, bad lines are only counted; the closing summary can make the list one longer
    // than kMaxErrors.
    if (script.errors_.size() < kMaxErrors) script.errors_.push_back({lineNo, std::move(message)});
    else ++moreErrors;
  };
  size_t pos = 0;
  // With <=, the text after a final newline counts as one more, empty line, which is skipped. pos
  // then becomes size + 1 and ends the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;

    std::vector<Token> tokens;
    std::string error;
    if (!tokenize(line, tokens, error)) {
      addError(error);
      continue;
    }
    if (tokens.empty()) continue;
    LineReader in(tokens);
    const auto frame = in.integer("frame", 0, INT64_MAX);
    std::optional<InputEvent> event;
    if (frame) event = readEvent(in, lastTouchAt);
    // Without a failure both frame and event are set, because readEvent returns nothing only after
    // a failure.
    if (in.failed()) addError(in.error());
    else script.events_.push_back({*frame, std::move(*event)});
  }
  if (moreErrors > 0) script.errors_.push_back({0, "and " + std::to_string(moreErrors) + " more bad lines"});
  // Must be stable: a down and an up in the same frame have to stay in the order they were
  // written.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Timed& a, const Timed& b) { return a.frame < b.frame; });
  return script;
}

InputScript InputScript::load(const std::string& path, uint64_t maxBytes) {
  InputScript script;
  std::string why;
  try {
    // parse runs inside the try as well, so running out of memory there also ends as an error in
    // the script.
    if (const auto text = files::readAll(path, maxBytes, why)) return parse(*text);
  } catch (const std::bad_alloc&) {
    script = InputScript();
    why = "not enough memory to read it";
  }
  script.errors_.push_back({0, "cannot read it (" + why + ")"});
  return script;
}

void InputScript::feed(Input& input, int64_t frame) const {
  // eventsAt returns copies, so they can be moved into the queue and the script can be fed again.
  for (auto& e : eventsAt(frame)) input.queue(std::move(e));
}

std::vector<InputEvent> InputScript::eventsAt(int64_t frame) const {
  // Finds the first event not before the frame. With frames 3, 5, 5, 9, asking for 5 returns two
  // events; asking for 4 also lands on the first 5, and the loop stops at once.
  auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                             [](const Timed& t, int64_t f) { return t.frame < f; });
  std::vector<InputEvent> out;
  for (; it != events_.end() && it->frame == frame; ++it) out.push_back(it->event);
  return out;
}

std::string InputScript::line(int64_t frame, const InputEvent& e) {
  using Kind = InputEvent::Kind;
  const std::string f = std::to_string(frame) + " ";
  const std::string joy = f + "joy " + std::to_string(e.joystick) + " ";
  switch (e.kind) {
    case Kind::KeyDown: return f + "key down " + std::string(keyName(e.key));
    case Kind::KeyUp: return f + "key up " + std::string(keyName(e.key));
    case Kind::ButtonDown: return joy + "button " + std::to_string(e.index) + " down";
    case Kind::ButtonUp: return joy + "button " + std::to_string(e.index) + " up";
    case Kind::Connect: return joy + "connect " + quoted(e.name);
    case Kind::Disconnect: return joy + "disconnect";
    case Kind::Axis:
      return f + "axis " + std::to_string(e.joystick) + " " + std::to_string(e.index) + " " + number(e.value);
    case Kind::Pointer: {
      // Indexed by the value of the action, so the order here must match PointerAction.
      static const char* const kActions[] = {"down", "move", "up"};
      const PointerEvent& p = e.pointer;
      // The position is written for an up too, so the line does not depend on earlier lines when
      // read back.
      return f + "touch " + std::to_string(p.id) + " " + kActions[static_cast<int>(p.action)] + " " +
             number(p.position.x) + " " + number(p.position.y);
    }
    case Kind::FocusLost: return f + "focus lost";
    case Kind::Text: return f + "text " + quoted(e.text);
  }
  return f + "# unknown event";
}

}  // namespace vx
