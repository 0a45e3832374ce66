/*
 * Turns the object in place by 0.2 degrees a second, a full turn in 30 minutes.
 */
#include "race/props/rotate_around.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace redline {

void rotateAround::Update() {
    transform().RotateAround(transform().position(), Vector3::up(), kDegreesPerSecond * Time::deltaTime());
}

}  // namespace redline
