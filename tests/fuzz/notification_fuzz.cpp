// Any bytes as what the reward notifications read from outside: the first line as a stored
// "NotificationTime" (and as a "send_after"), the rest as the push stand-in's outbox file, whose
// entries are then opened with their additional data. A moment that reads must read back to itself
// from the text the game writes for it.
// fuzz-links: redline_engagement

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engagement/notification_controller.h"
#include "platform/device/sandbox.h"
#include "platform/device/wall_clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/push/push_outbox.h"
#include "platform/store/prefs.h"

using namespace redline;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        Log::SetStderrLevel(LogLevel::Off);
        Prefs::UseMemory();
        return true;
    }();
    (void)once;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = bytes.find('\n');
    const std::string_view date = bytes.substr(0, newline);
    const std::string_view rest =
        newline == std::string_view::npos ? std::string_view() : bytes.substr(newline + 1);

    if (auto t = WallClock::ParseLocalText(date)) {
        if (WallClock::ParseLocalText(WallClock::LocalText(*t)) != t) std::abort();
    }
    if (auto t = WallClock::ParseUtcText(date)) {
        if (WallClock::ParseUtcText(WallClock::UtcText(*t)) != t) std::abort();
    }
    Prefs::SetString("NotificationTime", date);
    (void)NotificationController::StoredTime();

    const nlohmann::json doc = nlohmann::json::parse(rest, nullptr, false);
    std::string problem;
    if (auto coins = NotificationController::CoinsOf(doc, problem); coins && *coins <= 0) std::abort();
    std::vector<std::string> problems;
    const PushOutbox outbox = PushOutbox::FromJson(doc, problems);
    Engine engine;
    for (const OutboxEntry& entry : outbox.entries) {
        NotificationController::HandleNotificationReceived(entry.Notification());
        NotificationController::HandleNotificationOpened({entry.Notification(), "Opened"});
    }
    return 0;
}
