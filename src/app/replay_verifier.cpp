/*
 * Checks a replay by racing it again and comparing the outcome with the record. The file is
 * loaded, run to its end by ReplayRun, and the rerun is handed to FirstDifference, whose empty
 * answer means a match. A file that cannot be loaded or started leaves early through one refusal
 * path. The result goes out as one JSON line or as text, and the exit code tells the three
 * outcomes apart.
 */
#include "app/replay_verifier.h"

#include <fmt/format.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/options.h"
#include "app/replay_file.h"
#include "app/replay_run.h"
#include "frontend/profile/profile_keys.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/store/prefs.h"
#include "race_flow/replay_check.h"

namespace redline {
namespace {

// An absent time becomes JSON null, so it cannot be mistaken for a time of 0.
nlohmann::json Seconds(const std::optional<float>& s) {
    return s ? nlohmann::json(*s) : nlohmann::json();
}

}  // namespace

bool ReplayVerifier::Wants(const Options& o) {
    return !o.verifyReplayFile.empty();
}

int ReplayVerifier::Run(const Options& o, std::ostream& out, std::ostream& err) {
    Log::SetStderrLevel(o.verbose ? LogLevel::Debug : LogLevel::Error);
    const std::string& file = o.verifyReplayFile;
    ReplayFile::Loaded loaded = ReplayFile::Load(file);
    // With --json a refusal is still a JSON line on `out`, so a script reads one stream for every
    // outcome; otherwise it goes to `err`.
    auto refuse = [&](const std::string& why) {
        if (o.json)
            out << nlohmann::json{{"file", file}, {"matches", false}, {"refused", why}}.dump() << '\n';
        else
            err << "redline: replay " << why << '\n';
        return kRefused;
    };
    if (!loaded.replay) return refuse(loaded.error);

    // The race reads the profile for nothing it decides, and writes none while replaying.
    Prefs::UseMemory(ProfileKeys::Schema());
    // The measured time covers building the engine, loading the track and running the race, but
    // not reading the file or comparing.
    const auto started = std::chrono::steady_clock::now();
    ReplayRun run(loaded.replay);
    // Start also reports a refusal already found by the constructor, so this one test covers both.
    if (!run.Start()) return refuse(file + " is refused: " + run.refused());
    run.RunToEnd(1.0 / 3);
    const Replay rerun = run.Rerun();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    const Replay& r = *loaded.replay;
    const std::optional<ReplayDifference> parted = FirstDifference(r, rerun);

    if (o.json) {
        nlohmann::json j{{"file", file},
                         {"matches", !parted},
                         {"level", r.level},
                         {"bike", r.bike},
                         {"steps", r.steps},
                         {"player_time", Seconds(r.figures.player.elapsed)},
                         {"opponent_time", Seconds(r.figures.opponent.elapsed)},
                         {"verify_ms", ms}};
        // Both keys are written on a match too, as null, so the JSON keeps the same shape.
        j["step"] = parted ? nlohmann::json(parted->step) : nlohmann::json();
        j["difference"] = parted ? nlohmann::json(parted->what) : nlohmann::json();
        out << j.dump() << '\n';
    } else if (parted) {
        // Steps become seconds through the fixed step: at 0.02 s, step 250 prints as 5.00 s.
        out << fmt::format(
            "replay {}: differs from the simulation at step {} ({:.2f} s after the scene load): {}\n", file,
            parted->step, parted->step * Time::fixedDeltaTime(), parted->what);
    } else {
        out << fmt::format(
            "replay {}: the recorded timeslip matches the simulation exactly (level {}, bike {}, "
            "{} steps, run again in {:.1f} ms)\n",
            file, r.level, r.bike, r.steps, ms);
    }
    return parted ? kDiffers : kMatches;
}

}  // namespace redline
