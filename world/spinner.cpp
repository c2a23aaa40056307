/*
 * Turns the object each frame by a cached quaternion, rebuilt only when angle or axis changes.
 */
#include "world/spinner.h"

#include <cstring>

#include "platform/math/quaternion.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

using namespace platform;

namespace swarmfall {

void Spinner::Update() {
  const float degrees = degreesPerSecond * speed * Time::deltaTime();
  // known_ forces the first build, since a zero angle could match the initial lastDegrees_.
  if (!known_ || std::memcmp(&degrees, &lastDegrees_, sizeof degrees) != 0 ||
      std::memcmp(&axis, &lastAxis_, sizeof axis) != 0) {
    lastTurn_ = Quaternion::AngleAxis(degrees, axis);
    lastDegrees_ = degrees;
    lastAxis_ = axis;
    known_ = true;
  }
  Transform* t = transform();
  t->localRotation = t->localRotation * lastTurn_;
}

}  // namespace swarmfall
