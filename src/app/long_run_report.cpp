/*
 * Turns the loops a long run recorded into JSON, one object per loop and one summary for the run.
 * The totals, extremes and payment checks are worked out from the list of loops at each call and
 * nothing is cached, so they also hold for a run that stopped early or recorded no loop. The
 * summary builds on the same check and measure methods that callers can use on their own.
 */
#include "app/long_run_report.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace redline {
namespace {

nlohmann::json ToJson(const LongRunPayment& p) {
    return {{"expected", p.expected}, {"paid", p.paid}};
}

// A loop without a launch has no notification to follow, so it never counts as lost. On a launch,
// one missed stage is enough.
bool Lost(const LongRunLoop& l) {
    return l.launched && !(l.notification.posted && l.notification.delivered && l.notification.opened);
}

}  // namespace

nlohmann::json LongRunLoop::ToJson() const {
    nlohmann::json line{{"player", player},
                        {"level", level},
                        {"bike", bike},
                        {"won", won},
                        {"videos", videos},
                        {"video_end", videoEnd},
                        {"video_coins", redline::ToJson(videoCoins)},
                        {"interstitials", interstitials},
                        {"memory_kb", memoryKb},
                        {"slowest_frame_ms", slowestFrameMs}};
    // The first push_back makes the array, so a loop that met no prompt has no "prompts" key at
    // all.
    for (const LongRunPrompt& p : prompts)
        line["prompts"].push_back(
            {{"kind", p.kind}, {"answer", p.answer}, {"coins", redline::ToJson(p.coins)}});
    if (launched)
        line["notification"] = {{"posted", notification.posted},
                                {"delivered", notification.delivered},
                                {"opened", notification.opened},
                                {"coins", redline::ToJson(notification.coins)}};
    return line;
}

// Too little and too much both count as wrong: 100 expected with 200 paid is listed, and so is 0
// expected with 50 paid. The loop number is the position in the list, from 0.
std::vector<LongRunWrongPayment> LongRunReport::WrongPayments() const {
    std::vector<LongRunWrongPayment> wrong;
    auto check = [&](int loop, const char* what, const LongRunPayment& p) {
        if (p.paid != p.expected) wrong.push_back({loop, what, p});
    };
    for (std::size_t i = 0; i < loops.size(); ++i) {
        const LongRunLoop& l = loops[i];
        const int loop = static_cast<int>(i);
        check(loop, "video", l.videoCoins);
        for (const LongRunPrompt& p : l.prompts) check(loop, p.kind.c_str(), p.coins);
        if (l.launched) check(loop, "notification", l.notification.coins);
    }
    return wrong;
}

int LongRunReport::notificationsLost() const {
    return static_cast<int>(std::count_if(loops.begin(), loops.end(), Lost));
}

int LongRunReport::interstitials() const {
    int n = 0;
    for (const LongRunLoop& l : loops) n += l.interstitials;
    return n;
}

double LongRunReport::slowestFrameMs() const {
    double slowest = 0;
    for (const LongRunLoop& l : loops) slowest = std::max(slowest, l.slowestFrameMs);
    return slowest;
}

// The base is the end of the last warm-up loop. With 12 loops this is (loop 11 - loop 1) / 10, and
// it is negative when memory shrank. The early return also keeps the unsigned divisor above zero.
double LongRunReport::memoryGrowthPerLoopKb() const {
    const auto warm = static_cast<std::size_t>(kWarmUpLoops);
    if (loops.size() <= warm) return 0;
    return double(loops.back().memoryKb - loops[warm - 1].memoryKb) / double(loops.size() - warm);
}

nlohmann::json LongRunReport::ToJson() const {
    int videos = 0, finished = 0, launches = 0;
    int posted = 0, delivered = 0, opened = 0, paid = 0, notificationCoins = 0;
    std::map<std::string, std::map<std::string, int>> prompts;
    for (const LongRunLoop& l : loops) {
        videos += l.videos;
        // A loop's videos share one ending, so they count as finished together or not at all.
        finished += l.videoEnd == "finished" ? l.videos : 0;
        for (const LongRunPrompt& p : l.prompts) ++prompts[p.kind][p.answer];
        if (!l.launched) continue;
        const LongRunNotification& n = l.notification;
        ++launches;
        posted += n.posted;
        delivered += n.delivered;
        opened += n.opened;
        // Only a post that carried coins and paid exactly those counts as paid; one worth 0 coins
        // does not, though its payment is not wrong either.
        paid += n.coins.expected > 0 && n.coins.paid == n.coins.expected;
        notificationCoins += n.coins.paid;
    }
    const std::vector<LongRunWrongPayment> wrong = WrongPayments();
    nlohmann::json listed = nlohmann::json::array();
    for (std::size_t i = 0; i < std::min(wrong.size(), kWrongListed); ++i)
        listed.push_back(
            {{"loop", wrong[i].loop}, {"what", wrong[i].what}, {"coins", redline::ToJson(wrong[i].coins)}});
    // Players are numbered from 0 and the number only rises, so a last loop with player 2 means 3
    // players. The loop that stopped a run is not in the list, so it shows only in "stopped_by",
    // which is null otherwise.
    return {{"summary",
             {{"loops", loops.size()},
              {"players", loops.empty() ? 0 : loops.back().player + 1},
              {"launches", launches},
              {"minutes", minutes},
              {"videos", videos},
              {"videos_finished", finished},
              {"interstitials", interstitials()},
              {"prompts", prompts.empty() ? nlohmann::json::object() : nlohmann::json(prompts)},
              {"notifications",
               {{"posted", posted},
                {"delivered", delivered},
                {"opened", opened},
                {"paid", paid},
                {"coins", notificationCoins},
                {"lost", notificationsLost()}}},
              {"wrong_payments", wrong.size()},
              {"wrong_payments_first", listed},
              {"memory_kb_first", loops.empty() ? 0 : loops.front().memoryKb},
              {"memory_kb_last", loops.empty() ? 0 : loops.back().memoryKb},
              {"memory_growth_kb_per_loop", memoryGrowthPerLoopKb()},
              {"slowest_frame_ms", slowestFrameMs()},
              {"stopped_by", stoppedBy.empty() ? nlohmann::json(nullptr) : nlohmann::json(stoppedBy)}}}};
}

}  // namespace redline
