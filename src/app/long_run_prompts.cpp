#include "app/long_run_prompts.h"

#include <iterator>
#include <string>

#include "app/menu_taps.h"
#include "engagement/share_page.h"
#include "services/ad_manager.h"

namespace redline {
namespace {

constexpr const char* kRatingAnswers[] = {"store", "later", "close"};
constexpr const char* kShareAnswers[] = {"share", "close"};
constexpr double kResultLookSeconds = 2;  // the game brings its prompt up a second into the page
constexpr double kOpenSeconds = 1;        // for a prompt to open once asked for

bool PromptShown() {
    return MenuTaps::Shown("RatePage") || MenuTaps::Shown("SharePage");
}

}  // namespace

bool LongRunPrompts::FromRateButton(MenuTaps& taps, std::vector<LongRunPrompt>& met) {
    // A player who closed the rating comes back to it, while the button is not greyed (rated).
    if (!ratingClosed_ || !MenuTaps::CanTap("RateClicked()")) return true;
    if (!taps.TapWhenReady("RateClicked()") || !taps.Wait(PromptShown, kOpenSeconds)) return false;
    return AnswerShown(taps, met);
}

bool LongRunPrompts::OnResultPage(MenuTaps& taps, std::vector<LongRunPrompt>& met) {
    taps.Wait(PromptShown, kResultLookSeconds);
    return AnswerShown(taps, met);
}

bool LongRunPrompts::AnswerShown(MenuTaps& taps, std::vector<LongRunPrompt>& met) {
    const bool rating = MenuTaps::Shown("RatePage");
    if (!rating && !MenuTaps::Shown("SharePage")) return true;
    AdManager* hub = AdManager::instance;
    LongRunPrompt& prompt = met.emplace_back();
    prompt.kind = rating ? "rating" : "share";
    prompt.answer = rating ? kRatingAnswers[ratings_++ % std::size(kRatingAnswers)]
                           : kShareAnswers[shares_++ % std::size(kShareAnswers)];
    if (prompt.answer == "store" || prompt.answer == "share")
        prompt.coins.expected = hub ? (rating ? hub->RateCoins : hub->ShareCoins) : 0;
    // The result page's interstitial may come over the prompt.
    if (!taps.WaitForNoAdvert()) return false;
    const int before = MenuTaps::Coins();
    if (!(rating ? AnswerRating(taps, prompt.answer) : AnswerShare(taps, prompt.answer))) return false;
    if (rating) ratingClosed_ = prompt.answer == "close";
    taps.Look(kPaymentSettleSeconds);
    prompt.coins.paid = MenuTaps::Coins() - before;
    taps.CloseCoinsPopUp();
    return !PromptShown();
}

bool LongRunPrompts::AnswerRating(MenuTaps& taps, const std::string& answer) {
    if (answer == "store") return taps.TapWhenReady("StarClick(5)") && taps.TapWhenReady("RateClick()");
    if (answer == "later") return taps.TapWhenReady("StarClick(2)") && taps.TapWhenReady("ThankYouClick()");
    return taps.TapWhenReady("Close()");
}

bool LongRunPrompts::AnswerShare(MenuTaps& taps, const std::string& answer) {
    // The share goes to the share dialog, which the player sends.
    if (answer == "share") return taps.TapWhenReady("ShareClick()") && taps.TapWhenReady("ShareNow()");
    // Its close button grows in only after a while.
    taps.Look(SharePage::kCloseDelay + SharePage::kCloseGrowSeconds);
    return taps.TapWhenReady("Close()");
}

}  // namespace redline
