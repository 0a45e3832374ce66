// A slice of the balance matrix (four levels, four bikes, the exact policies and the three people
// over four seeds: 256 races), in this process and in worker processes. The whole table is
// `redline --headless --matrix`, which uses every processor it may.
#include <benchmark/benchmark.h>

#include "app/autoplay/balance_matrix.h"
#include "app/autoplay/process_pool.h"
#include "platform/engine/log.h"

using namespace redline;

namespace {

void BM_MatrixSlice(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Off);
    MatrixSettings settings;
    settings.levels = {1, 10, 20, 30};
    settings.bikes = {1, 5, 10, 15};
    settings.personSeeds = 4;
    settings.careerSeeds = 0;
    settings.workers = static_cast<int>(state.range(0));
    std::size_t races = 0;
    for (auto _ : state) {
        BalanceMatrix m = BalanceMatrix::Run(settings);
        benchmark::DoNotOptimize(m);
        races += settings.levels.size() * settings.bikes.size() *
                 (settings.policies.size() +
                  settings.people.size() * static_cast<std::size_t>(settings.personSeeds));
    }
    state.counters["races_per_s"] =
        benchmark::Counter(static_cast<double>(races), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_MatrixSlice)
    ->Arg(1)
    ->Arg(2)
    ->Arg(ProcessPool::AvailableProcessors())
    ->ArgName("workers")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
