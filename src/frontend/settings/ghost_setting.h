#pragma once
// The settings page's switch for the ghost that rides the player's best run (GhostRider).

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class Text;

class GhostSetting : public Component {
  public:
    Ref<Text> Label;  // "GHOST: ON"

    void Start() override { Show(); }
    void Describe(nlohmann::json& fields) const override;

    // Button "ToggleGhost()".
    void ToggleGhost();

  private:
    void Show();
};

}  // namespace redline
