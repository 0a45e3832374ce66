#pragma once
// Plays the bots' career as a separate game process, under strace when faults are to be injected,
// and judges the profile it leaves: sound, one of the states the career passes through (never half
// a change), and holding every change the game had reported done.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace redline::durability {

// What the player would call their progress.
struct CareerState {
    int coins = 0;
    int levels = 1;       // LevelsUnlocked
    std::set<int> owned;  // bikes bought (bike 1 comes free)
    bool operator==(const CareerState&) const = default;
};
std::string Describe(const CareerState& state);

// The states a career passes through, in order: after each purchase and after each race's payout.
struct Career {
    std::vector<CareerState> states;
    std::vector<std::size_t> afterRace;  // index in `states` once race r was reported
    std::size_t races = 0;
};

// The career the bot reported (its --campaign --json lines), with the bikes' prices.
[[nodiscard]] Career CareerFromReport(const std::string& report, const std::vector<int>& prices);
// CarPrices from the shipped economy.
[[nodiscard]] std::vector<int> ShippedPrices();
// Race lines (JSON objects with a level) in `text`, in order, up to `end` bytes.
[[nodiscard]] std::size_t RaceLines(const std::string& text, std::size_t end = std::string::npos);

// How a run of the game ended.
struct Ended {
    bool signalled = false;
    int signal = 0;
    int exitCode = -1;
};

// Runs `argv`, stdin from /dev/null, stdout and stderr to files (the same file when `err` equals
// `out`, so that the two keep their order). Waits for it.
Ended RunProcess(const std::vector<std::string>& argv, const std::filesystem::path& out,
                 const std::filesystem::path& err);

// The same in two steps, for runs that must overlap.
[[nodiscard]] pid_t StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& out,
                                 const std::filesystem::path& err);
Ended WaitFor(pid_t pid);

// The game's command line for the career into `profile`.
[[nodiscard]] std::vector<std::string> CareerCommand(const std::filesystem::path& profile);
[[nodiscard]] std::string StracePath();

// Counts of the calls of each name in `names` made by one faultless career (traced, not injected),
// with the report it printed.
struct Traced {
    std::map<std::string, int> calls;
    std::string report;
    Ended ended;
};
[[nodiscard]] Traced TraceCareer(const std::filesystem::path& scratch, const std::vector<std::string>& names);

// What the profile in `dir` holds, as the game itself reads it when it starts again.
struct Reopened {
    bool ok = false;
    std::string problem;  // what went wrong: integrity, complaints on opening, files set aside
    CareerState state;
};
[[nodiscard]] Reopened Reopen(const std::filesystem::path& dir, const std::filesystem::path& scratch);

// One judged run.
struct Verdict {
    std::string what;   // "kill at pwrite64 #17"
    bool sound = true;  // the file opened clean, passed its integrity check, nothing set aside
    bool halfApplied = false;
    bool lostAcknowledged = false;
    std::string detail;
    std::size_t acknowledged = 0;  // races the game had reported when it stopped or failed
};

// Judges `reopened` against the career, given how many races had been acknowledged.
[[nodiscard]] Verdict Judge(const Career& career, const Reopened& reopened, std::size_t acknowledged,
                            std::string what);

// Runs `jobs` tasks at a time.
void RunParallel(std::size_t count, int jobs, const std::function<void(std::size_t)>& task);

// REDLINE_DURABILITY=full asks for every kill point; REDLINE_DURABILITY_JOBS for parallel runs (at most 6).
[[nodiscard]] bool FullForm();
[[nodiscard]] int Jobs();

}  // namespace redline::durability
