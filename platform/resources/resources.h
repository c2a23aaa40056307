#pragma once
// Packaged content, loaded by resource path. "Levels/Level 3" is the file
// content/levels/level_3.json: each path segment is lower-cased, a space or a
// lower-to-upper case change becomes '_' ("SettingsData" -> settings_data).
//
// Bad content is a packaging fault, not a game state: it stops the program
// with one line naming the file, the field and what was expected (exit 2).
// A syntax error names its line and column. Every key a reader asks about
// (Has, Int, Object ...) is remembered, so a misspelt field, which no reader
// asks for, can be named too: CheckUnknownFields, once the game has read its
// content (the app calls it when the game scene is first built, so read a
// file's fields while building the scene, not later in play).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/curve/curve.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace platform {

using Json = nlohmann::json;

class ContentReader;

// What the readers of one file have looked at: the objects opened (with their
// field path) and the keys asked about in each.
struct ContentReads {
  std::map<const Json*, std::string> objects;
  std::map<const Json*, std::vector<std::string>> keys;
  void Object(const Json* node, const std::string& path);
  void Key(const Json* node, std::string_view key);
};

class Resources {
 public:
  static void SetRoot(std::string dir);
  static const std::string& root();
  static std::string FileFor(std::string_view resourcePath);  ///< relative to the root
  static bool Exists(std::string_view resourcePath);  ///< a regular file
  static constexpr std::size_t kMaxFileBytes = 4u << 20;  ///< a content file larger than this is refused
  // The parsed file (cached); a missing or unparsable file is fatal.
  static ContentReader Load(std::string_view resourcePath);
  static void ClearCache();
  // A hash of every file under the content root (names and bytes, in name
  // order): two installations with the same content agree on it.
  static std::uint64_t ContentHash();
  // Fails on the first key of an object some reader looked into that no reader
  // has asked about ("file: path.key: expected a known field ...").
  static void CheckUnknownFields();

  // Reports bad content. The default handler prints the line and exits with 2.
  using FailHandler = std::function<void(const std::string& line)>;
  [[noreturn]] static void Fail(std::string_view file, std::string_view field, std::string_view expected);
  static void SetFailHandler(FailHandler h);  ///< empty: the default

  // The content's part of the engine context (platform/engine/engine_context.h).
  struct Entry {
    std::string file;
    std::shared_ptr<Json> json;
    std::shared_ptr<ContentReads> reads;
  };
  struct State {
    std::string root = "content";
    FailHandler fail;
    std::map<std::string, Entry, std::less<>> cache;  ///< parsed files by resource path
  };

 private:
  static State* const state_;
};

// A typed view of one JSON object or array inside a content file; every
// accessor checks the type and reports "file: field: expected ..." otherwise.
class ContentReader {
 public:
  ContentReader(std::shared_ptr<const Json> doc, const Json* node, std::string file, std::string path,
                std::shared_ptr<ContentReads> reads = nullptr)
      : doc_(std::move(doc)), node_(node), file_(std::move(file)), path_(std::move(path)), reads_(std::move(reads)) {
    if (reads_) reads_->Object(node_, path_);
  }

  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  const Json& json() const { return *node_; }
  bool Has(std::string_view key) const;

  // Whole numbers are range-checked, never wrapped: Int takes what fits an
  // int, IntIn only lo..hi (every count and size has a sane upper bound).
  int Int(std::string_view key) const;
  int Int(std::string_view key, int fallback) const;
  int IntIn(std::string_view key, int lo, int hi) const;
  int IntIn(std::string_view key, int lo, int hi, int fallback) const;
  // A number that fits a float (finite).
  float Float(std::string_view key) const;
  float Float(std::string_view key, float fallback) const;
  // A number within lo..hi: sizes and distances that become cells, counts or
  // loops have a sane upper bound, like whole counts do.
  float FloatIn(std::string_view key, float lo, float hi) const;
  bool Bool(std::string_view key) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key) const;
  std::string String(std::string_view key, std::string_view fallback) const;
  Vector3 Vec3(std::string_view key) const;   ///< [x, y, z]
  Color Colour(std::string_view key) const;   ///< "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1
  // A curve: [[t, v], ...] with smooth tangents, or [{"t","v","in","out"}, ...].
  Curve CurveOf(std::string_view key) const;
  ContentReader Object(std::string_view key) const;
  ContentReader Array(std::string_view key) const;
  bool IsArray() const { return node_->is_array(); }
  std::size_t size() const { return node_->size(); }
  ContentReader At(std::size_t i) const;  ///< element of an array
  int IntAt(std::size_t i) const;
  float FloatAt(std::size_t i) const;

  [[noreturn]] void Fail(std::string_view key, std::string_view expected) const;

 private:
  const Json& Field(std::string_view key) const;
  int WholeNumber(const Json& v, std::string_view key, int lo, int hi) const;
  float Number(const Json& v, std::string_view key) const;
  std::string FieldPath(std::string_view key) const;

  std::shared_ptr<const Json> doc_;
  const Json* node_;
  std::string file_;
  std::string path_;
  std::shared_ptr<ContentReads> reads_;  ///< none: nothing is remembered
};

}  // namespace platform
