/*
 * Parses a binary stream of tagged records into a flat list of objects that can be looked up by
 * id. Read checks the header, then takes top-level records until the end record. Class and array
 * records read their values through ValueRecord, which can recurse into further records, while one
 * shared cursor moves forward through the bytes. Nested objects become entries of their own, and
 * the value that held them keeps a reference id. Counts and strings are charged against limits as
 * they are read, and the first failure stops the read. References are checked only after the last
 * record, so the lookups are meant for use after Read has returned true.
 */
#include "platform/storage/nrbf_reader.h"

#include <cstring>

namespace platform {

namespace {

// Record type tags, binary types and primitive types of the format.
enum : std::uint8_t {
  kHeader = 0, kClassWithId = 1, kSystemClassWithMembers = 2, kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4, kClassWithMembersAndTypes = 5, kObjectString = 6, kBinaryArray = 7,
  kMemberPrimitiveTyped = 8, kMemberReference = 9, kObjectNull = 10, kMessageEnd = 11, kLibrary = 12,
  kNullMultiple256 = 13, kNullMultiple = 14, kArraySinglePrimitive = 15, kArraySingleObject = 16,
  kArraySingleString = 17,
};
// Values declared kPrimitive lie in the stream as bare bytes with no tag. Members and elements of
// the other types are full records, which is why the loops below test for kPrimitive alone.
enum : std::uint8_t { kPrimitive = 0, kString = 1, kObject = 2, kSystemClass = 3, kClass = 4, kObjectArray = 5, kStringArray = 6, kPrimitiveArray = 7 };
enum : std::uint8_t {
  kBoolean = 1, kByte = 2, kChar = 3, kDecimal = 5, kDouble = 6, kInt16 = 7, kInt32 = 8, kInt64 = 9, kSByte = 10,
  kSingle = 11, kTimeSpan = 12, kDateTime = 13, kUInt16 = 14, kUInt32 = 15, kUInt64 = 16,
};

// Bytes of a fixed-size primitive; 0 for the variable ones (Char, Decimal), -1 for no primitive.
int PrimitiveSize(std::uint8_t t) {
  // Callers refuse a type only when the result is negative. Zero still means a known type, whose
  // length Primitive works out from the data. The number 4 is not in the enum and so ends in the
  // default.
  switch (t) {
    case kBoolean: case kByte: case kSByte: return 1;
    case kInt16: case kUInt16: return 2;
    case kInt32: case kUInt32: case kSingle: return 4;
    case kInt64: case kUInt64: case kDouble: case kTimeSpan: case kDateTime: return 8;
    case kChar: case kDecimal: return 0;
    default: return -1;
  }
}

// The range test relies on the five class tags being numbered 1 to 5 without a gap.
bool IsClassTag(std::uint8_t t) { return t >= kClassWithId && t <= kClassWithMembersAndTypes; }
bool IsArrayTag(std::uint8_t t) {
  return t == kBinaryArray || t == kArraySinglePrimitive || t == kArraySingleObject || t == kArraySingleString;
}

// What the reader's own containers cost beyond their contents: a string, a
// map node, an object slot (the object vector may hold twice what it uses),
// each with the allocator's rounding.
constexpr std::size_t kStringCost = sizeof(std::string) + 32;
// Charged once for each entry put into the library, object and metadata maps.
constexpr std::size_t kNodeCost = 64;

}  // namespace

// ---- bytes -------------------------------------------------------------------

bool NrbfReader::Fail(const char* what) {
  // Only the first message is kept, so an outer caller that fails later cannot hide the cause. The
  // result is always false, which lets callers write return Fail(...).
  if (error_.empty()) error_ = std::string(what) + " at byte " + std::to_string(pos_);
  return false;
}

// Compares with the bytes left instead of adding n to pos_, since that sum could overflow for a
// huge n. pos_ never passes size_, so the subtraction cannot wrap.
bool NrbfReader::Need(std::size_t n) { return size_ - pos_ >= n ? true : Fail("stream ends early"); }

bool NrbfReader::U8(std::uint8_t& v) {
  if (!Need(1)) return false;
  v = data_[pos_++];
  return true;
}

// Assembles the bytes lowest first, whatever the byte order of the host: 01 02 gives 0x0201, which
// is 513. n must be at most 8, the width of the result.
bool NrbfReader::Bytes(std::size_t n, std::uint64_t& v) {
  if (!Need(n)) return false;
  v = 0;
  for (std::size_t k = 0; k < n; ++k) v |= std::uint64_t(data_[pos_ + k]) << (8 * k);
  pos_ += n;
  return true;
}

bool NrbfReader::I32(std::int32_t& v) {
  std::uint64_t u;
  if (!Bytes(4, u)) return false;
  v = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
  return true;
}

// The length comes in groups of seven bits, lowest first, and a set top bit means another byte
// follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
bool NrbfReader::LengthPrefixed(std::string& s) {
  std::uint32_t n = 0;
  for (int k = 0;; ++k) {
    std::uint8_t b;
    if (!U8(b)) return false;
    // Four bytes have already given 28 bits, so the fifth may add only three more. That caps the
    // length at 0x7FFFFFFF.
    if (k == 4 && b > 0x07) return Fail("string length out of range");
    n |= std::uint32_t(b & 0x7F) << (7 * k);
    if (!(b & 0x80)) break;
    if (k == 4) return Fail("string length out of range");
  }
  // Both checks come before the copy, so a false length is refused before memory is allocated for
  // it.
  if (!Need(n) || !Charge(kStringCost + n)) return false;
  s.assign(reinterpret_cast<const char*>(data_ + pos_), n);
  pos_ += n;
  return true;
}

// ---- the stream ----------------------------------------------------------------

void NrbfReader::Clear() {
  // Drops everything from an earlier read, so pointers handed out by the lookups end here. The two
  // shrink_to_fit calls ask the vectors to give back their storage as well, which clear alone
  // would not do.
  data_ = nullptr;
  size_ = pos_ = 0;
  depth_ = 0;
  valueBudget_ = held_ = heldLimit_ = 0;
  rootId_ = 0;
  error_.clear();
  objects_.clear();
  objects_.shrink_to_fit();
  byId_.clear();
  metadata_.clear();
  libraries_.clear();
  texts_.clear();
  texts_.shrink_to_fit();
  arrayClasses_.clear();
}

bool NrbfReader::Read(const std::uint8_t* data, std::size_t size) {
  Clear();
  data_ = data;
  size_ = size;
  // The memory limit follows from the input size and has to be set before the first record,
  // because Clear leaves it at zero and any charge would then fail.
  heldLimit_ = MemoryLimit(size);
  std::uint8_t tag;
  std::int32_t headerId, major, minor;
  if (!U8(tag)) return false;
  if (tag != kHeader) return Fail("no stream header");
  if (!I32(rootId_) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
  if (major != 1 || minor != 0) return Fail("unknown format version");
  bool ended = false;
  while (!ended)
    if (!TopLevelRecord(ended)) return false;
  // The end record must be the last byte. A stream without one fails earlier, when the next tag
  // cannot be read.
  if (pos_ != size_) return Fail("bytes after the end record");
  return ResolveAll();
}

bool NrbfReader::TopLevelRecord(bool& ended) {
  std::size_t at = pos_;
  std::uint8_t tag;
  if (!U8(tag)) return false;
  // Filled in by the record readers but not needed here, since each object has already registered
  // itself under its id.
  std::int32_t id;
  if (tag == kMessageEnd) {
    ended = true;
    return true;
  }
  if (tag == kLibrary) return LibraryRecord();
  if (IsClassTag(tag)) return ClassRecord(tag, id);
  if (tag == kObjectString) return StringRecord(id);
  if (IsArrayTag(tag)) return ArrayRecord(tag, id);
  // Steps back over the tag so that the error names the byte where the record starts: a bad tag at
  // byte 40 is reported as 40, not 41.
  pos_ = at;
  return Fail("unknown or misplaced record type");
}

bool NrbfReader::LibraryRecord() {
  std::int32_t id;
  std::string name;
  if (!I32(id) || !LengthPrefixed(name)) return false;
  if (!Charge(kNodeCost)) return false;
  if (!libraries_.emplace(id, std::move(name)).second) return Fail("library id used twice");
  return true;
}

// Called once an object's values are complete, so nested objects come before the object that holds
// them in objects_.
bool NrbfReader::Register(Object obj) {
  if (obj.id == 0) return Fail("object id 0");
  if (!Charge(2 * sizeof(Object) + kNodeCost)) return false;
  // The map holds an index, not a pointer, because objects_ may move its elements as it grows. The
  // size is taken before the push, so it is the index the new object will get.
  if (!byId_.emplace(obj.id, objects_.size()).second) return Fail("object id used twice");
  objects_.push_back(std::move(obj));
  return true;
}

bool NrbfReader::Reserve(std::size_t values) {
  // valueBudget_ counts the values used so far in the whole stream and never exceeds kMaxValues,
  // so the subtraction cannot wrap. Many small arrays therefore share one limit with a single
  // large one.
  if (values > kMaxValues - valueBudget_) return Fail("too many values");
  valueBudget_ += values;
  return Charge(values * sizeof(Value) + 32);
}

// Adds to a running estimate that is not lowered again during a read, even for strings that are
// read and dropped. It must be called before the allocation it covers.
bool NrbfReader::Charge(std::size_t bytes) {
  if (bytes > heldLimit_ - held_) return Fail("the stream asks for more memory than its size allows");
  held_ += bytes;
  return true;
}

// ---- classes -------------------------------------------------------------------

bool NrbfReader::AdditionalInfo(std::uint8_t binaryType, std::uint8_t& primitive, std::string& className,
                                std::int32_t& library) {
  switch (binaryType) {
    case kPrimitive:
    case kPrimitiveArray:
      if (!U8(primitive)) return false;
      return PrimitiveSize(primitive) >= 0 ? true : Fail("unknown primitive type");
    case kSystemClass: return LengthPrefixed(className);
    case kClass:
      if (!LengthPrefixed(className) || !I32(library)) return false;
      // The library must already have been read; a record for it later in the stream does not
      // help.
      return libraries_.count(library) ? true : Fail("class refers to an unknown library");
    case kString: case kObject: case kObjectArray: case kStringArray: return true;
    default: return Fail("unknown binary type");
  }
}

bool NrbfReader::MemberTypes(Metadata& m, int count) {
  // One byte per member for the binary type and one for the primitive type, plus a fixed allowance
  // for the two vectors.
  if (!Charge(2 * static_cast<std::size_t>(count) + 64)) return false;
  m.binaryTypes.resize(static_cast<std::size_t>(count));
  m.primitives.assign(static_cast<std::size_t>(count), 0);
  for (auto& t : m.binaryTypes)
    if (!U8(t)) return false;
  // The stream lists all the binary types first and the extra details after them, so this needs a
  // second loop. Class names and libraries are read to move the cursor and checked, but not kept.
  for (std::size_t k = 0; k < m.binaryTypes.size(); ++k) {
    std::string ignoredName;
    std::int32_t ignoredLibrary = 0;
    if (!AdditionalInfo(m.binaryTypes[k], m.primitives[k], ignoredName, ignoredLibrary)) return false;
  }
  return true;
}

bool NrbfReader::ClassRecord(std::uint8_t tag, std::int32_t& id) {
  // Nested records recurse on the call stack, and this bounds how deep they go. A failure leaves
  // depth_ raised, which does not matter because the read ends and Clear resets it.
  if (++depth_ > kMaxDepth) return Fail("records nested too deeply");
  Object obj;
  const Metadata* meta = nullptr;
  if (tag == kClassWithId) {
    std::int32_t metadataId;
    if (!I32(obj.id) || !I32(metadataId)) return false;
    // The metadata id is the object id of an earlier class record that spelled out its members,
    // and that definition is used again here.
    auto it = metadata_.find(metadataId);
    if (it == metadata_.end()) return Fail("class refers to unknown metadata");
    meta = &it->second;
  } else {
    Metadata m;
    std::int32_t count;
    if (!I32(obj.id) || !LengthPrefixed(m.className) || !I32(count)) return false;
    // Each member name takes at least its one length byte, so a count above the bytes left cannot
    // be genuine. Checking it here keeps the resize below in proportion to the input.
    if (count < 0 || static_cast<std::size_t>(count) > size_ - pos_) return Fail("bad member count");
    if (!Charge(sizeof(Metadata) + kNodeCost + static_cast<std::size_t>(count) * sizeof(std::string))) return false;
    m.memberNames.resize(static_cast<std::size_t>(count));
    for (auto& n : m.memberNames)
      if (!LengthPrefixed(n)) return false;
    bool typed = tag == kClassWithMembersAndTypes || tag == kSystemClassWithMembersAndTypes;
    if (typed && !MemberTypes(m, count)) return false;
    if (tag == kClassWithMembersAndTypes || tag == kClassWithMembers) {
      if (!I32(m.libraryId)) return false;
      if (!libraries_.count(m.libraryId)) return Fail("class refers to an unknown library");
    }
    // Stored before the values are read, so a nested object can reuse the definition of the one
    // around it. For example, list node 1 may hold node 2 as a class that refers to metadata 1.
    // The pointers taken from this entry must stay valid while nested records add more entries to
    // the map.
    auto [it, fresh] = metadata_.emplace(obj.id, std::move(m));
    if (!fresh) return Fail("object id used twice");
    meta = &it->second;
  }
  obj.kind = Object::ClassObject;
  obj.className = meta->className;
  obj.libraryId = meta->libraryId;
  obj.memberNames = &meta->memberNames;
  if (!ClassValues(obj, *meta)) return false;
  id = obj.id;
  --depth_;
  return Register(std::move(obj));
}

bool NrbfReader::ClassValues(Object& obj, const Metadata& m) {
  std::size_t count = m.memberNames.size();
  if (!Reserve(count)) return false;
  obj.values.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    // Records without type information leave binaryTypes empty, and then each member is read as a
    // tagged record.
    if (!m.binaryTypes.empty() && m.binaryTypes[k] == kPrimitive) {
      if (!Primitive(m.primitives[k], obj.values[k])) return false;
      continue;
    }
    // Runs of nulls are refused for members, so this stays zero and each pass fills exactly one
    // slot.
    std::int32_t nulls = 0;
    if (!ValueRecord(obj.values[k], nulls, false)) return false;
  }
  return true;
}

// ---- values --------------------------------------------------------------------

bool NrbfReader::Primitive(std::uint8_t type, Value& out) {
  std::uint64_t u = 0;
  int n = PrimitiveSize(type);
  if (n < 0) return Fail("unknown primitive type");
  if (type == kChar) {
    // One UTF-8 encoded character; its lead byte gives its length.
    if (!Need(1)) return false;
    std::uint8_t lead = data_[pos_];
    // The high bits of the lead byte select the length: 0xE2 >> 4 is 0xE, so three bytes. A
    // continuation byte such as 0x80 matches no case and is refused. The bytes that follow the
    // lead are copied without a check.
    std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (len == 0) return Fail("bad character");
    if (!Need(len) || !Charge(kStringCost + len)) return false;
    texts_.emplace_back(reinterpret_cast<const char*>(data_ + pos_), len);
    pos_ += len;
    out.kind = Value::Text;
    // Text values hold an index into texts_ rather than the text itself.
    out.i = static_cast<std::int64_t>(texts_.size() - 1);
    return true;
  }
  if (type == kDecimal) {
    // A decimal is stored as text and kept that way, so no digits are lost. LengthPrefixed has
    // already charged for the string.
    std::string s;
    if (!LengthPrefixed(s)) return false;
    texts_.push_back(std::move(s));
    out.kind = Value::Text;
    out.i = static_cast<std::int64_t>(texts_.size() - 1);
    return true;
  }
  if (!Bytes(static_cast<std::size_t>(n), u)) return false;
  switch (type) {
    case kBoolean: out.kind = Value::Bool; out.i = u != 0; break;
    // The narrowing cast restores the sign: 0xFF becomes -1 here, while an unsigned byte of 0xFF
    // takes the default case and stays 255.
    case kSByte: out.kind = Value::Int; out.i = static_cast<std::int8_t>(u); break;
    case kInt16: out.kind = Value::Int; out.i = static_cast<std::int16_t>(u); break;
    case kInt32: out.kind = Value::Int; out.i = static_cast<std::int32_t>(u); break;
    case kSingle: {
      auto w = static_cast<std::uint32_t>(u);
      float f;
      std::memcpy(&f, &w, sizeof f);
      out.kind = Value::Float;
      out.f = f;
      break;
    }
    case kDouble: {
      double d;
      std::memcpy(&d, &u, sizeof d);
      out.kind = Value::Float;
      out.f = d;
      break;
    }
    // An unsigned 64-bit value above the signed maximum keeps its bits but reads as negative in
    // out.i.
    default: out.kind = Value::Int; out.i = static_cast<std::int64_t>(u); break;  // unsigned, times
  }
  return true;
}

// Reads one tagged value. Nested objects are registered and out receives only a reference to them.
// The caller must set nulls to zero first, because it is written only for a run of nulls.
bool NrbfReader::ValueRecord(Value& out, std::int32_t& nulls, bool inArray) {
  for (;;) {
    std::size_t at = pos_;
    std::uint8_t tag;
    if (!U8(tag)) return false;
    std::int32_t id = 0;
    out = Value{};
    switch (tag) {
      case kLibrary:
        if (!LibraryRecord()) return false;
        continue;  // a library may precede the record that first uses it
      case kObjectNull: return true;
      case kMemberReference:
        out.kind = Value::Ref;
        // The id may belong to an object that comes later, so it is not looked up until
        // ResolveAll.
        return I32(out.ref);
      case kMemberPrimitiveTyped: {
        std::uint8_t type;
        if (!U8(type)) return false;
        return Primitive(type, out);
      }
      case kNullMultiple256:
      case kNullMultiple: {
        // Leaves the switch and reaches the failure below, as an unknown tag does.
        if (!inArray) break;
        if (tag == kNullMultiple256) {
          std::uint8_t n;
          if (!U8(n)) return false;
          nulls = n;
        } else if (!I32(nulls)) {
          return false;
        }
        // A run of zero would look to Elements like an ordinary value, so it is refused along with
        // negative counts.
        return nulls >= 1 ? true : Fail("bad null count");
      }
      case kObjectString:
        if (!StringRecord(id)) return false;
        out.kind = Value::Ref;
        out.ref = id;
        return true;
      default:
        if (IsClassTag(tag)) {
          if (!ClassRecord(tag, id)) return false;
        } else if (IsArrayTag(tag)) {
          if (!ArrayRecord(tag, id)) return false;
        } else {
          break;
        }
        out.kind = Value::Ref;
        out.ref = id;
        return true;
    }
    pos_ = at;
    return Fail("unknown or misplaced record type");
  }
}

bool NrbfReader::StringRecord(std::int32_t& id) {
  Object obj;
  obj.kind = Object::String;
  if (!I32(obj.id) || !LengthPrefixed(obj.text)) return false;
  id = obj.id;
  return Register(std::move(obj));
}

// ---- arrays --------------------------------------------------------------------

bool NrbfReader::ArrayRecord(std::uint8_t tag, std::int32_t& id) {
  if (++depth_ > kMaxDepth) return Fail("records nested too deeply");
  Object obj;
  obj.kind = Object::Array;
  std::uint8_t binaryType = kObject, primitive = 0;
  std::size_t count = 0;
  if (tag == kBinaryArray) {
    std::uint8_t arrayType;
    std::int32_t rank;
    if (!I32(obj.id) || !U8(arrayType) || !I32(rank)) return false;
    if (arrayType > 5) return Fail("unknown array type");
    if (rank < 1 || rank > 32) return Fail("bad array rank");
    count = 1;
    for (std::int32_t r = 0; r < rank; ++r) {
      std::int32_t len;
      if (!I32(len)) return false;
      if (len < 0) return Fail("negative array length");
      // The lengths multiply into one flat count, so 2 by 3 gives 6 values; the separate lengths
      // are not kept. Testing after each factor keeps the product small before the next
      // multiplication.
      count *= static_cast<std::size_t>(len);
      if (count > kMaxValues) return Fail("too many values");
    }
    // Array types 3 to 5 carry a lower bound for each dimension. The bounds are read to move past
    // them and then dropped.
    bool offsets = arrayType >= 3;
    for (std::int32_t r = 0; offsets && r < rank; ++r) {
      std::int32_t lowerBound;
      if (!I32(lowerBound)) return false;
    }
    if (!U8(binaryType)) return false;
    std::string elementClass;
    if (!AdditionalInfo(binaryType, primitive, elementClass, obj.libraryId)) return false;
    if (!elementClass.empty()) obj.className = arrayClasses_.emplace_back(std::move(elementClass));
  } else {
    std::int32_t len;
    if (!I32(obj.id) || !I32(len)) return false;
    if (len < 0) return Fail("negative array length");
    count = static_cast<std::size_t>(len);
    if (tag == kArraySinglePrimitive) {
      binaryType = kPrimitive;
      if (!U8(primitive)) return false;
      if (PrimitiveSize(primitive) < 0) return Fail("unknown primitive type");
    } else {
      // Both kinds store their elements as tagged records, so a string array may also hold
      // references and nulls.
      binaryType = tag == kArraySingleString ? kString : kObject;
    }
  }
  if (!Elements(obj, count, binaryType, primitive)) return false;
  id = obj.id;
  --depth_;
  return Register(std::move(obj));
}

bool NrbfReader::Elements(Object& obj, std::size_t count, std::uint8_t binaryType, std::uint8_t primitive) {
  // The only limit on elements that are not primitive: one five-byte null run can stand for a
  // great many of them, so the bytes left say little about the count.
  if (!Reserve(count)) return false;
  // Primitive elements take at least one byte each; refuse counts the stream cannot hold.
  if (binaryType == kPrimitive && count > size_ - pos_) return Fail("stream ends early");
  obj.values.resize(count);
  for (std::size_t k = 0; k < count;) {
    if (binaryType == kPrimitive) {
      if (!Primitive(primitive, obj.values[k++])) return false;
      continue;
    }
    std::int32_t nulls = 0;
    if (!ValueRecord(obj.values[k], nulls, true)) return false;
    if (nulls == 0) {
      ++k;
      continue;
    }
    // With 10 slots and k at 3, a run of 7 just fits and a run of 8 is refused.
    if (static_cast<std::size_t>(nulls) > count - k) return Fail("null run past the array's end");
    k += static_cast<std::size_t>(nulls);  // the slots are already null
  }
  return true;
}

// ---- lookups -------------------------------------------------------------------

bool NrbfReader::ResolveAll() {
  // Runs after the last record because references may point forward. Once it succeeds, Deref finds
  // an object for every reference held in objects_.
  if (!Get(rootId_)) return Fail("root object missing");
  for (const Object& o : objects_)
    for (const Value& v : o.values)
      if (v.kind == Value::Ref && !Get(v.ref)) return Fail("reference to a missing object");
  return true;
}

const NrbfReader::Object* NrbfReader::Get(std::int32_t id) const {
  auto it = byId_.find(id);
  // The pointer leads into objects_, so it lasts only until the next Read or Clear. An unknown id
  // gives null.
  return it == byId_.end() ? nullptr : &objects_[it->second];
}

const NrbfReader::Value* NrbfReader::Member(const Object& obj, std::string_view name) const {
  // Objects without member names, such as arrays, give null. A member that is present but null
  // gives a pointer to a null value instead, so callers can tell the two apart.
  if (!obj.memberNames) return nullptr;
  const std::vector<std::string>& names = *obj.memberNames;
  for (std::size_t k = 0; k < names.size() && k < obj.values.size(); ++k)
    if (names[k] == name) return &obj.values[k];
  return nullptr;
}

const NrbfReader::Object* NrbfReader::Deref(const Value& v) const { return v.kind == Value::Ref ? Get(v.ref) : nullptr; }

const std::string* NrbfReader::Library(std::int32_t id) const {
  auto it = libraries_.find(id);
  return it == libraries_.end() ? nullptr : &it->second;
}

}  // namespace platform
