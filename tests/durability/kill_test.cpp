// The bots' career played as a separate game and stopped at its disk writes, one kill point after
// another (strace's fault injection): each time the profile must open sound, hold one of the
// states the career passes through (never the coins without the bike, never the pay without the
// level), and hold every race the game had reported. Then the same with the disk full from a
// write on, and full only for a while.
//
// Quick form (CI): a sample of the points. REDLINE_DURABILITY=full (tools/durability.sh --full)
// tries every one and prints the figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "durability/career_harness.h"
#include "platform/store/store_test_files.h"

namespace redline::durability {
namespace {

namespace fs = std::filesystem;

// The calls the store reaches the disk with here (strace -c of a career): SQLite writes with
// pwrite64 and syncs with fdatasync; ftruncate resets the lock file and the log, renameat2 gives a
// fresh profile its name, fsync makes that name durable, and write prints the race reports.
const std::vector<std::string> kDiskCalls = {"pwrite64",  "fdatasync", "fsync",
                                             "ftruncate", "renameat2", "write"};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Point {
    std::string call;
    int n;
};

struct Figures {
    std::mutex lock;
    std::vector<Verdict> verdicts;
    int runsFailedToStop = 0;
    std::vector<std::string> notes;

    void Add(Verdict v) {
        std::lock_guard<std::mutex> hold(lock);
        verdicts.push_back(std::move(v));
    }
    void Note(std::string line) {
        std::lock_guard<std::mutex> hold(lock);
        notes.push_back(std::move(line));
    }
    [[nodiscard]] int Count(bool Verdict::*flag, bool value = true) const {
        return static_cast<int>(std::count_if(verdicts.begin(), verdicts.end(),
                                              [&](const Verdict& v) { return v.*flag == value; }));
    }
};

class Durability : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (StracePath().empty()) return;
        scratch_ = new test::TempDir();
        reference_ = new Traced(TraceCareer(scratch_->path(), kDiskCalls));
        career_ = new Career(CareerFromReport(reference_->report, ShippedPrices()));
    }
    static void TearDownTestSuite() {
        delete career_;
        delete reference_;
        delete scratch_;
    }
    void SetUp() override {
        ASSERT_FALSE(StracePath().empty()) << "strace is needed (tools/deps.sh installs it)";
        ASSERT_EQ(reference_->ended.exitCode, 0) << "the faultless career did not complete";
        ASSERT_EQ(career_->races, 30u) << reference_->report;
        ASSERT_GT(reference_->calls.at("pwrite64"), 0);
    }

    // Every point in the full form; in the quick form the first and last of each call and a spread
    // of the writes, where the purchases and payouts are.
    static std::vector<Point> KillPoints() {
        std::vector<Point> points;
        for (const std::string& call : kDiskCalls) {
            const int calls = reference_->calls.at(call);
            if (FullForm()) {
                for (int n = 1; n <= calls; ++n) points.push_back({call, n});
                continue;
            }
            if (calls == 0) continue;
            if (call == "pwrite64") {
                for (int n : {1, 2, 3, 5, 8, 13, 21}) points.push_back({call, std::min(n, calls)});
                for (int k = 1; k <= 4; ++k) points.push_back({call, calls * k / 5});
            } else if (call != "write") {
                points.push_back({call, 1});
                if (calls > 1) points.push_back({call, calls});
            }
        }
        std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
            return a.call != b.call ? a.call < b.call : a.n < b.n;
        });
        points.erase(
            std::unique(points.begin(), points.end(),
                        [](const Point& a, const Point& b) { return a.call == b.call && a.n == b.n; }),
            points.end());
        return points;
    }

    static std::vector<std::string> Strace(const std::string& call, const std::string& inject) {
        // No --seccomp-bpf: with it strace 6.1 lets the injected calls through.
        return {StracePath(),
                "-f",
                "-qq",
                "-o",
                "/dev/null",
                "-e",
                "trace=" + call,
                "-e",
                "inject=" + call + ":" + inject};
    }

    static void Report(const std::string& title, const Figures& f, const std::vector<std::string>& extra) {
        std::ostringstream out;
        out << "\n== " << title << " (" << (FullForm() ? "full" : "quick") << " form)\n";
        out << "  runs: " << f.verdicts.size() << "\n";
        out << "  half-applied changes: " << f.Count(&Verdict::halfApplied) << "\n";
        out << "  lost acknowledged changes: " << f.Count(&Verdict::lostAcknowledged) << "\n";
        out << "  unsound profiles: " << f.Count(&Verdict::sound, false) << "\n";
        for (const std::string& line : extra) out << "  " << line << "\n";
        for (const Verdict& v : f.verdicts)
            if (!v.sound || v.halfApplied || v.lostAcknowledged)
                out << "  FAULT " << v.what << ": " << v.detail << "\n";
        std::cout << out.str() << std::flush;
    }

    static test::TempDir* scratch_;
    static durability::Traced* reference_;
    static Career* career_;
};

test::TempDir* Durability::scratch_ = nullptr;
durability::Traced* Durability::reference_ = nullptr;
Career* Durability::career_ = nullptr;

TEST_F(Durability, KillAtEveryDiskWriteLeavesNoHalfChangeAndLosesNothingReported) {
    const std::vector<Point> points = KillPoints();
    Figures figures;
    std::map<std::string, int> tried;
    for (const Point& p : points) ++tried[p.call];
    RunParallel(points.size(), Jobs(), [&](std::size_t i) {
        const Point& p = points[i];
        test::TempDir run;
        std::vector<std::string> argv = Strace(p.call, "signal=SIGKILL:when=" + std::to_string(p.n));
        for (const std::string& a : CareerCommand(run.path() / "profile")) argv.push_back(a);
        const Ended ended = RunProcess(argv, run.path() / "out", run.path() / "err");
        const std::string what = "kill at " + p.call + " #" + std::to_string(p.n);
        if (!ended.signalled)
            figures.Note(what + " ended without the kill (exit " + std::to_string(ended.exitCode) + ")");
        const std::size_t reported = RaceLines(Slurp(run.path() / "out"));
        figures.Add(Judge(*career_, Reopen(run.path() / "profile", run.path()), reported, what));
    });

    std::vector<std::string> extra;
    int total = 0;
    std::string byCall;
    for (const auto& [call, n] : tried) {
        total += n;
        byCall += call + " " + std::to_string(n) + " of " + std::to_string(reference_->calls.at(call)) + ", ";
    }
    extra.push_back("kill points tried: " + std::to_string(total) + " (" +
                    byCall.substr(0, byCall.size() - 2) + ")");
    for (const std::string& note : figures.notes) extra.push_back(note);
    Report("kill at a disk write", figures, extra);

    EXPECT_EQ(figures.Count(&Verdict::halfApplied), 0);
    EXPECT_EQ(figures.Count(&Verdict::lostAcknowledged), 0);
    EXPECT_EQ(figures.Count(&Verdict::sound, false), 0);
    EXPECT_EQ(figures.notes.size(), 0u) << "every kill point lies inside the career";
}

// The race lines of a report, without the log lines mixed in.
std::string RaceReport(const std::string& text) {
    std::istringstream lines(text);
    std::string out;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') out += line + "\n";
    return out;
}

// The first line the store logs about the profile: a failed save, or a profile it could not make.
constexpr const char* kSaveFailed = "[error] profile";

TEST_F(Durability, DiskFullFromAWriteOnKeepsTheLastWholeStateAndThePlayGoesOn) {
    const int writes = reference_->calls.at("pwrite64");
    std::vector<int> from;
    if (FullForm())
        for (int n = 1; n <= writes; ++n) from.push_back(n);
    else
        from = {1, std::max(1, writes / 3), std::max(1, writes * 2 / 3)};

    Figures figures;
    std::atomic<int> reportedFailure{0};
    RunParallel(from.size(), Jobs(), [&](std::size_t i) {
        test::TempDir run;
        std::vector<std::string> argv =
            Strace("pwrite64", "error=ENOSPC:when=" + std::to_string(from[i]) + "+");
        for (const std::string& a : CareerCommand(run.path() / "profile")) argv.push_back(a);
        // One file for both streams, so that a report and the failure keep their order.
        const Ended ended = RunProcess(argv, run.path() / "out", run.path() / "out");
        const std::string out = Slurp(run.path() / "out");
        const std::string what = "disk full from pwrite64 #" + std::to_string(from[i]);
        if (ended.signalled || ended.exitCode != 0)
            figures.Note(what + ": the game did not finish its career (" +
                         (ended.signalled ? "signal " + std::to_string(ended.signal)
                                          : "exit " + std::to_string(ended.exitCode)) +
                         ")");
        if (RaceReport(out) != reference_->report)
            figures.Note(what + ": the play differed from the faultless career");
        const std::size_t failedAt = out.find(kSaveFailed);
        if (failedAt != std::string::npos) ++reportedFailure;
        Verdict v =
            Judge(*career_, Reopen(run.path() / "profile", run.path()), RaceLines(out, failedAt), what);
        // No failure reported: then nothing may be missing at all.
        if (failedAt == std::string::npos && v.sound && !v.halfApplied) {
            const Reopened again = Reopen(run.path() / "profile", run.path());
            if (!(again.state == career_->states.back())) {
                v.lostAcknowledged = true;
                v.detail = "no save failure was reported, yet the profile holds " + Describe(again.state);
            }
        }
        figures.Add(std::move(v));
    });

    std::vector<std::string> extra = {
        "disk-full starting points tried: " + std::to_string(from.size()) + " of " + std::to_string(writes),
        "runs that reported the failed save: " + std::to_string(reportedFailure.load())};
    for (const std::string& note : figures.notes) extra.push_back(note);
    Report("disk full from a write on", figures, extra);

    EXPECT_EQ(figures.Count(&Verdict::halfApplied), 0);
    EXPECT_EQ(figures.Count(&Verdict::lostAcknowledged), 0);
    EXPECT_EQ(figures.Count(&Verdict::sound, false), 0);
    EXPECT_EQ(figures.notes.size(), 0u);
    EXPECT_GT(reportedFailure.load(), 0);
}

TEST_F(Durability, DiskFullForAWhileSavesEverythingOnceThereIsRoomAgain) {
    const int writes = reference_->calls.at("pwrite64");
    std::vector<int> from;
    if (FullForm())
        for (int n = 1; n + 10 <= writes; n += 5) from.push_back(n);
    else
        from = {std::max(1, writes / 4), std::max(1, writes / 2)};

    Figures figures;
    RunParallel(from.size(), Jobs(), [&](std::size_t i) {
        test::TempDir run;
        const std::string window = std::to_string(from[i]) + ".." + std::to_string(from[i] + 9);
        std::vector<std::string> argv = Strace("pwrite64", "error=ENOSPC:when=" + window);
        for (const std::string& a : CareerCommand(run.path() / "profile")) argv.push_back(a);
        const Ended ended = RunProcess(argv, run.path() / "out", run.path() / "out");
        const std::string what = "disk full for pwrite64 #" + window;
        if (ended.signalled || ended.exitCode != 0)
            figures.Note(what + ": the game did not finish its career");
        const Reopened reopened = Reopen(run.path() / "profile", run.path());
        Verdict v = Judge(*career_, reopened, career_->races, what);
        if (v.sound && !v.halfApplied && !(reopened.state == career_->states.back())) {
            v.lostAcknowledged = true;
            v.detail = "ended with " + Describe(reopened.state);
        }
        figures.Add(std::move(v));
    });
    std::vector<std::string> extra;
    for (const std::string& note : figures.notes) extra.push_back(note);
    Report("disk full for ten writes", figures, extra);

    EXPECT_EQ(figures.Count(&Verdict::halfApplied), 0);
    EXPECT_EQ(figures.Count(&Verdict::lostAcknowledged), 0);
    EXPECT_EQ(figures.Count(&Verdict::sound, false), 0);
    EXPECT_EQ(figures.notes.size(), 0u);
}

}  // namespace
}  // namespace redline::durability
