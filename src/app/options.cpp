#include "app/options.h"

#include <CLI/CLI.hpp>
#include <string>

#include "race/content/bike_content.h"
#include "race_flow/content/level_content.h"

namespace redline {
namespace {

// Which levels and bikes exist is content, known only once the files are read; "" when fine.
std::string CheckAgainstContent(const CLI::App& app, const Options& o) {
    auto outside = [](const char* option, int value, int count, const char* file, const char* what) {
        return std::string("--") + option + ": " + std::to_string(value) + " is not a " + what + " of " +
               file + ", which has " + what + "s 1 to " + std::to_string(count) + "\n";
    };
    std::string problems;
    if (app.count("--level") > 0 && (o.level < 1 || o.level > LevelContent::Count()))
        problems += outside("level", o.level, LevelContent::Count(), LevelContent::kFileName, "level");
    if (app.count("--bike") > 0 && (o.bike < 1 || o.bike > BikeContent::PlayerCount()))
        problems += outside("bike", o.bike, BikeContent::PlayerCount(), BikeContent::kFileName, "bike");
    return problems;
}

}  // namespace

const char* Version();

const std::vector<std::string>& Policies() {
    static const std::vector<std::string> p{"perfect", "good", "early", "late"};
    return p;
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions out;
    Options& o = out.options;
    CLI::App app{"Redline: a motorbike drag-race game", "redline"};
    app.set_version_flag("--version", std::string("redline ") + Version());
    app.add_flag("--headless", o.headless, "Run without a window");
    app.add_flag("--drive", o.drive, "Automation driver: one command per line on stdin, one JSON answer per line");
    app.add_flag("--autoplay", o.autoplay, "Play one race with a bot");
    app.add_flag("--campaign", o.campaign,
                 "Play every level from the first with a bot, buying bikes when affordable");
    app.add_flag("--matrix", o.matrix, "Race every level with every bike under each policy");
    app.add_flag("--json", o.json, "Print results as JSON");
    // Checked against content/levels.json and content/bikes.json once parsed.
    app.add_option("--level", o.level, "Level for --autoplay");
    app.add_option("--bike", o.bike, "Bike for --autoplay");
    app.add_option("--policy", o.policy, "Shifting policy of the bot")->check(CLI::IsMember(Policies()));
    app.add_option("--profile", o.profileDir, "Profile directory (default $XDG_DATA_HOME/redline)");
    app.add_flag("--memory-profile", o.memoryProfile, "Keep the profile in memory only");
    app.add_option("--config-host", o.configHost, "Host of the remote configuration documents");
    app.add_flag("--offline", o.offline, "Behave as if the network were unreachable");
    app.add_option("--sandbox", o.sandboxFile, "Settings of the service stand-ins (JSON)")->check(CLI::ExistingFile);
    app.add_option("--screenshot", o.screenshot, "Write one frame as PNG and exit (window only)");
    app.add_option("--scene", o.scene, "Scene to open first");
    app.add_option("--frames", o.frames, "Frames to run before the screenshot")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", o.seed, "Seed of every random draw");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    app.add_option("--width", o.width, "Window width")->check(CLI::Range(320, 7680));
    app.add_option("--height", o.height, "Window height")->check(CLI::Range(240, 4320));
    app.add_option("--log-file", o.logFile, "Append every log line to this file");
    app.add_flag("-v,--verbose", o.verbose, "Print debug log lines to stderr");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        out.exitCode = e.get_exit_code();
        std::ostringstream msg;
        app.exit(e, msg, msg);
        out.message = msg.str();
        return out;
    }
    if (std::string problems = CheckAgainstContent(app, o); !problems.empty()) {
        out.exitCode = static_cast<int>(CLI::ExitCodes::ValidationError);
        out.message = problems + "Run with --help for more information.\n";
    }
    return out;
}

}  // namespace redline
