#pragma once
// Reads a binary object-graph stream ([MS-NRBF]) into a small graph of
// objects by id, whatever produced it: any library names, members in any
// order, objects in any order, libraries and nested records wherever the
// format allows them. Anything malformed (truncated, an unknown record type,
// a reference to an object that never appears, bytes after the end record)
// fails the whole read; the caller then treats the file as missing.
//
// Limits (a save file is tiny; these only stop hostile input from eating
// memory or stack): what a stream makes the reader hold grows with the
// stream's own size (MemoryLimit: 64 bytes per byte read, plus 64 KiB), at
// most kMaxValues member and element values in all, and kMaxDepth records
// nested inside one another. Class records that reuse earlier metadata share
// its names instead of copying them.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class NrbfReader {
 public:
  static constexpr std::size_t kMaxValues = 1u << 18;
  static constexpr int kMaxDepth = 64;
  static constexpr std::size_t MemoryLimit(std::size_t streamBytes) { return 64 * streamBytes + 65536; }

  // One member or array element.
  struct Value {
    enum Kind : std::uint8_t { Null, Bool, Int, Float, Text, Ref } kind = Null;
    std::int64_t i = 0;   ///< Bool, Int; index into the text table for Text
    double f = 0.0;       ///< Float
    std::int32_t ref = 0; ///< Ref: id of the object it refers to
  };

  // Names point into the reader: an object lives as long as the reader that read it.
  struct Object {
    enum Kind : std::uint8_t { ClassObject, Array, String } kind = ClassObject;
    std::int32_t id = 0;
    std::string_view className;     ///< class; for arrays the element class (if any)
    std::int32_t libraryId = 0;     ///< 0: a system class
    const std::vector<std::string>* memberNames = nullptr;  ///< class members, in stream order
    std::vector<Value> values;      ///< member values or array elements
    std::string text;               ///< String objects
  };

  NrbfReader() = default;
  NrbfReader(const NrbfReader&) = delete;
  NrbfReader& operator=(const NrbfReader&) = delete;

  // Parses the whole stream; false (with error()) on any fault.
  bool Read(const std::uint8_t* data, std::size_t size);
  const std::string& error() const { return error_; }

  const Object* root() const { return Get(rootId_); }
  const Object* Get(std::int32_t id) const;
  const Value* Member(const Object& obj, std::string_view name) const;  ///< null when absent
  const Object* Deref(const Value& v) const;                            ///< null unless a resolved reference
  const std::string* Library(std::int32_t id) const;
  const std::string& TextOf(const Value& v) const { return texts_[static_cast<std::size_t>(v.i)]; }

 private:
  struct Metadata {
    std::string className;
    std::int32_t libraryId = 0;
    std::vector<std::string> memberNames;
    std::vector<std::uint8_t> binaryTypes;  ///< empty: untyped members (every value is a record)
    std::vector<std::uint8_t> primitives;   ///< per member, for Primitive members
  };

  bool Fail(const char* what);
  bool Need(std::size_t n);
  bool U8(std::uint8_t& v);
  bool I32(std::int32_t& v);
  bool Bytes(std::size_t n, std::uint64_t& v);  ///< little-endian unsigned of n bytes
  bool LengthPrefixed(std::string& s);

  bool TopLevelRecord(bool& ended);
  bool LibraryRecord();
  bool ClassRecord(std::uint8_t tag, std::int32_t& id);
  bool StringRecord(std::int32_t& id);
  bool ArrayRecord(std::uint8_t tag, std::int32_t& id);
  bool ValueRecord(Value& out, std::int32_t& nulls, bool inArray);
  bool Primitive(std::uint8_t type, Value& out);
  bool MemberTypes(Metadata& m, int count);
  bool AdditionalInfo(std::uint8_t binaryType, std::uint8_t& primitive, std::string& className, std::int32_t& library);
  bool ClassValues(Object& obj, const Metadata& m);
  bool Elements(Object& obj, std::size_t count, std::uint8_t binaryType, std::uint8_t primitive);
  bool Register(Object obj);
  bool Reserve(std::size_t values);
  bool Charge(std::size_t bytes);  ///< counts memory about to be held against the stream's limit
  void Clear();
  bool ResolveAll();

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0, pos_ = 0;
  int depth_ = 0;
  std::size_t valueBudget_ = 0;
  std::size_t held_ = 0, heldLimit_ = 0;  ///< bytes charged so far, and the stream's allowance
  std::int32_t rootId_ = 0;
  std::string error_;
  std::vector<Object> objects_;
  std::unordered_map<std::int32_t, std::size_t> byId_;
  std::unordered_map<std::int32_t, Metadata> metadata_;  ///< by the id of the record that carried it
  std::unordered_map<std::int32_t, std::string> libraries_;
  std::vector<std::string> texts_;
  std::deque<std::string> arrayClasses_;  ///< element class names of arrays (stable addresses)
};

}  // namespace platform
