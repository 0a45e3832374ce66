#pragma once
// On a rate button: opens the rating prompt through the hub, and greys the button once the player
// has rated, at the start of the page and at once when the prompt reports success.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"

namespace redline {

class RateBtnHandler : public Component {
  public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Describe(nlohmann::json& fields) const override;

    void RateClicked();
    void SuccessCallBack();
    void FailCallBack();

    RateBtnHandler() = default;
    RateBtnHandler(const RateBtnHandler&) = default;

  private:
    void SetInteractable(bool on);
    std::uint64_t subscription_ = 0;
};

}  // namespace redline
