// The reader takes streams from any writer: other library names, members in
// another order, other ids, objects before or after their references, null
// records, strings, primitive arrays and untyped class records; and it
// refuses malformed ones without touching the record.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"
#include "session/save_data.h"
#include "session/save_file.h"

using namespace swarmfall;
using namespace platform;
using W = NrbfWriter;
using Bytes = std::vector<std::uint8_t>;

namespace {

const char* kLib = "Game.Core, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null";
// The list's class name carries the library text inside its type argument, so it is built from
// kLib and the two cannot drift apart.
const std::string kList = std::string("System.Collections.Generic.List`1[[StandardAssets.EquipmentData, ") + kLib + "]]";

// Splits the 64 bits of a double into two 32-bit halves and writes the low one first, as the
// little-endian format wants. For 3.5 the bits are 0x400C000000000000, so the halves are 0 and
// 0x400C0000.
void Double(W& w, double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  w.WriteInt32(static_cast<std::int32_t>(u & 0xFFFFFFFFu));
  w.WriteInt32(static_cast<std::int32_t>(u >> 32));
}

// Knobs for the damaged variants of the foreign stream below.
struct Faults {
  // The second weapon slot becomes null although the list's _size still says 2.
  bool nullEntryInsideSize = false;
  // A run of two nulls starts at the last slot of a three-slot array, one past its end.
  bool nullRunPastEnd = false;
  bool unknownLibrary = false;
  // The second weapon takes id 100, which the first already holds.
  bool duplicateId = false;
  bool unknownMetadata = false;
  // Changes the declared member type and the written value together, so the bytes still follow
  // their own declaration and only the type of `level` is wrong.
  bool levelAsString = false;
  bool nullRunAsMember = false;
  const char* rootClass = "StandardAssets.SaveData";
};

// A stream as another writer might lay it out.
Bytes Foreign(const Faults& f = {}) {
  Bytes out;
  W w(out);
  // The header names object 10 as the root; the first class record below carries that id.
  w.Header(10);
  w.Library(5, kLib);
  // The table fixes the order of the values: what follows the class record has to be written in
  // this order and in these types, or later bytes are read as the wrong member.
  const W::MemberType root[] = {
      {"moduleDatas", W::SystemClass, W::Int32, kList, 0},
      {"gameTime", W::Primitive, W::Single, {}, 0},
      {"note", W::String, W::Int32, {}, 0},
      {"level", f.levelAsString ? W::String : W::Primitive, W::Int32, {}, 0},
      {"playerHealth", W::Primitive, W::Int32, {}, 0},
      {"weaponDatas", W::SystemClass, W::Int32, kList, 0},
      {"privacyPolicyAccepted", W::Primitive, W::Boolean, {}, 0},
      {"bonus", W::Object, W::Int32, {}, 0},
      {"playerXP", W::Primitive, W::Double, {}, 0},
      {"playerLevel", W::Primitive, W::Int16, {}, 0},
  };
  w.ClassWithTypes(10, f.rootClass, root, 10, 5);
  w.Reference(20);  // moduleDatas: a list written later
  w.WriteFloat(77.5f);
  w.WriteByte(W::BinaryObjectString);  // note
  w.WriteInt32(11);
  w.WriteString("kept for nothing");
  if (f.levelAsString) {
    w.WriteByte(W::BinaryObjectString);
    w.WriteInt32(12);
    w.WriteString("4");
  } else {
    w.WriteInt32(4);
  }
  w.WriteInt32(90);
  w.Reference(30);
  w.WriteBool(true);
  if (f.nullRunAsMember) {
    w.WriteByte(W::ObjectNullMultiple256);
    w.WriteByte(1);
  } else {
    w.WriteByte(W::ObjectNull);  // bonus
  }
  // Stored as a double here but checked as a float in the record. 3.5 is exact in both, so the
  // conversion loses nothing.
  Double(w, 3.5);
  w.WriteByte(2);  // playerLevel: Int16 2
  w.WriteByte(0);

  // The weapon entries' array comes before its list; entries are {level, index} here.
  w.ClassArray(31, 3, "StandardAssets.EquipmentData", f.unknownLibrary ? 9 : 5);
  const W::MemberType entry[] = {{"level", W::Primitive, W::Int32, {}, 0}, {"index", W::Primitive, W::Int32, {}, 0}};
  w.ClassWithTypes(100, "StandardAssets.EquipmentData", entry, 2, 5);
  w.WriteInt32(3);  // level
  w.WriteInt32(2);  // index: Kunai
  if (f.nullEntryInsideSize) {
    w.WriteByte(W::ObjectNull);
  } else {
    // Reuses the member names and types of object 100, so only the ids and the two values follow.
    // The values keep the order of that first record: level 0, then index 6.
    w.ClassRef(f.duplicateId ? 100 : 101, f.unknownMetadata ? 555 : 100);
    w.WriteInt32(0);
    w.WriteInt32(6);  // Boomerang
  }
  // Two slots of the three are filled by now, so a run of one completes the array.
  w.WriteByte(W::ObjectNullMultiple256);  // the spare slot
  w.WriteByte(f.nullRunPastEnd ? 2 : 1);

  // _size comes before _items here, so the reader has to find list members by name and not by
  // position.
  const W::MemberType list[] = {
      {"_size", W::Primitive, W::Int32, {}, 0},
      {"_version", W::Primitive, W::Int32, {}, 0},
      {"_items", W::Class, W::Int32, "StandardAssets.EquipmentData[]", 5},
  };
  w.ClassWithTypes(30, kList, list, 3, 0);
  w.WriteInt32(2);
  w.WriteInt32(9);
  w.Reference(31);
  // The module list borrows the layout of list 30: _size 1, _version 1, then a reference to array
  // 21, which is written only after it.
  w.ClassRef(20, 30);
  w.WriteInt32(1);
  w.WriteInt32(1);
  w.Reference(21);

  // Module entries in an object array, as an untyped class record with typed values.
  w.WriteByte(W::ArraySingleObject);
  w.WriteInt32(21);
  w.WriteInt32(1);
  // This record kind names its members but not their types, so a typed-primitive marker and a type
  // byte precede the two values.
  w.WriteByte(W::ClassWithMembers);
  w.WriteInt32(102);
  w.WriteString("StandardAssets.EquipmentData");
  w.WriteInt32(2);
  w.WriteString("index");
  w.WriteString("level");
  w.WriteInt32(5);
  w.WriteByte(W::MemberPrimitiveTyped);
  w.WriteByte(W::Int32);
  w.WriteInt32(7);  // Range
  w.WriteByte(W::MemberPrimitiveTyped);
  w.WriteByte(W::Int32);
  w.WriteInt32(1);

  // An unrelated primitive array nobody refers to.
  w.WriteByte(W::ArraySinglePrimitive);
  w.WriteInt32(40);
  w.WriteInt32(3);
  w.WriteByte(W::Int32);
  for (int k = 1; k <= 3; ++k) w.WriteInt32(k);
  w.End();
  return out;
}

}  // namespace

// Decodes the undamaged stream into a record. The numbers expected here are the ones Foreign
// writes, matched by member name: the weapon entries are stored as level then index, yet come out
// as index 2, level 3 and index 6, level 0.
TEST(NrbfReaderTest, ReadsAnotherWritersLayout) {
  SaveData d;
  std::string error;
  ASSERT_TRUE(SaveFile::Decode(Foreign(), d, &error)) << error;
  EXPECT_TRUE(d.privacyPolicyAccepted);
  EXPECT_EQ(d.level, 4);
  EXPECT_EQ(d.playerLevel, 2);
  EXPECT_EQ(d.levelStarts, 0) << "a member the record lacks keeps its new value";
  EXPECT_FLOAT_EQ(d.playerXP, 3.5f);
  EXPECT_EQ(d.playerHealth, 90);
  EXPECT_FLOAT_EQ(d.gameTime, 77.5f);
  ASSERT_EQ(d.weaponDatas.size(), 2) << "only the first _size slots count";
  EXPECT_EQ(d.weaponDatas.items[0].index, 2);
  EXPECT_EQ(d.weaponDatas.items[0].level, 3);
  EXPECT_EQ(d.weaponDatas.items[1].index, 6);
  EXPECT_EQ(d.weaponDatas.items[1].level, 0);
  ASSERT_EQ(d.moduleDatas.size(), 1);
  EXPECT_EQ(d.moduleDatas.items[0].index, 7);
  EXPECT_EQ(d.moduleDatas.items[0].level, 1);
}

TEST(NrbfReaderTest, GraphKeepsStringsNullsAndPrimitiveArrays) {
  Bytes b = Foreign();
  NrbfReader r;
  ASSERT_TRUE(r.Read(b.data(), b.size())) << r.error();
  const NrbfReader::Object* root = r.root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(*r.Library(root->libraryId), kLib);
  // A string member holds a reference to a string object, so the text is reached in two steps:
  // Member finds the value, Deref follows it.
  const NrbfReader::Object* note = r.Deref(*r.Member(*root, "note"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text, "kept for nothing");
  EXPECT_EQ(r.Member(*root, "bonus")->kind, NrbfReader::Value::Null);
  // No member points at array 40, so it is looked up by id; the reader keeps objects even when the
  // root does not lead to them.
  const NrbfReader::Object* ints = r.Get(40);
  ASSERT_NE(ints, nullptr);
  ASSERT_EQ(ints->values.size(), 3u);
  EXPECT_EQ(ints->values[2].i, 3);
  const NrbfReader::Object* items = r.Get(31);
  ASSERT_EQ(items->values.size(), 3u);
  EXPECT_EQ(items->values[2].kind, NrbfReader::Value::Null) << "the null run fills the spare slot";
}

TEST(NrbfReaderTest, RefusesDamagedForeignStreams) {
  struct Case {
    const char* what;
    Faults f;
  };
  // The cases start from default knobs and turn one each, so a refusal can be laid to that single
  // change.
  std::vector<Case> cases(8);
  cases[0] = {"null entry inside _size", {}};
  cases[0].f.nullEntryInsideSize = true;
  cases[1] = {"null run past the array's end", {}};
  cases[1].f.nullRunPastEnd = true;
  cases[2] = {"class of an unknown library", {}};
  cases[2].f.unknownLibrary = true;
  cases[3] = {"an id used twice", {}};
  cases[3].f.duplicateId = true;
  cases[4] = {"metadata that never appeared", {}};
  cases[4].f.unknownMetadata = true;
  cases[5] = {"level written as text", {}};
  cases[5].f.levelAsString = true;
  cases[6] = {"a null run as a member", {}};
  cases[6].f.nullRunAsMember = true;
  cases[7] = {"another root class", {}};
  cases[7].f.rootClass = "StandardAssets.Settings";
  for (const Case& c : cases) {
    SaveData d;
    // 42 differs both from a fresh record and from the 4 in the stream, so a decode that wrote
    // `level` before failing would show.
    d.level = 42;
    EXPECT_FALSE(SaveFile::Decode(Foreign(c.f), d)) << c.what;
    EXPECT_EQ(d.level, 42) << c.what;
  }
}

TEST(NrbfReaderTest, HostileShapesFailWithoutExhaustingMemoryOrStack) {
  // Arrays nested a thousand deep, and an array claiming two billion null slots.
  Bytes deep;
  W w(deep);
  w.Header(1);
  for (int k = 1; k <= 1000; ++k) {
    w.WriteByte(W::ArraySingleObject);
    w.WriteInt32(k);
    w.WriteInt32(1);
  }
  NrbfReader r;
  EXPECT_FALSE(r.Read(deep.data(), deep.size()));
  Bytes huge;
  // About thirty bytes of stream claim 0x7FFFFFFF, that is 2,147,483,647 slots. The reader must
  // refuse by the count, before it makes room for them, which the "too many" text confirms.
  W h(huge);
  h.Header(1);
  h.WriteByte(W::ArraySingleObject);
  h.WriteInt32(1);
  h.WriteInt32(0x7FFFFFFF);
  h.WriteByte(W::ObjectNullMultiple);
  h.WriteInt32(0x7FFFFFFF);
  h.End();
  EXPECT_FALSE(r.Read(huge.data(), huge.size()));
  EXPECT_NE(r.error().find("too many"), std::string::npos) << r.error();
}

namespace {

// Hostile streams that reuse what they carry: one record's long names or many
// tiny records, each costing the stream a few bytes.
Bytes LongNamesReused(bool longClassName) {
  Bytes out;
  W w(out);
  w.Header(2);
  w.Library(5, kLib);
  const std::string big(20000, 'n');
  // The member name is only a view into `big`, so `big` has to outlive the write of the class
  // record.
  const W::MemberType member[] = {{longClassName ? std::string_view("m") : std::string_view(big), W::Primitive,
                                   W::Boolean, {}, 0}};
  w.ClassWithTypes(2, longClassName ? std::string_view(big) : std::string_view("C"), member, 1, 5);
  w.WriteBool(true);
  for (int k = 3; k < 3000; ++k) {
    w.ClassRef(k, 2);
    w.WriteBool(true);
  }
  w.End();
  return out;
}

Bytes ManyTinyRecords(bool chars) {
  Bytes out;
  W w(out);
  w.Header(1);
  if (chars) {
    // One array of 60,000 one-byte characters.
    w.WriteByte(W::ArraySinglePrimitive);
    w.WriteInt32(1);
    w.WriteInt32(60000);
    w.WriteByte(W::Char);
    for (int k = 0; k < 60000; ++k) w.WriteByte('a');
  } else {
    // Empty strings and arrays of null runs, a few bytes each.
    for (int k = 1; k < 8000; ++k) {
      w.WriteByte(W::ArraySingleObject);
      w.WriteInt32(k);
      w.WriteInt32(30);
      w.WriteByte(W::ObjectNullMultiple256);
      w.WriteByte(30);
    }
  }
  w.End();
  return out;
}

}  // namespace

TEST(NrbfReaderTest, MemoryHeldIsBoundedByTheStreamsOwnSize) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // The streams are built before the first measurement, so their own memory is not counted as the
  // reader's.
  const Case cases[] = {
      {"a long member name reused by every record", LongNamesReused(false)},
      {"a long class name reused by every record", LongNamesReused(true)},
      {"many arrays of null runs", ManyTinyRecords(false)},
      {"a long array of characters", ManyTinyRecords(true)},
  };
  for (const Case& c : cases) {
    const std::size_t before = mallinfo2().uordblks;
    NrbfReader r;
    // The result is left unchecked on purpose: the reader may accept or refuse the stream, and
    // only the memory it holds matters. The reader is still alive at the second reading, so what
    // it keeps is included.
    r.Read(c.bytes.data(), c.bytes.size());
    const std::size_t held = mallinfo2().uordblks - before;  // what the reader keeps after the read
    EXPECT_LE(held, NrbfReader::MemoryLimit(c.bytes.size())) << c.what << ": " << c.bytes.size() << " bytes";
  }
  // The bound is 64 bytes per stream byte plus a fixed 64 KiB, which makes 129,536 bytes for a
  // stream of 1,000.
  EXPECT_LE(NrbfReader::MemoryLimit(1000), 1000u * 64 + 65536) << "a save of a few hundred bytes costs little";
}
