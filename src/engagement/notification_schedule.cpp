// The scheduling pass and the posting chain of NotificationController. D is `duration`, T is
// TotalNotivationsCount; H is how far the stored moment lies ahead of now, in hours.

#include <fmt/format.h>

#include <cmath>

#include "engagement/notification_controller.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"

namespace redline {
namespace {

// A span of hours as "[-]d.hh:mm:ss".
std::string SpanText(double hours) {
    const auto total = static_cast<long long>(std::llround(std::fabs(hours) * 3600));
    const long long days = total / 86400, h = total / 3600 % 24, m = total / 60 % 60, s = total % 60;
    return fmt::format("{}{}.{:02}:{:02}:{:02}", hours < 0 ? "-" : "", days, h, m, s);
}

void StoreReferenceTime(WallTime t) {
    Prefs::SetString("NotificationTime", WallClock::LocalText(t));
}

}  // namespace

void NotificationController::GetTimeNSetNotification() {
    const int D = duration;
    const int T = TotalNotivationsCount;
    if (!Prefs::HasKey("firstTime")) {
        Log::Debug("--------------- GetTimeNSetNotifications for firstTime");
        Prefs::SetString("firstTime", "false");
        NoOfNotificationsToSet = T;
        lasttime = currentTime = WallClock::Now();
        SetNotification(NoOfNotificationsToSet);
        // The chain's own writes, which come later, replace this one.
        StoreReferenceTime(lasttime);
        return;
    }
    currentTime = WallClock::Now();
    // Absent or unreadable, the reference is now: the schedule starts afresh.
    const WallTime stored = StoredTime().value_or(currentTime);
    const double H = WallClock::HoursBetween(stored, currentTime);
    Log::Debug("hours=" + std::to_string(static_cast<long long>(std::trunc(H)) % 24));
    Log::Debug("--------GetNSetNotifications diff=" + SpanText(H) + "::hours=" + fmt::format("{}", H));
    lasttime = stored;
    if (H / D <= 1) {
        // Still ahead, at most one interval away: nothing to do.
        if (H > 0) return;
        NoOfNotificationsToSet = T;
        lasttime = currentTime = WallClock::Now();
        SetNotification(NoOfNotificationsToSet);
        return;
    }
    // More than an interval ahead (the clock was set back): one post on the old grid.
    const auto R = static_cast<long long>(std::nearbyint(H));  // halves to the even neighbour
    const long long r = R % D;
    const long long extraTime = r == 0 ? 0 : D - r;
    Log::Debug("extraTime=" + std::to_string(extraTime));
    const long long toSet = (static_cast<long long>(D) * T - static_cast<long long>(std::trunc(H))) / D;
    NoOfNotificationsToSet = static_cast<int>(std::clamp<long long>(toSet, 0, T));
    Log::Debug("Notification setCount 22222=" + std::to_string(NoOfNotificationsToSet));
    lasttime = WallClock::AddHours(
        currentTime, static_cast<double>(D) * (T - NoOfNotificationsToSet) - static_cast<double>(extraTime));
    SetNotification(NoOfNotificationsToSet);
}

void NotificationController::SetNotification(int NotificationsCount) {
    PushClient::Current().IdsAvailable([self = Ref<NotificationController>(this), NotificationsCount](
                                           const std::string& userId, const std::string& pushToken) {
        NotificationController* c = self.get();
        if (!c) return;
        if (pushToken.empty()) {
            Log::Debug("Error Device not recognised");
            return;
        }
        c->nextTime = WallClock::AddHours(lasttime, c->duration);
        const double delayHours = WallClock::HoursBetween(c->nextTime, currentTime);
        Log::Debug("SetNotification nextTime=" + WallClock::LocalText(c->nextTime) +
                   fmt::format(":::tm={}", delayHours));
        c->NotificationIndex = c->StoredIndex();
        const nlohmann::json message =
            c->BuildMessage(c->NotificationIndex, userId, WallClock::AddHours(WallClock::Now(), delayHours));
        PushClient::Current().PostNotification(
            message,
            [self, NotificationsCount](const nlohmann::json&) {
                NotificationController* c = self.get();
                if (!c) return;
                c->GoToNextNotification();
                lasttime = c->nextTime;
                const int remaining = NotificationsCount - 1;
                Log::Debug("Notification Posted Successful NotificationCount=" + std::to_string(remaining));
                if (remaining > 0)
                    c->SetNotification(remaining);
                else
                    StoreReferenceTime(lasttime);
            },
            [](const nlohmann::json& response) {
                Log::Debug("Notification Falied to post");
                Log::Debug("------- push answer: " + response.dump());
                // The moment of the last post that went through, or the pass's start.
                StoreReferenceTime(lasttime);
            });
    });
}

}  // namespace redline
