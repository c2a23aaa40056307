#include "shell/initialize.h"

#include "monetisation/operator_config.h"
#include "platform/analytics/analytics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "shell/load_script.h"
#include "shell/sa.h"

using namespace platform;

namespace swarmfall {

void Initialize::Awake() {
  if (SA::Init && SA::Init != this) {
    // The shell already runs. Without a new loader the loading scene would
    // stay up for good, so the persistent loader gets one and the short
    // "Init" hold of a first start.
    SetEnabled(false);
    gameObject()->SetActive(false);
    world()->Destroy(gameObject());
    ReenterLoading();
  } else if (SceneManager::activeSceneIndex() != 0) {
    SA::LoadScene(0);  // started elsewhere: everything goes through the bootstrap scene
  } else {
    SA::Init = this;
    transform()->SetParent(nullptr, true);
    gameObject()->dontDestroyOnLoad = true;
    SA::Hide::Initialize();
  }
  InitSDKs();
}

void Initialize::ReenterLoading() {
  if (!LoadScript::loadScript || !SA::instance) return;
  LoadScript::AddLoadOperation(true, "Init");
  LoadScript::loadScript->CreateLoader();
  SA::instance->StartRoutine(SA::Timer(0.25f, [] { LoadScript::AddLoadOperation(false, "Init"); }));
}

void Initialize::InitSDKs() {
  // The social SDK with the operator's app id, "en_US", cookies, logging,
  // status and frictionless requests on; then the game-analytics SDK.
  Analytics::appEventLog().Initialize(OperatorConfig::current().socialAppId, AppEventLog::Options{});
  Analytics::gameAnalytics().Initialize();
}

void Initialize::OnDestroy() {
  if (SA::Init == this) SA::Init = nullptr;
}

}  // namespace swarmfall
