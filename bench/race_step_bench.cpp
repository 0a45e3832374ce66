// One physics step of a race scene: the player's bike (shifting on every shift point) and the
// opponent's at full throttle on the track, with the finish and theme-end triggers, as one engine
// frame of exactly one fixed step. Budget for the whole scene: 50 µs a step.
#include <benchmark/benchmark.h>

#include "../tests/race/bike_template.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

using namespace redline;
using namespace redline::testing;

namespace {

constexpr float kTrackLength = 2000;  // m
constexpr float kRestartZ = 1500;     // m: the bikes go back to the start line before the end

void Trigger(const char* name, float z) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition({0, kRoadTop + 1.5f, z});
    auto& box = o.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {20, 3, 1};
}

void BackToTheStart(BikeControl& bike) {
    const Vector3 p = bike.transform().position();
    bike.transform().SetPosition({p.x, p.y, 0});
}

void BM_RaceStepTwoBikes(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Off);
    Engine engine;
    BuildRoad(kTrackLength);
    Trigger("EndTrigger", kTrackLength - 100);
    Trigger("ThemeEndPoint", kTrackLength - 80);
    BikeTemplate player("PlayerBike");
    BikeTemplate opponent("OpponentBike", {.isAIBike = true, .automaticGear = true});
    BikeControl& p = player.Place(kPlayerLane, 0);
    BikeControl& o = opponent.Place(kOpponentLane, 0);
    const double step = Time::fixedDeltaTime();
    engine.Advance(1.0, step);  // settle on the suspension
    p.ShiftUp();
    p.accelFwd = 1;
    o.accelFwd = 1;
    engine.Advance(2.0, step);  // under way

    for (auto _ : state) {
        engine.Frame(step);
        if (p.motorRPM >= p.bikeSetting.shiftUpRPM) p.ShiftUp();  // the player shifts on the point
        if (p.transform().position().z > kRestartZ || o.transform().position().z > kRestartZ) {
            state.PauseTiming();
            BackToTheStart(p);
            BackToTheStart(o);
            state.ResumeTiming();
        }
    }
    state.counters["player_speed"] = p.speed;
}
BENCHMARK(BM_RaceStepTwoBikes)->Unit(benchmark::kMicrosecond);

}  // namespace
