#pragma once
// The long run's player meets the rating and share prompts where the game offers them: the prompt
// the game brings up on the result page of a listed level, and, for a player who closed the rating
// there, the main menu's rate button while it is still offered. Each is answered in turn: the
// rating in the store, later (few stars and the thank-you button) or closed; the share prompt by
// sharing or closing it. Store and share pay the configured coins once, two seconds on; the other
// answers pay nothing.

#include <string>
#include <vector>

#include "app/long_run_report.h"

namespace redline {

class MenuTaps;

class LongRunPrompts {
  public:
    // A player who has met no prompt yet.
    void NewPlayer() { ratingClosed_ = false; }
    // Each adds the prompts it met to `met`, and is false when a prompt could not be answered.
    // The main menu's rate button, when it can be tapped and the player closed the rating before.
    bool FromRateButton(MenuTaps& taps, std::vector<LongRunPrompt>& met);
    // The prompt the result page brings up, if it brings one while a player looks at the page.
    bool OnResultPage(MenuTaps& taps, std::vector<LongRunPrompt>& met);

  private:
    bool AnswerShown(MenuTaps& taps, std::vector<LongRunPrompt>& met);
    static bool AnswerRating(MenuTaps& taps, const std::string& answer);
    static bool AnswerShare(MenuTaps& taps, const std::string& answer);

    int ratings_ = 0;  // met so far, whose count takes the answers in turn
    int shares_ = 0;
    bool ratingClosed_ = false;  // by this player, who then rates from the menu
};

}  // namespace redline
