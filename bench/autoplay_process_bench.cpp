// A whole `redline --headless --autoplay` race as a process, as a shell runs it: start-up, the
// track scene without what only a window needs, 402 m with both bikes, the result page, exit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

extern char** environ;

namespace {

bool RunAutoplay() {
    std::array<char*, 5> argv{const_cast<char*>(REDLINE_PROGRAM), const_cast<char*>("--headless"),
                              const_cast<char*>("--autoplay"), const_cast<char*>("--memory-profile"),
                              nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, REDLINE_PROGRAM, &quiet, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    return spawned && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_AutoplayRaceProcess(benchmark::State& state) {
    for (auto _ : state)
        if (!RunAutoplay()) state.SkipWithError("redline --headless --autoplay failed");
}

}  // namespace

BENCHMARK(BM_AutoplayRaceProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
