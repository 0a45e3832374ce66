#pragma once
// The social panel: one follow button at a time, in turn Facebook, YouTube, Twitter, Instagram,
// skipping the networks already used ("FacebookUsed" and the like read anything but "false"); with
// all four used it shows none. The turn ("ScocialBtnType") moves on with every showing and is kept
// across launches. A tap follows through the hub, which opens the network's page, marks it used and
// pays the panel's reward for it 2 s later; the panel then shows the next network at once.

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;
class Text;

class SocialBtnsController : public Component {
  public:
    static constexpr int kNetworks = 4;

    Ref<GameObject> FacebookBtn;
    Ref<GameObject> YoutubeBtn;
    Ref<GameObject> TwitterBtn;
    Ref<GameObject> InstagramBtn;
    Ref<Text> FBCoinsTxt;
    Ref<Text> YoutubeCoinsTxt;
    Ref<Text> TwitterCoinsTxt;
    Ref<Text> InstagramCoinsTxt;
    int FBRewardCoins = 0;
    int YoutubeRewardCoins = 0;
    int TwitterRewardCoins = 0;
    int InstagramRewardCoins = 0;
    inline static SocialBtnsController* instance = nullptr;
    int BtnType = 0;  // 0 Facebook, 1 YouTube, 2 Twitter, 3 Instagram
    bool IsFoundPossibility = false;

    void Awake() override;
    // Becoming active shows a button as Open does.
    void OnEnable() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    void Open();
    void Close();
    void GetBtnDisplay();
    // Buttons "FacebookBtnClick()", "YoutubeBtnClick()", "TwitterBtnClick()", "InstagramBtnClick()".
    void FacebookBtnClick();
    void YoutubeBtnClick();
    void TwitterBtnClick();
    void InstagramBtnClick();

    SocialBtnsController() = default;
    SocialBtnsController(const SocialBtnsController&) = default;

  private:
    [[nodiscard]] static bool NotYetUsed(int network);
    [[nodiscard]] const Ref<GameObject>& ButtonOf(int network) const;
    void HideAll();
};

}  // namespace redline
