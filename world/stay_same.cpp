#include "world/stay_same.h"

#include "platform/scene/transform.h"

using namespace platform;

namespace swarmfall {

void StaySame::Start() {
  parent = transform()->parent();
  startPosition = transform()->position();
  startRotation = transform()->rotation();
  parentStart_ = parent ? parent->position() : Vector3{};
}

void StaySame::Update() {
  // The parent's move since the start, added to where the object started: a
  // world start position is not an offset, so adding it to the parent's
  // position would throw the object away from its place on the first frame.
  const Vector3 moved = parent ? parent->position() - parentStart_ : Vector3{};
  if (position) transform()->SetPosition(startPosition + moved);
  if (rotation) transform()->SetRotation(startRotation);
}

}  // namespace swarmfall
