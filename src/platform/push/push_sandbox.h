#pragma once
// The push service's stand-in. It answers as the service would, on the main thread, after
// "push.answer_seconds" of real time, and keeps every posted request in the outbox (push_outbox.h).
// A scheduled notification addressed to this device whose "send_after" has come (by the wall
// clock, which the driver can move) goes to the tray (push_tray.h), and to the desktop's own
// notifications too when "push.desktop" is "notify" (the default in a window). One arriving while
// the game runs is handed to the received handler; one the player opens from the tray is handed to
// the opened handler, at once or, before the client has been initialised, at its initialisation.
// A profile that lives in memory (tests, bots) keeps the outbox as its key "PushSandbox.Outbox".
//
// Settings (Sandbox):
//   push.device          registered (default) | unregistered: the device's IDs come without a token
//   push.post            succeeds (default) | fails: the service refuses every post
//   push.answer_seconds  0.2
//   push.desktop         notify | off (default headless)

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/real_time_calls.h"
#include "platform/push/push_client.h"
#include "platform/push/push_outbox.h"
#include "platform/push/push_tray.h"

namespace redline {

class PushSandbox final : public EngineSystem, public PushClient {
  public:
    PushSandbox();

    [[nodiscard]] static PushSandbox& Running();

    void SetLogLevel(PushLogLevel logLevel, PushLogLevel visualLevel) override;
    void Init(const std::string& appId, ReceivedHandler received, OpenedHandler opened) override;
    void SetInFocusDisplaying(PushDisplay display) override;
    void AddPermissionObserver(std::function<void(const PushStateChanges<PushPermissionState>&)> f) override;
    void AddSubscriptionObserver(
        std::function<void(const PushStateChanges<PushSubscriptionState>&)> f) override;
    void AddEmailSubscriptionObserver(
        std::function<void(const PushStateChanges<PushEmailSubscriptionState>&)> f) override;
    [[nodiscard]] PushState GetPermissionSubscriptionState() const override;
    void IdsAvailable(IdsCallback answer) override;
    void PostNotification(const nlohmann::json& request, PostCallback onSuccess,
                          PostCallback onFailure) override;
    void ClearNotifications() override;

    // The player opens the tray entry of `id` (the tray's buttons do; tests may too).
    void Open(const std::string& id);

    [[nodiscard]] const PushOutbox& outbox();
    [[nodiscard]] const std::string& appId() const { return appId_; }
    [[nodiscard]] bool initialised() const { return initialised_; }
    [[nodiscard]] PushTray& tray() { return tray_; }

    void OnInput() override;

  private:
    void Load();
    void Save();
    void Deliver();
    void ShowTray(bool raise);
    void HandOver(OutboxEntry& entry);
    [[nodiscard]] static bool Registered();
    [[nodiscard]] std::string Token() const;

    RealTimeCalls due_;
    bool loaded_ = false;
    std::filesystem::path file_;
    PushOutbox outbox_;
    int nextId_ = 1;

    bool initialised_ = false;
    std::string appId_;
    ReceivedHandler received_;
    OpenedHandler opened_;
    PushDisplay display_ = PushDisplay::InAppAlert;
    PushLogLevel logLevel_ = PushLogLevel::Warn;
    std::vector<std::function<void(const PushStateChanges<PushPermissionState>&)>> permissionObservers_;
    std::vector<std::function<void(const PushStateChanges<PushSubscriptionState>&)>> subscriptionObservers_;
    std::vector<std::function<void(const PushStateChanges<PushEmailSubscriptionState>&)>> emailObservers_;
    PushTray tray_;
};

}  // namespace redline
