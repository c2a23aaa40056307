#pragma once
// A fixed-size summary of a stream of non-negative figures (frame times in
// ms, allocations per frame): count, mean, max and any percentile, in the
// same memory after a minute or a week. Values fall into bins 0.5 % wide on
// a log scale from 1e-4 to 1e7, so a percentile is within 0.25 % of the
// exact one (clamped to the smallest and largest value seen; a stream of
// zeros reads back as exactly 0).
#include <cstdint>
#include <vector>

namespace swarmfall {

class ValueHistogram {
 public:
  ValueHistogram();

  void Add(double v);  ///< negatives and NaN count as 0
  long count() const { return count_; }
  double max() const { return count_ ? max_ : 0.0; }
  double mean() const { return count_ ? sum_ / static_cast<double>(count_) : 0.0; }
  // The value of rank p·(n−1) (rounded), as a sorted copy of every value
  // would give it; 0 when empty.
  double Percentile(double p) const;

  static constexpr double kLow = 1e-4, kHigh = 1e7, kStep = 1.005;

 private:
  std::vector<std::uint64_t> bins_;  ///< bin 0: up to kLow; the last: kHigh and above
  long count_ = 0;
  double sum_ = 0.0, min_ = 0.0, max_ = 0.0;
};

}  // namespace swarmfall
