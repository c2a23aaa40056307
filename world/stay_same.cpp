#include "world/stay_same.h"

#include "platform/scene/transform.h"

using namespace platform;

namespace swarmfall {

void StaySame::Start() {
  parent = transform()->parent();
  startPosition = transform()->position();
  startRotation = transform()->rotation();
}

void StaySame::Update() {
  Vector3 base = parent ? parent->position() : Vector3{};
  if (position) transform()->SetPosition(base + startPosition);
  if (rotation) transform()->SetRotation(startRotation);
}

}  // namespace swarmfall
