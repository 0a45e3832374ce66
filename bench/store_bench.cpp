// Cost of one profile write and one profile read on a file-backed store, as the game's pages pay it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "platform/store/profile_store.h"
#include "platform/store/profile_transaction.h"

namespace {

namespace fs = std::filesystem;

class ScratchDir {
  public:
    ScratchDir()
        : path_(fs::temp_directory_path() / ("redline-store-bench-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    [[nodiscard]] const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// A profile about the size a player's grows to: the bike flags and the counters.
void FillProfile(redline::ProfileStore& store) {
    for (int bike = 1; bike <= 15; ++bike) store.SetString("BikeUnlocked" + std::to_string(bike), "true");
    store.SetInt("LevelsUnlocked", 12);
    store.SetString("PlayerName", "Player");
}

void BM_SetInt(benchmark::State& state) {
    ScratchDir dir;
    redline::ProfileStore store(dir.path());
    FillProfile(store);
    int coins = 0;
    for (auto _ : state) store.SetInt("TotalMoney", ++coins);
}
BENCHMARK(BM_SetInt);

// A garage purchase: the coins read and written and the bike's flag, in one transaction.
void BM_Purchase(benchmark::State& state) {
    ScratchDir dir;
    redline::ProfileStore store(dir.path());
    FillProfile(store);
    store.SetInt("TotalMoney", 1 << 30);
    for (auto _ : state) {
        redline::ProfileTransaction purchase(store);
        store.SetInt("TotalMoney", store.GetInt("TotalMoney") - 800);
        store.SetString("BikeUnlocked2", "true");
    }
}
BENCHMARK(BM_Purchase);

void BM_GetInt(benchmark::State& state) {
    ScratchDir dir;
    redline::ProfileStore store(dir.path());
    FillProfile(store);
    store.SetInt("TotalMoney", 1500);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("TotalMoney"));
}
BENCHMARK(BM_GetInt);

}  // namespace
