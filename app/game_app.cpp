#include "app/game_app.h"

#include "app/content_check.h"
#include "session/save_data.h"
#include "shell/sa.h"

#include "platform/input/input.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_world.h"
#include "platform/random/random.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage.h"
#include "platform/time/time.h"
#include "platform/ui/ui_system.h"

using namespace platform;

namespace swarmfall {

GameApp::GameApp(const Options& options) {
  Time::Reset();
  Input::Reset();
  Random::InitState(options.seed);
  if (!options.contentDir.empty()) Resources::SetRoot(options.contentDir);
  if (!options.dataDir.empty()) Storage::SetPersistentDataPath(options.dataDir);
  // Engine systems, in the order they take part in the frame.
  // Physics first: its fixed steps report triggers; navigation moves agents after Update.
  world_.AddSystem<PhysicsWorld>(&world_);
  world_.AddSystem<NavigationSystem>(&world_);
  ui_ = &world_.AddSystem<UISystem>();
  startLevel_ = options.startLevel;
  SceneManager::Reset();
  SceneManager::SetWorld(&world_);
}

GameApp::~GameApp() { SceneManager::Reset(); }

void GameApp::Boot() {
  CheckAllContent();
  SceneManager::Register(0, BuildBootScene);
  SceneManager::Register(1, BuildGameScene);
  SceneManager::LoadNow(0);
  // The bootstrap has read the save record; a start level asked for on the
  // command line replaces it, with a fresh run.
  if (startLevel_ >= 0) {
    SA::SaveData().level = startLevel_;
    SA::SaveData().ClearRun();
  }
}

void GameApp::Frame(float dt) {
  ui_->ProcessPointer(world_);
  if (afterUi_) afterUi_();
  world_.Step(dt);
  SceneManager::ApplyPending();
  ++frames_;
}

void GameApp::Quit() { world_.SendApplicationQuit(); }

void GameApp::SendToBackground(bool background) { world_.SendApplicationPause(background); }

}  // namespace swarmfall
