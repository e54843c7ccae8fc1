/*
 * Two analytics sinks: one searched in memory, one that writes JSON lines through a thread of its
 * own. In the file sink the caller formats a line with head(), closes it in push() and hands it to
 * Writer's queue; the thread takes the whole queue as a batch and writes it with the lock
 * released. The mutex guards the queue, the counters and the failure text, while the open file and
 * its size belong to the thread. A write failure travels back as text that the caller's next
 * push() picks up and logs.
 */
#include "engine/sdk/Analytics.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/sdk/RandomId.h"

namespace vx::sdk {
bool RecordingAnalytics::has(std::string_view name) const { return last(name) != nullptr; }

// Searches from the newest event back. The pointer leads into events, so logging another event may
// invalidate it.
const AnalyticsEvent* RecordingAnalytics::last(std::string_view name) const {
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

namespace {

// Appends `text` as a JSON string.
void appendQuoted(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
}

// UTC, ISO 8601 with milliseconds: 2026-01-02T03:04:05.678Z.
void appendNow(std::string& out) {
  const auto now = std::chrono::system_clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                              tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
  out += '"';
  out.append(buf, n > 0 ? static_cast<size_t>(n) : 0);
  out += '"';
}

}  // namespace

// The thread that owns the file: appends and flushes each line, rotates at the size limit.
class FileAnalytics::Writer {
 public:
  explicit Writer(AnalyticsFileSettings settings) : settings_(std::move(settings)) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(settings_.path).parent_path(), ec);
    // Started last, in the body, because run() uses the mutex, queue and flags, which are declared
    // after thread_ and must be constructed first.
    thread_ = std::thread([this] { run(); });
  }
  ~Writer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    // run() returns only once the queue is empty, so joining writes out what is left; after that
    // no other thread can be using file_.
    thread_.join();
    if (file_) std::fclose(file_);
  }

  // False when the line was dropped for want of room. After a failure every line goes, and the
  // failure itself is what gets reported.
  bool push(std::string line) {
    {
      std::lock_guard lock(mutex_);
      // Reported as accepted, so that the caller does not count it as a line dropped by a full
      // queue.
      if (failed_) return true;
      // Only lines not yet taken up count here; a batch being written is already out of the queue.
      if (queue_.size() >= settings_.maxQueued) return false;
      queue_.push_back(std::move(line));
      ++queued_;
    }
    wake_.notify_one();
    return true;
  }
  void flush() {
    std::unique_lock lock(mutex_);
    // Lines queued by other threads during the wait extend it. A failure also ends it, since the
    // counters alone do not say that a line reached the file.
    done_.wait(lock, [this] { return written_ == queued_ || failed_; });
  }
  size_t waiting() {
    std::lock_guard lock(mutex_);
    return queue_.size();
  }
  // The failure not yet reported, once.
  std::string takeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failure_, {});
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      // Stopping waits for an empty queue, so lines queued before the destructor ran still get
      // their turn.
      if (queue_.empty() && stop_) return;
      std::deque<std::string> batch;
      // Taking the whole queue lets callers go on pushing while the disk is busy.
      batch.swap(queue_);
      lock.unlock();
      std::string why;
      for (const std::string& line : batch)
        if (!write(line, why)) break;
      lock.lock();
      written_ += batch.size();  // written or dropped, they are gone from the queue
      // The first failure is final: lines that arrived during the write are discarded too, and the
      // counters are made equal to match the empty queue.
      if (!why.empty() && !failed_) {
        failed_ = true;
        failure_ = why;
        queue_.clear();
        written_ = queued_;
      }
      done_.notify_all();
    }
  }

  bool write(const std::string& line, std::string& why) {
    // The first line finds no file and opens one. With a limit of 1000 and 950 bytes in the file,
    // a 50-byte line still fits, while a 51-byte line rotates first.
    if (!file_ || size_ + line.size() > settings_.maxBytes) {
      if (file_ && !rotate(why)) return false;
      if (!open(why)) return false;
    }
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
      why = "cannot write " + settings_.path;
      return false;
    }
    size_ += line.size();
    return true;
  }
  bool open(std::string& why) {
    file_ = std::fopen(settings_.path.c_str(), "ab");
    if (!file_) {
      why = "cannot open " + settings_.path;
      return false;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(settings_.path, ec);
    // Append mode keeps what earlier runs wrote, so the size starts from the existing file and the
    // limit covers those bytes as well.
    size_ = ec ? 0 : size;
    return true;
  }
  // path -> path.1 -> path.2 ...; the oldest beyond keepFiles goes.
  bool rotate(std::string& why) {
    std::fclose(file_);
    // Cleared at once, so that the destructor does not close the file again if rotating or
    // reopening fails.
    file_ = nullptr;
    if (size_ == 0) return true;  // one line longer than the limit gets a file of its own
    const auto& base = settings_.path;
    std::error_code ec;
    const int keep = settings_.keepFiles < 0 ? 0 : settings_.keepFiles;
    std::filesystem::remove(base + "." + std::to_string(keep), ec);
    // Runs from the oldest down so that no file lands on one still to be moved. With keepFiles 3:
    // .3 is removed, .2 becomes .3, .1 becomes .2, then the current file becomes .1.
    for (int k = keep - 1; k >= 1; --k)
      std::filesystem::rename(base + "." + std::to_string(k), base + "." + std::to_string(k + 1), ec);
    if (keep > 0) std::filesystem::rename(base, base + ".1", ec);
    else std::filesystem::remove(base, ec);
    // Each call overwrites ec, so only moving or removing the current file decides; a missing
    // older file is no failure.
    if (ec) {
      why = "cannot rotate " + base + " (" + ec.message() + ")";
      return false;
    }
    return true;
  }

  const AnalyticsFileSettings settings_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::string> queue_;
  // Lines accepted and lines done with since the start; flush() waits for the two to meet.
  uint64_t queued_ = 0, written_ = 0;
  bool stop_ = false;
  bool failed_ = false;
  std::string failure_;
  // Writer thread only:
  std::FILE* file_ = nullptr;
  uint64_t size_ = 0;
};

FileAnalytics::FileAnalytics(const std::string& path) : FileAnalytics(AnalyticsFileSettings{path}) {}

FileAnalytics::FileAnalytics(AnalyticsFileSettings settings)
    : session_(randomHexId()), writer_(std::make_unique<Writer>(std::move(settings))) {}

FileAnalytics::~FileAnalytics() = default;

void FileAnalytics::flush() { writer_->flush(); }

size_t FileAnalytics::waiting() const { return writer_->waiting(); }

// Leaves the JSON object open: the caller appends its own fields and push() adds the closing brace
// and newline.
std::string FileAnalytics::head() const {
  std::string line;
  line.reserve(160);
  line += "{\"time\":";
  appendNow(line);
  line += ",\"session\":";
  appendQuoted(line, session_);
  line += ",\"user\":";
  if (userKnown_) appendQuoted(line, user_);
  else line += "null";
  return line;
}

void FileAnalytics::push(std::string line) {
  if (failureLogged_) return;
  // takeFailure() hands the text over once, and failureLogged_ then turns later calls away before
  // they reach the writer.
  if (std::string why = writer_->takeFailure(); !why.empty()) {
    failureLogged_ = true;
    log::warn("analytics: ", why, "; events are dropped from now on");
    return;
  }
  line += "}\n";
  // If three lines in a row are refused, the first one warns; the next accepted line logs the
  // count of 3 and resets it, so a later stretch warns afresh.
  if (!writer_->push(std::move(line))) {
    if (droppedWhileBehind_++ == 0) log::warn("analytics: the writer is behind; events are dropped until it catches up");
  } else if (droppedWhileBehind_ > 0) {
    log::warn("analytics: ", std::exchange(droppedWhileBehind_, 0), " events were dropped while the writer was behind");
  }
}

void FileAnalytics::logEvent(const AnalyticsEvent& event) {
  std::string line = head();
  line += ",\"event\":";
  appendQuoted(line, event.name);
  line += ",\"params\":{";
  bool first = true;
  for (const auto& p : event.params) {
    if (!first) line += ',';
    first = false;
    appendQuoted(line, p.name);
    line += ':';
    // Integers go out as bare JSON numbers, text as quoted strings.
    if (const auto* i = std::get_if<int64_t>(&p.value)) line += std::to_string(*i);
    else appendQuoted(line, std::get<std::string>(p.value));
  }
  line += '}';
  push(std::move(line));
}

void FileAnalytics::setUserProperty(std::string_view name, std::string_view value) {
  std::string line = head();
  line += ",\"user_property\":";
  appendQuoted(line, name);
  line += ",\"value\":";
  appendQuoted(line, value);
  push(std::move(line));
}

// Writes no line itself; the id appears in the head of the lines that follow. An empty id still
// counts as known and is written as "" instead of null.
void FileAnalytics::setUserId(std::string_view id) {
  user_ = std::string(id);
  userKnown_ = true;
}

}  // namespace vx::sdk
