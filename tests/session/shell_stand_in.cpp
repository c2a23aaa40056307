// Until the shell's facade is implemented, the session's tests link against
// these weak stand-ins; the real definitions replace them once they exist.
#include "session/save_data.h"
#include "shell/sa.h"

namespace swarmfall {

__attribute__((weak)) SaveData& SA::SaveData() {
  static swarmfall::SaveData data;
  return data;
}
__attribute__((weak)) void SA::Save() {}
__attribute__((weak)) void SA::EndGame(bool, float, bool, bool) { SA::SetIsGame(false); }
__attribute__((weak)) int SA::GetLevel() { return SA::SaveData().level; }
__attribute__((weak)) void SA::PlayHaptic(HapticTypes) {}

}  // namespace swarmfall
