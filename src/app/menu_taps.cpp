/*
 * Plays the menus by looking up buttons and objects by name, tapping them through the driver and
 * running frames until the expected page appears. Nearly every step rests on Wait and
 * TapWhenReady, so a page that never comes ends in false after a time limit and not in a hang. The
 * page methods build on each other: level page, then garage, then, after a race, the result page
 * back to the level page.
 */
#include "app/menu_taps.h"

#include <charconv>

#include "frontend/garage/bike_selection.h"
#include "frontend/levels/level_selection.h"
#include "platform/ads/ad_sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "race/content/bike_content.h"
#include "race_flow/content/level_content.h"

namespace redline {
namespace {

constexpr const char* kTutorialButtons[] = {"PopUp1okay()", "PopUp2okay()", "PopUp3okay()", "PopUp4okay()",
                                            "PopUp5okay()"};

// The number a label shows, as a player reads it off the screen; -1 when it shows none.
int NumberOn(std::string_view label) {
    // from_chars leaves value alone when the text does not start with a number, so "1200" gives
    // 1200 while "FREE", a label without text or an absent object gives -1.
    GameObject* o = GameObject::Find(label);
    const Text* text = o ? o->GetComponent<Text>() : nullptr;
    int value = -1;
    if (text) std::from_chars(text->text.data(), text->text.data() + text->text.size(), value);
    return value;
}

}  // namespace

MenuTaps::MenuTaps(Engine& engine, double frameSeconds)
    : engine_(engine), driver_(engine, frameSeconds), frameSeconds_(frameSeconds) {}

void MenuTaps::Frame() {
    driver_.Advance(frameSeconds_);
}

void MenuTaps::Look(double seconds) {
    // The condition never holds, so the wait always runs its full time.
    Wait([] { return false; }, seconds);
}

bool MenuTaps::Wait(const std::function<bool()>& condition, double seconds) {
    // Unscaled time keeps the limit in real seconds even when the game slows or pauses its own
    // clock. The condition is tested before the limit, so one that already holds costs no frame,
    // and one that comes true in the last frame still counts.
    const double until = engine_.clock().unscaledTime + seconds;
    while (!condition()) {
        if (engine_.clock().unscaledTime >= until) return false;
        Frame();
    }
    return true;
}

bool MenuTaps::CanTap(std::string_view button) {
    return UIEventSystem::Current().FindButton(button);
}

bool MenuTaps::Shown(std::string_view object) {
    return GameObject::Find(object) != nullptr;
}

int MenuTaps::Coins() {
    return Prefs::GetInt("TotalMoney", 0);
}

bool MenuTaps::WaitForNoAdvert(double seconds) {
    return Wait([] { return !AdSandbox::Current().showing(); }, seconds);
}

void MenuTaps::CloseCoinsPopUp() {
    if (Shown("CoinsAddedPopUp")) TapWhenReady("Close()");
}

bool MenuTaps::TapWhenReady(std::string_view button, double seconds) {
    if (!Wait([&] { return CanTap(button); }, seconds)) return false;
    bool ok = driver_.Tap(button)["ok"].get<bool>();
    // One more frame lets the game act on the tap before the caller looks at the result, and it
    // runs even when the tap failed.
    Frame();
    return ok;
}

bool MenuTaps::ClaimWelcomeGift(const std::function<bool()>& past) {
    // A fresh profile is welcomed with a gift before the menu; a player claims it.
    if (!Wait([&] { return past() || CanTap("claimBtnClick()"); }, 15)) return false;
    // If both the gift and the page are there, the gift is claimed first. Without a gift button
    // the wait can only have ended because past held, so that is success.
    return !CanTap("claimBtnClick()") || (TapWhenReady("claimBtnClick()") && Wait(past, 15));
}

bool MenuTaps::ReachLevelPage() {
    if (!ClaimWelcomeGift([] { return Shown("MainMenu") || Shown("LevelSelection"); })) return false;
    if (Shown("MainMenu") && !TapWhenReady("ShowMenu(2)")) return false;
    if (!Wait([] { return LevelSelection::instance && Shown("LevelSelection"); }, 2)) return false;
    CloseTutorial();
    return true;
}

void MenuTaps::CloseTutorial() {
    // Its pop-ups come in after short delays; the tutorial object may also show with none of them.
    Wait(
        [&] {
            // Once the tutorial object is gone the wait ends early; otherwise it gives up after
            // its limit and the caller goes on regardless. The taps need no frame of their own, as
            // Wait runs one after each false.
            if (!Shown("StartingPopUps")) return true;
            for (const char* okay : kTutorialButtons)
                if (CanTap(okay)) driver_.Tap(okay);
            return false;
        },
        2.5);
}

bool MenuTaps::ChooseLevel(int level) {
    // Sets count from 0 and levels from 1: level 1 and level kLevelsPerSet are both in set 0, and
    // the next level opens set 1.
    const int set = (level - 1) / LevelSelection::kLevelsPerSet;
    const std::string button = "Level (" + std::to_string(level) + ")";
    // The step limit keeps the loop finite if the button never becomes tappable; the real verdict
    // is the tap after the loop.
    for (int step = 0; step < LevelContent::Count() && !CanTap(button) && LevelSelection::instance; ++step)
        TapWhenReady(LevelSelection::instance->SetIndex < set ? "UpdateSetIndex(1)" : "UpdateSetIndex(-1)");
    if (!TapWhenReady(button)) return false;
    if (!Wait([] { return BikeSelection::instance && Shown("BikeSelection"); }, 2)) return false;
    if (CanTap("CloseHelp()")) TapWhenReady("CloseHelp()");
    return true;
}

bool MenuTaps::ShowBike(int bike) {
    for (int step = 0; step < 2 * BikeContent::PlayerCount() && BikeSelection::instance; ++step) {
        // Read afresh on each pass, so an arrow tap that did nothing is simply tried again until
        // the steps run out.
        int shown = BikeSelection::instance->CurIndex;
        if (shown == bike) return true;
        TapWhenReady(shown < bike ? "UpdateIndex(true)" : "UpdateIndex(false)");
    }
    return false;
}

int MenuTaps::HighestOwnedBike() {
    // Bike 1 is the floor, even if no bike is marked as owned. Gaps do not matter: owning 1 and 3
    // gives 3.
    int highest = 1;
    for (int bike = 1; bike <= BikeContent::PlayerCount(); ++bike)
        if (BikeSelection::IsOwned(bike)) highest = bike;
    return highest;
}

std::vector<int> MenuTaps::BuyAffordableBikes() {
    std::vector<int> bought;
    for (int next = HighestOwnedBike() + 1; next <= BikeContent::PlayerCount(); ++next) {
        if (!ShowBike(next)) break;
        int price = NumberOn("PriceText");
        int coins = NumberOn("MoneyAvail");
        // Both numbers come from the screen, and an unreadable one (-1) stops the buying. With a
        // price of 500 and 450 coins it stops too, without looking at later bikes. A tap alone is
        // not proof, so ownership is checked before the bike is counted.
        if (price < 0 || coins < price || !TapWhenReady("BuyCar()") || !BikeSelection::IsOwned(next)) break;
        bought.push_back(next);
    }
    return bought;
}

bool MenuTaps::LeaveResult(bool won) {
    if (!TapWhenReady(won ? "Next()" : "Retry()")) return false;
    return Wait([] { return LevelSelection::instance && Shown("LevelSelection"); }, 2);
}

}  // namespace redline
