#pragma once
// Marks a panel's root object with the panel's type.
#include "platform/scene/component.h"

namespace swarmfall {

enum class PanelType { menu = 0, game = 1, win = 2, lose = 3, level = 4, coins = 5, settings = 6, dev = 7, records = 8 };
const char* PanelTypeName(PanelType t);

class PanelTypeHolder : public platform::Component {
 public:
  PanelType panelType = PanelType::menu;
};

}  // namespace swarmfall
