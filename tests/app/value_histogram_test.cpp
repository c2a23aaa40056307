// The frame figures' fixed-size summary against the exact figures of a
// sorted copy: medians and tails within the bins' width, max and mean exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "app/value_histogram.h"

using namespace swarmfall;

namespace {

// The vector is taken by value because nth_element reorders it. The rank rounds to the nearest
// index: for 20000 values and p 0.5, 9999.5 + 0.5 gives index 10000. The vector must not be empty,
// since size() - 1 would wrap.
double Exact(std::vector<double> v, double p) {
  const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

TEST(ValueHistogramTest, PercentilesMatchASortedCopyWithinTheBinWidth) {
  std::mt19937 rng(7);
  struct Case {
    const char* what;
    std::function<double()> draw;
  };
  // The first parameter is the mean of the logarithm, so the median draw is 0.2.
  std::lognormal_distribution<double> frames(std::log(0.2), 0.6);
  std::uniform_int_distribution<int> allocs(0, 40);
  std::bernoulli_distribution rare(0.01);
  // The draws share one seeded generator by reference, so reordering or adding cases changes the
  // values the later ones see.
  const Case cases[] = {
      {"frame times around 0.2 ms", [&] { return frames(rng); }},
      {"allocations, mostly none", [&] { return rare(rng) ? allocs(rng) : 0.0; }},
      {"a long tail of slow frames", [&] { return rare(rng) ? 50.0 + frames(rng) * 100.0 : frames(rng); }},
  };
  for (const Case& c : cases) {
    ValueHistogram h;
    std::vector<double> all;
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
      const double v = c.draw();
      h.Add(v);
      all.push_back(v);
      sum += v;
    }
    EXPECT_EQ(h.count(), 20000) << c.what;
    EXPECT_EQ(h.max(), *std::max_element(all.begin(), all.end())) << c.what;
    EXPECT_NEAR(h.mean(), sum / 20000.0, 1e-9 * sum) << c.what;
    for (double p : {0.0, 0.5, 0.9, 0.99, 0.999, 1.0}) {
      const double exact = Exact(all, p);
      // The tolerance is relative: an exact 0.2 allows about 0.00052 either way. Where the exact
      // figure is 0, as for the median of the allocations, only the 1e-12 remains, so a bin's
      // middle would fail.
      EXPECT_NEAR(h.Percentile(p), exact, exact * 0.0026 + 1e-12) << c.what << ", p " << p;
    }
  }
}

TEST(ValueHistogramTest, EdgesReadBackSoundly) {
  ValueHistogram empty;
  EXPECT_EQ(empty.Percentile(0.5), 0.0);
  EXPECT_EQ(empty.max(), 0.0);
  ValueHistogram zeros;
  for (int i = 0; i < 100; ++i) zeros.Add(0.0);
  EXPECT_EQ(zeros.Percentile(0.5), 0.0) << "a run that never allocates reads 0, not a bin's middle";
  // A negative, a NaN and a huge value share one histogram; the lowest percentile must read 0, not
  // -3.
  ValueHistogram odd;
  odd.Add(-3.0);
  odd.Add(std::nan(""));
  odd.Add(1e30);
  EXPECT_EQ(odd.Percentile(0.0), 0.0);
  EXPECT_EQ(odd.Percentile(1.0), 1e30) << "past the top bin the largest value seen stands";
  ValueHistogram one;
  one.Add(16.7);
  EXPECT_EQ(one.Percentile(0.5), 16.7) << "a single value reads back exactly";
}

}  // namespace
