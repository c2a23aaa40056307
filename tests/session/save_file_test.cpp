// The save file byte for byte. The golden files under tests/data/save were
// written by hand from the stream layout; the listings below are the same
// bytes, record by record, so a reader of this test can check each field.
//
// Listing syntax: hex digits in pairs (grouped freely), 'text' for the ASCII
// bytes of a string, # starts a comment.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/storage/storage.h"
#include "session/save_data.h"
#include "session/save_file.h"

using namespace swarmfall;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Turns a listing into bytes in one pass, choosing by the character at i: a comment, a quoted
// string, a hex pair, or a separator. Each branch moves i forward itself, which is why the loop
// header has no increment.
Bytes FromListing(const char* listing) {
  Bytes out;
  std::string s(listing);
  for (std::size_t i = 0; i < s.size();) {
    char c = s[i];
    if (c == '#') {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (c == '\'') {
      // Copies the text alone and adds no length byte, so a listing has to spell out the length in
      // hex before each string. The step after the loop passes the closing quote; without it that
      // quote would open a new string.
      for (++i; i < s.size() && s[i] != '\''; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
      ++i;
    } else if (std::isxdigit(static_cast<unsigned char>(c))) {
      // Takes two characters at a time, so spaces may stand between pairs but not inside one: 'F
      // 0A' would give 0F and 0A. Multi-byte numbers are listed low byte first, so 64000000 is the
      // Int32 value 100.
      out.push_back(static_cast<std::uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)));
      i += 2;
    } else {
      // Spaces, line ends and any other character outside the syntax are skipped without an error.
      ++i;
    }
  }
  return out;
}

// A file that can't be opened gives an empty result and no error, so callers see it as a mismatch
// or have to check for it. Binary mode keeps line-end bytes from being translated on platforms
// that do so.
Bytes ReadFile(const std::string& name) {
  std::ifstream f(std::string(SWARMFALL_TEST_DATA) + "/save/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// Shared by every listing: the library and the root class's metadata.
#define LIBRARY "Swarmfall, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
// The length prefix carries seven bits per byte, low bits first, and a set top bit means another
// byte follows: 0x83 gives 3 and 0x01 gives 128, together 131. Changing the length of LIBRARY
// means changing this prefix and the 40 in HEAD as well.
#define LIST_CLASS                                                                                   \
  "83 01 'System.Collections.Generic.List`1[[StandardAssets.EquipmentData, " LIBRARY "]]'\n"
// The listings are adjacent string literals joined into one. Each # line therefore needs its own
// \n, or the parser would take the bytes after it as part of the comment and drop them.
#define HEAD                                                                          \
  "# SerializationHeaderRecord: root id 1, header id -1, version 1.0\n"               \
  "00 01000000 FFFFFFFF 01000000 00000000\n"                                          \
  "# BinaryLibrary: id 2, name of 64 characters\n"                                    \
  "0C 02000000 40 '" LIBRARY "'\n"                                                    \
  "# ClassWithMembersAndTypes: id 1, StandardAssets.SaveData, 9 members\n"            \
  "05 01000000 17 'StandardAssets.SaveData' 09000000\n"                               \
  "15 'privacyPolicyAccepted' 05 'level' 0B 'playerLevel' 0B 'levelStarts'\n"         \
  "08 'playerXP' 0C 'playerHealth' 08 'gameTime' 0B 'weaponDatas' 0B 'moduleDatas'\n" \
  "# binary types: seven Primitive, two SystemClass\n"                                \
  "00 00 00 00 00 00 00 03 03\n"                                                      \
  "# primitive types: Boolean Int32 Int32 Int32 Single Int32 Single\n"                \
  "01 08 08 08 0B 08 0B\n"                                                            \
  "# the two list class names (131 characters: 83 01)\n" LIST_CLASS LIST_CLASS        \
  "# library id\n"                                                                    \
  "02000000\n"
// The list class is described in full once, under id 3; the module list, id 4, refers back to 3
// for its metadata. The macro stops before the member values, since those differ between listings.
#define WEAPON_LIST_HEAD                                                         \
  "# SystemClassWithMembersAndTypes: id 3, the list class, 3 members\n"          \
  "04 03000000 " LIST_CLASS "03000000 06 '_items' 05 '_size' 08 '_version'\n"    \
  "# _items: Class StandardAssets.EquipmentData[] of library 2; _size, _version: Int32\n" \
  "04 00 00 1E 'StandardAssets.EquipmentData[]' 02000000 08 08\n"
// Follows the length in an array's header. The element type is named even for an array of length
// 0, where no entry comes after it.
#define ENTRY_ARRAY_TYPE "04 1C 'StandardAssets.EquipmentData' 02000000\n"

// (a) A new record.
const char* kNewRecord = HEAD
    "# values: policy false, level 0, player level 0, level starts 0, xp 0, health 100, time 0\n"
    "00 00000000 00000000 00000000 00000000 64000000 00000000\n"
    "# weaponDatas -> 3, moduleDatas -> 4 (MemberReference)\n"
    "09 03000000 09 04000000\n"
    WEAPON_LIST_HEAD
    "# values: _items -> 5, _size 0, _version 0\n"
    "09 05000000 00000000 00000000\n"
    "# ClassWithId: id 4 with the metadata of 3; _items -> the same empty array 5\n"
    "01 04000000 03000000 09 05000000 00000000 00000000\n"
    "# BinaryArray: id 5, Single, rank 1, length 0, of StandardAssets.EquipmentData\n"
    "07 05000000 00 01000000 00000000 " ENTRY_ARRAY_TYPE
    "# MessageEnd\n"
    "0B\n";

// (b) Kunai at level index 2 and Armor at level index 0.
const char* kKunaiArmor = HEAD
    "# values: policy true, level 3, player level 7, level starts 0, xp 12.5, health 87, time 301.25\n"
    "01 03000000 07000000 00000000 00004841 57000000 00A09643\n"
    "09 03000000 09 04000000\n"
    WEAPON_LIST_HEAD
    "# values: _items -> 5, _size 1, _version 1\n"
    "09 05000000 01000000 01000000\n"
    "# module list 4: _items -> 6, _size 1, _version 1\n"
    "01 04000000 03000000 09 06000000 01000000 01000000\n"
    "# array 5, capacity 4\n"
    "07 05000000 00 01000000 04000000 " ENTRY_ARRAY_TYPE
    "# entry id -7: ClassWithMembersAndTypes StandardAssets.EquipmentData {index, level: Int32}, library 2\n"
    "05 F9FFFFFF 1C 'StandardAssets.EquipmentData' 02000000 05 'index' 05 'level' 00 00 08 08 02000000\n"
    "# Kunai {2, 2}\n"
    "02000000 02000000\n"
    "# ids -8, -9, -10 with the metadata of -7: empty slots {0, 0}\n"
    "01 F8FFFFFF F9FFFFFF 00000000 00000000\n"
    "01 F7FFFFFF F9FFFFFF 00000000 00000000\n"
    "01 F6FFFFFF F9FFFFFF 00000000 00000000\n"
    "# array 6, capacity 4: Armor {0, 0} (-11), then empty slots -12, -13, -14\n"
    "07 06000000 00 01000000 04000000 " ENTRY_ARRAY_TYPE
    "01 F5FFFFFF F9FFFFFF 00000000 00000000\n"
    "01 F4FFFFFF F9FFFFFF 00000000 00000000\n"
    "01 F3FFFFFF F9FFFFFF 00000000 00000000\n"
    "01 F2FFFFFF F9FFFFFF 00000000 00000000\n"
    "0B\n";

// (c) Five weapons (capacity 8) and no module: the module list gets its own empty array.
const char* kFiveWeapons = HEAD
    "# values: policy false, level 1, player level 12, level starts 0, xp 95.5, health 64, time 640.75\n"
    "00 01000000 0C000000 00000000 0000BF42 40000000 00302044\n"
    "09 03000000 09 04000000\n"
    WEAPON_LIST_HEAD
    "# values: _items -> 5, _size 5, _version 5\n"
    "09 05000000 05000000 05000000\n"
    "# module list 4: _items -> 6, _size 0, _version 0\n"
    "01 04000000 03000000 09 06000000 00000000 00000000\n"
    "# array 5, capacity 8\n"
    "07 05000000 00 01000000 08000000 " ENTRY_ARRAY_TYPE
    "# Kunai {2, 4}\n"
    "05 F9FFFFFF 1C 'StandardAssets.EquipmentData' 02000000 05 'index' 05 'level' 00 00 08 08 02000000\n"
    "02000000 04000000\n"
    "# Rocket {1, 0}, Saw {3, 1}, Drill {8, 2}, Circle1 {11, 0}\n"
    "01 F8FFFFFF F9FFFFFF 01000000 00000000\n"
    "01 F7FFFFFF F9FFFFFF 03000000 01000000\n"
    "01 F6FFFFFF F9FFFFFF 08000000 02000000\n"
    "01 F5FFFFFF F9FFFFFF 0B000000 00000000\n"
    "# empty slots -12, -13, -14\n"
    "01 F4FFFFFF F9FFFFFF 00000000 00000000\n"
    "01 F3FFFFFF F9FFFFFF 00000000 00000000\n"
    "01 F2FFFFFF F9FFFFFF 00000000 00000000\n"
    "# array 6, length 0\n"
    "07 06000000 00 01000000 00000000 " ENTRY_ARRAY_TYPE
    "0B\n";

// The record behind listing (b). levelStarts keeps its default of 0, and adding one entry to each
// list is what produces the capacity 4 and _version 1 seen there.
SaveData KunaiArmor() {
  SaveData d;
  d.privacyPolicyAccepted = true;
  d.level = 3;
  d.playerLevel = 7;
  d.playerXP = 12.5f;
  d.playerHealth = 87;
  d.gameTime = 301.25f;
  d.weaponDatas.Add({2, 2});
  // Armor at level index 0 has the same values as an empty slot, {0, 0}, so only the list's _size
  // of 1 tells the entry from the three spare slots after it.
  d.moduleDatas.Add({0, 0});
  return d;
}

SaveData FiveWeapons() {
  SaveData d;
  d.level = 1;
  d.playerLevel = 12;
  d.playerXP = 95.5f;
  d.playerHealth = 64;
  d.gameTime = 640.75f;
  // The pairs are {index, level}. The fifth Add takes the list past capacity 4 to 8, which leaves
  // the three empty slots of listing (c); the module list is never touched and keeps capacity 0.
  for (EquipmentData e : {EquipmentData{2, 4}, {1, 0}, {3, 1}, {8, 2}, {11, 0}}) d.weaponDatas.Add(e);
  return d;
}

// Compares what a record means, not how its lists are stored: capacity and version are left out.
// Floats are compared exactly, since the file holds their bits and a round trip may not change
// them.
void ExpectSame(const SaveData& a, const SaveData& b) {
  EXPECT_EQ(a.privacyPolicyAccepted, b.privacyPolicyAccepted);
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.playerLevel, b.playerLevel);
  EXPECT_EQ(a.levelStarts, b.levelStarts);
  EXPECT_EQ(a.playerXP, b.playerXP);
  EXPECT_EQ(a.playerHealth, b.playerHealth);
  EXPECT_EQ(a.gameTime, b.gameTime);
  // A size mismatch leaves this function here, before the loops below could index past the end of
  // the shorter list. The calling test still goes on.
  ASSERT_EQ(a.weaponDatas.size(), b.weaponDatas.size());
  ASSERT_EQ(a.moduleDatas.size(), b.moduleDatas.size());
  for (int k = 0; k < a.weaponDatas.size(); ++k) {
    EXPECT_EQ(a.weaponDatas.items[k].index, b.weaponDatas.items[k].index);
    EXPECT_EQ(a.weaponDatas.items[k].level, b.weaponDatas.items[k].level);
  }
  for (int k = 0; k < a.moduleDatas.size(); ++k) {
    EXPECT_EQ(a.moduleDatas.items[k].index, b.moduleDatas.items[k].index);
    EXPECT_EQ(a.moduleDatas.items[k].level, b.moduleDatas.items[k].level);
  }
}

// One record in three forms: the file on disk, its listing, and a function that builds it in
// memory. A new golden record needs all three to agree.
struct Golden {
  const char* file;
  const char* listing;
  SaveData (*make)();
};
const Golden kGolden[] = {
    {"new_record.data", kNewRecord, [] { return SaveData{}; }},
    {"kunai_armor.data", kKunaiArmor, KunaiArmor},
    {"five_weapons.data", kFiveWeapons, FiveWeapons},
};

}  // namespace

TEST(SaveFileTest, ListsGrowLikeTheFilesLists) {
  EquipmentList l;
  EXPECT_EQ(l.capacity(), 0);
  // The first Add goes from 0 to 4, and a full list doubles: the fifth entry gives 8 and the ninth
  // 16. Spare slots are written to the file too, so a different growth rule would change the saved
  // bytes.
  const int expected[] = {4, 4, 4, 4, 8, 8, 8, 8, 16};
  for (int n = 1; n <= 9; ++n) {
    l.Add({n, 0});
    EXPECT_EQ(l.capacity(), expected[n - 1]) << n << " entries";
  }
  // The version counts Adds, nine here, and is saved with the list.
  EXPECT_EQ(l.version, 9);
}

TEST(SaveFileTest, WritesTheGoldenBytes) {
  for (const Golden& g : kGolden) {
    Bytes listing = FromListing(g.listing);
    // Comparing file and listing first separates the two kinds of failure: this line points at the
    // test data, the next one at the encoder.
    EXPECT_EQ(ReadFile(g.file), listing) << g.file << ": file and listing disagree";
    EXPECT_EQ(SaveFile::Encode(g.make()), listing) << g.file;
  }
}

TEST(SaveFileTest, ReadsTheGoldenFilesBack) {
  for (const Golden& g : kGolden) {
    SaveData read;
    read.level = -5;  // must be replaced
    std::string error;
    ASSERT_TRUE(SaveFile::Decode(ReadFile(g.file), read, &error)) << g.file << ": " << error;
    ExpectSame(read, g.make());
    // Covers what ExpectSame leaves out. The bytes match only if capacity and version survive the
    // read, for example capacity 8 and _version 5 for the five weapons.
    EXPECT_EQ(SaveFile::Encode(read), FromListing(g.listing)) << g.file << ": a read record writes the same bytes";
  }
}

TEST(SaveFileTest, TruncationAtEveryByteIsRejected) {
  for (const Golden& g : kGolden) {
    Bytes full = ReadFile(g.file);
    // ReadFile gives no bytes for a missing file, and the loop below would then pass without
    // testing anything.
    ASSERT_FALSE(full.empty());
    // Runs from the empty file to one byte short of the whole; the full length is left out because
    // it is valid.
    for (std::size_t n = 0; n < full.size(); ++n) {
      Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
      SaveData d;
      d.level = 42;
      EXPECT_FALSE(SaveFile::Decode(cut, d)) << g.file << " cut to " << n << " bytes";
      EXPECT_EQ(d.level, 42) << "a failed read leaves the record alone";
    }
  }
}

TEST(SaveFileTest, DamagedStreamsAreRejected) {
  Bytes good = FromListing(kKunaiArmor);
#define KUNAI_VALUES "01 03000000 07000000 00000000 00004841 57000000 00A09643 "
  // The size of everything listed before a byte is that byte's index. The prefix ends with the
  // reference tag 09, so this is the low byte of the id that weaponDatas points to.
  const std::size_t weaponRef = FromListing(HEAD KUNAI_VALUES "09").size();
  // The same method, carried on through the weapon list's three values, lands on the record tag of
  // the module list.
  const std::size_t moduleListTag =
      FromListing(HEAD KUNAI_VALUES "09 03000000 09 04000000 " WEAPON_LIST_HEAD "09 05000000 01000000 01000000").size();
  // These two checks tie the offsets to the listing. If the layout moves, the test stops here
  // instead of damaging some other byte and passing for the wrong reason.
  ASSERT_EQ(good[moduleListTag], 0x01);
  ASSERT_EQ(good[weaponRef], 0x03);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases;
  // Each damaged stream starts from a fresh copy of the good bytes, so a case holds a single
  // fault.
  Bytes b = good;
  b[moduleListTag] = 0x15;  // a method call: not a record a save file can hold
  cases.push_back({"record type 0x15", b});
  b = good;
  b[moduleListTag] = 0x63;
  cases.push_back({"record type 0x63", b});
  b = good;
  b[weaponRef] = 0x63;  // weaponDatas -> 99, which never appears
  cases.push_back({"dangling reference", b});
  b = good;
  b.push_back(0x0B);
  cases.push_back({"a byte after the end", b});
  b = good;
  b.insert(b.end() - 1, 0x0B);  // an end record in the middle
  cases.push_back({"two end records", b});
  b = good;
  b[1] = 0x02;  // root id 2 is the library, not an object
  cases.push_back({"root not in the stream", b});
  b = good;
  // The first byte is the tag of the header record; 0x0C is the library's tag, so the stream no
  // longer opens with a header.
  b[0] = 0x0C;
  cases.push_back({"no header", b});
  cases.push_back({"empty file", {}});
  for (const Case& c : cases) {
    // A refused stream has to do three things: return false, give a reason, and leave the caller's
    // record as it was, which the 42 stands for.
    SaveData d;
    d.level = 42;
    std::string error;
    EXPECT_FALSE(SaveFile::Decode(c.bytes, d, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(d.level, 42) << c.what;
  }
}

TEST(SaveFileTest, FileRoundTripReplacesTheWholeFile) {
  std::string dir = ::testing::TempDir() + "/save_file_test";
  std::filesystem::remove_all(dir);
  platform::Storage::EnsureDirectory(dir);
  std::string path = dir + "/save.data";
  platform::Storage::Remove(path);
  SaveData d;
  EXPECT_FALSE(SaveFile::Read(path, d)) << "no file yet";
  ASSERT_TRUE(SaveFile::Write(path, FiveWeapons()));
  // If the old file were overwritten in place, its longer tail would remain after the end record,
  // and the read below would refuse the extra bytes.
  ASSERT_TRUE(SaveFile::Write(path, KunaiArmor()));  // a shorter record over a longer one
  SaveData back;
  ASSERT_TRUE(SaveFile::Read(path, back));
  ExpectSame(back, KunaiArmor());
  int files = 0;
  // Each name other than save.data adds 1, so the sum is the number of stray files.
  for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.path().filename() != "save.data";
  EXPECT_EQ(files, 0) << "no temporary file left behind";
}
