// Verifying a replay as `--headless --verify-replay` does: the bytes read, the race run again from
// its inputs in an engine of its own, and every step and figure compared with the record. One race
// of 402 m and one of 201 m, recorded by the bot through the real track scene; the replay's size in
// bytes is a counter.
#include <benchmark/benchmark.h>

#include "app/autoplay/race_bot.h"
#include "app/replay_run.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "race_flow/race_session.h"
#include "race_flow/replay_check.h"
#include "race_flow/replay_codec.h"
#include "scenes/game_scenes.h"

using namespace redline;

namespace {

std::string Recorded(int level, int bike) {
    Prefs::UseMemory();
    RaceSession session;
    session.trackScenery = false;
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);
    RaceBot(engine, session, {.level = level, .bike = bike}).Play();
    return session.lastReplay ? ReplayCodec::Encode(*session.lastReplay) : "";
}

void Verify(benchmark::State& state, int level, int bike) {
    Log::SetStderrLevel(LogLevel::Off);
    const std::string bytes = Recorded(level, bike);
    if (bytes.empty()) {
        state.SkipWithError("the race kept no replay");
        return;
    }
    std::uint32_t steps = 0;
    for (auto _ : state) {
        ReplayCodec::Decoded decoded = ReplayCodec::Decode(bytes);
        if (!decoded.replay) {
            state.SkipWithError(decoded.error.c_str());
            return;
        }
        auto replay = std::make_shared<const Replay>(std::move(*decoded.replay));
        Prefs::UseMemory();
        ReplayRun run(replay);
        if (!run.Start()) {
            state.SkipWithError(run.refused().c_str());
            return;
        }
        run.RunToEnd(1.0 / 3);
        if (FirstDifference(*replay, run.Rerun())) state.SkipWithError("the replay did not verify");
        steps = replay->steps;
    }
    state.counters["replay_bytes"] = benchmark::Counter(static_cast<double>(bytes.size()));
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps));
}

void BM_VerifyQuarterMileReplay(benchmark::State& state) {
    Verify(state, 20, 10);
}
void BM_VerifyEighthMileReplay(benchmark::State& state) {
    Verify(state, 2, 1);
}

}  // namespace

BENCHMARK(BM_VerifyQuarterMileReplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyEighthMileReplay)->Unit(benchmark::kMillisecond);
