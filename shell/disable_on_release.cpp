/*
 * Deactivates its own object on Awake when the settings' build type is release, otherwise leaves
 * it alone.
 */
#include "shell/disable_on_release.h"

#include "platform/scene/game_object.h"
#include "shell/sa.h"
#include "shell/settings_data.h"

namespace swarmfall {

void DisableOnRelease::Awake() {
  if (SA::Settings().releaseSettings.buildType == SettingsData::BuildType::release) gameObject()->SetActive(false);
}

}  // namespace swarmfall
