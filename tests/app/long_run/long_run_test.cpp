// The quick form of the long run (redline --headless --long-run MINUTES plays the long one): six
// loops from the main menu through the store's video, the level page, the garage, a race and its
// result page, back to the main menu. Every finished video pays exactly its coins, once; a skipped
// or closed one pays nothing; the interstitials come on the way and every loop records its memory.

#include "app/long_run.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "race_flow/race_session.h"
#include "scenes/game_scenes.h"
#include "services/service_config.h"

namespace redline::testing {
namespace {

TEST(LongRun, EveryFinishedVideoPaysOnceAndEveryLoopComesBackToTheMenu) {
    Prefs::UseMemory();
    Log::Clear();
    RaceSession session;
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);
    std::vector<LongRunLoop> seen;
    LongRunReport report =
        LongRun(engine, session, {.maxLoops = 6}).Play([&](const LongRunLoop& l) { seen.push_back(l); });
    ASSERT_EQ(report.stoppedBy, "");
    ASSERT_EQ(report.loops.size(), 6u);
    ASSERT_EQ(seen.size(), 6u);

    const ServiceConfig& config = ServiceConfig::Get();
    int races = 0, wins = 0;
    for (std::size_t i = 0; i < report.loops.size(); ++i) {
        const LongRunLoop& l = report.loops[i];
        SCOPED_TRACE("loop " + std::to_string(i) + ", videos " + l.videoEnd);
        const bool finished = l.videoEnd == "finished";
        // The store's video, and for a paid one the pop-up's one more.
        EXPECT_EQ(l.videos, finished ? 2 : 1);
        EXPECT_EQ(l.coinsExpected, finished ? config.storeVideoCoins + config.rewardToWatchAnotherVideo : 0);
        EXPECT_EQ(l.coinsPaid, l.coinsExpected);
        EXPECT_GT(l.memoryKb, 0);
        EXPECT_GE(l.level, 1);
        races += 1;
        wins += l.won;
    }
    EXPECT_EQ(report.wrongPayments(), 0);
    EXPECT_EQ(races, 6);
    EXPECT_GE(wins, 1) << "the first level is won with the first bike";
    EXPECT_GT(report.interstitials(), 0);
    const nlohmann::json summary = report.ToJson()["summary"];
    EXPECT_EQ(summary["loops"], 6);
    EXPECT_EQ(summary["videos"], 8);
    EXPECT_EQ(summary["videos_finished"], 4);
}

}  // namespace
}  // namespace redline::testing
