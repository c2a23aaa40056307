#include "shell/directly_load.h"

#include "shell/fade_script.h"
#include "shell/load_script.h"
#include "shell/sa.h"

namespace swarmfall {

void DirectlyLoad::Awake() {
  if (LoadScript::loadScript) LoadScript::loadScript->AddLoadEnd(this, [this] { Load(); });
  LoadScript::loadProgress = 1.0f;  // nothing to wait for: the bar may fill at once
}

void DirectlyLoad::Start() { FadeScript::StartFade(false, nullptr); }

void DirectlyLoad::Load() {
  FadeScript::StartFade(true, [] { SA::LoadScene(1); });
}

void DirectlyLoad::OnDestroy() {
  if (LoadScript::loadScript) LoadScript::loadScript->RemoveLoadEnd(this);
}

}  // namespace swarmfall
