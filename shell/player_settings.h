#pragma once
// The player's own choices from the settings panel: sound, vibration, damage
// numbers, screen shake, and the run's timer and kill count in the HUD. They
// live in a small file of their own, "settings.json" beside the save file
// (the save file's layout is fixed and holds the run only), written on every
// change and read at start-up; a missing or unreadable file means the defaults.
//
//   {"sound": true, "vibration": true, "damageNumbers": true, "screenShake": true, "runStats": true}
#include <string>

namespace swarmfall {

class PlayerSettings {
 public:
  bool sound = true;
  bool vibration = true;      ///< also needs the configuration's haptics switch
  bool damageNumbers = true;
  bool screenShake = true;
  bool runStats = true;       ///< the HUD's time left and kill count

  static PlayerSettings& Current();
  static std::string Path();  ///< the data folder + "/settings.json"

  // Reads Current() from the file (defaults without one) and applies it.
  static void Load();
  // Writes Current() and applies it; false (logged) when the file cannot be written.
  static bool Save();
  // Hands each choice to the part of the game that obeys it.
  static void Apply();

  std::string ToJson() const;
  // Keys that are missing or not true/false keep their value; false when the text is not a JSON object.
  bool FromJson(const std::string& text);
};

}  // namespace swarmfall
