// A whole headless race through a real track scene, played by the bot: pop-ups closed, the launch,
// every shift, nitro, both bikes over the line. Reported per race in wall-clock time, with the
// fixed steps it ran as a rate.
#include <benchmark/benchmark.h>

#include "app/autoplay/balance_matrix.h"
#include "app/autoplay/race_bot.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "race_flow/race_session.h"
#include "scenes/game_scenes.h"

using namespace redline;

namespace {

void RunRaces(benchmark::State& state, int level, int bike) {
    Log::SetStderrLevel(LogLevel::Off);
    (void)BalanceMatrix::RaceOnce(level, bike, ShiftPolicy::Perfect, "City_Morning",
                                  1);  // templates built once
    std::int64_t steps = 0;
    for (auto _ : state) {
        RaceResult r = BalanceMatrix::RaceOnce(level, bike, ShiftPolicy::Perfect, "City_Morning", 1);
        if (!r.playerTime) state.SkipWithError("the race did not finish");
        steps += r.fixedSteps;
    }
    state.counters["fixed_steps_per_s"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["steps_per_race"] = benchmark::Counter(static_cast<double>(steps) / state.iterations());
}

void BM_EighthMileRace(benchmark::State& state) {
    RunRaces(state, 2, 1);
}
void BM_QuarterMileRace(benchmark::State& state) {
    RunRaces(state, 20, 10);
}

// A watched race: the scene with its scenery and animated riders, on to the result page. Without a
// window `--autoplay` leaves those out (autoplay_process_bench).
void BM_WatchedRaceToTheResultPage(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Off);
    std::int64_t steps = 0;
    for (auto _ : state) {
        Prefs::UseMemory();
        RaceSession session;
        Engine engine;
        RegisterGameScenes(engine.scenes(), session);
        RaceResult r = RaceBot(engine, session, {.level = 2, .bike = 1}).Play();
        if (!r.playerTime) state.SkipWithError("the race did not finish");
        steps += r.fixedSteps;
    }
    state.counters["fixed_steps_per_s"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_WatchedRaceToTheResultPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EighthMileRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuarterMileRace)->Unit(benchmark::kMillisecond);
