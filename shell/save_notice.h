#pragma once
// A short notice across the top of the screen when the save file could not
// be written (disk full, a read-only folder): the game goes on with the
// record in memory, and the player knows their progress is not on disk.
// It watches the shell's count of failed writes and shows for a few seconds
// of real time, so it also shows over a paused game or an end panel.
#include "platform/scene/component.h"
#include "shell/shell_state.h"

namespace platform {
class GameObject;
}

namespace swarmfall {

class SaveNotice : public platform::Component {
 public:
  static inline SaveNotice*& instance = ShellState::current().saveNotice;  ///< the shell's one notice; it survives scene changes

  static constexpr const char* kText = "PROGRESS NOT SAVED";
  static constexpr float kShowSeconds = 4.0f;  ///< s of real time

  platform::GameObject* card = nullptr;  ///< the notice itself; hidden until a write fails

  bool showing() const { return shownFor_ >= 0.0f; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int seenErrors_ = 0;     ///< the shell's count when last looked at
  float shownFor_ = -1.0f; ///< s of real time on screen; < 0 while hidden
};

}  // namespace swarmfall
