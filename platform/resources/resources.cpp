/*
 * Loads JSON content by resource path and hands out typed readers over it; a bad or missing value
 * ends the process with a line naming the file and field. Load parses a file once and caches it.
 * Each ContentReader looks at one JSON node and passes the document and a shared record of reads
 * to the readers taken from it. Has and Field note the keys asked for, and CheckUnknownFields
 * compares them with the files, so it has to run after the content has been read.
 */
#include "platform/resources/resources.h"

#include "platform/storage/storage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/storage/storage.h"

namespace platform {

namespace {

// Parses `text`; on a syntax error `where` says "line L, column C" (both from 1)
// of the byte the parser stopped at, and what it found there.
bool ParseJson(const std::string& text, Json& out, std::string& where) {
  try {
    out = Json::parse(text);
    return true;
  } catch (const Json::parse_error& e) {
    // The parser counts bytes from 1: a stop at byte 5 leaves four bytes to walk over. The cap
    // keeps an error at the end inside the text.
    std::size_t stop = e.byte > 0 ? std::min<std::size_t>(e.byte - 1, text.size()) : 0;
    int line = 1, column = 1;
    for (std::size_t i = 0; i < stop; ++i) {
      if (text[i] == '\n') ++line, column = 1;
      else ++column;
    }
    where = "line " + std::to_string(line) + ", column " + std::to_string(column);
    std::string what = e.what();
    // The library's reason, without its own prefix and position ("syntax error while parsing ...").
    std::size_t colon = what.find(": "), last = what.find("; last read");
    if (colon != std::string::npos) where += " (" + what.substr(colon + 2, last == std::string::npos ? std::string::npos : last - colon - 2) + ")";
    return false;
  } catch (const Json::out_of_range& e) {
    // A number beyond a double (1e400): the library names the number, not its place.
    std::string what = e.what();
    // The message opens with a bracketed exception name; the text after it is kept, or the whole
    // message when there is no bracket.
    std::size_t tag = what.find("] ");
    where = tag == std::string::npos ? what : what.substr(tag + 2);
    return false;
  }
}
}  // namespace

void Resources::SetRoot(std::string dir) {
  state_->root = std::move(dir);
  // Cache keys leave out the root, so entries from the old directory would otherwise answer for
  // the new one.
  ClearCache();
}

const std::string& Resources::root() { return state_->root; }

// Folds in each file's name and then its raw bytes, so a rename counts as well as an edit, and so
// does a change of whitespace. The order of the listing matters too.
std::uint64_t Resources::ContentHash() {
  std::uint64_t h = 1469598103934665603ULL;
  auto add = [&h](std::string_view s) {
    for (unsigned char c : s) {
      h ^= c;
      h *= 1099511628211ULL;
    }
    // Without it, name "ab" with content "c" would hash the same as "a" with "bc".
    h ^= 0xffu;  // a separator no text holds
    h *= 1099511628211ULL;
  };
  std::vector<std::uint8_t> bytes;
  for (const std::string& name : Storage::ListFiles(root(), true)) {
    add(name);
    bytes.clear();
    Storage::ReadAll(root() + "/" + name, bytes);
    add(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  return h;
}

void Resources::ClearCache() { state_->cache.clear(); }

// Puts an underscore for a space and between a small letter and a capital: "UI/MainMenu Big"
// becomes "ui/main_menu_big.json", while "Level2Boss" becomes "level2boss.json".
std::string Resources::FileFor(std::string_view resourcePath) {
  std::string out;
  char prev = '/';
  for (char ch : resourcePath) {
    if (ch == ' ') {
      out += '_';
    } else if (std::isupper(static_cast<unsigned char>(ch))) {
      if (std::islower(static_cast<unsigned char>(prev))) out += '_';
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    } else {
      out += ch;
    }
    prev = ch;
  }
  return out + ".json";
}

bool Resources::Exists(std::string_view resourcePath) { return Storage::Exists(state_->root + "/" + FileFor(resourcePath)); }

ContentReader Resources::Load(std::string_view resourcePath) {
  // Keyed by the path as spelt: "MainMenu" and "main_menu" name one file but get separate entries,
  // each with its own record of reads.
  auto it = state_->cache.find(resourcePath);
  if (it == state_->cache.end()) {
    std::string rel = FileFor(resourcePath);
    std::string file = state_->root + "/" + rel;
    // Read like every outside file: a regular file of bounded size (a pipe
    // or a device would hang or fill the memory).
    if (!Storage::Exists(file)) Fail(file, "", "an existing content file for \"" + std::string(resourcePath) + "\"");
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!Storage::ReadAll(file, bytes, kMaxFileBytes, &why))
      Fail(file, "", "a regular file of at most " + std::to_string(kMaxFileBytes >> 20) + " MiB (" + why + ")");
    Json parsed;
    std::string where;
    if (!ParseJson(std::string(bytes.begin(), bytes.end()), parsed, where)) Fail(file, where, "valid JSON");
    it = state_->cache
             .emplace(std::string(resourcePath),
                      Entry{file, std::make_shared<Json>(std::move(parsed)), std::make_shared<ContentReads>()})
             .first;
  }
  const Entry& e = it->second;
  // Later loads of a cached path share its record, so keys read through different readers add up.
  return ContentReader(e.json, e.json.get(), e.file, "", e.reads);
}

void Resources::CheckUnknownFields() {
  for (const auto& [resource, e] : state_->cache) {
    if (!e.reads) continue;
    for (const auto& [node, path] : e.reads->objects) {
      if (!node->is_object()) continue;
      // An object on record from which no key was asked has no entry here, so its first field
      // fails.
      auto asked = e.reads->keys.find(node);
      for (auto it = node->begin(); it != node->end(); ++it) {
        bool known = asked != e.reads->keys.end() &&
                     std::find(asked->second.begin(), asked->second.end(), it.key()) != asked->second.end();
        if (!known)
          Fail(e.file, path.empty() ? it.key() : path + "." + it.key(),
               "a known field: nothing reads \"" + it.key() + "\" (misspelt?)");
      }
    }
  }
}

void ContentReads::Object(const Json* node, const std::string& path) {
  // Lists and plain values have no field names to check, so only objects are recorded.
  if (node->is_object()) objects.emplace(node, path);
}

// The node's address is its identity, so the record holds good only while the parsed document
// stays where it is.
void ContentReads::Key(const Json* node, std::string_view key) {
  std::vector<std::string>& k = keys[node];
  if (std::find(k.begin(), k.end(), key) == k.end()) k.emplace_back(key);
}

void Resources::SetFailHandler(FailHandler h) { state_->fail = std::move(h); }

// Does not return, and callers count on it: Field dereferences its iterator right after the check.
// The handler sees the line before it is printed, but returning from it does not save the process.
void Resources::Fail(std::string_view file, std::string_view field, std::string_view expected) {
  // One line in the program's own style: "<program>: <file>: <field>: expected <what>".
  std::string line = Storage::applicationName() + ": " + std::string(file);
  if (!field.empty()) line += ": " + std::string(field);
  line += ": expected " + std::string(expected);
  if (state_->fail) state_->fail(line);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  std::_Exit(2);  // nothing else runs: no save file is written
}

// ---- ContentReader -------------------------------------------------------------

std::string ContentReader::FieldPath(std::string_view key) const {
  // At path "waves[2]", key "count" gives "waves[2].count"; an empty key names the node itself.
  if (path_.empty()) return std::string(key);
  if (key.empty()) return path_;
  return path_ + "." + std::string(key);
}

void ContentReader::Fail(std::string_view key, std::string_view expected) const {
  Resources::Fail(file_, FieldPath(key), expected);
}

// Asking counts as reading, so an optional field is known to CheckUnknownFields. A field set to
// null is present: the fallback forms then try to read it and fail instead of using the fallback.
bool ContentReader::Has(std::string_view key) const {
  if (reads_ && node_->is_object()) reads_->Key(node_, key);
  return node_->is_object() && node_->find(key) != node_->end();
}

const Json& ContentReader::Field(std::string_view key) const {
  if (!node_->is_object()) Fail("", "an object");
  if (reads_) reads_->Key(node_, key);
  auto it = node_->find(key);
  if (it == node_->end()) Fail(key, "a value (the field is missing)");
  return *it;
}

// `key` is the field as the error line names it (for list elements, "[i]" on the list's path).
int ContentReader::WholeNumber(const Json& v, std::string_view key, int lo, int hi) const {
  const bool full = lo == std::numeric_limits<int>::min() && hi == std::numeric_limits<int>::max();
  const std::string range = full ? std::string("a whole number that fits 32 bits")
                                 : "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  // A number written 3.0 is parsed as floating point and is refused here.
  if (!v.is_number_integer()) Fail(key, full ? "a whole number" : range);
  // Compared before any narrowing: 4294967297 is out of range, not 1.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) Fail(key, range);
  // With hi at 100, 18446744073709551615 has failed by now; converted here it would have read as
  // -1.
  const std::int64_t n = v.get<std::int64_t>();
  if (n < lo || n > hi) Fail(key, range);
  return static_cast<int>(n);
}

float ContentReader::Number(const Json& v, std::string_view key) const {
  if (!v.is_number()) Fail(key, "a number");
  const double d = v.get<double>();
  // 1e39 fits a double but not a float, so the test comes before the conversion. Written negated,
  // it would stop a NaN too.
  if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
    Fail(key, "a number within the range of a float");
  return static_cast<float>(d);
}

int ContentReader::Int(std::string_view key) const {
  return WholeNumber(Field(key), key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}
// The fallback stands in for a missing field only; one of the wrong type still fails.
int ContentReader::Int(std::string_view key, int fallback) const { return Has(key) ? Int(key) : fallback; }

int ContentReader::IntIn(std::string_view key, int lo, int hi) const { return WholeNumber(Field(key), key, lo, hi); }
// The fallback is returned unchecked, so it may lie outside lo to hi.
int ContentReader::IntIn(std::string_view key, int lo, int hi, int fallback) const {
  return Has(key) ? IntIn(key, lo, hi) : fallback;
}

float ContentReader::Float(std::string_view key) const { return Number(Field(key), key); }
float ContentReader::Float(std::string_view key, float fallback) const { return Has(key) ? Float(key) : fallback; }

float ContentReader::FloatIn(std::string_view key, float lo, float hi) const {
  const float v = Float(key);
  // Compared after rounding to float: a JSON 0.1 meets a lower bound of 0.1f, whereas the double
  // 0.1 is slightly smaller than 0.1f and would fail.
  if (!(v >= lo && v <= hi)) {
    char range[64];
    std::snprintf(range, sizeof range, "a number from %g to %g", static_cast<double>(lo), static_cast<double>(hi));
    Fail(key, range);
  }
  return v;
}

bool ContentReader::Bool(std::string_view key) const {
  const Json& v = Field(key);
  if (!v.is_boolean()) Fail(key, "true or false");
  return v.get<bool>();
}
bool ContentReader::Bool(std::string_view key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }

std::string ContentReader::String(std::string_view key) const {
  const Json& v = Field(key);
  if (!v.is_string()) Fail(key, "a string");
  return v.get<std::string>();
}
std::string ContentReader::String(std::string_view key, std::string_view fallback) const {
  return Has(key) ? String(key) : std::string(fallback);
}

Vector3 ContentReader::Vec3(std::string_view key) const {
  const Json& v = Field(key);
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    Fail(key, "[x, y, z]");
  return {Number(v[0], key), Number(v[1], key), Number(v[2], key)};
}

Color ContentReader::Colour(std::string_view key) const {
  const Json& v = Field(key);
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    // strtoul would accept a sign or stop early at a bad character, so each digit is checked
    // first.
    for (std::size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
    if (!ok) Fail(key, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    unsigned long n = std::strtoul(s.c_str() + 1, nullptr, 16);
    if (s.size() == 7) return Color::Hex(static_cast<unsigned>(n));
    // "#FF800040" splits into colour FF8000 and alpha 0x40, which is 64 / 255 or about 0.25.
    return Color::Hex(static_cast<unsigned>(n >> 8), static_cast<float>(n & 0xFF) / 255.0f);
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) Fail(key, "colour channels as numbers 0..1");
      c[i] = Number(v[i], key);
    }
    return {c[0], c[1], c[2], c[3]};
  }
  Fail(key, "a colour \"#RRGGBB\" or [r, g, b, a]");
}

Curve ContentReader::CurveOf(std::string_view key) const {
  const Json& v = Field(key);
  if (!v.is_array() || v.empty()) Fail(key, "a curve: a non-empty list of [time, value] keys");
  std::vector<std::pair<float, float>> points;
  std::vector<Keyframe> keys;
  float last = -1e30f;
  for (const Json& k : v) {
    if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
      points.emplace_back(Number(k[0], key), Number(k[1], key));
      // Only a smaller time fails: 0, 1, 1 is accepted, 0, 2, 1 is not.
      if (points.back().first < last) Fail(key, "curve keys in increasing time order");
      last = points.back().first;
    } else if (k.is_object() && k.contains("t") && k.contains("v") && k["t"].is_number() && k["v"].is_number()) {
      auto tangent = [&](const char* name) { return k.contains(name) ? Number(k[name], key) : 0.0f; };
      Keyframe kf{Number(k["t"], key), Number(k["v"], key), tangent("in"), tangent("out")};
      if (kf.time < last) Fail(key, "curve keys in increasing time order");
      last = kf.time;
      keys.push_back(kf);
    } else {
      Fail(key, "curve keys as [time, value] or {\"t\", \"v\", \"in\", \"out\"}");
    }
  }
  // Pairs carry no tangents and go to Curve::Smooth, while objects bring their own, so a list
  // mixing the two has no single way to be built.
  if (!points.empty() && !keys.empty()) Fail(key, "one style of curve keys");
  return points.empty() ? Curve(std::move(keys)) : Curve::Smooth(points);
}

// The new reader's path extends this one's, so errors deeper down name the full route, as in
// "boss.drops[1].chance".
ContentReader ContentReader::Object(std::string_view key) const {
  const Json& v = Field(key);
  if (!v.is_object()) Fail(key, "an object");
  return ContentReader(doc_, &v, file_, FieldPath(key), reads_);
}

ContentReader ContentReader::Array(std::string_view key) const {
  const Json& v = Field(key);
  if (!v.is_array()) Fail(key, "a list");
  return ContentReader(doc_, &v, file_, FieldPath(key), reads_);
}

ContentReader ContentReader::At(std::size_t i) const {
  if (!node_->is_array() || i >= node_->size()) Fail("", "a list with an element " + std::to_string(i));
  return ContentReader(doc_, &(*node_)[i], file_, path_ + "[" + std::to_string(i) + "]", reads_);
}

int ContentReader::IntAt(std::size_t i) const {
  const ContentReader element = At(i);
  // The element's own path carries the index, so the empty key makes an error read "costs[3]".
  return element.WholeNumber(element.json(), "", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

float ContentReader::FloatAt(std::size_t i) const {
  const ContentReader element = At(i);
  return element.Number(element.json(), "");
}

}  // namespace platform
