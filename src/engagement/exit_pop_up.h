#pragma once
// The back key. Offline (and with no web view of the bridge showing) it toggles the game's own
// exit prompt, whose answers quit or stay. Online it hands the key to the web-view bridge, which
// shows the configured exit page, or hides the view that is showing; the game's own prompt is
// used online only when no exit page is configured, and closed by the key when it is showing.
// A back key that a page's own button took (a back or close button bound to it) does nothing more.

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;

class ExitPopUp : public Component {
  public:
    static constexpr float kButtonGrowSeconds = 0.5f;
    static constexpr float kYesDelay = 0.4f;  // s
    static constexpr float kNoDelay = 0.5f;   // s

    inline static ExitPopUp* instance = nullptr;
    Ref<GameObject> ExitInNoNet;
    Ref<GameObject> PopUp;
    Ref<GameObject> YesBtn;
    Ref<GameObject> NoBtn;
    bool isNativeExtiOpened = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    // Buttons "YesClick()" (on YesBtn) and "NoClick()" (on NoBtn).
    void YesClick();
    void NoClick();

    // What the back key does (Update runs it when the key went down).
    void BackKey();

    ExitPopUp() = default;
    ExitPopUp(const ExitPopUp&) = default;

  private:
    void Toggle();
};

}  // namespace redline
