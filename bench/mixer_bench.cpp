// The mixer's cost per second of sound at 44.1 kHz in the sound card's 1024-frame buffers, with a
// race's voices: two bikes of three engine layers, nitro and two tyre loops, and a one-shot.
// Budget: a few milliseconds of one core per second of sound.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "app/audio/mixer.h"
#include "race/sound/game_sounds.h"

using namespace redline;

namespace {

constexpr int kRate = 44100;
constexpr int kBuffer = 1024;

void BM_MixOneSecondOfARace(benchmark::State& state) {
    Mixer mixer(kRate);
    std::uint64_t id = 1;
    for (int bike = 0; bike < 2; ++bike) {
        for (GameSound layer : {GameSound::EngineIdle, GameSound::EngineLow, GameSound::EngineHigh})
            mixer.Start(id++, {GameSounds::Get(layer), 0.8f, 1.7f, true}, 0);
        mixer.Start(id++, {GameSounds::Get(GameSound::Nitro), 0.5f, 1, true}, 0);
        mixer.Start(id++, {GameSounds::Get(GameSound::RollAsphalt), 0.3f, 1, true}, 0);
    }
    mixer.Start(id++, {GameSounds::Get(GameSound::GearChange), 1, 1, true}, 0);
    std::vector<float> out(2 * kBuffer);
    const int buffers = (kRate + kBuffer - 1) / kBuffer;
    for (auto _ : state) {
        for (int b = 0; b < buffers; ++b) mixer.Mix(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = static_cast<double>(mixer.voiceCount());
}
BENCHMARK(BM_MixOneSecondOfARace)->Unit(benchmark::kMillisecond);

}  // namespace
