/*
 * Counts events by kind twice, in totals_ for good and in sinceLine_ until the next warning. count
 * writes nothing itself, so the owner has to call flush regularly.
 */
#include "engine/core/LogSummary.h"

#include "engine/core/Log.h"

namespace vx::log {

Summary::Summary(std::string heading, std::string unit, std::vector<std::string> kinds, double interval)
    : heading_(std::move(heading)), unit_(std::move(unit)), kinds_(std::move(kinds)), interval_(interval),
      totals_(kinds_.size()), sinceLine_(kinds_.size()) {}

void Summary::count(size_t kind) {
  // `kind` must be below the number of kinds given to the constructor, which sizes both arrays.
  ++totals_[kind];
  ++sinceLine_[kind];
}

uint64_t Summary::total() const {
  uint64_t sum = 0;
  for (auto n : totals_) sum += n;
  return sum;
}

void Summary::flush(double now) {
  if (now - lastLine_ < interval_) return;
  std::string parts;
  uint64_t sum = 0;
  for (size_t i = 0; i < sinceLine_.size(); ++i) {
    if (!sinceLine_[i]) continue;
    sum += sinceLine_[i];
    parts += (parts.empty() ? "" : ", ") + kinds_[i] + " " + std::to_string(sinceLine_[i]);
  }
  // lastLine_ stays as it was, so after a quiet spell the next event is reported at the first
  // flush.
  if (!sum) return;
  lastLine_ = now;
  sinceLine_.assign(sinceLine_.size(), 0);
  warn(heading_, " ", sum, " ", unit_, " (", parts, ")");
}

}  // namespace vx::log
