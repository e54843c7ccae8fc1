#pragma once
// Events that can come by the thousand (refused requests, ignored messages) are counted by kind
// and summed up in one warning at most every `interval` seconds, so a flood costs a bounded
// number of log lines:
//   "pad: refused 12 request(s) or message(s) (not found 2, text message 10)"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vx::log {

class Summary {
 public:
  // `heading` comes before the count ("pad: refused"), `unit` after it; `kinds` name what is
  // counted, by index.
  Summary(std::string heading, std::string unit, std::vector<std::string> kinds, double interval);

  void count(size_t kind);
  uint64_t total(size_t kind) const { return totals_[kind]; }
  uint64_t total() const;  // of every kind
  // Writes the line when anything was counted since the last one and `interval` seconds (on the
  // caller's clock) have passed since it. The first line is written at once.
  void flush(double now);

 private:
  std::string heading_, unit_;
  std::vector<std::string> kinds_;
  double interval_;
  std::vector<uint64_t> totals_, sinceLine_;
  double lastLine_ = -1e300;
};

}  // namespace vx::log
