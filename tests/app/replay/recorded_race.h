#pragma once
// Races for the replay tests: one played by the bot through the real track scene, as a player
// would, and the replay it leaves; and a probe that keeps where both bikes are at every step.

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/race_bot.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/prefs.h"
#include "race/bike_control.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "race_flow/replay.h"
#include "scenes/game_scenes.h"

namespace redline::testing {

struct RaceToRecord {
    int level = 2;
    int bike = 1;
    ShiftPolicy policy = ShiftPolicy::Perfect;
    std::string scene = "City_Morning";
    double frameSeconds = 0.02;
    bool scenery = false;
    std::filesystem::path profile{};  // the profile's directory; empty: one in memory
};

// The replay of a race the bot played to its result page; null if it kept none.
inline std::shared_ptr<const Replay> RecordRace(const RaceToRecord& r) {
    if (r.profile.empty())
        Prefs::UseMemory();
    else
        Prefs::Open(r.profile);
    Log::Clear();
    RaceSession session;
    session.trackScenery = r.scenery;
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);
    RaceSetup setup{.level = r.level,
                    .bike = r.bike,
                    .policy = r.policy,
                    .scene = r.scene,
                    .frameSeconds = r.frameSeconds};
    RaceBot(engine, session, setup).Play();
    return session.lastReplay;
}

// Both bikes at the end of every fixed step: position, rotation and velocity, as their bits.
class StepProbe final : public EngineSystem {
  public:
    struct Sample {
        std::uint64_t step = 0;
        // Per bike: position 3, rotation 4, velocity 3; as their bits, so that equal means the same
        // to the last bit (and -0 is not 0).
        std::array<std::uint32_t, 20> state{};
        bool operator==(const Sample&) const = default;
    };
    std::vector<Sample> samples;

    void OnFixedStep(double) override {
        const GameManager* race = GameManager::instance;
        if (!race || !race->PlayerBike || !race->OpponentBike) return;
        Sample s;
        s.step = Time::stepsSinceLevelLoad();
        std::size_t i = 0;
        for (const GameObject* bike : {race->PlayerBike.get(), race->OpponentBike.get()}) {
            const Transform& t = bike->transform();
            const Vector3 v = bike->GetComponent<Rigidbody>()->velocity();
            for (float f : {t.position().x, t.position().y, t.position().z, t.rotation().x, t.rotation().y,
                            t.rotation().z, t.rotation().w, v.x, v.y, v.z})
                s.state[i++] = std::bit_cast<std::uint32_t>(f);
        }
        samples.push_back(s);
    }
};

}  // namespace redline::testing
