#include "session/level_layout.h"

using namespace platform;

namespace swarmfall {

LevelLayout::GroundLook LevelLayout::groundLook() const {
  if (!data) return GroundLook::Ground1;
  std::string look = data->String("groundLook", "Ground1");
  if (look == "Ground1") return GroundLook::Ground1;
  if (look == "Ground2") return GroundLook::Ground2;
  data->Fail("groundLook", "\"Ground1\" or \"Ground2\"");
}

}  // namespace swarmfall
