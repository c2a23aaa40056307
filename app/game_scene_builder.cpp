// Scene 1: the game scene. Each subsystem adds its objects here in order.
#include "app/game_app.h"

namespace swarmfall {

void BuildGameScene(platform::World& world) {}

}  // namespace swarmfall
