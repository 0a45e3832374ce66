#pragma once
// Celebration bursts switched on one after another when the effect starts.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace redline {

class GameObject;

class WinPartiles : public Component {
  public:
    static constexpr float kStepSeconds = 0.3f;  // between two bursts

    // ---- set up in the scene ----
    std::vector<Ref<GameObject>> AllParticles;

    void Start() override;

  private:
    Routine SwitchOn();
};

}  // namespace redline
