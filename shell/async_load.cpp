#include "shell/async_load.h"

#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/scene/scene_manager.h"
#include "shell/fade_script.h"
#include "shell/load_script.h"

using namespace platform;

namespace swarmfall {

void AsyncLoad::Awake() {
  Log::Info("SA: Loading async");
  if (LoadScript::loadScript) LoadScript::loadScript->AddLoadEnd(this, [this] { Load(); });
}

void AsyncLoad::Start() {
  FadeScript::StartFade(false, [this] { Begin(); });
}

void AsyncLoad::Begin() {
  if (asyncLoad) return;
  asyncLoad = SceneManager::LoadSceneAsync(1);
  StartRoutine(WaitUntilLoaded());
}

Routine AsyncLoad::WaitUntilLoaded() {
  while (asyncLoad && !asyncLoad->isDone) co_await NextFrame{};
}

void AsyncLoad::LateUpdate() {
  // A held-back load stops at 0.9, which counts as fully loaded.
  if (asyncLoad) LoadScript::loadProgress = Mathf::Clamp01(asyncLoad->progress / 0.9f);
}

void AsyncLoad::Load() {
  // The loading scene may end before the opening fade did (and so before the
  // background load began); then the load begins under the black screen.
  FadeScript::StartFade(true, [this] {
    Begin();
    asyncLoad->allowSceneActivation = true;
  });
}

void AsyncLoad::OnDestroy() {
  if (LoadScript::loadScript) LoadScript::loadScript->RemoveLoadEnd(this);
}

}  // namespace swarmfall
