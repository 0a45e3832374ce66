// What the program loads as it starts: a run without a window loads no window or network library,
// and a run that wants a window and cannot have one (no display, a display that does not answer,
// the window's module missing or broken) says why and plays the headless race instead. The
// dynamic loader's own trace (LD_DEBUG=files) tells which libraries a run loaded.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "param_names.h"
#include "platform/store/store_test_files.h"

namespace redline {
namespace {

namespace fs = std::filesystem;

struct Finished {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::set<std::string> loaded;  // file names of the libraries the run loaded or tried to
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `program` with `args` in an environment without a display but for `env` (shell words).
Finished RunProgram(const fs::path& scratch, const fs::path& program, const std::string& args,
                    const std::string& env = "") {
    const fs::path out = scratch / "stdout", err = scratch / "stderr";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files SDL_AUDIODRIVER=dummy " +
                                env + " " + program.string() + " " + args + " > " + out.string() + " 2> " +
                                err.string();
    const int status = std::system(command.c_str());
    Finished f;
    f.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    f.out = Slurp(out);
    std::istringstream lines(Slurp(err));
    // The loader's lines begin with the process id; the program's own with "redline:".
    static const std::regex kTrace(R"(^\s*\d+:(\s|$))");
    static const std::regex kLoaded(R"(^\s*\d+:\s+file=(\S+) )");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, kLoaded))
            f.loaded.insert(fs::path(m[1].str()).filename().string());
        else if (!std::regex_search(line, kTrace))
            f.err += line + "\n";
    }
    return f;
}

// The first loaded library whose name starts with one of `prefixes`; empty when none.
std::string AnyOf(const std::set<std::string>& loaded, const std::vector<std::string>& prefixes) {
    for (const std::string& name : loaded)
        for (const std::string& prefix : prefixes)
            if (name.rfind(prefix, 0) == 0) return name;
    return {};
}

const std::vector<std::string> kNetwork = {"libcurl"};
#ifdef REDLINE_WINDOW_MODULE
// SDL and GL reach the program only through the window's module.
const std::vector<std::string> kWindow = {"libSDL2", "libGL",  "libEGL",
                                          "libGLX",  "libX11", "libredline_desktop"};
#else
const std::vector<std::string> kWindow = {};  // a static program links the window in
#endif

class StartUp : public ::testing::Test {
  protected:
    test::TempDir scratch;
};

TEST_F(StartUp, ARunWithoutAWindowLoadsNoWindowOrNetworkLibrary) {
    for (const char* args :
         {"--version", "--headless --autoplay --json", "--headless --autoplay --level 3 --bike 2"}) {
        const Finished f = RunProgram(scratch.path(), REDLINE_BINARY, args);
        ASSERT_EQ(f.exitCode, 0) << args << "\n" << f.err;
        ASSERT_EQ(f.loaded.count("libc.so.6"), 1u) << "no loader trace for " << args;
        EXPECT_EQ(AnyOf(f.loaded, kNetwork), "") << args;
        EXPECT_EQ(AnyOf(f.loaded, kWindow), "") << args;
    }
}

// A program of its own in `dir` (its libraries found as the built one finds them) and, unless
// `module` is empty, that text as the window's module beside it.
fs::path ProgramIn(const fs::path& dir, const std::string& module) {
    fs::path program = dir / "redline";
    fs::copy_file(REDLINE_BINARY, program);
#ifdef REDLINE_WINDOW_MODULE
    if (!module.empty()) std::ofstream(dir / REDLINE_WINDOW_MODULE) << module;
#endif
    return program;
}

struct FallbackCase {
    std::string name;
    std::string env;
    std::function<fs::path(const fs::path& scratch)> program;
    std::vector<std::string> said;  // parts of the line on stderr, "{dir}" standing for the scratch folder
    bool moduleTried = false;       // the program tried to open the window's module
    bool windowLibraries = false;   // and SDL and GL came with it
    bool needsModule = false;       // only a program with the window as a module has this case
    std::string PrintedName() const { return name; }
};
void PrintTo(const FallbackCase& c, std::ostream* os) {
    *os << c.name;
}

class Fallback : public StartUp, public ::testing::WithParamInterface<FallbackCase> {};

// A display that no server answers, on the X11 driver alone (so that SDL cannot pick another). In
// a sanitizer build, SDL's failed start leaves an allocation of the session bus library that the
// leak checker cannot name; the program's own leaks are checked by the other runs.
const std::string kDeadDisplay =
    "DISPLAY=:64999 SDL_VIDEODRIVER=x11 ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\"";

fs::path Built(const fs::path&) {
    return REDLINE_BINARY;
}

TEST_P(Fallback, SaysWhyAndPlaysTheHeadlessRace) {
    const FallbackCase& c = GetParam();
#ifndef REDLINE_WINDOW_MODULE
    if (c.needsModule) GTEST_SKIP() << "a static program has no window module";
#endif
    const fs::path program = c.program(scratch.path());
    const Finished f = RunProgram(scratch.path(), program, "--memory-profile", c.env);
    EXPECT_EQ(f.exitCode, 0) << f.err;
    EXPECT_NE(f.err.find("playing a headless autoplay race"), std::string::npos) << f.err;
    for (std::string part : c.said) {
        if (auto at = part.find("{dir}"); at != std::string::npos)
            part.replace(at, 5, scratch.path().string());
        EXPECT_NE(f.err.find(part), std::string::npos) << part << " is not in:\n" << f.err;
    }
    EXPECT_NE(f.out.find("\"perfect_shifts\""), std::string::npos) << "no race result in:\n" << f.out;
#ifdef REDLINE_WINDOW_MODULE
    EXPECT_EQ(f.loaded.count(REDLINE_WINDOW_MODULE), c.moduleTried ? 1u : 0u);
    EXPECT_EQ(AnyOf(f.loaded, kWindow).empty(), !c.windowLibraries);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Window, Fallback,
    ::testing::Values(
        FallbackCase{"NoDisplay", "", Built, {"no display was found"}},
        FallbackCase{
            "ADisplayThatDoesNotAnswer", kDeadDisplay, Built, {"no display could be opened"}, true, true},
        FallbackCase{"TheModuleMissing",
                     kDeadDisplay,
                     [](const fs::path& dir) { return ProgramIn(dir, ""); },
                     {"the window's module {dir}/libredline_window.so cannot be loaded",
                      "cannot open shared object file"},
                     true,
                     false,
                     true},
        FallbackCase{"TheModuleNotALibrary",
                     kDeadDisplay,
                     [](const fs::path& dir) { return ProgramIn(dir, "not a library\n"); },
                     {"the window's module {dir}/libredline_window.so cannot be loaded", "file too short"},
                     true,
                     false,
                     true}),
    [](const auto& info) { return info.param.PrintedName(); });

TEST_F(StartUp, AReplayWithoutAWindowIsRefusedWithWhy) {
    const Finished f = RunProgram(scratch.path(), REDLINE_BINARY, "--memory-profile --replay none.rdrp");
    EXPECT_EQ(f.exitCode, 1);
    EXPECT_NE(f.err.find("--replay plays a replay in a window, and no display was found"), std::string::npos)
        << f.err;
}

}  // namespace
}  // namespace redline
