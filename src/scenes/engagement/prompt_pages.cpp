#include "scenes/engagement/prompt_pages.h"

#include <string>

#include "engagement/rate_page.h"
#include "engagement/share_page.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/key_binding.h"
#include "scenes/menu/menu_widgets.h"

namespace redline {

using namespace MenuWidgets;

namespace {

constexpr int kPromptOrder = 450;  // over the pages, under the coins-added pop-up's reward
constexpr int kStars = 5;
constexpr Color kShareBlue{0.16f, 0.45f, 0.85f, 1};

Button& CloseButton(Transform& card, Vector2 at) {
    return TextButton(card, "Close()", "X", at, {64, 64}, kAccent, 30);
}

}  // namespace

RatePage& BuildRatePage() {
    GameObject& root = Canvas("RatePage", kPromptOrder);
    Transform& r = root.transform();
    Backdrop(r, "Shade", kShade);
    Image& card = Panel(r, "PopUp", {0, 0}, {800, 480}, kCard);
    card.sprite = "panel";
    Transform& c = card.transform();
    Label(c, "Title", "ENJOYING REDLINE?", {0, 170}, {740, 70}, 44, kText, TextAnchor::MiddleCenter, true);
    Text& desc = Label(c, "Desc", "Tell us how you like it: tap the stars.", {0, 100}, {740, 50}, 26, kDimText);
    auto& page = root.AddComponent<RatePage>();
    page.PopUp = card.gameObject();
    page.Desc = desc;
    for (int star = 1; star <= kStars; ++star) {
        const float x = (static_cast<float>(star) - 3.0f) * 120;
        Button& button = TextButton(c, "StarClick(" + std::to_string(star) + ")", "", {x, 5}, {100, 100},
                                    kButton, 28);
        button.gameObject().GetComponent<Image>()->sprite = "round";
        button.onClick.AddListener(page, [star](RatePage& p) { p.StarClick(star); });
        Image& lit = Panel(button.transform(), "FillStar", {0, 0}, {84, 84}, kGold);
        lit.sprite = "round";
        lit.raycastTarget = false;
        Label(button.transform(), "Number", std::to_string(star), {0, 0}, {100, 100}, 34, kText,
              TextAnchor::MiddleCenter, true);
        page.FillStars.emplace_back(lit.gameObject());
    }
    Button& rate = TextButton(c, "RateClick()", "RATE IN THE STORE", {0, -140}, {420, 80}, kGo, 28);
    rate.onClick.AddListener(page, &RatePage::RateClick);
    page.RateBtn = rate.gameObject();
    Button& thanks = TextButton(c, "ThankYouClick()", "THANK YOU", {0, -140}, {420, 80}, kButton, 28);
    thanks.onClick.AddListener(page, &RatePage::ThankYouClick);
    page.ThankYouBtn = thanks.gameObject();
    // The back key closes the rating prompt; the share prompt waits for its close button.
    Button& close = CloseButton(c, {360, 200});
    close.onClick.AddListener(page, &RatePage::Close);
    close.gameObject().AddComponent<KeyBinding>(Key::Escape);
    return page;
}

SharePage& BuildSharePage() {
    GameObject& root = Canvas("SharePage", kPromptOrder);
    Transform& r = root.transform();
    Backdrop(r, "Shade", kShade);
    Image& card = Panel(r, "PopUp", {0, 0}, {780, 420}, kCard);
    card.sprite = "panel";
    Transform& c = card.transform();
    Label(c, "Title", "RACE WITH FRIENDS", {0, 140}, {720, 70}, 44, kText, TextAnchor::MiddleCenter, true);
    Text& desc =
        Label(c, "Desc", "Share the game and ride against your friends.", {0, 60}, {720, 60}, 26, kDimText);
    auto& page = root.AddComponent<SharePage>();
    page.PopUp = card.gameObject();
    page.Desc = desc;
    TextButton(c, "ShareClick()", "SHARE", {0, -70}, {360, 90}, kShareBlue, 34)
        .onClick.AddListener(page, &SharePage::ShareClick);
    GameObject& close = Node(c, "CloseBtn", {350, 170}, {64, 64});
    CloseButton(close.transform(), {0, 0}).onClick.AddListener(page, &SharePage::Close);
    page.CloseBtn = close;
    return page;
}

}  // namespace redline
