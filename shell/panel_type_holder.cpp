/*
 * Gives each panel type a printable name, which PanelManager uses in its warning about a missing
 * panel.
 */
#include "shell/panel_type_holder.h"

namespace swarmfall {

const char* PanelTypeName(PanelType t) {
  switch (t) {
    case PanelType::menu: return "menu";
    case PanelType::game: return "game";
    case PanelType::win: return "win";
    case PanelType::lose: return "lose";
    case PanelType::level: return "level";
    case PanelType::coins: return "coins";
    case PanelType::settings: return "settings";
    case PanelType::dev: return "dev";
    case PanelType::records: return "records";
  }
  // Only a value outside the enum gets here, so callers never receive null.
  return "?";
}

}  // namespace swarmfall
