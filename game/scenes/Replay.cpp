/*
 * Turns a game's header and input events into the text of a replay file, and turns such a text
 * back into events that can be played. Replay::text and Replay::parse share headerLines and fnv,
 * so the checksum written at recording can be computed again from the parsed header and the raw
 * bytes after the separator. Parsing goes from form to meaning: first line, fields in order,
 * values, checksum, game version, content, and last the event script. Replay::load only adds the
 * file reading, and ReplayRecorder gathers the lines through a tap on Input and writes them
 * through Replay::text.
 */
#include "game/scenes/Replay.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "varnox2d replay";
constexpr std::string_view kSeparator = "---";
// What the battle reads from the assets folder: sounds, music and pictures change no outcome.
constexpr const char* kContentFolders[] = {"values", "lvl", "Maps"};
constexpr const char* kContentFiles[] = {"conf1.txt"};

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

// Passing an earlier result as h continues that hash, so fnv(b, fnv(a)) equals the hash of a
// followed by b. The bytes are taken as unsigned char because a negative char would be
// sign-extended and flip the upper bits of h.
uint64_t fnv(std::string_view bytes, uint64_t h = kFnvOffset) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= kFnvPrime;
  }
  return h;
}

// Pads to 16 digits, since to_chars writes no leading zeros: 0x1f becomes "000000000000001f".
std::string hex(uint64_t v) {
  char buf[17];
  auto [end, ec] = std::to_chars(buf, buf + 16, v, 16);
  std::string s(buf, end);
  return std::string(16 - s.size(), '0') + s;
}

// An empty file counts as read: the insertion then sets the fail state of `all`, not of f, and out
// becomes empty.
bool readFile(const fs::path& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream all;
  all << f.rdbuf();
  out = all.str();
  return !f.bad();
}

// Splits off the next line (without "\n" or "\r\n"); false at the end of the text.
bool nextLine(std::string_view& text, std::string_view& line) {
  // A newline that ends the text starts no further line: "a\n" gives "a" and then false, while
  // "a\n\nb" gives "a", "" and "b".
  if (text.empty()) return false;
  const size_t end = text.find('\n');
  line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

template <class T>
bool number(std::string_view text, T& out, int base = 10) {
  // The whole text has to be the number, so "12x", " 7", "+7" and an empty text fail, and so does
  // a value too large for T. In base 16 a "0x" prefix fails too.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string Replay::gameVersion() { return VX_APP_VERSION; }

uint64_t Replay::contentChecksum(const fs::path& root) {
  std::vector<fs::path> files;
  std::error_code ec;
  // The error_code overloads keep a missing folder from throwing: the iterator then equals end and
  // the folder adds nothing to the list.
  for (const char* folder : kContentFolders)
    for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec)) files.push_back(it->path());
  for (const char* file : kContentFiles)
    if (fs::is_regular_file(root / file, ec)) files.push_back(root / file);
  std::vector<std::string> names;
  // Names are relative to root and use forward slashes, so the checksum depends neither on where
  // the assets folder lies nor on the platform's separator. Sorting is needed because directory
  // iteration has no defined order.
  for (const auto& f : files) names.push_back(f.lexically_relative(root).generic_string());
  std::sort(names.begin(), names.end());
  uint64_t h = kFnvOffset;
  for (const auto& name : names) {
    std::string bytes;
    readFile(root / name, bytes);
    h = fnv(name, h);
    // The zero byte ends the name and the size comes before the bytes, so a file "a" holding "bc"
    // is hashed as a, 0, 2, bc. The length is given explicitly because a string_view made from
    // "\0" alone would be empty.
    h = fnv(std::string_view("\0", 1), h);
    h = fnv(std::to_string(bytes.size()), h);
    h = fnv(bytes, h);
  }
  return h;
}

namespace {

// Every header line above the checksum's own.
std::string headerLines(const ReplayHeader& header) {
  // The order and spelling here must agree with kFields in Replay::parse. Since parse hashes this
  // same rendering, a change of even one space makes existing files fail their checksum.
  std::string out;
  out += std::string(kMagic) + " " + std::to_string(header.formatVersion) + "\n";
  out += "game " + header.gameVersion + "\n";
  out += "level_set " + std::to_string(header.levelSet) + "\n";
  out += "level " + std::to_string(header.level) + "\n";
  out += "players " + std::to_string(header.players) + "\n";
  out += "seed " + std::to_string(header.seed) + "\n";
  out += "frames " + std::to_string(header.frames) + "\n";
  out += std::string("continues ") + (header.declineContinue ? "declined" : "asked") + "\n";
  if (header.start) out += "start " + header.start->text() + "\n";
  out += "content " + hex(header.content) + "\n";
  return out;
}

}  // namespace

std::string Replay::text(const ReplayHeader& header, const std::vector<std::string>& lines) {
  std::string body;
  for (const auto& line : lines) body += line + "\n";
  const std::string head = headerLines(header);
  // The hash runs over the head and then the body; the events line itself and the separator are
  // left out of it.
  return head + "events " + hex(fnv(body, fnv(head))) + "\n" + std::string(kSeparator) + "\n" + body;
}

LoadedReplay Replay::parse(std::string_view text, uint64_t content) {
  LoadedReplay r;
  // Returns a copy of r with the reason set and no events. Header fields parsed before the refusal
  // keep their values.
  auto refuse = [&r](std::string why) {
    r.error = std::move(why);
    r.events.reset();
    return r;
  };
  std::string_view rest = text, line;
  if (!nextLine(rest, line) || line.substr(0, kMagic.size()) != kMagic || line.size() <= kMagic.size() + 1)
    return refuse("not a replay file (it does not begin with \"varnox2d replay\")");
  if (!number(line.substr(kMagic.size() + 1), r.header.formatVersion) || r.header.formatVersion != kFormatVersion)
    return refuse("replay format " + std::string(line.substr(kMagic.size() + 1)) + " is not the format " +
                  std::to_string(kFormatVersion) + " this game reads");

  // The fields in their order, each once; "start" may be left out.
  static constexpr const char* kFields[] = {"game", "level_set", "level", "players", "seed", "frames", "continues", "start", "content", "events"};
  // The position of "start" in kFields. This index and the numbers used with values[] below must
  // follow any change to that list.
  constexpr size_t kStart = 7;
  std::string values[std::size(kFields)];
  bool haveLine = false;
  int lineNumber = 1;
  for (size_t i = 0; i < std::size(kFields); ++i) {
    // haveLine means that the line read for the missing "start" is still waiting. With "content
    // ..." straight after "continues ...", the pass for "start" leaves the line alone and the pass
    // for "content" uses it without reading or counting again.
    if (!haveLine && !nextLine(rest, line)) return refuse("the header ends early (no " + std::string(kFields[i]) + " line)");
    if (!haveLine) ++lineNumber;
    haveLine = false;
    // The space belongs to the key: without it "level" would also match a "level_set" line.
    const std::string key = std::string(kFields[i]) + " ";
    if (line.substr(0, key.size()) != key) {
      if (i == kStart) {
        haveLine = true;  // the next field's line
        continue;
      }
      return refuse("header line " + std::to_string(lineNumber) + " should be '" + kFields[i] + " ...'");
    }
    values[i] = std::string(line.substr(key.size()));
  }
  // From here on rest begins at the first byte after the separator line, and both the checksum and
  // the script parser take it unchanged.
  if (!nextLine(rest, line) || line != kSeparator) return refuse("the header does not end with a \"---\" line");

  ReplayHeader& h = r.header;
  h.gameVersion = values[0];
  uint64_t events = 0;
  if (!number(values[1], h.levelSet) || !number(values[2], h.level) || !number(values[3], h.players) ||
      !number(values[4], h.seed) || !number(values[5], h.frames) || !number(values[8], h.content, 16) ||
      !number(values[9], events, 16) || h.frames < 0)
    return refuse("the header holds a value that is not a number");
  if (!values[kStart].empty()) {
    h.start = LevelStart::parse(values[kStart]);
    if (!h.start) return refuse("the header's start line does not read as the level's start");
  }
  if (values[6] != "declined" && values[6] != "asked") return refuse("the header's continues line says neither declined nor asked");
  h.declineContinue = values[6] == "declined";
  if (h.players != 1 && h.players != 2) return refuse("the header says " + values[3] + " players (1 or 2)");
  // The header is hashed as headerLines renders the parsed values, not as it stood in the file, so
  // "\r\n" endings above the separator do no harm, while one added below it changes the hash. This
  // comes before the version and content checks so that a damaged file is reported as damaged.
  if (fnv(rest, fnv(headerLines(h))) != events)
    return refuse("it does not match its checksum: the file was cut short or edited");
  if (h.gameVersion != gameVersion())
    return refuse("it was recorded by version " + h.gameVersion + " of the game; this is version " + gameVersion());
  if (h.content != content)
    return refuse("it was recorded on other content (levels, scene values or configuration differ from this game's)");
  auto script = std::make_shared<vx::InputScript>(vx::InputScript::parse(rest));
  // Only the first script error is reported, and r.events is set only after the whole script has
  // parsed.
  if (!script->ok()) return refuse("event " + script->errors().front().text());
  r.events = std::move(script);
  return r;
}

LoadedReplay Replay::load(const std::string& path, uint64_t content) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    LoadedReplay r;
    r.error = "cannot read it (no such file, or not a regular file)";
    return r;
  }
  std::string text;
  if (!readFile(path, text)) {
    LoadedReplay r;
    r.error = "cannot read it";
    return r;
  }
  return parse(text, content);
}

void ReplayRecorder::attach(vx::Input& input) {
  // The tap captures its own shared_ptr rather than `this`, so it never reaches into a recorder
  // that is gone.
  input.addTap([recording = input_](int64_t frame, const vx::InputEvent& e) { recording->add(frame, e); });
}

bool ReplayRecorder::write(const std::string& path, const ReplayHeader& header, std::string& error) const {
  const std::string text = Replay::text(header, input_->lines());
  // Binary mode keeps each "\n" as one byte. A translation to "\r\n" would change the bytes after
  // the separator and so break the checksum.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (f) f << text;
  if (!f) {
    error = "cannot write the replay " + path;
    return false;
  }
  return true;
}
