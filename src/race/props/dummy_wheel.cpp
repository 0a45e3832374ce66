/*
 * Spins the object in place about its own up axis; a bike speed of 10 gives 300 degrees a second.
 */
#include "race/props/dummy_wheel.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "race/bike_control.h"

namespace redline {

void DummyWheel::Update() {
    if (!BikeScript) return;
    Transform& t = transform();
    t.RotateAround(t.position(), t.up(), BikeScript->speed * Time::deltaTime() * kDegreesPerSpeed);
}

}  // namespace redline
