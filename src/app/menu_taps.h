#pragma once
// What a bot playing the whole game does between races, by taps only, the way a player does: the
// main menu's pages, the level page (its tutorial pop-ups, the set arrows, a level's button), the
// garage's bike arrows, the result page's buttons. Every wait runs the engine on in frames of
// `frameSeconds`.

#include <functional>
#include <string_view>
#include <vector>

#include "app/driver.h"

namespace redline {

class Engine;

class MenuTaps {
  public:
    MenuTaps(Engine& engine, double frameSeconds);

    // One frame.
    void Frame();
    // Frames for `seconds` of real time, a player looking at the screen.
    void Look(double seconds);
    // Frames until `condition` holds (true) or `seconds` of real time have passed (false).
    bool Wait(const std::function<bool()>& condition, double seconds);
    [[nodiscard]] static bool CanTap(std::string_view button);
    // Taps it once it can be tapped, within `seconds`; false when it could not be.
    bool TapWhenReady(std::string_view button, double seconds = 5);
    [[nodiscard]] static bool Shown(std::string_view object);
    // The coins the profile holds.
    [[nodiscard]] static int Coins();
    // A player waits for an advert on screen to go before tapping; false when it stays `seconds`.
    bool WaitForNoAdvert(double seconds = 30);
    // Closes the coins-added pop-up when it shows.
    void CloseCoinsPopUp();

    // From the main menu or the level page to the level page, its tutorial closed.
    // Claims the welcome gift if it shows before `past` holds; false when neither comes.
    bool ClaimWelcomeGift(const std::function<bool()>& past);
    bool ReachLevelPage();
    // From the level page to the garage of this level, its help closed.
    bool ChooseLevel(int level);
    // The garage's arrows until it shows this bike.
    bool ShowBike(int bike);
    // In the garage: buys the next bike while the coins shown allow; the bikes bought.
    std::vector<int> BuyAffordableBikes();
    [[nodiscard]] static int HighestOwnedBike();
    // The result page's next or retry button, back to the level page.
    bool LeaveResult(bool won);

    Driver& driver() { return driver_; }

  private:
    void CloseTutorial();

    Engine& engine_;
    Driver driver_;
    double frameSeconds_;
};

}  // namespace redline
