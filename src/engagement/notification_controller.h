#pragma once
// Reward notifications: through the push service the game keeps one notification scheduled
// `duration` hours after the previous one, taking the authored messages in turn; a message of kind
// Coins pays its coins when the player opens it from the tray. The push client starts at most once
// a launch, when the configuration reader has dealt with the cross-promotion document, and one
// scheduling pass follows. The schedule's reference moment is kept under "NotificationTime" in the
// one text form of WallClock::LocalText; the turn under "LastUsedNotificationID".
//
// The scheduling pass and the posting chain are in notification_schedule.cpp, the handlers of
// received and opened notifications in notification_handlers.cpp.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/wall_clock.h"
#include "platform/engine/component.h"
#include "platform/push/push_client.h"
#include "services/ad_manager.h"
#include "services/service_config.h"

namespace redline {

class NotificationController : public Component {
  public:
    enum class RewardType : int { None = 0, Coins = 1 };

    // ---- authored ----
    std::vector<std::string> LocalNotifications;  // message texts, shown as the "en" content
    std::vector<RewardType> RewardTypeList;       // parallel
    std::vector<int> RewardCoins;                 // parallel; read for kind Coins
    int duration = 48;                            // hours between two notifications, > 0
    // ---- from the configuration ----
    std::string PushAppID;
    std::string GoogleProjectID;  // kept, not passed on
    // ---- run time ----
    inline static NotificationController* instance = nullptr;
    int NotificationIndex = 0;
    inline static const std::string keyy = "NotificationTime";
    inline static WallTime lasttime{};     // the last notification scheduled
    inline static WallTime currentTime{};  // when the running pass started
    WallTime nextTime{};
    int NoOfNotificationsToSet = 0;
    int TotalNotivationsCount = 1;  // notifications the schedule holds ahead

    // Built-in push application IDs by game category (build values).
    ServiceConfig::PushIds BuiltInPushIds;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    void initPushLocally();
    void initPushWithDisID(const std::string& appID, const std::string& googleId);
    void GetTimeNSetNotification();
    void SetNotification(int NotificationsCount);
    void GoToNextNotification();
    static void HandleNotificationReceived(const PushNotification& notification);
    static void HandleNotificationOpened(const PushOpenResult& result);
    static void Push_permissionObserver(const PushStateChanges<PushPermissionState>& stateChanges);
    static void Push_subscriptionObserver(const PushStateChanges<PushSubscriptionState>& stateChanges);
    static void Push_emailSubscriptionObserver(
        const PushStateChanges<PushEmailSubscriptionState>& stateChanges);
    // Posts the current message once, `TimeValue` s from now; the schedule is left alone.
    void sendTestNotification(int TimeValue);
    // Hours from the stored "NotificationTime" to now; 0 when none is stored.
    [[nodiscard]] static double GetFromLastTimer();
    void checkNotificationTime(int NotificationsCount);

    // The built-in ID for a category; empty for a category that has none.
    [[nodiscard]] std::string BuiltInPushId(AdManager::GameCategory category) const;
    // The request for message `index`, to `userId`, to be sent at `sendAfter`.
    [[nodiscard]] nlohmann::json BuildMessage(int index, const std::string& userId, WallTime sendAfter) const;
    // The coins an opened notification's data pays: nullopt with `problem` empty when it carries
    // no "coins", nullopt with `problem` set when "coins" is not a positive whole number.
    [[nodiscard]] static std::optional<int> CoinsOf(const nlohmann::json& additionalData,
                                                    std::string& problem);
    // The stored "NotificationTime"; nullopt when absent, and when unreadable (with a log line).
    [[nodiscard]] static std::optional<WallTime> StoredTime();

    NotificationController() = default;
    NotificationController(const NotificationController&) = default;

  private:
    // The stored turn, inside the list.
    [[nodiscard]] int StoredIndex() const;
    [[nodiscard]] int Count() const { return static_cast<int>(LocalNotifications.size()); }
    bool started_ = false;  // the push client was started in this launch
};

}  // namespace redline
