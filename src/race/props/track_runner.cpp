/*
 * Moves the object along world z, whatever way it faces, by a step that grows up to about 1.
 */
#include "race/props/track_runner.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace redline {

void Runner::Update() {
    if (speed < 1) speed += acceleration * Time::deltaTime();
    transform().Translate(Vector3(0, 0, speed), Space::World);
}

}  // namespace redline
