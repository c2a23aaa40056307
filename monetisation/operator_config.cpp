/*
 * Turns the operator's JSON file into an OperatorConfig, or refuses it with an error about the
 * first thing found wrong. Load reads the file under a size limit and gives the text to Parse,
 * which fills a local configuration: first the required identifiers, driven by the kFields table,
 * then the optional level and network settings. Only when all of it has passed is the result moved
 * to `out`, so a failure leaves `out` as it was. Neither function sets current(); that is up to
 * the caller.
 */
#include "monetisation/operator_config.h"

#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/storage.h"

namespace swarmfall {

namespace {

bool AllOf(const std::string& s, std::size_t length, bool (*ok)(char)) {
  if (s.size() != length) return false;
  for (char c : s)
    if (!ok(c)) return false;
  return true;
}
// Plain ASCII ranges, so the answer does not depend on the locale as isalnum would.
bool KeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
bool LowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// One required identifier: its JSON key, the member it fills, and the length and characters it
// must have. `form` is the wording for error messages and has to be kept in step with `length` and
// `ok`.
struct Field {
  const char* name;
  std::string OperatorConfig::*member;
  std::size_t length;
  bool (*ok)(char);
  const char* form;
};
// Parse and Check both loop over this table, so a new required identifier needs only its member
// and a row here. Row order decides which error is reported first.
const Field kFields[] = {
    {"sdkKey", &OperatorConfig::sdkKey, 86, KeyChar, "86 letters, digits, hyphens or underscores"},
    {"interstitialAdUnitId", &OperatorConfig::interstitialAdUnitId, 16, LowerHex, "16 lowercase hexadecimal digits"},
    {"rewardedAdUnitId", &OperatorConfig::rewardedAdUnitId, 16, LowerHex, "16 lowercase hexadecimal digits"},
    {"bannerAdUnitId", &OperatorConfig::bannerAdUnitId, 16, LowerHex, "16 lowercase hexadecimal digits"},
    {"socialAppId", &OperatorConfig::socialAppId, 15, Digit, "15 decimal digits"},
};

// A number of the network's within lo..hi (a float's range is checked in
// double first, so 1e300 is refused rather than turned into infinity).
template <class T>
bool Number(const nlohmann::json& net, const char* key, T& out, double lo, double hi, const std::string& source,
            std::string& error) {
  // Every network setting is optional: an absent key succeeds and leaves the default in `out`.
  if (!net.contains(key)) return true;
  const nlohmann::json& v = net[key];
  const bool whole = std::is_integral_v<T>;
  const double d = v.is_number() ? v.get<double>() : 0.0;
  // For a whole-number T the JSON value must be written as an integer, so 1.0 is refused for
  // "seed". A "fillRate" of 1.5 fails the range and reports "must be a number from 0 to 1".
  if (!v.is_number() || (whole && !v.is_number_integer()) || !(d >= lo && d <= hi)) {
    char range[96];
    std::snprintf(range, sizeof range, "%s from %g to %g", whole ? "a whole number" : "a number", lo, hi);
    error = source + ": \"localAdNetwork." + key + "\" must be " + range;
    return false;
  }
  // Whole numbers are read as 64-bit integers, not from `d`: a double would turn 9007199254740993
  // into 9007199254740992.
  out = whole ? static_cast<T>(v.get<std::uint64_t>()) : static_cast<T>(d);
  return true;
}

bool Codes(const nlohmann::json& net, const char* key, std::vector<int>& out, const std::string& source,
           std::string& error) {
  if (!net.contains(key)) return true;
  const nlohmann::json& a = net[key];
  bool ok = a.is_array();
  // Stops at the first entry that is not an integer. An empty list passes and replaces the default
  // with no codes.
  for (std::size_t i = 0; ok && i < a.size(); ++i) ok = a[i].is_number_integer();
  if (!ok) {
    error = source + ": \"localAdNetwork." + key + "\" must be a list of whole-number error codes";
    return false;
  }
  out = a.get<std::vector<int>>();
  return true;
}

bool Network(const nlohmann::json& j, const std::string& source, platform::LocalAdNetwork::Config& c,
             std::string& error) {
  if (!j.contains("localAdNetwork")) return true;
  const nlohmann::json& net = j["localAdNetwork"];
  if (!net.is_object()) {
    error = source + ": \"localAdNetwork\" must be an object";
    return false;
  }
  // An advert runs for seconds, not hours: a longer one would hold the game
  // behind it for good (and --max-seconds with it).
  constexpr double kMaxSeconds = 600.0;
  // The chain stops at the first failure, so `error` keeps that message. Settings read before it
  // are already written to `c`, which does no harm because Parse passes its own local copy. The
  // 0.001 minimum keeps an advert's length above zero.
  if (!Number(net, "initSeconds", c.initSeconds, 0.0, kMaxSeconds, source, error) ||
      !Number(net, "loadSeconds", c.loadSeconds, 0.0, kMaxSeconds, source, error) ||
      !Number(net, "fillRate", c.fillRate, 0.0, 1.0, source, error) ||
      !Number(net, "interstitialSeconds", c.interstitialSeconds, 0.001, kMaxSeconds, source, error) ||
      !Number(net, "rewardedSeconds", c.rewardedSeconds, 0.001, kMaxSeconds, source, error) ||
      !Number(net, "seed", c.seed, 0.0, 18446744073709551615.0, source, error) ||
      !Codes(net, "loadFailures", c.loadFailures, source, error) ||
      !Codes(net, "displayFailures", c.displayFailures, source, error))
    return false;
  const char* bad = nullptr;
  if (bad) {
    error = source + ": \"localAdNetwork." + bad;
    return false;
  }
  return true;
}

}  // namespace

OperatorConfig& OperatorConfig::current() {
  static OperatorConfig c;
  return c;
}

// A default-constructed configuration fails at "sdkKey", since its length is 0 and not 86. The
// message has no source name; Parse puts it in front.
bool OperatorConfig::Check(const OperatorConfig& c, std::string& error) {
  for (const Field& f : kFields) {
    if (!AllOf(c.*f.member, f.length, f.ok)) {
      error = std::string("\"") + f.name + "\" must be " + f.form;
      return false;
    }
  }
  return true;
}

bool OperatorConfig::Parse(const std::string& text, const std::string& source, OperatorConfig& out, std::string& error) {
  // The parser's own message quotes the text it stopped at, which may be a
  // secret: only the position is told.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // Parsing runs with exceptions off, so bad syntax arrives here as a discarded value. Valid JSON
  // of another kind, such as a list, is refused too.
  if (j.is_discarded() || !j.is_object()) {
    error = source + ": not a JSON object";
    return false;
  }
  OperatorConfig c;
  for (const Field& f : kFields) {
    // contains() comes first because operator[] on a non-const json object would insert the
    // missing key.
    if (!j.contains(f.name) || !j[f.name].is_string()) {
      error = source + ": \"" + f.name + "\" is missing; it must be a text of " + f.form;
      return false;
    }
    c.*f.member = j[f.name].get<std::string>();
  }
  std::string why;
  if (!Check(c, why)) {
    error = source + ": " + why;
    return false;
  }
  if (j.contains("startInterstitialLevel")) {
    const nlohmann::json& v = j["startInterstitialLevel"];
    // The bounds are tested as long long, so 3000000000 is refused before the narrowing to int
    // below.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000) {
      error = source + ": \"startInterstitialLevel\" must be a whole number, 0 or more";
      return false;
    }
    c.startInterstitialLevel = v.get<int>();
  }
  if (!Network(j, source, c.localAdNetwork, error)) return false;
  out = std::move(c);
  return true;
}

bool OperatorConfig::Load(const std::string& path, OperatorConfig& out, std::string& error) {
  // A few identifiers and numbers: anything larger (or not a regular file,
  // like /dev/zero or a pipe) is not a configuration.
  constexpr std::size_t kMaxBytes = 64 * 1024;
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!platform::Storage::ReadAll(path, bytes, kMaxBytes, &why)) {
    error = "the operator configuration: " + why;
    return false;
  }
  return Parse(std::string(bytes.begin(), bytes.end()), path, out, error);
}
}  // namespace swarmfall
