/*
 * Counts open load operations in shared shell state and, when a close brings the count to zero,
 * runs the callbacks registered by the loaders. Awake resets the count and opens "Init"; Start
 * then creates the loader that the settings choose.
 */
#include "shell/load_script.h"

#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "shell/async_load.h"
#include "shell/directly_load.h"
#include "shell/sa.h"
#include "shell/settings_data.h"

using namespace platform;

namespace swarmfall {

void LoadScript::AddLoadOperation(bool add, std::string_view debug) {
  _loadOperation += add ? 1 : -1;
  SA::Hide::Log("SA: Load operation " + std::string(debug) + (add ? " opened, " : " closed, ") +
                std::to_string(_loadOperation) + " open");
  // With no loader registered yet, reaching zero starts nothing; the callbacks run only from a
  // later call that finds the count at zero or below.
  if (_loadOperation > 0 || !loadScript || loadScript->loadEnd.empty()) return;
  // A loader may add or remove itself while the chain runs.
  auto chain = loadScript->loadEnd;
  for (auto& entry : chain)
    if (entry.second) entry.second();
}

void LoadScript::AddLoadEnd(const void* owner, std::function<void()> fn) { loadEnd.emplace_back(owner, std::move(fn)); }

void LoadScript::RemoveLoadEnd(const void* owner) {
  // Erasing moves the next entry into slot k, so k advances only when nothing was removed.
  for (std::size_t k = 0; k < loadEnd.size();)
    if (loadEnd[k].first == owner) loadEnd.erase(loadEnd.begin() + static_cast<std::ptrdiff_t>(k));
    else ++k;
}

void LoadScript::Awake() {
  loadScript = this;
  // The count outlives this component, so leftovers from an earlier loading scene must go before
  // "Init" makes it 1.
  _loadOperation = 0;
  loadProgress = 0.0f;
  AddLoadOperation(true, "Init");
}

void LoadScript::Start() { CreateLoader(); }

void LoadScript::CreateLoader() {
  // The loader belongs to the loading scene and goes with it.
  bool async = SA::Settings().loadSettings.loadingType == SettingsData::LoadingType::async;
  GameObject* obj = world()->CreateObject(async ? "AsyncLoad" : "DirectlyLoad");
  if (async) obj->AddComponent<AsyncLoad>();
  else obj->AddComponent<DirectlyLoad>();
}

void LoadScript::OnDestroy() {
  if (loadScript == this) loadScript = nullptr;
}

}  // namespace swarmfall
