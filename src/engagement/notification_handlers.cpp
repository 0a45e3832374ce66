// What NotificationController does with notifications that arrive or are opened, and the push
// client's state changes. The data of an opened notification comes from outside the game: its
// "coins" pays only as a positive whole number that fits the coin count.

#include <charconv>

#include "engagement/notification_controller.h"
#include "platform/engine/log.h"
#include "services/callbacks_controller.h"

namespace redline {
namespace {

// Null becomes an empty string. Other data is dumped on one line, and the replace handler puts a
// substitute character for invalid UTF-8, where the default handler would throw.
std::string DataText(const nlohmann::json& data) {
    return data.is_null() ? std::string()
                          : data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

}  // namespace

std::optional<int> NotificationController::CoinsOf(const nlohmann::json& additionalData,
                                                   std::string& problem) {
    // Cleared first, so that text left from an earlier call cannot be taken for a problem with
    // this data.
    problem.clear();
    if (!additionalData.is_object()) return std::nullopt;
    auto it = additionalData.find("coins");
    if (it == additionalData.end()) return std::nullopt;
    std::string text;
    // Strings and numbers are both brought to text, so one parser judges them: "50" and 50 give
    // the same result. Other kinds, such as true or a list, become their JSON text and fail the
    // parse below.
    if (it->is_string())
        text = it->get<std::string>();
    else if (it->is_number())
        text = it->dump();
    else
        text = DataText(*it);
    int coins = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), coins);
    // The whole text must be consumed. "50" passes; "2.5" stops at the point and "50 coins" at the
    // space, so both are refused. from_chars skips no leading space and takes no plus sign, and it
    // reports a value too large for int, such as 3000000000, as an error instead of wrapping.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        problem = "\"" + text + "\" is not a whole number of coins";
        return std::nullopt;
    }
    // Zero and negative numbers parse well, so they need their own test; otherwise "-50" would
    // reach AddCoins as a deduction.
    if (coins <= 0) {
        problem = "\"" + text + "\" coins are no reward";
        return std::nullopt;
    }
    return coins;
}

// Arrival is only logged. Coins are handled in HandleNotificationOpened, so a notification that is
// never opened pays nothing.
void NotificationController::HandleNotificationReceived(const PushNotification& notification) {
    Log::Debug("[HandleNotificationReceived] " + notification.body +
               " displayType=" + notification.displayType);
    if (notification.additionalData.is_null())
        Log::Debug("[HandleNotificationReceived] Additional Data == null");
    else
        Log::Debug("[HandleNotificationReceived] Additional Data " + DataText(notification.additionalData));
}

void NotificationController::HandleNotificationOpened(const PushOpenResult& result) {
    const PushNotification& n = result.notification;
    Log::Debug("[HandleNotificationOpened] " + n.body);
    if (n.additionalData.is_null()) {
        Log::Debug("[HandleNotificationOpened] Additional Data == null");
    } else if (n.additionalData.is_object() && n.additionalData.contains("coins")) {
        // The contains test above is needed: on a const object, operator[] with a missing key is
        // undefined behaviour.
        const nlohmann::json& value = n.additionalData["coins"];
        Log::Debug("coinsValue=" + (value.is_string() ? value.get<std::string>() : DataText(value)));
        std::string problem;
        if (auto coins = CoinsOf(n.additionalData, problem)) {
            if (CallbacksController::instance)
                CallbacksController::instance->AddCoins(*coins, AdManager::RewardDescType::WatchVideo,
                                                        AdManager::RewardType::Coins);
            Log::Debug("coins=" + std::to_string(*coins));
        } else {
            // With "coins" known to be present, an empty result from CoinsOf means that problem
            // has been filled in.
            Log::Error("------- [HandleNotificationOpened] " + problem + "; nothing paid");
        }
    }
    // Runs on each path, whether or not the data paid anything.
    PushClient::Current().ClearNotifications();
}

void NotificationController::Push_permissionObserver(const PushStateChanges<PushPermissionState>& s) {
    Log::Debug(std::string("------- push permission: enabled ") + TrueFalse(s.from.enabled) + " -> " +
               TrueFalse(s.to.enabled));
}

// The three observers only log the change from old to new state; the schedule does not depend on
// them.
void NotificationController::Push_subscriptionObserver(const PushStateChanges<PushSubscriptionState>& s) {
    Log::Debug(std::string("------- push subscription: subscribed ") + TrueFalse(s.from.subscribed) + " -> " +
               TrueFalse(s.to.subscribed) + ", userId \"" + s.from.userId + "\" -> \"" + s.to.userId + "\"");
}

void NotificationController::Push_emailSubscriptionObserver(
    const PushStateChanges<PushEmailSubscriptionState>& s) {
    Log::Debug(std::string("------- push e-mail subscription: subscribed ") + TrueFalse(s.from.subscribed) +
               " -> " + TrueFalse(s.to.subscribed));
}

}  // namespace redline
