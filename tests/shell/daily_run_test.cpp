// The daily run's date: which texts are days, and what a day gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "shell/daily_run.h"

namespace {

TEST(DailyRunTest, TheDateGivesTheDaysSeedAndALayoutThatIsNoTutorial) {
  struct Case {
    const char* text;
    bool date;
  };
  // 2000 is a leap year as a multiple of 400, while 2100 is not. 1999-12-31 is a real day yet
  // refused, so the year has a lower bound, and it is 2100-02-29 rather than 1900-02-29 that
  // proves the century rule.
  const Case cases[] = {{"2027-01-02", true},  {"2028-02-29", true},  {"2000-02-29", true},  {"9999-12-31", true},
                        {"2027-02-29", false}, {"1900-02-29", false}, {"2100-02-29", false}, {"2027-04-31", false},
                        {"2027-00-10", false}, {"2027-13-01", false}, {"2027-01-00", false}, {"1999-12-31", false},
                        {"2027-1-02", false},  {"2027/01/02", false}, {"20270102", false},   {"2027-01-02 ", false},
                        {"", false}};
  for (const Case& c : cases) EXPECT_EQ(swarmfall::DailyRun::IsDate(c.text), c.date) << c.text;
  EXPECT_TRUE(swarmfall::DailyRun::IsDate(swarmfall::DailyRun::Today()));

  EXPECT_EQ(swarmfall::DailyRun::Seed("2027-01-02"), swarmfall::DailyRun::Seed("2027-01-02"));
  EXPECT_NE(swarmfall::DailyRun::Seed("2027-01-02"), swarmfall::DailyRun::Seed("2027-01-03"));
  // Over a year every layout but the tutorials comes up, and no tutorial does.
  std::vector<int> seen(11, 0);
  for (int d = 1; d <= 365; ++d) {
    char date[16];
    // Months of 28 days keep the dates valid: d = 29 gives 2027-02-01 and d = 336 gives
    // 2027-12-28. From d = 337 on they start again at 2027-01-01.
    std::snprintf(date, sizeof date, "2027-%02d-%02d", 1 + (d - 1) / 28 % 12, 1 + (d - 1) % 28);
    const int layout = swarmfall::DailyRun::Layout(date, 10, {1, 2});
    // ASSERT rather than EXPECT, because the layout is used as an index into seen, whose last slot
    // is 10.
    ASSERT_GE(layout, 3) << date;
    ASSERT_LE(layout, 10) << date;
    ++seen[static_cast<std::size_t>(layout)];
  }
  for (int l = 3; l <= 10; ++l) EXPECT_GT(seen[static_cast<std::size_t>(l)], 10) << "layout " << l;
}

}  // namespace
