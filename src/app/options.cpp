/*
 * Builds the Options from the command line in two stages. CLI11 first parses and checks each value
 * by itself, writing straight into the struct; then the seed, the combinations of options and the
 * ranges that depend on content are checked by hand. A failure in the first stage returns at once,
 * while the second gathers its problems into one message. Either way the caller learns of it
 * through exitCode, and must look at that before using the options.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <string>

#include "race/content/bike_content.h"
#include "race_flow/content/level_content.h"
#include "race_flow/content/track_content.h"
#include "scenes/result_scene.h"

namespace redline {
namespace {

// Which levels and bikes exist is content, known only once the files are read; "" when fine.
std::string CheckAgainstContent(const CLI::App& app, const Options& o) {
    // For --bike 20 with ten bikes this gives "--bike: 20 is not a bike of", the file name, and
    // "which has bikes 1 to 10".
    auto outside = [](const char* option, int value, int count, const char* file, const char* what) {
        return std::string("--") + option + ": " + std::to_string(value) + " is not a " + what + " of " +
               file + ", which has " + what + "s 1 to " + std::to_string(count) + "\n";
    };
    std::string problems;
    // Only a value typed by the user is checked; the default of 1 passes without a look at the
    // content.
    if (app.count("--level") > 0 && (o.level < 1 || o.level > LevelContent::Count()))
        problems += outside("level", o.level, LevelContent::Count(), LevelContent::kFileName, "level");
    if (app.count("--bike") > 0 && (o.bike < 1 || o.bike > BikeContent::PlayerCount()))
        problems += outside("bike", o.bike, BikeContent::PlayerCount(), BikeContent::kFileName, "bike");
    return problems;
}

// A seed is a whole number from 0 to 2^64 - 1, written out: CLI11 would turn -1, 2^64 or 1e23
// into the largest seed without a word.
std::string ReadSeed(const std::string& text, Options& o) {
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seed);
    // Each test catches something different: from_chars reports -1 as no number and 2^64 as out of
    // range, while for 1e23 it stops after the 1, so ptr falls short of end. Spaces and a plus
    // sign are refused as well.
    if (text.empty() || ec != std::errc() || ptr != end)
        return "--seed: \"" + text + "\" is not a whole number from 0 to 18446744073709551615\n";
    // Set only on success. As the seed is optional, a typed 0 stays distinct from no seed at all.
    o.seed = seed;
    return "";
}

bool IsScene(std::string_view name) {
    // The four fixed scenes are listed by name; every other valid name has to be a track in the
    // content.
    return name == "Start" || name == "Menu" || name == "Loading" || name == kResultSceneName ||
           TrackContent::Shared().Find(name) != nullptr;
}

// Options that the chosen way of running would ignore, or that contradict each other.
std::string CheckCombination(const CLI::App& app, const Options& o) {
    std::string problems;
    // Tells whether the option was typed, whatever its value, so --policy perfect counts as given
    // although it equals the default.
    auto given = [&](const char* option) { return app.count(option) > 0; };
    // The flags add up as 0 or 1, so --autoplay with --matrix makes 2 and is refused, and 0 means
    // that no special way of running was chosen. A new mode has to be added here, or the rules
    // below that test for modes == 0 would let it through.
    const int modes = o.drive + o.autoplay + o.campaign + o.matrix + (o.longRunMinutes > 0);
    if (modes > 1)
        problems +=
            "--drive, --autoplay, --campaign, --matrix and --long-run each run the game their own way; "
            "choose one\n";
    // The long run is left out of bot, so rules that also admit it name longRunMinutes themselves.
    const bool bot = o.autoplay || o.campaign || o.matrix;
    // Adds a line only when the option was given and its condition fails. It never stops the
    // checks, so one run can report several misuses.
    auto needs = [&](const char* option, bool ok, const char* what) {
        if (given(option) && !ok) problems += std::string(option) + " only applies " + what + "\n";
    };
    const bool verify = !o.verifyReplayFile.empty();
    needs("--level", o.autoplay, "with --autoplay");
    needs("--bike", o.autoplay, "with --autoplay");
    needs("--policy", o.autoplay || o.campaign, "with --autoplay or --campaign");
    // The default policy is perfect, so --autoplay --timing-sd 30 is refused until --policy human
    // or reactive is added.
    needs("--timing-sd", (o.autoplay || o.campaign) && (o.policy == "human" || o.policy == "reactive"),
          "to --policy human or reactive, with --autoplay or --campaign");
    needs("--jobs", o.matrix, "with --matrix");
    needs("--json", bot || verify || o.longRunMinutes > 0,
          "with --autoplay, --campaign, --matrix, --long-run (which always prints JSON) or --verify-replay");
    needs("--screenshot", !o.headless && modes == 0 && !verify, "to the game in a window");
    needs("--replay", !o.headless && modes == 0 && !verify,
          "to the game in a window (--verify-replay checks one headless)");
    // Watching a replay in the window excludes exporting one, hence the test for an empty
    // replayFile.
    needs("--export-replay", o.autoplay || (!o.headless && modes == 0 && !verify && o.replayFile.empty()),
          "with --autoplay, or to the game in a window (for its last race)");
    needs("--verify-replay", o.headless && modes == 0, "with --headless, on its own");
    if (verify && given("--seed")) problems += "--seed: a replay runs on the seed it was recorded with\n";
    if ((verify || given("--replay")) && given("--scene"))
        problems += "--scene: a replay runs on the track it was recorded on\n";
    if (o.memoryProfile && given("--profile"))
        problems += "--profile and --memory-profile contradict each other\n";
    needs("--profile", !o.matrix && o.longRunMinutes == 0 && !verify,
          "to the game, the driver, --autoplay and --campaign (each matrix race and the long run have a "
          "fresh profile, a verification none)");
    // Needs both a bot and an explicit --profile, so a bot never writes into the default profile
    // directory just because this flag was given.
    needs("--write-profile", (o.autoplay || o.campaign) && given("--profile"), "with --profile and a bot");
    if (given("--scene")) {
        // Only the first fitting complaint is made. "Menu" is a known scene, so with --autoplay it
        // gets past this test and is refused by the next one for not being a track; a real track
        // with --campaign reaches the last.
        if (!IsScene(o.scene))
            problems += "--scene: no scene named \"" + o.scene + "\"\n";
        else if ((o.autoplay || o.matrix) && !TrackContent::Shared().Find(o.scene))
            problems += "--scene: a bot races on a track scene, and \"" + o.scene + "\" is none\n";
        else if (o.campaign || o.longRunMinutes > 0)
            problems +=
                "--scene: the campaign and the long run play through the menu and draw their tracks as a "
                "player does\n";
    }
    return problems;
}

}  // namespace

const char* Version();

const std::vector<std::string>& Policies() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> p{"perfect", "good", "early", "late", "human", "reactive"};
    return p;
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions out;
    // CLI11 keeps references to these fields and fills them during parse, so an option that is not
    // given keeps the default from the struct.
    Options& o = out.options;
    CLI::App app{"Redline: a motorbike drag-race game", "redline"};
    app.set_version_flag("--version", std::string("redline ") + Version());
    app.add_flag("--headless", o.headless, "Run without a window");
    app.add_flag("--drive", o.drive,
                 "Automation driver: one command per line on stdin, one JSON answer per line");
    app.add_flag("--autoplay", o.autoplay, "Play one race with a bot");
    app.add_flag("--campaign", o.campaign,
                 "Play every level from the first with a bot, buying bikes when affordable");
    app.add_flag("--matrix", o.matrix, "Race every level with every bike under each policy");
    // The lower bound of 0.01 keeps 0 free to mean no long run, which is what every test for
    // longRunMinutes > 0 relies on.
    app.add_option("--long-run", o.longRunMinutes,
                   "Play menu, store video, race and result loops for this many minutes and check them")
        ->check(CLI::Range(0.01, 1440.0));
    app.add_flag("--json", o.json, "Print results as JSON");
    // Checked against content/levels.json and content/bikes.json once parsed.
    app.add_option("--level", o.level, "Level for --autoplay");
    app.add_option("--bike", o.bike, "Bike for --autoplay");
    app.add_option("--policy", o.policy, "Shifting policy of the bot")->check(CLI::IsMember(Policies()));
    app.add_option("--timing-sd", o.timingSDms,
                   "Timing error of the human policies: standard deviation in ms (default 60)")
        ->check(CLI::Range(0.0, 1000.0));
    // Starting at 1 leaves the default 0 to mean that no number was chosen.
    app.add_option("--jobs", o.jobs, "Processes the matrix races in (default: one per processor)")
        ->check(CLI::Range(1, 256));
    app.add_option("--profile", o.profileDir, "Profile directory (default $XDG_DATA_HOME/redline)");
    app.add_flag("--memory-profile", o.memoryProfile, "Keep the profile in memory only");
    app.add_flag("--write-profile", o.writeProfile,
                 "With a bot: write its races into the --profile folder (by default it plays on a copy)");
    app.add_option("--config-host", o.configHost, "Host of the remote configuration documents");
    app.add_flag("--offline", o.offline, "Behave as if the network were unreachable");
    app.add_option("--sandbox", o.sandboxFile, "Settings of the service stand-ins (JSON)")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", o.screenshot, "Write one frame as PNG and exit (window only)");
    app.add_option("--scene", o.scene, "Scene to open first");
    app.add_option("--frames", o.frames, "Frames to run before the screenshot")
        ->check(CLI::NonNegativeNumber);
    // Taken as text so that ReadSeed sees exactly what was typed. It must live until after parse,
    // which writes into it.
    std::string seedText;
    app.add_option("--seed", seedText, "Seed of every random draw (0 to 2^64 - 1)");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    app.add_option("--width", o.width, "Window width")->check(CLI::Range(320, 7680));
    app.add_option("--height", o.height, "Window height")->check(CLI::Range(240, 4320));
    app.add_option("--log-file", o.logFile, "Append every log line to this file");
    app.add_flag("-v,--verbose", o.verbose, "Print debug log lines to stderr");
    app.add_option("--replay", o.replayFile, "Watch a replay file in the window");
    app.add_option("--export-replay", o.exportReplayFile,
                   "Write the race's replay to this file (--autoplay; in the window, the last race)");
    app.add_option("--verify-replay", o.verifyReplayFile,
                   "Run a replay file again and tell whether its timeslip matches (with --headless)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version arrive here too, since CLI11 throws for them as well, with code 0.
        out.exitCode = e.get_exit_code();
        std::ostringstream msg;
        // exit prints help to its first stream and errors to its second. Passing the same one
        // twice collects either text for the caller to print.
        app.exit(e, msg, msg);
        out.message = msg.str();
        return out;
    }
    // Without --seed the text is empty, which ReadSeed would refuse, so it is called only when the
    // option was given.
    std::string problems = app.count("--seed") > 0 ? ReadSeed(seedText, o) : "";
    problems += CheckCombination(app, o);
    problems += CheckAgainstContent(app, o);
    if (!problems.empty()) {
        // The same kind of nonzero code that CLI11 uses for a value out of range, so scripts see
        // one code for both.
        out.exitCode = static_cast<int>(CLI::ExitCodes::ValidationError);
        out.message = problems + "Run with --help for more information.\n";
    }
    return out;
}

}  // namespace redline
