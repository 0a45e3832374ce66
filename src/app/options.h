#pragma once
// The command line of the `redline` program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace redline {

struct Options {
    bool headless = false;
    bool drive = false;
    bool autoplay = false;
    bool campaign = false;
    bool matrix = false;
    double longRunMinutes = 0;  // 0: no long run
    bool json = false;
    int level = 1;
    int bike = 1;
    std::string policy = "perfect";
    double timingSDms = 60;  // ms: the human policies' timing error (standard deviation)
    int jobs = 0;            // processes the matrix races in; 0: one per processor this process may use
    std::string profileDir;  // empty: the default profile directory
    bool memoryProfile = false;
    bool writeProfile = false;  // a bot writes its races into --profile (else it plays on a copy)
    std::string configHost;
    bool offline = false;
    std::string sandboxFile;
    std::string screenshot;
    std::string scene;
    int frames = 0;
    std::optional<std::uint64_t> seed;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::string logFile;
    bool verbose = false;
    std::string replayFile;        // --replay: watch this replay in the window
    std::string exportReplayFile;  // --export-replay: write the race's replay here
    std::string verifyReplayFile;  // --verify-replay: run this replay again headless and compare
};

struct ParsedOptions {
    Options options;
    // Set when the program should exit at once (help, version, a bad command line) with this code.
    std::optional<int> exitCode;
    std::string message;  // what to print then
};

[[nodiscard]] ParsedOptions ParseOptions(int argc, const char* const* argv);
[[nodiscard]] const std::vector<std::string>& Policies();

}  // namespace redline
