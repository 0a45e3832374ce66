#pragma once
// The menu advert: the hub opens it at the first arrival in the menu once its picture has come
// (at most once a run); it shows menuAdDelay seconds later, fades the picture in and grows its
// close button in after 2.5 s. A tap on the picture opens the advertised link. The page lives in
// the menu scene and takes the hub's picture when it is made, since the picture usually arrives
// before the menu is there. Hidden when it is made.

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;
class Image;

class MenuAdPage : public Component {
  public:
    static constexpr float kFadeSeconds = 1;  // real time
    static constexpr float kCloseDelay = 2.5f;
    static constexpr float kCloseGrowSeconds = 0.4f;

    inline static MenuAdPage* instance = nullptr;
    Ref<Image> MenuAdImg;
    Ref<GameObject> CloseBtn;

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    void Open();
    void showMenuAd();
    // Buttons "Close()" (on CloseBtn) and "MenuAdClick()" (the picture).
    void Close();
    void MenuAdClick();
    void SetMenuAdTexture();

    MenuAdPage() = default;
    MenuAdPage(const MenuAdPage&) = default;
};

}  // namespace redline
