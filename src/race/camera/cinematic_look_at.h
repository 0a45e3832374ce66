#pragma once
// Keeps its object facing the player's bike (a trackside camera, a spectator).

#include "platform/engine/component.h"

namespace redline {

class Cinematiclookat : public Component {
  public:
    Cinematiclookat() = default;
    Cinematiclookat(const Cinematiclookat&) = default;

    void Update() override;
};

}  // namespace redline
