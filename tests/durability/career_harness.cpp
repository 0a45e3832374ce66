/*
 * Plays careers in child processes on a profile kept on disk and judges whether what the profile
 * holds afterwards is a state the career really passed through. CareerFromReport turns the game's
 * printed race lines into an ordered list of states, Reopen has the game itself read the profile
 * back, and Judge looks for that answer in the list. TraceCareer runs the same career under strace
 * to count its system calls. RunParallel spreads numbered tasks over threads, so helpers that
 * write files need a scratch folder for each task.
 */
#include "durability/career_harness.h"

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

// POSIX leaves it to the program to declare this.
extern char** environ;

namespace redline::durability {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A file that cannot be opened reads as empty text.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<json> ParseLine(const std::string& line) {
    if (line.empty() || line.front() != '{') return std::nullopt;
    // The false turns exceptions off, so a line cut short in the middle comes back as discarded
    // and then as nullopt.
    json parsed = json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// Returns without waiting, with the child's pid or -1 if it could not be started. The pid has to
// reach WaitFor, or the ended child stays behind as a zombie. argv needs at least the program.
pid_t SpawnWithInput(const std::vector<std::string>& argv, const fs::path& in, const fs::path& out,
                     const fs::path& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Two separate opens of one file would each write from their own offset and overwrite each
    // other. The actions run in order, so descriptor 1 is already open when it is duplicated.
    if (err == out)
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // LeakSanitizer cannot run under ptrace; a traced game of a sanitizer build is checked for
    // leaks by the other tests.
    std::vector<std::string> env;
    // The change below is made to a copy, so this process and its other threads keep their
    // environment.
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    if (argv.front() == StracePath()) {
        // Options are joined by colons: "ASAN_OPTIONS=a=1" becomes
        // "ASAN_OPTIONS=a=1:detect_leaks=0".
        auto asan = std::find_if(env.begin(), env.end(),
                                 [](const std::string& e) { return e.rfind("ASAN_OPTIONS=", 0) == 0; });
        if (asan == env.end())
            env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
        else
            *asan += ":detect_leaks=0";
    }
    // Pointers are taken only once env is complete, since adding a string could move the others.
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // The error comes back as the return value, zero meaning success.
    const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

Ended RunWithInput(const std::vector<std::string>& argv, const fs::path& in, const fs::path& out,
                   const fs::path& err) {
    return WaitFor(SpawnWithInput(argv, in, out, err));
}

bool WantsWriteThrough() {
    // A bot keeps a profile's changes in memory unless told to write them through, where the
    // program has that option; the career must reach the disk to be judged.
    static const bool wants = [] {
        // Runs once for the whole process, with other threads waiting for the answer. The pid in
        // the name keeps two test programs from sharing the file.
        const fs::path scratch = fs::temp_directory_path() / ("redline-help-" + std::to_string(::getpid()));
        RunWithInput({REDLINE_BINARY, "--help"}, "/dev/null", scratch, scratch);
        const bool has = Slurp(scratch).find("--write-profile") != std::string::npos;
        fs::remove(scratch);
        return has;
    }();
    return wants;
}

// Uses a fixed folder name under scratch, so checks running at the same time need different
// scratch folders. A missing profile passes, as a run may be stopped before it creates one.
bool IntegrityOk(const fs::path& dir, const fs::path& scratch, std::string& problem) {
    const fs::path file = dir / "profile.db";
    if (!fs::exists(file)) return true;
    // A copy: the check must not be what tidies the file up.
    const fs::path copyDir = scratch / "integrity";
    fs::remove_all(copyDir);
    fs::create_directories(copyDir);
    fs::copy_file(file, copyDir / "profile.db");
    // Committed changes may still be only in the write-ahead log, and a copy without it would be
    // judged on older data.
    if (fs::exists(dir / "profile.db-wal")) fs::copy_file(dir / "profile.db-wal", copyDir / "profile.db-wal");
    sqlite3* db = nullptr;
    std::string result = "(cannot open)";
    if (sqlite3_open_v2((copyDir / "profile.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // A sound database answers with the single row "ok"; otherwise the first row describes a
        // problem, and only that row is kept.
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        else
            result = sqlite3_errmsg(db);
        // Has to come before the close, which SQLite refuses while a statement is open. A null
        // statement is accepted.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    fs::remove_all(copyDir);
    if (result == "ok") return true;
    problem = "integrity check: " + result;
    return false;
}

}  // namespace

std::string Describe(const CareerState& state) {
    std::string owned;
    for (int bike : state.owned) owned += (owned.empty() ? "" : ",") + std::to_string(bike);
    return "coins " + std::to_string(state.coins) + ", levels " + std::to_string(state.levels) + ", bikes {" +
           owned + "}";
}

// A first race that buys one bike gives state 0 at the start, 1 after the purchase and 2 after the
// race, and afterRace then begins with 2.
Career CareerFromReport(const std::string& report, const std::vector<int>& prices) {
    Career career;
    CareerState state;
    career.states.push_back(state);
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        const auto race = ParseLine(line);
        if (!race || !race->contains("level")) continue;
        // Each purchase is a state of its own, because the profile may be caught between two of
        // them. Bikes count from 1 and prices from 0, so bike 2 costs prices[1]; a bike without a
        // price throws.
        for (int bike : (*race)["bought"]) {
            state.coins -= prices.at(static_cast<std::size_t>(bike - 1));
            state.owned.insert(bike);
            career.states.push_back(state);
        }
        // The reported total replaces the computed one, which knows nothing of what the race
        // earned.
        state.coins = (*race)["coins"];
        state.levels = (*race)["levels_unlocked"];
        career.states.push_back(state);
        career.afterRace.push_back(career.states.size() - 1);
        ++career.races;
    }
    return career;
}

std::vector<int> ShippedPrices() {
    std::ifstream in(fs::path(REDLINE_SOURCE_DIR) / "content" / "economy.json");
    return json::parse(in)["CarPrices"].get<std::vector<int>>();
}

// Counts the races reported in the first `end` bytes; an `end` beyond the text takes all of it.
std::size_t RaceLines(const std::string& text, std::size_t end) {
    std::istringstream lines(text.substr(0, end));
    std::size_t races = 0;
    for (std::string line; std::getline(lines, line);) {
        // A line cut short by the end is not reported yet.
        const auto race = ParseLine(line);
        races += race && race->contains("level");
    }
    return races;
}

Ended RunProcess(const std::vector<std::string>& argv, const fs::path& out, const fs::path& err) {
    return RunWithInput(argv, "/dev/null", out, err);
}

pid_t StartProcess(const std::vector<std::string>& argv, const fs::path& out, const fs::path& err) {
    return SpawnWithInput(argv, "/dev/null", out, err);
}

// A pid of -1 would make waitpid take any child, perhaps one another thread is waiting for, so a
// failed start returns an untouched Ended.
Ended WaitFor(pid_t pid) {
    Ended ended;
    if (pid <= 0) return ended;
    int status = 0;
    // A signal arriving here interrupts the wait without the child having ended, so it is taken up
    // again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        ended.signalled = true;
        ended.signal = WTERMSIG(status);
    } else if (WIFEXITED(status)) {
        ended.exitCode = WEXITSTATUS(status);
    }
    return ended;
}

std::vector<std::string> CareerCommand(const fs::path& profile) {
    std::vector<std::string> argv = {REDLINE_BINARY, "--headless", "--campaign",     "--policy",
                                     "perfect",      "--profile",  profile.string(), "--json"};
    if (WantsWriteThrough()) argv.push_back("--write-profile");
    return argv;
}

// Empty when strace is not installed, which a caller has to check before TraceCareer puts it first
// in the command.
std::string StracePath() {
    for (const char* candidate : {"/usr/bin/strace", "/bin/strace", "/usr/local/bin/strace"})
        if (::access(candidate, X_OK) == 0) return candidate;
    return {};
}

Traced TraceCareer(const fs::path& scratch, const std::vector<std::string>& names) {
    std::string set;
    for (const std::string& n : names) set += (set.empty() ? "" : ",") + n;
    const fs::path trace = scratch / "trace";
    std::vector<std::string> argv = {StracePath(), "-f", "-qq", "-o", trace.string(), "-e", "trace=" + set};
    for (const std::string& a : CareerCommand(scratch / "profile")) argv.push_back(a);
    Traced traced;
    traced.ended = RunProcess(argv, scratch / "report", scratch / "stderr");
    traced.report = Slurp(scratch / "report");
    // A call that never happens is then listed with 0, and names not asked for are passed over
    // below.
    for (const std::string& n : names) traced.calls[n] = 0;
    std::istringstream lines(Slurp(trace));
    // "1234 pwrite64(7, ...": an unfinished call is counted once, at its start.
    const std::regex call(R"(^(?:\d+\s+)?([a-z0-9_]+)\()");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, call) && traced.calls.contains(m[1])) ++traced.calls[m[1]];
    }
    return traced;
}

Reopened Reopen(const fs::path& dir, const fs::path& scratch) {
    Reopened r;
    // The check comes before the game opens the folder, since opening may change the files.
    if (!IntegrityOk(dir, scratch, r.problem)) return r;
    const fs::path in = scratch / "reopen.in";
    std::ofstream(in) << "prefs\n";
    const Ended ended = RunWithInput({REDLINE_BINARY, "--headless", "--drive", "--profile", dir.string()}, in,
                                     scratch / "reopen.out", scratch / "reopen.err");
    const std::string err = Slurp(scratch / "reopen.err");
    if (ended.signalled || ended.exitCode != 0) {
        r.problem = "reopening ended badly: " + err;
        return r;
    }
    // The game can report trouble and still exit with 0, so its messages count as well.
    if (err.find("[error]") != std::string::npos) {
        r.problem = "reopening complained: " + err;
        return r;
    }
    // A profile set aside and begun afresh could pass for the career's first state, so the renamed
    // file is looked for.
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos || name.find(".foreign-") != std::string::npos) {
            r.problem = "set aside: " + name;
            return r;
        }
    }
    const auto answer =
        ParseLine(Slurp(scratch / "reopen.out").substr(0, Slurp(scratch / "reopen.out").find('\n')));
    if (!answer || !answer->contains("prefs")) {
        r.problem = "no prefs answer";
        return r;
    }
    const json& prefs = (*answer)["prefs"];
    r.state.coins = prefs.value("TotalMoney", 0);
    r.state.levels = prefs.value("LevelsUnlocked", 0);
    // The flags are compared as the text "true"; bike 1 is not looked up.
    for (int bike = 2; bike <= 15; ++bike) {
        const std::string key = "BikeUnlocked" + std::to_string(bike);
        if (prefs.contains(key) && prefs[key] == "true") r.state.owned.insert(bike);
    }
    r.ok = true;
    return r;
}

Verdict Judge(const Career& career, const Reopened& reopened, std::size_t acknowledged, std::string what) {
    Verdict v;
    v.what = std::move(what);
    v.acknowledged = acknowledged;
    if (!reopened.ok) {
        v.sound = false;
        v.detail = reopened.problem;
        return v;
    }
    // The last match counts, because a state can occur twice. If states 2 and 4 are equal and race
    // 2 needs 4, stopping at 2 would report a loss that did not happen.
    std::optional<std::size_t> latest;
    for (std::size_t i = 0; i < career.states.size(); ++i)
        if (career.states[i] == reopened.state) latest = i;
    if (!latest) {
        // For example, coins already taken for a bike that is not there.
        v.halfApplied = true;
        v.detail = "no state of the career: " + Describe(reopened.state);
        return v;
    }
    if (acknowledged > 0) {
        // With afterRace {2, 3, 5}, three reported races need state 5 or later; a higher count is
        // held to the last race. A later state is fine, as a change may be stored before it is
        // reported.
        const std::size_t needed = career.afterRace.at(std::min(acknowledged, career.afterRace.size()) - 1);
        if (*latest < needed) {
            v.lostAcknowledged = true;
            v.detail = "found " + Describe(reopened.state) + " but race " + std::to_string(acknowledged) +
                       " had been reported: " + Describe(career.states[needed]);
        }
    }
    return v;
}

// Workers draw numbers from one shared counter, so each index goes to exactly one of them, in no
// fixed order of finishing. The task runs on several threads at once and must not throw, as that
// would end the program.
void RunParallel(std::size_t count, int jobs, const std::function<void(std::size_t)>& task) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int j = 0; j < std::max(1, jobs); ++j)
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < count; i = next++) task(i);
        });
    for (std::thread& w : workers) w.join();
}

bool FullForm() {
    const char* form = std::getenv("REDLINE_DURABILITY");
    return form != nullptr && std::string(form) == "full";
}

int Jobs() {
    const char* jobs = std::getenv("REDLINE_DURABILITY_JOBS");
    // Unset gives 2, text that is no number gives 0 and so 1 after the clamp, and 20 gives 6.
    const int asked = jobs != nullptr ? std::atoi(jobs) : 2;
    return std::clamp(asked, 1, 6);
}

}  // namespace redline::durability
