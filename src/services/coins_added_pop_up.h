#pragma once
// The pop-up that tells the player coins were added: a headline by why they were paid, the amount,
// a close button that grows in 2.5 s after it opens, and an offer to watch one more video for the
// hub's RewardToWatchAnotherVideo coins. The component sits on the pop-up's own object, which it
// hides at creation; the start scene keeps it across scene loads, so every scene that pays has it.

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "services/ad_manager.h"

namespace redline {

class GameObject;
class Text;

class CoinsAddedPopUp : public Component {
  public:
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kSlideFrom = 1000;   // local y
    static constexpr float kCloseDelay = 2.5f;  // s before the close button grows in
    static constexpr float kCloseGrowSeconds = 0.5f;

    inline static CoinsAddedPopUp* instance = nullptr;
    Ref<GameObject> PopUp;
    Ref<GameObject> CloseBtn;
    Ref<Text> Desc;
    Ref<Text> RewardDesc;

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    // `rewardType` carries why the coins were paid.
    void Open(int Coins, AdManager::RewardDescType rewardType);
    // Buttons: "Close()" (on CloseBtn) and "WatchVideoClick()".
    void Close();
    void WatchVideoClick();

    [[nodiscard]] static const char* Headline(AdManager::RewardDescType type);  // null: keep the text

    CoinsAddedPopUp() = default;
    CoinsAddedPopUp(const CoinsAddedPopUp&) = default;
};

}  // namespace redline
