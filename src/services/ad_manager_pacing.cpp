// The hub's advert pacing and rotation, and the prompts after completed levels.

#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/store/prefs.h"
#include "services/ad_controller.h"
#include "services/ad_manager.h"

namespace redline {
namespace {

// A list longer than this with three empty slots in a row stops on the third. With {0,0,0,1} and
// the position at -1, one advance ends on slot 2, still empty, and the next reaches slot 3.
constexpr int kSlotsExamined = 3;  // per advance, whatever the list's length

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

// The kind in a slot; a slot outside the list (the list shrank under a rotation position and the
// positions were not reset) counts as empty rather than being read past the end.
int KindAt(const std::vector<int>& list, int slot) {
    return slot >= 0 && slot < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(slot)] : 0;
}

// Moves to the next filled slot, wrapping to 0 at the end. `checks` is not reset here, so callers
// zero it first; entering with 3 or more allows a single step. With {1,0,2}, slot 0 and checks 0,
// it steps to slot 1 (empty, checks 1), then slot 2 (kind 2, checks 2) and stops. A position left
// beyond a shortened list also returns to 0.
void Advance(const std::vector<int>& list, int& slot, int& checks) {
    if (list.empty()) return;
    do {
        ++checks;
        ++slot;
        if (slot >= static_cast<int>(list.size())) slot = 0;
    } while (KindAt(list, slot) == 0 && checks < kSlotsExamined);
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void LogNetworkCInterstitial() {
    if (AdController::instance)
        Log::Debug(std::string("------- IsEnableNetworkCInterstitial=") +
                   TrueFalse(AdController::instance->IsEnableNetworkCInterstitial));
}

}  // namespace

// Starting at -1 makes the first advance land on slot 0. An empty list leaves its position at -1,
// which the show methods take as nothing to show. Each counter is zeroed before its own advance so
// that the full three slots can be examined.
void AdManager::SetInitialAdIndex() {
    Log::Debug("---- SetInitialAdIndex");
    AdIndexAtRAdsList = -1;
    AdIndexAtVideoRAdsList = -1;
    RotationAdCheckCount = 0;
    setNextInterstitialAdIndex();
    RotationVideoAdCheckCount = 0;
    setNextVideoAdIndex();
}

void AdManager::setNextInterstitialAdIndex() {
    Advance(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount);
}

void AdManager::setNextVideoAdIndex() {
    Advance(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

// Delays loading until half of the remaining wait has passed, which leaves the other half for the
// advert to load. With the last advert at 100 s, a delay of 30 and a request at 110, the advert is
// due at 130, so loading starts after 10 s, at 120. Offline, nothing is requested and a request
// already scheduled stays.
void AdManager::RequestAd() {
    Log::Debug("-------Gameconcontroller RequestAd");
    if (!isWifi_OR_Data_Availble()) return;
    // Drops the request still pending from an earlier call, so repeated calls leave at most one
    // scheduled.
    CancelInvoke("RequestAdWithDelay");
    const float t = Time::time();
    const float due = LastAdShownTime + static_cast<float>(AdDelay);
    if (t < due)
        Invoke("RequestAdWithDelay", (due - t) * 0.5f, [this] { RequestAdWithDelay(); });
    else
        RequestAdWithDelay();
    LogNetworkCInterstitial();
}

void AdManager::RequestAdWithDelay() {
    AdController* mediator = AdController::instance;
    if (!mediator) return;
    // The slot is read when the request runs, not when it was scheduled, so a rotation that moved
    // during the wait is followed.
    const int k = KindAt(RotationAdsList, AdIndexAtRAdsList);
    const auto& list = RotationAdsList;
    if (list.size() >= 2 && list[1] != 0 && k == 2) mediator->RequestNetworkBInterstitial();
    if (!list.empty() && list[0] != 0 && k == 1) mediator->LoadNetworkAInterstitial();
    // Network C is switched on when 3 stands anywhere in the list, whichever slot is current.
    // Nothing here switches it off again.
    if (Contains(list, 3)) mediator->IsEnableNetworkCInterstitial = true;
    LogNetworkCInterstitial();
}

// Shows the current slot's advert if the pacing delay has passed, then moves the rotation on. It
// does not request the next advert; that is left to RequestAd.
void AdManager::ShowAd() {
    Log::Debug("------------ Show Ad ----------- AdIndexAtRAdsList=" + std::to_string(AdIndexAtRAdsList));
    const float t = Time::time();
    const float due = LastAdShownTime + static_cast<float>(AdDelay);
    const int kind = KindAt(RotationAdsList, AdIndexAtRAdsList);
    Log::Debug(fmt::format("------- time={:.2f} due={:.2f} slot={} kind={} slots={}", t, due,
                           AdIndexAtRAdsList, kind, RotationAdsList.size()));
    // Too early a call leaves both the clock and the rotation untouched, so the same slot is tried
    // next time. A call exactly at `due` goes through.
    if (AdIndexAtRAdsList < 0 || RotationAdsList.empty() || t < due) {
        Log::Notice("------- Wait for addelay or Ads Not Activated");
        return;
    }
    AdController* mediator = AdController::instance;
    // The kinds are 1 for NetworkA, 2 for NetworkB and 3 for NetworkC, the same numbers as in the
    // rewarded list; 0 marks an empty slot.
    switch (kind) {
        case 1:
            Log::Debug("------- Show NetworkA interstitial");
            if (mediator) mediator->ShowNetworkAInterstitial();
            break;
        case 2:
            Log::Debug("------- Show NetworkB interstitial");
            if (mediator) mediator->ShowNetworkBInterstitial();
            break;
        case 3:
            Log::Debug("------- Show NetworkC interstitial");
            if (mediator) mediator->ShowNetworkCInterstitial();
            break;
        default:
            Log::Notice("----------- Ads Not Activated");
            break;
    }
    // Reached from every case, the empty slot included, so the delay restarts and the rotation
    // moves even when no advert was shown. Otherwise an empty slot would hold the rotation in
    // place.
    LastAdShownTime = t;
    RotationAdCheckCount = 0;
    setNextInterstitialAdIndex();
}

void AdManager::RequestRewardVideo() {
    AdController* mediator = AdController::instance;
    if (!mediator) return;
    // One request goes out for each slot of kind 2, so a list holding it twice asks twice. Kind 1
    // gets no request here.
    for (int kind : RotationVideoAdsList)
        if (kind == 2) mediator->RequestNetworkBRewardedVideo();
    // Stops at the first 3, so the log line is written only for the entries before it: once for
    // {1,3,2}, three times for {1,2,1}.
    for (int kind : RotationVideoAdsList) {
        if (kind == 3) {
            mediator->IsEnableNetworkCReward = true;
            break;
        }
        Log::Debug(std::string("------- IsEnableNetworkCReward=") +
                   TrueFalse(mediator->IsEnableNetworkCReward));
    }
}

namespace {
// Steps 3 to 5 of both rewarded shows.
void ShowRewardedOfSlot(AdManager& hub) {
    // Unlike ShowAd, no delay is checked, since the player asks for these videos.
    if (hub.AdIndexAtVideoRAdsList < 0 || hub.RotationVideoAdsList.empty()) return;
    AdController* mediator = AdController::instance;
    switch (KindAt(hub.RotationVideoAdsList, hub.AdIndexAtVideoRAdsList)) {
        case 1:
            Log::Debug("------- Show NetworkA rewarded video");
            if (mediator) mediator->ShowNetworkARewardVideo();
            break;
        case 2:
            Log::Debug("------- Show NetworkB rewarded video");
            if (mediator) mediator->ShowNetworkBRewardedVideo();
            break;
        case 3:
            Log::Debug("------- Show NetworkC rewarded video");
            if (mediator) mediator->ShowNetworkCRewardedVideoAd();
            break;
        default:
            break;
    }
    // Moves on as soon as the show call returns, without waiting for the outcome of the video.
    hub.RotationVideoAdCheckCount = 0;
    hub.setNextVideoAdIndex();
}
}  // namespace

void AdManager::ShowRewardVideo(int coins, RewardType type) {
    Log::Debug("------------ ShowRewardVideo Ad ----------- AdIndexAtVideoRAdsList=" +
               std::to_string(AdIndexAtVideoRAdsList));
    // Stored before the show, because CallbacksController reads both from the hub when the outcome
    // arrives. VideoWatchedSuccessfully gets that far only if no RewardSuccessEvent is pending.
    VideoRewardCoins = coins;
    VideoRewardType = type;
    ShowRewardedOfSlot(*this);
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    Log::Debug("------------ ShowRewardVideoWithCallback Ad ----------- AdIndexAtVideoRAdsList=" +
               std::to_string(AdIndexAtVideoRAdsList));
    // Set before the show so that an outcome reported at once finds it. It replaces a callback
    // still pending, and takes the outcome in place of the stored coins and type.
    RewardSuccessEvent = std::move(SuccessCallback);
    ShowRewardedOfSlot(*this);
}

// Schedules at most one prompt and returns true once it is scheduled, before it appears. Rating
// comes first: a level in both lists gives the rating prompt until "IsRated" is something other
// than "false", and only then the share prompt. A missing key reads as "false", so a new profile
// is asked.
bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
    const bool online = isWifi_OR_Data_Availble();
    if (online && Contains(RatingPopInLevels, LvlNo) && Prefs::GetString("IsRated", "false") == "false") {
        Invoke("ShowRatePopUp", PopUpDelayTime, [this] { ShowRatePopUp(); });
        return true;
    }
    if (online && Contains(SharingPopInLevels, LvlNo) && Prefs::GetString("IsFBShared", "false") == "false") {
        Invoke("ShowSharePopUp", PopUpDelayTime, [this] { ShowSharePopUp(); });
        return true;
    }
    return false;
}

}  // namespace redline
