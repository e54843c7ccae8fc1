#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/input/Input.h"

namespace vx {
namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words and "quoted names"; a # outside quotes ends the line.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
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
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        t.text += line[i];
      }
      ++i;
      out.push_back(std::move(t));
    } else {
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
  explicit LineReader(const std::vector<Token>& tokens) : tokens_(tokens) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  bool atEnd() const { return next_ >= tokens_.size(); }

  std::string word(const char* what) {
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
    if (ec != std::errc() || end != w.data() + w.size()) return fail(std::string("bad ") + what + " '" + w + "'");
    if (v < lo || v > hi)
      return fail(std::string(what) + " " + w + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return v;
  }
  std::optional<float> number(const char* what) {
    const std::string w = word(what);
    if (failed()) return std::nullopt;
    float v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
      return fail(std::string("bad ") + what + " '" + w + "'");
    return v;
  }
  // One of two words; true for the first.
  std::optional<bool> choice(const char* first, const char* second) {
    const std::string w = word((std::string(first) + " or " + second).c_str());
    if (failed()) return std::nullopt;
    if (w == first) return true;
    if (w == second) return false;
    return fail("expected " + std::string(first) + " or " + second + ", not '" + w + "'");
  }
  void expectEnd() {
    if (!failed() && !atEnd()) fail("unexpected '" + tokens_[next_].text + "'");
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
    const auto down = in.choice("down", "up");
    const std::string name = in.word("key name");
    if (in.failed()) return std::nullopt;
    const auto key = keyFromName(name);
    if (!key) return in.fail("unknown key '" + name + "'");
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
      if (!in.atEnd() && !in.nextIsQuoted()) return in.fail("the joystick name must be in double quotes");
      e = InputEvent::connect(n, in.word("joystick name"));
    } else if (what == "disconnect") {
      e = InputEvent::disconnect(n);
    } else {
      return in.fail("expected button, connect or disconnect, not '" + what + "'");
    }
  } else if (kind == "axis") {
    const auto joy = in.integer("joystick", 1, kMaxJoysticks);
    const auto axis = in.integer("axis", 0, kJoystickAxes - 1);
    const auto value = in.number("axis value");
    if (in.failed()) return std::nullopt;
    if (*value < -1.0f || *value > 1.0f) return in.fail("axis value is outside -1..1");
    e = InputEvent::axis(static_cast<int>(*joy), static_cast<int>(*axis), *value);
  } else if (kind == "touch") {
    const auto id = in.integer("touch id", 0, 1'000'000);
    const std::string action = in.word("down, move or up");
    if (in.failed()) return std::nullopt;
    const int t = static_cast<int>(*id);
    Vec2 at = lastTouchAt[t];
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
    else return in.fail("expected down, move or up, not '" + action + "'");
  } else if (kind == "text") {
    if (!in.nextIsQuoted()) return in.fail("the typed text must be in double quotes");
    e = InputEvent::typed(in.word("text"));
  } else if (kind == "focus") {
    const std::string w = in.word("lost");
    if (in.failed()) return std::nullopt;
    if (w != "lost") return in.fail("expected 'focus lost'");
    e = InputEvent::focusLost();
  } else {
    return in.fail("unknown event kind '" + kind + "'");
  }
  in.expectEnd();
  if (in.failed()) return std::nullopt;
  return e;
}

std::string number(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// Why `path` is not a file a script can come from ("" when it is one).
std::string notAFile(const std::string& path) {
  std::error_code ec;
  const auto type = std::filesystem::status(path, ec).type();
  if (type == std::filesystem::file_type::not_found) return "no such file";
  if (ec) return ec.message();
  if (type == std::filesystem::file_type::directory) return "it is a folder, not a file";
  if (type != std::filesystem::file_type::regular) return "not a regular file";
  return "";
}

// The whole of a regular file; false with the reason when it cannot be had.
bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
  std::string why = notAFile(path);
  if (why.empty()) {
    std::ifstream file(path, std::ios::binary);
    char buffer[4096];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) text.append(buffer, static_cast<size_t>(file.gcount()));
    if (file.is_open() && !file.bad()) return true;
    why = "read error";
  }
  error = "cannot read it (" + why + ")";
  return false;
}

}  // namespace

std::string InputScript::Error::text() const {
  return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

InputScript InputScript::parse(std::string_view text) {
  InputScript script;
  std::map<int, Vec2> lastTouchAt;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;

    std::vector<Token> tokens;
    std::string error;
    if (!tokenize(line, tokens, error)) {
      script.errors_.push_back({lineNo, error});
      continue;
    }
    if (tokens.empty()) continue;
    LineReader in(tokens);
    const auto frame = in.integer("frame", 0, INT64_MAX);
    std::optional<InputEvent> event;
    if (frame) event = readEvent(in, lastTouchAt);
    if (in.failed()) script.errors_.push_back({lineNo, in.error()});
    else script.events_.push_back({*frame, std::move(*event)});
  }
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Timed& a, const Timed& b) { return a.frame < b.frame; });
  return script;
}

InputScript InputScript::load(const std::string& path) {
  std::string text, error;
  if (!readScriptFile(path, text, error)) {
    InputScript script;
    script.errors_.push_back({0, error});
    return script;
  }
  return parse(text);
}

void InputScript::feed(Input& input, int64_t frame) const {
  for (auto& e : eventsAt(frame)) input.queue(std::move(e));
}

std::vector<InputEvent> InputScript::eventsAt(int64_t frame) const {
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
      static const char* const kActions[] = {"down", "move", "up"};
      const PointerEvent& p = e.pointer;
      return f + "touch " + std::to_string(p.id) + " " + kActions[static_cast<int>(p.action)] + " " +
             number(p.position.x) + " " + number(p.position.y);
    }
    case Kind::FocusLost: return f + "focus lost";
    case Kind::Text: return f + "text " + quoted(e.text);
  }
  return f + "# unknown event";
}

}  // namespace vx
