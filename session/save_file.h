#pragma once
// The save file: one SaveData record as a binary object-graph stream, laid
// out exactly as the game has always written it, so files move between
// versions:
//
//   header (root 1) | library 2 | SaveData 1 (9 members) | weapon list 3 |
//   module list 4 (reuses the weapon list's metadata) | entry arrays (weapon
//   list's first; two lists that never held an entry share one empty array)
//   | end
//
// Entries sit inline in their arrays with negative ids (they are values, not
// objects); the first carries the EquipmentData metadata, the others reuse it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "session/save_data.h"

namespace swarmfall {

class SaveFile {
 public:
  // The library name every file we write carries (readers accept any).
  static constexpr const char* kLibraryName = "Swarmfall, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  static std::vector<std::uint8_t> Encode(const SaveData& data);
  static void EncodeInto(const SaveData& data, std::vector<std::uint8_t>& out);  ///< replaces `out`, keeping its room
  // Fills `out` from a stream whose root is a StandardAssets.SaveData record;
  // false (and `out` untouched) for anything else. `error` says why.
  static bool Decode(const std::vector<std::uint8_t>& bytes, SaveData& out, std::string* error = nullptr);

  // A save holds a few hundred bytes; a file far larger is not one of ours.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  // Replaces the file as a whole: written beside it, flushed, then renamed
  // over it, so a crash mid-write keeps the previous save. `error` says why not.
  static bool Write(const std::string& path, const SaveData& data, std::string* error = nullptr);
  // False when the file is missing or unreadable (`out` untouched then).
  static bool Read(const std::string& path, SaveData& out, std::string* error = nullptr);
};

}  // namespace swarmfall
