/*
 * Turns a SaveData record into an NRBF stream and back. Write encodes through EncodeInto, which
 * emits its records in a fixed order with ids chosen up front, because lists and arrays are
 * referred to before they are written. Read loads the bytes for Decode, which parses the whole
 * stream, then looks members up by name and follows references. Decoding checks kinds and shapes
 * but not whether the numbers are plausible; that is left to SaveData::Sanitize, which nothing
 * here calls.
 */
#include "session/save_file.h"

#include <cmath>
#include <limits>

#include "platform/storage/storage.h"
#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"

using namespace platform;

namespace swarmfall {

namespace {

constexpr const char* kSaveClass = "StandardAssets.SaveData";
constexpr const char* kEntryClass = "StandardAssets.EquipmentData";
constexpr const char* kEntryArrayClass = "StandardAssets.EquipmentData[]";
// Stops at the comma before the library name, so ReadList can match the list class whatever
// library the stream names.
constexpr const char* kListPrefix = "System.Collections.Generic.List`1[[StandardAssets.EquipmentData,";
constexpr std::int32_t kRootId = 1, kLibraryId = 2, kWeaponListId = 3, kModuleListId = 4;

// Built on the first call and kept, so later saves reuse the string and the returned reference
// stays valid.
const std::string& ListClassName() {
  static const std::string name =
      std::string("System.Collections.Generic.List`1[[") + kEntryClass + ", " + SaveFile::kLibraryName + "]]";
  return name;
}

// Writes the entry arrays and hands out ids the way the stream always has.
class EntryWriter {
 public:
  explicit EntryWriter(NrbfWriter& w) : w_(w) {}

  // Writes every slot of the capacity, not just the entries held: three entries have capacity 4,
  // so a fourth, zeroed one follows. The list's _size tells ReadList where to stop.
  void Array(std::int32_t id, const EquipmentList& list) {
    int cap = list.capacity();
    w_.ClassArray(id, cap, kEntryClass, kLibraryId);
    for (int slot = 0; slot < cap; ++slot) Entry(slot < list.size() ? list.items[static_cast<std::size_t>(slot)] : EquipmentData{});
  }
  std::int32_t nextId = 0;  ///< the next free id; entries take it negated

 private:
  void Entry(const EquipmentData& e) {
    // Ids run downwards across both arrays. With array ids 5 and 6, nextId starts at 7 and the
    // entries become -7, -8 and so on.
    std::int32_t id = -(nextId++);
    // Zero means that no entry has been written yet, so nextId must start above zero. The writer
    // serves both arrays, so module entries can refer back to metadata declared in the weapon
    // array.
    if (metadataId_ == 0) {
      static const NrbfWriter::MemberType members[] = {
          {"index", NrbfWriter::Primitive, NrbfWriter::Int32, {}, 0},
          {"level", NrbfWriter::Primitive, NrbfWriter::Int32, {}, 0},
      };
      w_.ClassWithTypes(id, kEntryClass, members, 2, kLibraryId);
      metadataId_ = id;
    } else {
      w_.ClassRef(id, metadataId_);
    }
    w_.WriteInt32(e.index);
    w_.WriteInt32(e.level);
  }
  NrbfWriter& w_;
  std::int32_t metadataId_ = 0;
};

// Writes the values in the order of the list member table in EncodeInto: _items, _size, _version.
void ListValues(NrbfWriter& w, std::int32_t itemsId, const EquipmentList& list) {
  w.Reference(itemsId);
  w.WriteInt32(list.size());
  w.WriteInt32(list.version);
}

// ---- reading ---------------------------------------------------------------------

bool Fail(std::string* error, const std::string& why) {
  // The constant false lets a caller record the reason and give up in one statement.
  if (error) *error = why;
  return false;
}

bool ToInt(const NrbfReader::Value& v, int& out) {
  if (v.kind != NrbfReader::Value::Int) return false;
  // Checked before narrowing, so a stored 3000000000 is refused instead of wrapping to another
  // number.
  if (v.i < std::numeric_limits<int>::min() || v.i > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v.i);
  return true;
}

// Accepts integers as well as floats. NaN passes as a valid float here.
bool ToFloat(const NrbfReader::Value& v, float& out) {
  if (v.kind == NrbfReader::Value::Float) out = static_cast<float>(v.f);
  else if (v.kind == NrbfReader::Value::Int) out = static_cast<float>(v.i);
  else return false;
  return true;
}

// Members a record lacks keep the value of a new record (older files).
bool IntMember(const NrbfReader& r, const NrbfReader::Object& o, const char* name, int& out) {
  const NrbfReader::Value* v = r.Member(o, name);
  return !v || ToInt(*v, out);
}

bool FloatMember(const NrbfReader& r, const NrbfReader::Object& o, const char* name, float& out) {
  const NrbfReader::Value* v = r.Member(o, name);
  return !v || ToFloat(*v, out);
}

bool BoolMember(const NrbfReader& r, const NrbfReader::Object& o, const char* name, bool& out) {
  const NrbfReader::Value* v = r.Member(o, name);
  if (!v) return true;
  if (v->kind != NrbfReader::Value::Bool) return false;
  out = v->i != 0;
  return true;
}

// The entry's class name must match in full; only the list's name embeds a library and needs the
// prefix test.
bool ReadEntry(const NrbfReader& r, const NrbfReader::Value& v, EquipmentData& out) {
  const NrbfReader::Object* e = r.Deref(v);
  if (!e || e->kind != NrbfReader::Object::ClassObject || e->className != kEntryClass) return false;
  return IntMember(r, *e, "index", out.index) && IntMember(r, *e, "level", out.level);
}

bool ReadList(const NrbfReader& r, const NrbfReader::Object& root, const char* name, EquipmentList& out) {
  out = EquipmentList{};
  const NrbfReader::Value* v = r.Member(root, name);
  if (!v || v->kind == NrbfReader::Value::Null) return true;  // no list: no items
  const NrbfReader::Object* list = r.Deref(*v);
  if (!list || list->kind != NrbfReader::Object::ClassObject || list->className.rfind(kListPrefix, 0) != 0) return false;
  int size = 0;
  // A missing _size counts as 0, which gives an empty list.
  if (!IntMember(r, *list, "_size", size) || size < 0) return false;
  const NrbfReader::Value* items = r.Member(*list, "_items");
  if (!items || items->kind == NrbfReader::Value::Null) return size == 0;
  const NrbfReader::Object* array = r.Deref(*items);
  if (!array || array->kind != NrbfReader::Object::Array) return false;
  // Spare slots make a longer array normal, but a shorter one contradicts _size and would send the
  // loop past its end.
  if (static_cast<std::size_t>(size) > array->values.size()) return false;
  for (int k = 0; k < size; ++k) {
    EquipmentData e;
    if (!ReadEntry(r, array->values[static_cast<std::size_t>(k)], e)) return false;
    // Add counts the version afresh and the stored _version is not read: two entries saved with
    // version 5 come back with version 2.
    out.Add(e);
  }
  return true;
}

}  // namespace

std::vector<std::uint8_t> SaveFile::Encode(const SaveData& d) {
  std::vector<std::uint8_t> out;
  EncodeInto(d, out);
  return out;
}

void SaveFile::EncodeInto(const SaveData& d, std::vector<std::uint8_t>& out) {
  out.clear();
  out.reserve(1024);
  NrbfWriter w(out);
  const std::string& listClass = ListClassName();
  w.Header(kRootId);
  w.Library(kLibraryId, kLibraryName);

  const NrbfWriter::MemberType root[] = {
      {"privacyPolicyAccepted", NrbfWriter::Primitive, NrbfWriter::Boolean, {}, 0},
      {"level", NrbfWriter::Primitive, NrbfWriter::Int32, {}, 0},
      {"playerLevel", NrbfWriter::Primitive, NrbfWriter::Int32, {}, 0},
      {"levelStarts", NrbfWriter::Primitive, NrbfWriter::Int32, {}, 0},
      {"playerXP", NrbfWriter::Primitive, NrbfWriter::Single, {}, 0},
      {"playerHealth", NrbfWriter::Primitive, NrbfWriter::Int32, {}, 0},
      {"gameTime", NrbfWriter::Primitive, NrbfWriter::Single, {}, 0},
      {"weaponDatas", NrbfWriter::SystemClass, NrbfWriter::Int32, listClass, 0},
      {"moduleDatas", NrbfWriter::SystemClass, NrbfWriter::Int32, listClass, 0},
  };
  // The 9 is the length of the table above; a new member needs the table, this count and the
  // values below changed together.
  w.ClassWithTypes(kRootId, kSaveClass, root, 9, kLibraryId);
  // Values carry no names, so their order and types must follow the table; swapping two integers
  // here would swap those fields on reading.
  w.WriteBool(d.privacyPolicyAccepted);
  w.WriteInt32(d.level);
  w.WriteInt32(d.playerLevel);
  w.WriteInt32(d.levelStarts);
  w.WriteFloat(d.playerXP);
  w.WriteInt32(d.playerHealth);
  w.WriteFloat(d.gameTime);
  w.Reference(kWeaponListId);
  w.Reference(kModuleListId);

  // Array ids follow the lists; both lists that never held an entry point at one shared empty array.
  const bool weaponsEmpty = d.weaponDatas.capacity() == 0, modulesEmpty = d.moduleDatas.capacity() == 0;
  const std::int32_t weaponItems = kModuleListId + 1;
  // If only weapons exist, their array is 5 and the empty module array still gets its own id, 6.
  // If both are empty, both lists refer to 5.
  const std::int32_t moduleItems = (weaponsEmpty && modulesEmpty) ? weaponItems : weaponItems + 1;

  const NrbfWriter::MemberType list[] = {
      {"_items", NrbfWriter::Class, NrbfWriter::Int32, kEntryArrayClass, kLibraryId},
      {"_size", NrbfWriter::Primitive, NrbfWriter::Int32, {}, 0},
      {"_version", NrbfWriter::Primitive, NrbfWriter::Int32, {}, 0},
  };
  w.ClassWithTypes(kWeaponListId, listClass, list, 3, 0);
  ListValues(w, weaponItems, d.weaponDatas);
  // Gives only its own id and that of the weapon list, so the weapon list's full description has
  // to come first.
  w.ClassRef(kModuleListId, kWeaponListId);
  ListValues(w, moduleItems, d.moduleDatas);

  EntryWriter entries(w);
  // Must be set before the first Array call, past the last array id, so that entry numbers do not
  // overlap those of the arrays.
  entries.nextId = moduleItems + 1;
  entries.Array(weaponItems, d.weaponDatas);
  // A shared array is already written by now; a second call would repeat its id.
  if (moduleItems != weaponItems) entries.Array(moduleItems, d.moduleDatas);
  w.End();
}

bool SaveFile::Decode(const std::vector<std::uint8_t>& bytes, SaveData& out, std::string* error) {
  NrbfReader r;
  if (!r.Read(bytes.data(), bytes.size())) return Fail(error, r.error());
  const NrbfReader::Object* root = r.root();
  if (root->kind != NrbfReader::Object::ClassObject || root->className != kSaveClass)
    return Fail(error, "the root is not a " + std::string(kSaveClass));
  // Gathering into a fresh record supplies the defaults for absent members and keeps a late
  // failure, say in the module list, from leaving a half-filled result.
  SaveData d;
  bool ok = BoolMember(r, *root, "privacyPolicyAccepted", d.privacyPolicyAccepted) &&
            IntMember(r, *root, "level", d.level) && IntMember(r, *root, "playerLevel", d.playerLevel) &&
            IntMember(r, *root, "levelStarts", d.levelStarts) && FloatMember(r, *root, "playerXP", d.playerXP) &&
            IntMember(r, *root, "playerHealth", d.playerHealth) && FloatMember(r, *root, "gameTime", d.gameTime) &&
            ReadList(r, *root, "weaponDatas", d.weaponDatas) && ReadList(r, *root, "moduleDatas", d.moduleDatas);
  if (!ok) return Fail(error, "a member of the record has the wrong shape");
  out = std::move(d);
  return true;
}

bool SaveFile::Write(const std::string& path, const SaveData& data, std::string* error) {
  // One buffer for every write: a save in play (the level's outcome) does not allocate.
  static std::vector<std::uint8_t> bytes;
  // The buffer is shared by all calls, so two threads must not write at once.
  EncodeInto(data, bytes);
  return Storage::WriteAtomic(path, bytes, error);
}

bool SaveFile::Read(const std::string& path, SaveData& out, std::string* error) {
  std::vector<std::uint8_t> bytes;
  // Tested first so that a missing save gets its own reason, distinct from a failed read or
  // decode.
  if (!Storage::Exists(path)) return Fail(error, "no file");
  if (!Storage::ReadAll(path, bytes, kMaxFileBytes, error)) return false;
  return Decode(bytes, out, error);
}

}  // namespace swarmfall
