#pragma once
// A screen-mode fix run once, at the first launch ("EnableFullScreen" 0): the screen leaves
// full-screen mode and re-enters it 1 s later. On the desktop the game runs in a window unless the
// player asks for full screen, so the mode it re-enters is the one it was in.

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"

namespace redline {

class FullScreenController : public Component {
  public:
    static constexpr float kBackAfter = 1;  // s

    void Awake() override;
    void Describe(nlohmann::json& fields) const override;

    FullScreenController() = default;
    FullScreenController(const FullScreenController&) = default;
};

}  // namespace redline
