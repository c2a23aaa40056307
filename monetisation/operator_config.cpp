/*
 * Turns the operator's JSON file into a checked configuration, or into a one-line error. Load
 * reads the file and hands its text to Parse, which fills a local copy: first the identifiers
 * listed in kFields, then the optional start level, then the optional ad network section. The
 * caller's object is assigned after the last check has passed, so a failed read leaves it as it
 * was. Optional keys that are absent keep the defaults of their structs.
 */
#include "monetisation/operator_config.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace swarmfall {

namespace {

// The length must match exactly, counted in bytes, before each character is tested; an empty
// identifier therefore fails every row of kFields.
bool AllOf(const std::string& s, std::size_t length, bool (*ok)(char)) {
  if (s.size() != length) return false;
  for (char c : s)
    if (!ok(c)) return false;
  return true;
}
bool KeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
bool LowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// One identifier: its JSON key, the member it fills and its form. Parse and Check both loop over
// these rows, so a new identifier needs a member and a row, and no further code in either.
struct Field {
  const char* name;
  std::string OperatorConfig::*member;
  std::size_t length;
  bool (*ok)(char);
  const char* form;
};
// Row order decides which error is told when several identifiers are wrong.
const Field kFields[] = {
    {"sdkKey", &OperatorConfig::sdkKey, 86, KeyChar, "86 letters, digits, hyphens or underscores"},
    {"interstitialAdUnitId", &OperatorConfig::interstitialAdUnitId, 16, LowerHex, "16 lowercase hexadecimal digits"},
    {"rewardedAdUnitId", &OperatorConfig::rewardedAdUnitId, 16, LowerHex, "16 lowercase hexadecimal digits"},
    {"bannerAdUnitId", &OperatorConfig::bannerAdUnitId, 16, LowerHex, "16 lowercase hexadecimal digits"},
    {"socialAppId", &OperatorConfig::socialAppId, 15, Digit, "15 decimal digits"},
};

// An absent key counts as success and leaves the default in place. Whole numbers and fractions
// both pass, and the value is converted to the type of the field.
template <class T>
bool Number(const nlohmann::json& net, const char* key, T& out, const std::string& source, std::string& error) {
  if (!net.contains(key)) return true;
  if (!net[key].is_number()) {
    error = source + ": \"localAdNetwork." + key + "\" must be a number";
    return false;
  }
  out = net[key].get<T>();
  return true;
}

bool Codes(const nlohmann::json& net, const char* key, std::vector<int>& out, const std::string& source,
           std::string& error) {
  if (!net.contains(key)) return true;
  const nlohmann::json& a = net[key];
  bool ok = a.is_array();
  // The loop stops at the first bad element and does not run for a non-array. An empty list
  // passes; 204.0 does not, since the parser keeps it as a floating-point number.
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
  if (!Number(net, "initSeconds", c.initSeconds, source, error) || !Number(net, "loadSeconds", c.loadSeconds, source, error) ||
      !Number(net, "fillRate", c.fillRate, source, error) ||
      !Number(net, "interstitialSeconds", c.interstitialSeconds, source, error) ||
      !Number(net, "rewardedSeconds", c.rewardedSeconds, source, error) || !Number(net, "seed", c.seed, source, error) ||
      !Codes(net, "loadFailures", c.loadFailures, source, error) ||
      !Codes(net, "displayFailures", c.displayFailures, source, error))
    return false;
  const char* bad = nullptr;
  // Ranges are checked after all keys are read. Each text carries the quote that closes the key,
  // so the joined message reads "localAdNetwork.fillRate" must lie between 0 and 1.
  if (c.initSeconds < 0) bad = "initSeconds\" must be 0 or more";
  else if (c.loadSeconds < 0) bad = "loadSeconds\" must be 0 or more";
  else if (!(c.fillRate >= 0 && c.fillRate <= 1)) bad = "fillRate\" must lie between 0 and 1";
  else if (!(c.interstitialSeconds > 0)) bad = "interstitialSeconds\" must be above 0";
  else if (!(c.rewardedSeconds > 0)) bad = "rewardedSeconds\" must be above 0";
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

// Covers the identifiers only, and names no file; Parse puts the source in front of the message.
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
  // With exceptions turned off, a syntax error comes back as a discarded value. Valid JSON that is
  // an array or a bare value is refused here too.
  if (j.is_discarded() || !j.is_object()) {
    error = source + ": not a JSON object";
    return false;
  }
  OperatorConfig c;
  for (const Field& f : kFields) {
    // Presence is tested first because indexing a missing key would insert a null. This pass
    // finishes before any form is checked, so a missing bannerAdUnitId is told before a malformed
    // sdkKey.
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
    // The range is tested as long long, before the narrowing to int below: 1000000 passes, 1000001
    // does not, and neither does 3.0.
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
  // Only a file that cannot be opened fails here; an empty one reaches Parse as empty text and is
  // refused as not a JSON object.
  std::ifstream f(path);
  if (!f) {
    error = path + ": cannot read the operator configuration";
    return false;
  }
  std::stringstream text;
  text << f.rdbuf();
  return Parse(text.str(), path, out, error);
}

}  // namespace swarmfall
