// Scene 0: bootstrap and loading. The shell builds the persistent bootstrap
// object, the loading screen and the fade; its loader then opens scene 1.
#include "app/game_app.h"
#include "shell/shell_builder.h"

namespace swarmfall {

void BuildBootScene(platform::World& world) { BuildShellBoot(world); }

}  // namespace swarmfall
