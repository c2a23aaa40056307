/*
 * Keeps the player's on/off choices in a JSON file and passes them to the systems they control.
 * The current values live in ShellState. Load resets them, reads the file and applies the result;
 * Save applies first and then writes. One table of keys and members drives both reading and
 * writing, so the two directions cannot drift apart.
 */
#include "shell/player_settings.h"

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/audio.h"
#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/storage/storage.h"
#include "session/run_stats.h"
#include "shell/sa.h"
#include "shell/settings_data.h"
#include "shell/shell_state.h"
#include "session/vibration.h"
#include "world/damage_indicator.h"
#include "world/screen_shake.h"

using namespace platform;

namespace swarmfall {

namespace {
// Pairs a JSON key with a pointer to the bool member it stands for. A new on/off setting needs an
// entry in the table below to be saved and read back; renaming a key makes existing files lose
// that choice.
struct Field {
  const char* key;
  bool PlayerSettings::*value;
};
constexpr Field kFields[] = {{"sound", &PlayerSettings::sound},
                             {"music", &PlayerSettings::music},
                             {"vibration", &PlayerSettings::vibration},
                             {"damageNumbers", &PlayerSettings::damageNumbers},
                             {"screenShake", &PlayerSettings::screenShake},
                             {"runStats", &PlayerSettings::runStats},
                             {"batterySaver", &PlayerSettings::batterySaver}};
}  // namespace

PlayerSettings& PlayerSettings::Current() { return ShellState::current().playerSettings; }

std::string PlayerSettings::Path() { return Storage::persistentDataPath() + "/settings.json"; }

std::string PlayerSettings::ToJson() const {
  // The ordered variant keeps the keys in table order instead of sorting them.
  nlohmann::ordered_json j;
  for (const Field& f : kFields) j[f.key] = this->*f.value;
  return j.dump();
}

bool PlayerSettings::FromJson(const std::string& text) {
  // The false argument turns off exceptions: malformed text yields a discarded value, which the
  // next line refuses.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  for (const Field& f : kFields) {
    auto it = j.find(f.key);
    // A missing key or a value that is not a boolean leaves the member as it was. From
    // {"sound":false,"music":1} only sound is taken, and the call still succeeds.
    if (it != j.end() && it->is_boolean()) this->*f.value = it->get<bool>();
  }
  return true;
}

void PlayerSettings::Load() {
  // Starting from the defaults means that a missing or unreadable file leaves nothing behind from
  // earlier values.
  ShellState::current().playerSettings = PlayerSettings{};
  std::vector<std::uint8_t> bytes;
  if (Storage::Exists(Path()) && Storage::ReadAll(Path(), bytes)) {
    PlayerSettings read;
    if (read.FromJson(std::string(bytes.begin(), bytes.end()))) ShellState::current().playerSettings = read;
    else Log::Warning("SA: Settings file unreadable, using the defaults: " + Path());
  }
  Apply();
}

bool PlayerSettings::Save() {
  // Applied before writing, so the new choice takes effect now even if the file cannot be written.
  Apply();
  std::string text = ShellState::current().playerSettings.ToJson() + "\n";
  if (Storage::WriteAtomic(Path(), std::vector<std::uint8_t>(text.begin(), text.end()))) return true;
  Log::Error("SA: Settings file could not be written: " + Path());
  return false;
}

void PlayerSettings::Apply() {
  // The audio calls take "muted", the opposite of the stored "on", hence the negation.
  Audio::SetMuted(!ShellState::current().playerSettings.sound);
  Audio::SetMusicMuted(!ShellState::current().playerSettings.music);
  // Both must agree: the game's haptics setting can switch vibration off whatever the player
  // chose.
  Vibration::vibrationEnabled = SA::Settings().otherSettings.haptics && ShellState::current().playerSettings.vibration;
  DamageIndicator::enabled = ShellState::current().playerSettings.damageNumbers;
  ScreenShake::enabled = ShellState::current().playerSettings.screenShake;
  RunStats::shown = ShellState::current().playerSettings.runStats;
  Device::SetTargetFrameRate(ShellState::current().playerSettings.FrameRate());
  Device::SetPixelRatioCap(ShellState::current().playerSettings.PixelRatioCap());
}

}  // namespace swarmfall
