#pragma once
// Holds the loading scene until every load operation is closed, then hands
// over to the direct or background loader. Any component can open an
// operation ("Init", "Fill Bar", "Privacy Policy") and must close it again.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "shell/shell_state.h"

namespace swarmfall {

class LoadScript : public platform::Component {
 public:
  static inline LoadScript*& loadScript = ShellState::current().loadScript;
  static inline float& loadProgress = ShellState::current().loadProgress;  ///< 0..1, the scene load's progress
  // Run when the last open operation closes; each entry belongs to a loader.
  std::vector<std::pair<const void*, std::function<void()>>> loadEnd;
  static inline int& _loadOperation = ShellState::current().loadOperations;  ///< open load operations

  static void AddLoadOperation(bool add, std::string_view debug);
  static float GetLoadProgress() { return loadProgress; }

  void AddLoadEnd(const void* owner, std::function<void()> fn);
  void RemoveLoadEnd(const void* owner);
  // A new scene object with the loader the settings ask for.
  void CreateLoader();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace swarmfall
