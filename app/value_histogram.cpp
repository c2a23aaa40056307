/*
 * Counts values in logarithmic bins and reads percentiles back by walking the counts upward. Add
 * and Percentile agree only through BinOf and MiddleOf, which must keep the same bin numbering.
 */
#include "app/value_histogram.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace swarmfall {

namespace {
const double kLogStep = std::log(ValueHistogram::kStep);
// ln(1e11) / ln(1.005) is about 5078.3, so 5079 log bins; kLogStep has to be initialised first.
const int kLogBins = static_cast<int>(std::ceil(std::log(ValueHistogram::kHigh / ValueHistogram::kLow) / kLogStep));

int BinOf(double v) {
  if (!(v > ValueHistogram::kLow)) return 0;
  if (v >= ValueHistogram::kHigh) return kLogBins + 1;
  // 1.0 lands in bin 1847, whose middle is about 0.9992. The min keeps rounding just below kHigh
  // out of the overflow bin.
  return 1 + std::min(kLogBins - 1, static_cast<int>(std::log(v / ValueHistogram::kLow) / kLogStep));
}

// The geometric middle of a log bin.
double MiddleOf(int bin) {
  if (bin == 0) return 0.0;
  if (bin > kLogBins) return std::numeric_limits<double>::infinity();  // the largest seen, once clamped
  return ValueHistogram::kLow * std::exp((bin - 0.5) * kLogStep);
}
}  // namespace

ValueHistogram::ValueHistogram() : bins_(static_cast<std::size_t>(kLogBins) + 2, 0) {}

void ValueHistogram::Add(double v) {
  if (!(v > 0.0)) v = 0.0;
  ++bins_[static_cast<std::size_t>(BinOf(v))];
  min_ = count_ ? std::min(min_, v) : v;
  max_ = count_ ? std::max(max_, v) : v;
  sum_ += v;
  ++count_;
}

double ValueHistogram::Percentile(double p) const {
  if (count_ == 0) return 0.0;
  // With 5 values and p = 0.5 this is 2, the third smallest counting from 0.
  const auto rank = static_cast<std::uint64_t>(std::clamp(p, 0.0, 1.0) * static_cast<double>(count_ - 1) + 0.5);
  std::uint64_t seen = 0;
  for (std::size_t b = 0; b < bins_.size(); ++b) {
    seen += bins_[b];
    // The clamp turns the last bin's infinity into max_ and makes a stream of equal values read
    // back exactly.
    if (seen > rank) return std::clamp(MiddleOf(static_cast<int>(b)), min_, max_);
  }
  return max_;
}

}  // namespace swarmfall
