/*
 * Picks which follow button the panel shows, from a stored turn and one stored flag per network.
 * Open writes the reward labels and calls GetBtnDisplay, which walks the turn to an unused network
 * and lights its button. Each click method calls the hub first and GetBtnDisplay second, so that a
 * flag the hub has set by then counts in the choice. The stored turn names the network to try
 * next, while BtnType names the one on show.
 */
#include "engagement/social_btns_controller.h"

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/set_shown.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "services/ad_manager.h"

namespace redline {
namespace {

// Indexed by network number, in the same order as ButtonOf and the names in Describe; a change to
// one needs the same change in the others.
constexpr const char* kUsedKeys[SocialBtnsController::kNetworks] = {"FacebookUsed", "YoutubeUsed",
                                                                    "TwitterUsed", "InstagramUsed"};

// The stored turn, 0 to 4 (4 counts as 0 at the next showing). A value an edit left outside that
// would walk the loop far or overflow it, so it starts again at 0.
int StoredTurn() {
    const int t = Prefs::GetInt("ScocialBtnType", 0);
    // 4 passes the test because GetBtnDisplay stores t + 1 after showing network 3.
    if (t >= 0 && t <= SocialBtnsController::kNetworks) return t;
    Log::Error("------- SocialBtnsController: \"ScocialBtnType\" " + std::to_string(t) +
               " is no turn; starting at 0");
    Prefs::SetInt("ScocialBtnType", 0);
    return 0;
}

}  // namespace

// A key that was never written reads as "false", so the network counts as unused.
bool SocialBtnsController::NotYetUsed(int network) {
    return Prefs::GetString(kUsedKeys[network], "false") == "false";
}

// Every number outside 0 to 2 gives InstagramBtn, so callers keep to 0 to kNetworks - 1.
const Ref<GameObject>& SocialBtnsController::ButtonOf(int network) const {
    switch (network) {
        case 0:
            return FacebookBtn;
        case 1:
            return YoutubeBtn;
        case 2:
            return TwitterBtn;
        default:
            return InstagramBtn;
    }
}

void SocialBtnsController::Awake() {
    instance = this;
}

void SocialBtnsController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SocialBtnsController::OnEnable() {
    Open();
}

void SocialBtnsController::HideAll() {
    for (int n = 0; n < kNetworks; ++n) SetShown(ButtonOf(n), false);
}

void SocialBtnsController::Open() {
    // On a hidden panel this runs Open once more through OnEnable, so the turn moves twice.
    gameObject().SetActive(true);
    const std::pair<const Ref<Text>*, int> labels[] = {{&FBCoinsTxt, FBRewardCoins},
                                                       {&YoutubeCoinsTxt, YoutubeRewardCoins},
                                                       {&TwitterCoinsTxt, TwitterRewardCoins},
                                                       {&InstagramCoinsTxt, InstagramRewardCoins}};
    // The table points at the Ref members themselves, and a label left unset is skipped.
    for (const auto& [label, coins] : labels)
        if (Text* t = label->get()) t->text = std::to_string(coins);
    // GetBtnDisplay overwrites this when it finds a network. With all four used it stays as read,
    // which can be 4.
    BtnType = StoredTurn();
    HideAll();
    GetBtnDisplay();
}

void SocialBtnsController::Close() {
    gameObject().SetActive(false);
}

void SocialBtnsController::GetBtnDisplay() {
    // Some network is not yet used (tested first), so at most five passes find it.
    for (;;) {
        HideAll();
        IsFoundPossibility = false;
        bool any = false;
        for (int n = 0; n < kNetworks; ++n) any = any || NotYetUsed(n);
        // This exit has to come before the walk: with all four used no turn would match and the
        // loop would not end. The buttons stay hidden and IsFoundPossibility stays false.
        if (!any) return;
        int t = StoredTurn();
        if (t < kNetworks && NotYetUsed(t)) {
            SetShown(ButtonOf(t), true);
            IsFoundPossibility = true;
            BtnType = t;
            // Stored at the showing, not at the tap, so an ignored button also gives way to the
            // next one.
            Prefs::SetInt("ScocialBtnType", t + 1);
            return;
        }
        // The longest walk starts at 4 with only network 3 unused: 4 becomes 5 and wraps to 0,
        // then 1, 2 and 3 follow, and the fifth pass shows it.
        t += 1;
        if (t >= kNetworks) t = 0;
        Prefs::SetInt("ScocialBtnType", t);
    }
}

void SocialBtnsController::FacebookBtnClick() {
    if (AdManager::instance) AdManager::instance->FBLike(FBRewardCoins);
    // Runs with or without a hub, so the panel picks again after every tap.
    GetBtnDisplay();
}

void SocialBtnsController::YoutubeBtnClick() {
    if (AdManager::instance) AdManager::instance->YoutubeSubscribe(YoutubeRewardCoins);
    GetBtnDisplay();
}

void SocialBtnsController::TwitterBtnClick() {
    if (AdManager::instance) AdManager::instance->TwitterFollow(TwitterRewardCoins);
    GetBtnDisplay();
}

void SocialBtnsController::InstagramBtnClick() {
    if (AdManager::instance) AdManager::instance->InstagramFollow(InstagramRewardCoins);
    GetBtnDisplay();
}

void SocialBtnsController::Describe(nlohmann::json& f) const {
    f["BtnType"] = BtnType;
    f["IsFoundPossibility"] = IsFoundPossibility;
    const char* names[] = {"FacebookBtn", "YoutubeBtn", "TwitterBtn", "InstagramBtn"};
    std::string shown;
    // GetBtnDisplay lights at most one button. Were several active, the last would be named; with
    // none the field is an empty string.
    for (int n = 0; n < kNetworks; ++n)
        if (const Ref<GameObject>& b = ButtonOf(n); b && b->activeSelf()) shown = names[n];
    f["shown"] = shown;
}

}  // namespace redline
