#include "app/long_run_notifications.h"

#include <optional>

#include "app/menu_taps.h"
#include "engagement/notification_controller.h"
#include "platform/device/wall_clock.h"
#include "platform/push/push_sandbox.h"
#include "services/service_config.h"

namespace redline {
namespace {

constexpr double kPostSeconds = 15;         // for the launch's post, made once the configuration is read
constexpr double kPastDueHours = 1.0 / 60;  // the clock goes a minute past the post's time
constexpr double kDeliverySeconds = 2;      // for the post to reach the tray once it is due
constexpr const char* kNewestInTray = "OpenNotification(1)";

std::optional<OutboxEntry> NewestPost() {
    const std::vector<OutboxEntry>& entries = PushSandbox::Running().outbox().entries;
    if (entries.empty()) return std::nullopt;
    return entries.back();
}

std::optional<OutboxState> StateOf(const std::string& id) {
    for (const OutboxEntry& e : PushSandbox::Running().outbox().entries)
        if (e.id == id) return e.state;
    return std::nullopt;
}

// What the authored message with this text pays when it is opened.
int AuthoredCoins(const std::string& text) {
    constexpr auto kCoins = static_cast<int>(NotificationController::RewardType::Coins);
    for (const ServiceConfig::Notification& n : ServiceConfig::Get().notifications)
        if (n.text == text) return n.rewardType == kCoins ? n.coins : 0;
    return 0;
}

}  // namespace

void LongRunNotifications::Launched(bool firstOfPlayer) {
    firstOfPlayer_ = firstOfPlayer;
    coinsAtLaunch_ = MenuTaps::Coins();
    const std::optional<OutboxEntry> newest = NewestPost();
    lastPost_ = newest ? newest->id : std::string();
}

LongRunNotification LongRunNotifications::Follow(MenuTaps& taps) {
    LongRunNotification n;
    // Every coin from the launch on counts: an earlier post paid again as the push client starts
    // would show here. A player's first launch has no earlier post, and pays the welcome gift.
    const int start = firstOfPlayer_ ? MenuTaps::Coins() : coinsAtLaunch_;
    Step(taps, n);
    n.coins.paid = MenuTaps::Coins() - start;
    return n;
}

void LongRunNotifications::Step(MenuTaps& taps, LongRunNotification& n) {
    std::optional<OutboxEntry> post;
    taps.Wait(
        [&] {
            post = NewestPost();
            return post && post->id != lastPost_;
        },
        kPostSeconds);
    if (!post || post->id == lastPost_ || post->state != OutboxState::Scheduled) return;
    n.posted = true;
    n.coins.expected = AuthoredCoins(post->Notification().body);

    taps.driver().MoveClock(WallClock::HoursBetween(post->due, WallClock::Now()) + kPastDueHours);
    n.delivered =
        taps.Wait([&] { return StateOf(post->id) == OutboxState::InTray && MenuTaps::CanTap(kNewestInTray); },
                  kDeliverySeconds);
    if (!n.delivered) return;

    n.opened = taps.TapWhenReady(kNewestInTray);
    taps.Look(kPaymentSettleSeconds);
    taps.CloseCoinsPopUp();
    // The same post handed over once more, as a tray that kept it would.
    PushSandbox::Running().Open(post->id);
    taps.Look(kPaymentSettleSeconds);
    taps.CloseCoinsPopUp();
}

}  // namespace redline
