#include "world/chunk.h"

#include "platform/scene/game_object.h"

namespace swarmfall {

void Chunk::ChangeType(Types type) {
  if (!ground1 || !ground2) return;
  if (type == Types::Ground1) {
    ground1->SetActive(true);
    ground2->SetActive(false);
  } else if (type == Types::Ground2) {
    ground1->SetActive(false);
    ground2->SetActive(true);
  }
}

}  // namespace swarmfall
