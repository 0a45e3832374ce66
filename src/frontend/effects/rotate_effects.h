#pragma once
// Every time its object is shown, turns each of its objects upright (0 degrees about the viewing
// axis) with an elastic wind-up.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;

class RotateEffects : public Component {
  public:
    static constexpr float kSeconds = 0.95f;

    // ---- set up in the scene ----
    std::vector<Ref<GameObject>> RotateFrom_obj;

    void OnEnable() override;
};

}  // namespace redline
