#pragma once
// Drives the demo: two bikes launch down the strip, the player's one a little faster with a nitro
// burst; wheels spin, brake lights fade, dust and flames fly; the camera rides beside and behind
// the player with a shake on every shift and motion blur while the nitro burns.

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "race/look/bike_model.h"

namespace redline {

class Camera;
class CameraShake;
class MotionBlur;

class DemoRide : public Component {
  public:
    struct Rider {
        BikeParts parts;
        float topSpeed;      // m/s
        float acceleration;  // m/s²
        float speed = 0;     // m/s
    };
    Rider player, opponent;
    Ref<Camera> camera;
    float launchDelay = 1.0f;  // s of revving on the line

    void Update() override;

  private:
    void Move(Rider& r, float dt, float t);
    void FollowCamera(float dt);
    float time_ = 0;
    int gear_ = 1;
};

}  // namespace redline
