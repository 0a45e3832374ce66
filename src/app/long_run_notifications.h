#pragma once
// The long run's notifications. Every launch of the game posts one reward notification through
// the push service, due a while ahead; the run moves the wall clock past its time, the post reaches
// the tray, and the player opens it. The coins it carries (the authored message's) are paid once:
// opening the same post again, and the launches after, pay nothing more for it.

#include <string>

#include "app/long_run_report.h"

namespace redline {

class MenuTaps;

class LongRunNotifications {
  public:
    // Right after a launch's engine has booted, before any frame: what the profile holds then.
    void Launched(bool firstOfPlayer);
    // In the main menu of that launch: its notification from the post to the coins.
    LongRunNotification Follow(MenuTaps& taps);

  private:
    // From the post to the second opening.
    void Step(MenuTaps& taps, LongRunNotification& n);

    int coinsAtLaunch_ = 0;
    bool firstOfPlayer_ = true;
    std::string lastPost_;  // the newest post the profile held at the launch
};

}  // namespace redline
