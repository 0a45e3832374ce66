/*
 * Builds prompts from shared pieces: a canvas, a shade over the scene and a titled card.
 * BuildPromptCard and PromptCloseButton know nothing of the page component. BuildRatePage and
 * BuildSharePage add that component to the canvas root, hand it the card and the widgets it works
 * with, and connect the clicks.
 */
#include "scenes/engagement/prompt_pages.h"

#include <string>
#include <utility>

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
constexpr Color kUnlitStar{0.30f, 0.33f, 0.40f, 1};

}  // namespace

PromptCard BuildPromptCard(std::string name, int sortingOrder, Vector2 size, std::string title,
                           Color titleColor, std::string shadeName) {
    GameObject& root = Canvas(std::move(name), sortingOrder);
    Image& shade = Backdrop(root.transform(), std::move(shadeName), kShade);
    // The card hangs under the shade, so hiding the shade hides the whole prompt, while hiding the
    // card leaves the shade.
    Image& card = Panel(shade.transform(), "PopUp", {0, 0}, size, kCard);
    card.sprite = "panel";
    // The title's centre lies 70 units below the card's top edge: a card 480 high puts it at y =
    // 170.
    Label(card.transform(), "Title", std::move(title), {0, size.y / 2 - 70}, {size.x - 60, 70}, 44,
          titleColor, TextAnchor::MiddleCenter, true);
    return {root, shade, card};
}

Button& PromptCloseButton(Transform& card, Vector2 at) {
    // The caller must attach the Close of its own page; no listener is added here.
    return TextButton(card, "Close()", "X", at, {64, 64}, kAccent, 30);
}

RatePage& BuildRatePage() {
    PromptCard prompt = BuildPromptCard("RatePage", kPromptOrder, {800, 480}, "ENJOYING REDLINE?");
    Transform& c = prompt.card.transform();
    Text& desc =
        Label(c, "Desc", "Tell us how you like it: tap the stars.", {0, 100}, {740, 50}, 26, kDimText);
    auto& page = prompt.root.AddComponent<RatePage>();
    page.PopUp = prompt.card.gameObject();
    page.Desc = desc;
    for (int star = 1; star <= kStars; ++star) {
        // Stars stand 120 apart around the middle one: star 1 at -240, star 3 at 0, star 5 at 240.
        // The 3 is the middle of kStars = 5 and has to change with it.
        const float x = (static_cast<float>(star) - 3.0f) * 120;
        Button& button =
            TextButton(c, "StarClick(" + std::to_string(star) + ")", "", {x, 5}, {100, 100}, kUnlitStar, 28);
        button.gameObject().GetComponent<Image>()->sprite = "star";
        // star is captured by value, since the click comes after the loop has ended.
        button.onClick.AddListener(page, [star](RatePage& p) { p.StarClick(star); });
        Image& lit = Panel(button.transform(), "FillStar", {0, 0}, {100, 100}, kGold);
        lit.sprite = "star";
        lit.raycastTarget = false;
        // Entry star - 1 of FillStars belongs to this star, so the order of the loop matters.
        page.FillStars.emplace_back(lit.gameObject());
    }
    Button& rate = TextButton(c, "RateClick()", "RATE IN THE STORE", {0, -140}, {420, 80}, kGo, 28);
    rate.onClick.AddListener(page, &RatePage::RateClick);
    page.RateBtn = rate.gameObject();
    // Shares its place with the rate button, so the page holds both and one has to be hidden while
    // the other shows.
    Button& thanks = TextButton(c, "ThankYouClick()", "THANK YOU", {0, -140}, {420, 80}, kButton, 28);
    thanks.onClick.AddListener(page, &RatePage::ThankYouClick);
    page.ThankYouBtn = thanks.gameObject();
    // The back key closes the rating prompt; the share prompt waits for its close button.
    Button& close = PromptCloseButton(c, {360, 200});
    close.onClick.AddListener(page, &RatePage::Close);
    close.gameObject().AddComponent<KeyBinding>(Key::Escape);
    return page;
}

SharePage& BuildSharePage() {
    PromptCard prompt = BuildPromptCard("SharePage", kPromptOrder, {780, 420}, "RACE WITH FRIENDS");
    Transform& c = prompt.card.transform();
    Text& desc =
        Label(c, "Desc", "Share the game and ride against your friends.", {0, 60}, {720, 60}, 26, kDimText);
    auto& page = prompt.root.AddComponent<SharePage>();
    page.PopUp = prompt.card.gameObject();
    page.Desc = desc;
    TextButton(c, "ShareClick()", "SHARE", {0, -70}, {360, 90}, kShareBlue, 34)
        .onClick.AddListener(page, &SharePage::ShareClick);
    GameObject& close = Node(c, "CloseBtn", {350, 170}, {64, 64});
    PromptCloseButton(close.transform(), {0, 0}).onClick.AddListener(page, &SharePage::Close);
    page.CloseBtn = close;
    return page;
}

}  // namespace redline
