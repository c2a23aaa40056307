/*
 * Rewinds the engine's static state, then binds the scene registry to the given world and attaches
 * the systems to it. The static state comes first, so nothing attached to the world starts from an
 * earlier run's clock or random sequence.
 */
#include "platform/setup/engine_setup.h"

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_world.h"
#include "platform/random/random.h"
#include "platform/render/visual_registry.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/storage/storage.h"
#include "platform/time/time.h"
#include "platform/ui/ui_system.h"

namespace platform {

void EngineSetup::Apply(World& world) const {
  if (world.objectCount() != 0) Log::Warning("EngineSetup: the world already holds objects; they miss the systems");
  Time::Reset();
  Input::Reset();
  Random::InitState(seed);
  if (!contentDir.empty()) Resources::SetRoot(contentDir);
  if (!dataDir.empty()) Storage::SetPersistentDataPath(dataDir);
  SceneManager::Reset();
  SceneManager::SetWorld(&world);
  // A bare world still gets the reset clock, seed, folders and scene registry; just the systems
  // are left out.
  if (!systems) return;
  world.AddSystem<PhysicsWorld>();
  world.AddSystem<NavigationSystem>();
  world.AddSystem<UISystem>();
  world.AddSystem<VisualRegistry>();
}

}  // namespace platform
