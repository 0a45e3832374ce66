#pragma once
// The share prompt: the share button hands the share link to the web view's share dialog, stores
// "IsFBShared" = "true" and has the hub pay ShareCoins 2 s later. Its close button grows in only
// after 2.5 s, so the page cannot be waved away at once. Hidden when it is made.

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;
class Text;

class SharePage : public Component {
  public:
    static constexpr float kCloseDelay = 2.5f;  // s before the close button grows in
    static constexpr float kCloseGrowSeconds = 0.5f;
    static constexpr float kRewardDelay = 2;  // s

    inline static SharePage* instance = nullptr;
    Ref<GameObject> PopUp;
    Ref<GameObject> CloseBtn;
    Ref<Text> Desc;

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    void Open();
    // Buttons "Close()" (on CloseBtn) and "ShareClick()".
    void Close();
    void ShareClick();

    SharePage() = default;
    SharePage(const SharePage&) = default;
};

}  // namespace redline
