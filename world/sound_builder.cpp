/*
 * Creates the scene's sound player and fills its rows straight away, because Start sizes the
 * per-kind tables from them.
 */
#include "world/sound_builder.h"

#include "platform/scene/world.h"
#include "world/sound_bank.h"
#include "world/sound_manager.h"

using namespace platform;

namespace swarmfall {

SoundManager* BuildSoundManager(World& world) {
  GameObject* go = world.CreateObject("SoundManager");
  auto* manager = go->AddComponent<SoundManager>();
  SoundBank::Get().FillRows(manager->sounds);
  return manager;
}

}  // namespace swarmfall
