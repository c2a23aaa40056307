/*
 * Turns an object a little further each frame, scaled by frame time.
 */
#include "world/spinner.h"

#include "platform/math/quaternion.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

using namespace platform;

namespace swarmfall {

void Spinner::Update() {
  Transform* t = transform();
  // Multiplying on the right keeps the axis local; the defaults give 6 degrees in 1/60 s.
  t->localRotation = t->localRotation * Quaternion::AngleAxis(degreesPerSecond * speed * Time::deltaTime(), axis);
}

}  // namespace swarmfall
