/*
 * Starts the push client under the right application ID and keeps the turn and the time that the
 * scheduling pass builds on. initPushLocally chooses the ID, and initPushWithDisID attaches the
 * static handlers before it begins the pass. The turn lives in Prefs: StoredIndex reads it back,
 * BuildMessage makes a request from it, and GoToNextNotification moves it on after a successful
 * post. lasttime and currentTime are static, so they are shared between instances and outlive any
 * one of them.
 */
#include "engagement/notification_controller.h"

#include "platform/engine/log.h"
#include "platform/store/prefs.h"

namespace redline {

void NotificationController::Awake() {
    instance = this;
}

void NotificationController::OnDestroy() {
    // A newer controller may have taken over instance in its own Awake; destroying the older one
    // must not clear that pointer.
    if (instance == this) instance = nullptr;
}

void NotificationController::Start() {
    Log::Debug("------- NotificationController " + WallClock::LocalText(WallClock::Now()));
    PushClient::Current().SetLogLevel(PushLogLevel::Verbose, PushLogLevel::None);
}

std::string NotificationController::BuiltInPushId(AdManager::GameCategory category) const {
    using C = AdManager::GameCategory;
    // Tapping and Other share the Action ID. A value outside the enumerators reaches the empty
    // string below, which initPushLocally takes as a reason not to start.
    switch (category) {
        case C::Driving:
            return BuiltInPushIds.Driving;
        case C::Simulation:
            return BuiltInPushIds.Simulation;
        case C::Action:
        case C::Tapping:
        case C::Other:
            return BuiltInPushIds.Action;
        case C::Racing:
            return BuiltInPushIds.Racing;
        case C::Casual:
            return BuiltInPushIds.Casual;
        case C::Match3:
            return BuiltInPushIds.Match3;
    }
    return {};
}

void NotificationController::initPushLocally() {
    Log::Debug("------- PushAppID=" + PushAppID);
    if (started_) {
        // A second start would attach every handler twice.
        Log::Debug("------- initPushLocally: the push client is running already");
        return;
    }
    if (!PushAppID.empty()) {
        Log::Debug("------- initPushLocally: the configuration's push IDs are used");
        initPushWithDisID(PushAppID, GoogleProjectID);
        return;
    }
    // Leaving here, or on an empty ID, keeps started_ false, so a later call can still start the
    // client.
    if (!AdManager::instance) return;
    const std::string id = BuiltInPushId(AdManager::instance->Game_Category);
    if (id.empty()) return;
    initPushWithDisID(id, "");
}

void NotificationController::initPushWithDisID(const std::string& appID, const std::string&) {
    // Only initPushLocally tests this flag. Code that calls this method directly must make sure
    // the client is not running yet, or the observers are added again.
    started_ = true;
    PushClient& client = PushClient::Current();
    client.Init(appID, &NotificationController::HandleNotificationReceived,
                &NotificationController::HandleNotificationOpened);
    client.SetInFocusDisplaying(PushDisplay::Notification);
    client.AddPermissionObserver(&NotificationController::Push_permissionObserver);
    client.AddSubscriptionObserver(&NotificationController::Push_subscriptionObserver);
    client.AddEmailSubscriptionObserver(&NotificationController::Push_emailSubscriptionObserver);
    const PushState state = client.GetPermissionSubscriptionState();
    Log::Debug(std::string("pushState.subscriptionStatus.subscribed : ") +
               (state.subscriptionStatus.subscribed ? "True" : "False"));
    Log::Debug("pushState.subscriptionStatus.userId : " + state.subscriptionStatus.userId);
    // Comes last because the pass asks the client for its IDs and posts through it.
    GetTimeNSetNotification();
}

int NotificationController::StoredIndex() const {
    const int stored = Prefs::GetInt("LastUsedNotificationID", 0);
    // With 3 messages a stored 2 is kept, while 3 or -1 gives 0. An empty list has no valid index
    // and gives 0 as well.
    if (stored >= 0 && stored < Count()) return stored;
    // A shorter list than before, or an edit.
    Log::Error("------- NotificationController: \"LastUsedNotificationID\" " + std::to_string(stored) +
               " is outside the " + std::to_string(Count()) + " messages; starting again at 0");
    return 0;
}

void NotificationController::GoToNextNotification() {
    NotificationIndex += 1;
    // With 3 messages, 2 steps to 3 and wraps to 0. The result is stored at once, because the next
    // post reads the turn from Prefs.
    if (NotificationIndex > Count() - 1) NotificationIndex = 0;
    Prefs::SetInt("LastUsedNotificationID", NotificationIndex);
}

nlohmann::json NotificationController::BuildMessage(int index, const std::string& userId,
                                                    WallTime sendAfter) const {
    nlohmann::json message = nlohmann::json::object();
    // An index outside the list falls back to the first message. The reward lists may be shorter
    // than the texts: a message without a kind carries no coins.
    const std::size_t i = index >= 0 && index < Count() ? static_cast<std::size_t>(index) : 0;
    const bool coins = i < RewardTypeList.size() && RewardTypeList[i] == RewardType::Coins;
    // The amount travels as text, 250 as "250", and CoinsOf parses it back. A missing amount
    // becomes "0", which CoinsOf refuses.
    if (coins) message["data"] = {{"coins", std::to_string(i < RewardCoins.size() ? RewardCoins[i] : 0)}};
    message["contents"] = {{"en", i < LocalNotifications.size() ? LocalNotifications[i] : std::string()}};
    message["include_player_ids"] = nlohmann::json::array({userId});
    message["send_after"] = WallClock::UtcText(sendAfter);
    return message;
}

std::optional<WallTime> NotificationController::StoredTime() {
    if (!Prefs::HasKey(keyy)) return std::nullopt;
    const std::string text = Prefs::GetString("NotificationTime", "");
    if (auto t = WallClock::ParseLocalText(text)) return t;
    Log::Error("------- NotificationController: \"NotificationTime\" \"" + text +
               "\" is not a date-time; taken as absent");
    return std::nullopt;
}

double NotificationController::GetFromLastTimer() {
    auto stored = StoredTime();
    if (!stored) {
        Log::Debug("Not saved time..");
        // A moment stored just now also gives 0; StoredTime tells the two cases apart.
        return 0;
    }
    // Positive once the stored moment has passed, the opposite sign to H in the scheduling pass.
    return WallClock::HoursBetween(WallClock::Now(), *stored);
}

void NotificationController::checkNotificationTime(int NotificationsCount) {
    for (int i = 0; i < NotificationsCount; ++i) {
        // With duration 48 and a count of 2, lasttime moves on 96 hours and nextTime ends equal to
        // it. A count of 0 stores lasttime unchanged.
        lasttime = WallClock::AddHours(lasttime, duration);
        nextTime = lasttime;
    }
    Prefs::SetString("NotificationTime", WallClock::LocalText(lasttime));
}

void NotificationController::sendTestNotification(int TimeValue) {
    PushClient::Current().IdsAvailable([self = Ref<NotificationController>(this), TimeValue](
                                           const std::string& userId, const std::string& token) {
        NotificationController* c = self.get();
        // The answer can come after the controller is gone, hence the Ref and this test.
        if (!c) return;
        if (token.empty()) {
            Log::Debug("Error Device not recognised");
            return;
        }
        c->NotificationIndex = c->StoredIndex();
        const WallTime at = WallClock::Now() + std::chrono::seconds(TimeValue);
        PushClient::Current().PostNotification(
            c->BuildMessage(c->NotificationIndex, userId, at),
            [self](const nlohmann::json&) {
                // A test post uses up the turn like a scheduled one, but only on success; after a
                // failure the same message is next.
                if (NotificationController* c = self.get()) c->GoToNextNotification();
            },
            [](const nlohmann::json&) { Log::Debug("Notification Falied to post"); });
    });
}

void NotificationController::Describe(nlohmann::json& f) const {
    f["duration"] = duration;
    f["PushAppID"] = PushAppID;
    f["GoogleProjectID"] = GoogleProjectID;
    f["NotificationIndex"] = NotificationIndex;
    f["NoOfNotificationsToSet"] = NoOfNotificationsToSet;
    f["TotalNotivationsCount"] = TotalNotivationsCount;
    f["lasttime"] = WallClock::LocalText(lasttime);
    f["currentTime"] = WallClock::LocalText(currentTime);
    f["nextTime"] = WallClock::LocalText(nextTime);
    f["messages"] = LocalNotifications.size();
    f["started"] = started_;
}

}  // namespace redline
