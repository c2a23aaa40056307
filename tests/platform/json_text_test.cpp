// The analytics lines are written by hand into a reused buffer; these are
// the bytes the json library's dump() writes for the same event, awkward
// values included.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/json_lines_sink.h"
#include "platform/analytics/json_text.h"

using namespace platform;

namespace {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// How the line was built before: a document, dumped (bytes that are not
// UTF-8 become U+FFFD rather than stopping the program).
std::string LibraryLine(const AnalyticsEvent& e) {
  // The ordered map writes keys in the order they are first set, so the order of these assignments
  // is the order of the fields in the line.
  Json j = Json::object();
  j["time"] = e.time;
  j["service"] = e.service;
  j["kind"] = e.kind;
  // An empty status is left out, not written as an empty string.
  if (!e.status.empty()) j["status"] = e.status;
  j["name"] = e.name;
  Json params = Json::object();
  for (const ParamTable::Entry p : e.params) {
    const std::string key(p.key);
    // The document's signed integers are 64 bits wide, so the value is widened to match.
    if (const auto* i = std::get_if<std::int32_t>(&p.value)) params[key] = static_cast<std::int64_t>(*i);
    else if (const auto* f = std::get_if<float>(&p.value)) params[key] = *f;
    else params[key] = std::string(std::get<std::string_view>(p.value));
  }
  j["params"] = std::move(params);
  // An indent of -1 gives a single line without spaces, and false keeps UTF-8 text as it is
  // instead of turning it into numeric escapes.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

TEST(JsonTextTest, StringsAreEscapedAsTheLibraryEscapesThem) {
  // The NUL case gives its length, 10, since a string made from the bare literal would end at the
  // NUL.
  const std::vector<std::string> cases = {
      "",
      "plain",
      "quote \" backslash \\ slash /",
      std::string("nul \0 here", 10),
      "\b\f\n\r\t \x01\x1f\x7f",
      "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae",  // 2, 3 and 4 byte characters
      "\xed\x9f\xbf \xef\xbf\xbf \xf4\x8f\xbf\xbf",   // the last before the surrogates, U+FFFF, U+10FFFF
      "\x80 stray continuation",
      "\xc0\xaf overlong slash",
      "\xe0\x80\xaf overlong three",
      "\xed\xa0\x80 surrogate",
      "\xf4\x90\x80\x80 past U+10FFFF",
      "\xf5\xff bytes never used",
      "\xe2\x82 cut short then text",
      "\xf0\x9f\x8e cut at the end \xe2\x82",
      "\xc3",
      "\xe2\x28\xa1 broken in the middle",
  };
  for (const std::string& s : cases) {
    std::string mine;
    JsonText::AppendString(mine, s);
    // The failure message escapes every character beyond ASCII, so a failing case can be read on
    // any terminal.
    EXPECT_EQ(mine, Json(s).dump(-1, ' ', false, Json::error_handler_t::replace)) << "case: " << Json(s).dump(-1, ' ', true, Json::error_handler_t::replace);
  }
}

TEST(JsonTextTest, NumbersArePrintedAsTheLibraryPrintsThem) {
  // The document type stores float, so 83.7f prints as 83.7 and not with the long digits of a
  // double. Whole values keep a decimal part, as in 12.0, and infinity and NaN print as null.
  const std::vector<float> floats = {0.0f, -0.0f, 1.0f, 12.0f, 83.7f, 0.1f, -2.5f, 1e-5f, 1.5e-7f, 123456.0f, 1234567.0f,
                                     12345678.0f, 1e20f, 3.4028235e38f, std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::denorm_min(), 1.0f / 3.0f,
                                     std::numeric_limits<float>::infinity(), std::nanf("")};
  for (float f : floats) {
    std::string mine;
    JsonText::AppendFloat(mine, f);
    EXPECT_EQ(mine, Json(f).dump()) << f;
  }
  // The smallest 64-bit value has no positive counterpart, so a printer that negates first would
  // overflow on it.
  for (std::int64_t i : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{83}, std::int64_t{2147483647},
                         std::int64_t{-2147483647 - 1}, std::numeric_limits<std::int64_t>::min()}) {
    std::string mine;
    JsonText::AppendInt(mine, i);
    EXPECT_EQ(mine, Json(i).dump()) << i;
  }
}

TEST(JsonTextTest, AWholeLineIsTheLibrarysLine) {
  AnalyticsEvent e{"2026-12-24T05:00:00.000Z", "gameAnalytics", "progression", "complete", "levelComplete_0007", {}};
  // With no parameters the line still carries an empty params object.
  EXPECT_EQ(JsonLinesSink::Line(e), LibraryLine(e)) << "no parameters";
  e.status.clear();
  e.name = "na\"me \xe2\x82\xac";
  // Adding zeta before alpha shows that parameters keep the order they were added in and are not
  // sorted. The others cover an empty key with an empty value, a key that needs escaping, a value
  // that is not UTF-8, and an infinity.
  e.params.Add("zeta", 3).Add("alpha", 83.7f).Add("", std::string_view()).Add("\xc3\xa9\n", "\xff")
      .Add("whole", 12.0f).Add("neg", -2147483647 - 1).Add("inf", std::numeric_limits<float>::infinity());
  EXPECT_EQ(JsonLinesSink::Line(e), LibraryLine(e));
  std::string reused = "left over";
  // The caller empties the buffer between lines; its old text must not show in the next one.
  reused.clear();
  JsonLinesSink::AppendLine(e, reused);
  EXPECT_EQ(reused, LibraryLine(e));
}

}  // namespace
