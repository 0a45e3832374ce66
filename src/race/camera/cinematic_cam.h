#pragma once
// A trigger zone beside the track: its camera is on only while the player's bike is inside.
// The player's colliders carry the tag "PlayerCar".

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;

class cinematicCam : public Component {
  public:
    static constexpr const char* kPlayerTag = "PlayerCar";

    Ref<GameObject> cinematicCamera;  // the camera object it switches

    cinematicCam() = default;
    cinematicCam(const cinematicCam&) = default;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace redline
