#pragma once
// The push-notification client as the game sees it: the eight operations of an online push
// service's client library. Answers (device IDs, post results, received and opened notifications,
// observer calls) come later, on the main thread, in the input phase of a frame. The service cannot
// exist on this machine; Current() is the sandbox stand-in of push_sandbox.h.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace redline {

enum class PushLogLevel { None, Fatal, Error, Warn, Info, Debug, Verbose };
// How a notification that arrives while the game is in front is shown.
enum class PushDisplay { None, InAppAlert, Notification };

// A notification as delivered: its text, how it was shown, and the "data" it was posted with (an
// object of text values, or null when it carries none).
// NOLINTNEXTLINE(bugprone-exception-escape): json frees nested values with an allocation of its own
struct PushNotification {
    std::string body;
    std::string displayType;
    nlohmann::json additionalData;
};
struct PushOpenResult {
    PushNotification notification;
    std::string action = "Opened";
};

struct PushPermissionState {
    bool hasPrompted = false;
    bool enabled = false;
};
struct PushSubscriptionState {
    bool subscribed = false;
    std::string userId;     // the service user ID; empty before registration
    std::string pushToken;  // empty while the device is not registered
};
struct PushEmailSubscriptionState {
    std::string emailAddress;
    bool subscribed = false;
};
template <class State>
struct PushStateChanges {
    State from;
    State to;
};
struct PushState {
    PushPermissionState permissionStatus;
    PushSubscriptionState subscriptionStatus;
};

class PushClient {
  public:
    using ReceivedHandler = std::function<void(const PushNotification&)>;
    using OpenedHandler = std::function<void(const PushOpenResult&)>;
    // The service's answer to a post, as a dictionary.
    using PostCallback = std::function<void(const nlohmann::json& response)>;
    // The push token is empty while the device is not registered.
    using IdsCallback = std::function<void(const std::string& userId, const std::string& pushToken)>;

    virtual ~PushClient() = default;

    // The running engine's client.
    [[nodiscard]] static PushClient& Current();

    // 1. Log levels: of the device log, and of on-screen alerts.
    virtual void SetLogLevel(PushLogLevel logLevel, PushLogLevel visualLevel) = 0;
    // 2. Initialisation with an application ID (and no project number) and the two handlers.
    // Notifications opened before it are handed to `opened` once it has run.
    virtual void Init(const std::string& appId, ReceivedHandler received, OpenedHandler opened) = 0;
    // 3.
    virtual void SetInFocusDisplaying(PushDisplay display) = 0;
    // 4. Observers of state changes.
    virtual void AddPermissionObserver(
        std::function<void(const PushStateChanges<PushPermissionState>&)> f) = 0;
    virtual void AddSubscriptionObserver(
        std::function<void(const PushStateChanges<PushSubscriptionState>&)> f) = 0;
    virtual void AddEmailSubscriptionObserver(
        std::function<void(const PushStateChanges<PushEmailSubscriptionState>&)> f) = 0;
    // 5.
    [[nodiscard]] virtual PushState GetPermissionSubscriptionState() const = 0;
    // 6. The device's IDs, later.
    virtual void IdsAvailable(IdsCallback answer) = 0;
    // 7. A create-notification request; exactly one of the two callbacks follows.
    virtual void PostNotification(const nlohmann::json& request, PostCallback onSuccess,
                                  PostCallback onFailure) = 0;
    // 8. Clears this game's notifications from the tray.
    virtual void ClearNotifications() = 0;
};

}  // namespace redline
