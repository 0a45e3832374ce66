#pragma once
// The welcome gift of the first launch, shown before the first menu: the claim button pays the
// hub's WelcomeGiftReward (no coins-added pop-up for a gift) and closes the page; closing it
// without claiming forfeits the gift. Either way the hub's first-scene step runs again, and finds
// the gift offered. Hidden when it is made.

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;
class Text;

class WelcomeGiftPage : public Component {
  public:
    inline static WelcomeGiftPage* instance = nullptr;
    Ref<GameObject> PopUp;
    Ref<GameObject> ClaimBtn;
    Ref<Text> Desc;  // authored; left as it is

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    void Open();
    // Buttons "Close()" and "claimBtnClick()" (on ClaimBtn).
    void Close();
    void claimBtnClick();

    WelcomeGiftPage() = default;
    WelcomeGiftPage(const WelcomeGiftPage&) = default;
};

}  // namespace redline
