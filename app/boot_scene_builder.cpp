// Scene 0: bootstrap and loading. Until the shell's bootstrap exists this
// scene only hands over to the game scene.
#include "app/game_app.h"
#include "platform/scene/scene_manager.h"

namespace swarmfall {

void BuildBootScene(platform::World& world) { platform::SceneManager::LoadScene(1); }

}  // namespace swarmfall
