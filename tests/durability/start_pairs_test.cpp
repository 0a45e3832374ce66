// Two games started at the same moment on a fresh profile folder: one makes the profile and the
// other waits its turn or is refused; neither takes the other's half-made file for a damaged one.
// Quick form: 20 pairs; REDLINE_DURABILITY=full: 300.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "durability/career_harness.h"
#include "platform/store/store_test_files.h"

namespace redline::durability {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing error log looks the same as
// a game that logged nothing.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each task works in its own temporary folder, so pairs running in parallel never meet; only the
// two games within a pair share a profile.
TEST(StartPairs, SimultaneousStartsOnAFreshFolderMoveNothingAside) {
    const int pairs = FullForm() ? 300 : 20;
    std::atomic<int> movedAside{0}, refused{0}, bothRan{0}, other{0};
    std::mutex lock;
    std::vector<std::string> faults;
    RunParallel(static_cast<std::size_t>(pairs), Jobs(), [&](std::size_t) {
        test::TempDir run;
        const fs::path profile = run.path() / "profile";
        const std::vector<std::string> game = {REDLINE_BINARY, "--headless", "--frames",
                                               "30",           "--profile",  profile.string()};
        // Both games are started before either is waited for; with RunProcess the first would have
        // ended before the second began.
        const pid_t a = StartProcess(game, run.path() / "a.out", run.path() / "a.err");
        const pid_t b = StartProcess(game, run.path() / "b.out", run.path() / "b.err");
        const Ended endedA = WaitFor(a);
        const Ended endedB = WaitFor(b);

        // The hub's informative lines go to the error log too; only the profile's own count here.
        int refusedHere = 0;
        std::string fault;
        // The refusal is matched first, by exit code 1 and its message together, because that exit
        // code alone would count as a fault in the second branch. A game that exits with 0 is
        // still a fault if its log mentions the profile.
        for (const auto& [ended, err] : {std::pair{endedA, Slurp(run.path() / "a.err")},
                                         std::pair{endedB, Slurp(run.path() / "b.err")}}) {
            if (ended.exitCode == 1 && err.find("in use by another running game") != std::string::npos)
                ++refusedHere;
            else if (ended.signalled || ended.exitCode != 0 || err.find("profile") != std::string::npos)
                fault += "a game ended with " + std::to_string(ended.exitCode) + ": " + err;
        }
        for (const auto& entry : fs::directory_iterator(profile)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".damaged-") != std::string::npos || name.find(".foreign-") != std::string::npos) {
                ++movedAside;
                fault += "set aside: " + name + "; ";
            }
        }
        // Reopened only after both games have ended and the folder has been scanned, so the scan
        // sees just what the pair left behind.
        const Reopened after = Reopen(profile, run.path());
        if (!after.ok) fault += after.problem;
        if (refusedHere == 2) fault += "both games were refused";
        refused += refusedHere;
        // Of 20 faultless pairs, 5 with one refusal each give 5 refused, 15 both ran and 0 faults.
        if (refusedHere == 0 && fault.empty()) ++bothRan;
        if (!fault.empty()) {
            ++other;
            // The counters are atomic, but the vector is shared by the parallel tasks and needs
            // the lock.
            std::lock_guard<std::mutex> hold(lock);
            faults.push_back(fault);
        }
    });

    std::cout << "\n== simultaneous starts (" << (FullForm() ? "full" : "quick") << " form)\n"
              << "  pairs: " << pairs << "\n  moved aside: " << movedAside
              << "\n  second game refused: " << refused << "\n  both ran, one after the other: " << bothRan
              << "\n  pairs with a fault: " << other << "\n";
    for (const std::string& f : faults) std::cout << "  FAULT " << f << "\n";
    // Refusals and double runs are printed but not checked, since either outcome is allowed.
    EXPECT_EQ(movedAside.load(), 0);
    EXPECT_EQ(other.load(), 0);
}

}  // namespace
}  // namespace redline::durability
