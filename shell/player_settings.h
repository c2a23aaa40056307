#pragma once
// The player's own choices from the settings panel: sound, music, vibration, damage
// numbers, screen shake, the run's timer and kill count in the HUD, and the
// battery saver (30 frames a second, and a browser draws one pixel a point). They
// live in a small file of their own, "settings.json" beside the save file
// (the save file's layout is fixed and holds the run only), written on every
// change and read at start-up; a missing or unreadable file means the defaults.
//
//   {"sound": true, "music": true, "vibration": true, "damageNumbers": true, "screenShake": true, "runStats": true,
//    "batterySaver": false}
#include <string>

namespace swarmfall {

class PlayerSettings {
 public:
  bool sound = true;          ///< the effects
  bool music = true;          ///< the music loops, apart from the effects
  bool vibration = true;      ///< also needs the configuration's haptics switch
  bool damageNumbers = true;
  bool screenShake = true;
  bool runStats = true;       ///< the HUD's time left and kill count
  bool batterySaver = false;  ///< half the frame rate, and a browser's canvas at one pixel a point

  // What the battery saver asks of the device: frames a second, and device pixels drawn per point at most.
  int FrameRate() const { return batterySaver ? 30 : 60; }
  float PixelRatioCap() const { return batterySaver ? 1.0f : 2.0f; }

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
