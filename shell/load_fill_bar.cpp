/*
 * Keeps one load operation open while the bar fills. Start opens it and sets a short timer, Decide
 * either closes it at once or starts the filling, and LateUpdate advances the bar until Finish
 * closes the operation.
 */
#include "shell/load_fill_bar.h"

#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/time/time.h"
#include "platform/ui/ui_elements.h"
#include "shell/load_script.h"
#include "shell/sa.h"

using namespace platform;

namespace swarmfall {

void LoadFillBar::Awake() {
  loadFillBar = this;
  if (!fillImage) {
    Log::Error("SA: Set fillImage in Load Scene.");
    SetEnabled(false);  // no operation is opened: loading ends with the others
    return;
  }
  fillImage->fillAmount = 0.0f;
}

void LoadFillBar::Start() {
  LoadScript::AddLoadOperation(true, "Fill Bar");
  StartRoutine(SA::Timer(0.1f, [this] { Decide(); }));
}

void LoadFillBar::Decide() {
  if (SA::Settings().loadSettings.loadingStyle == SettingsData::LoadingStyle::black) {
    Finish();
    return;
  }
  loadType = SA::Settings().loadSettings.loadingType;
  startFill = true;
}

void LoadFillBar::LateUpdate() {
  if (!startFill) return;
  const bool async = loadType == SettingsData::LoadingType::async;
  // A background load shows its bar only once the scene is ready to switch.
  if (async && LoadScript::loadProgress < 1.0f) return;
  time += Time::unscaledDeltaTime();
  // At t = 1 s the curve gives 0.5, and a progress of 0.8 makes that 0.4. The bar can reach 1 only
  // once the progress is 1 as well.
  float fill = Mathf::Clamp01(0.5f * time * time * time) * LoadScript::loadProgress;
  fillImage->fillAmount = fill;
  if (fill < 1.0f) return;
  if (async) Log::Info("LoadBarFinished()");
  Finish();
}

void LoadFillBar::Finish() {
  startFill = false;
  // The open-operation count is shared, so closing twice would cancel out an operation somebody
  // else still holds.
  if (finished_) return;
  finished_ = true;
  LoadScript::AddLoadOperation(false, "Fill Bar");
}

void LoadFillBar::OnDestroy() {
  if (loadFillBar == this) loadFillBar = nullptr;
}

}  // namespace swarmfall
