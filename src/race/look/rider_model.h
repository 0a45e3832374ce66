#pragma once
// A rider figure of boxes and a helmet: pelvis, spine, head, two-bone arms and legs bound to an
// Animator, and a RiderPose. The figure sits with its pelvis at the object's origin.

#include "platform/engine/game_object.h"

namespace redline {

struct RiderLook {
    Color suit{0.12f, 0.13f, 0.16f, 1};
    Color accent{0.85f, 0.1f, 0.1f, 1};
    Color helmet{0.9f, 0.9f, 0.92f, 1};
};

struct RiderParts {
    GameObject* root = nullptr;
    Transform* spine = nullptr;
    Transform* rightHand = nullptr;
    Transform* leftHand = nullptr;
    Transform* rightFoot = nullptr;
    Transform* leftFoot = nullptr;
};

class RiderModel {
  public:
    // Without `meshes` every bone is there with nothing to draw it with.
    static RiderParts Build(Transform* parent, const RiderLook& look, bool meshes = true);
};

}  // namespace redline
