#pragma once
// Switches the game scene's panels: menu (with the level and coins groups)
// at the start, game after the start control, win or lose at the end, and
// the settings and developer panels from their controls. Only the first
// panel of a type (in hierarchy order) is ever switched.
#include <vector>

#include "platform/scene/component.h"
#include "shell/panel_type_holder.h"
#include "shell/shell_state.h"

namespace swarmfall {

class PanelManager : public platform::Component {
 public:
  static inline PanelManager*& manager = ShellState::current().panelManager;

  void Activate(PanelType panelType, bool activate);
  void DisableAll();
  void MenuPanel();
  void GamePanel();
  void WinPanel();
  void LosePanel();
  void SettingsPanel();
  void DevPanel();
  void RecordsPanel();
  void NextScene();
  void StartGame();
  void ReloadScene();

  const std::vector<PanelTypeHolder*>& panels() const { return allPanels; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CollectPanels();
  std::vector<PanelTypeHolder*> allPanels;
};

}  // namespace swarmfall
