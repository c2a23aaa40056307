/*
 * Shows and hides the game scene's panels by type. Start gathers the panel holders of the whole
 * hierarchy once, and the later switches walk that list, so a panel added afterwards is not found.
 * Some switches clear everything first, while others change only the panels they name and leave
 * the rest as they were.
 */
#include "shell/panel_manager.h"

#include <string>

#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "shell/sa.h"

using namespace platform;

namespace swarmfall {

void PanelManager::Awake() { manager = this; }

void PanelManager::Start() {
  // Collecting comes first: both calls after it work on allPanels and would find it empty.
  CollectPanels();
  DisableAll();
  MenuPanel();
}

void PanelManager::OnDestroy() {
  // A newer manager may already have taken the slot, and its pointer must survive this one's end.
  if (manager == this) manager = nullptr;
}

void PanelManager::CollectPanels() {
  // Everything under the top of this hierarchy, hidden panels included, in hierarchy order.
  Transform* top = transform();
  while (top->parent()) top = top->parent();
  allPanels.clear();
  top->gameObject()->GetComponentsInChildren<PanelTypeHolder>(allPanels);
}

void PanelManager::Activate(PanelType panelType, bool activate) {
  for (PanelTypeHolder* p : allPanels) {
    if (p->panelType != panelType) continue;
    p->gameObject()->SetActive(activate);
    return;
  }
  // Reached only when no holder has the type; the request then changes nothing.
  Log::Warning(std::string("SA: Panel not found: ") + PanelTypeName(panelType));
}

void PanelManager::DisableAll() {
  for (PanelTypeHolder* p : allPanels) p->gameObject()->SetActive(false);
}

void PanelManager::MenuPanel() {
  DisableAll();
  Activate(PanelType::menu, true);
  Activate(PanelType::level, true);
  Activate(PanelType::coins, true);
}

// Level and coins are not touched, so after MenuPanel they stay visible during play.
void PanelManager::GamePanel() {
  Activate(PanelType::menu, false);
  Activate(PanelType::game, true);
}

// The coins panel stays as it was; only the game and level panels give way.
void PanelManager::WinPanel() {
  Activate(PanelType::game, false);
  Activate(PanelType::level, false);
  Activate(PanelType::win, true);
}

void PanelManager::LosePanel() {
  Activate(PanelType::game, false);
  Activate(PanelType::level, false);
  Activate(PanelType::lose, true);
}

void PanelManager::SettingsPanel() {
  DisableAll();
  Activate(PanelType::settings, true);
}

void PanelManager::RecordsPanel() {
  DisableAll();
  Activate(PanelType::records, true);
}

void PanelManager::DevPanel() {
  DisableAll();
  Activate(PanelType::dev, true);
}

void PanelManager::NextScene() { SA::ReloadScene(1); }

void PanelManager::StartGame() { SA::StartGame(true); }

void PanelManager::ReloadScene() {
  // The game flag is lowered before the reload is requested; NextScene does not touch it.
  SA::SetIsGame(false);
  SA::ReloadScene(1);
}

}  // namespace swarmfall
