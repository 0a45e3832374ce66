#include "app/headless_runner.h"

#include <iostream>
#include <string>

#include "app/autoplay/autoplay_runner.h"
#include "app/campaign_runner.h"
#include "app/driver.h"
#include "app/long_run_runner.h"
#include "app/options.h"
#include "app/replay_verifier.h"
#include "frontend/profile/profile_keys.h"
#include "frontend/settings/sound_levels.h"
#include "platform/device/application.h"
#include "platform/device/sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/net/url.h"
#include "platform/store/prefs.h"
#include "platform/store/profile_store.h"
#include "race_flow/race_session.h"
#include "race_flow/replay_shelf.h"
#include "scenes/game_scenes.h"
#include "services/service_config.h"

namespace redline {

bool PrepareProcess(const Options& o) {
    // Errors go to stderr in every mode: the driver's and the bots' answers keep stdout to themselves.
    Log::SetStderrLevel(o.verbose ? LogLevel::Debug : LogLevel::Error);
    if (!o.logFile.empty() && !Log::SetFile(o.logFile)) {
        std::cerr << "redline: cannot open log file " << o.logFile << "\n";
        return false;
    }
    const bool bot = o.autoplay || o.campaign;
    if (o.memoryProfile) {
        Prefs::UseMemory(ProfileKeys::Schema());
    } else if (bot && !o.writeProfile) {
        // A bot plays on the player's progress, not into it, unless told to.
        if (std::string refused = Prefs::UseMemoryCopyOf(o.profileDir, ProfileKeys::Schema());
            !refused.empty()) {
            std::cerr << "redline: " << refused << "\n";
            return false;
        }
    } else if (!Prefs::Open(o.profileDir.empty() ? Prefs::DefaultDir() : std::filesystem::path(o.profileDir),
                            ProfileKeys::Schema())) {
        std::cerr << "redline: " << Prefs::Health().refused << "\n";
        return false;
    }
    // Nobody watches a headless run: its replays land in order with its values.
    if (o.headless) Prefs::Store().WriteReplaysOnAThread(false);
    // What an older program recorded cannot run again here.
    ReplayShelf::DropOtherVersions();
    if (o.seed) Random::InitState(*o.seed);
    if (!o.sandboxFile.empty() && !Sandbox::LoadFile(o.sandboxFile)) return false;
    if (o.offline) Sandbox::Set("network.reachable", "false");
    if (!o.configHost.empty()) {
        auto host = ParseUrl(o.configHost);
        if (!host || (host->scheme != "http" && host->scheme != "https")) {
            std::cerr << "redline: --config-host needs an http or https address, not \"" << o.configHost
                      << "\"\n";
            return false;
        }
        Sandbox::Set("config.host", o.configHost);
    }
    Application::SetIdentifierSource([] { return ServiceConfig::Get().applicationIdentifier; });
    return true;
}

void PrepareLaunch(Engine& engine, RaceSession& session) {
    RegisterGameScenes(engine.scenes(), session);
    SoundLevels::Apply();
}

bool PrepareRun(const Options& o, Engine& engine, RaceSession& session) {
    if (!PrepareProcess(o)) return false;
    PrepareLaunch(engine, session);
    return true;
}

int RunDriver(Engine& engine, std::istream& in, std::ostream& out) {
    Driver driver(engine);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << driver.Execute(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out.flush();
        // The game quit (its exit prompt, the web view's exit page): so does the driver.
        if (Application::quitRequested()) break;
    }
    return 0;
}

int RunHeadless(const Options& o) {
    if (ReplayVerifier::Wants(o)) return ReplayVerifier::Run(o, std::cout, std::cerr);
    if (CampaignRunner::Wants(o)) return CampaignRunner::Run(o, std::cout);
    if (LongRunRunner::Wants(o)) return LongRunRunner::Run(o, std::cout);
    if (AutoplayRunner::Wants(o)) return AutoplayRunner::Run(o, std::cout);
    RaceSession session;
    Engine engine;
    if (!PrepareRun(o, engine, session)) return 1;
    std::string first = o.scene.empty() ? engine.scenes().NameOf(0) : o.scene;
    if (!engine.Boot(first)) {
        std::cerr << "redline: no scene named \"" << first << "\"\n";
        return 1;
    }
    if (o.drive) return RunDriver(engine, std::cin, std::cout);
    // Without a bot to play, a headless run shows the game starting: a few seconds of frames and
    // the log they wrote.
    engine.Advance(o.frames > 0 ? o.frames / 60.0 : 5.0);
    for (const auto& l : Log::Drain().debug) std::cout << l << '\n';
    return 0;
}

}  // namespace redline
