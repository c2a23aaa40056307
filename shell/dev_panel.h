#pragma once
// The developer panel: jump the saved run to a typed level number, or wipe
// the saved record. Neither writes the save file; the next save does.
#include <optional>
#include <string_view>

#include "platform/scene/component.h"

namespace platform {
class InputField;
}

namespace swarmfall {

class DevPanel : public platform::Component {
 public:
  platform::InputField* ipf = nullptr;  ///< where the level number is typed

  void Call() { ChangeLevel(); }
  // Stores the typed number as the save level. Anything but a whole number
  // from 0 up is refused with a log line and leaves the level as it was
  // (level selection indexes its layout list with it).
  void ChangeLevel();
  // A fresh record replaces the saved one.
  void ResetData();

  // A decimal whole number, optionally signed and surrounded by spaces.
  static std::optional<int> ParseLevel(std::string_view text);
};

}  // namespace swarmfall
