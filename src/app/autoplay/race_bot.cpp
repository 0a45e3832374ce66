#include "app/autoplay/race_bot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/garage/track_draw.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/store/prefs.h"
#include "race/bike_control.h"
#include "race/drivetrain_rules.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "scenes/tracks/track_theme.h"

namespace redline {
namespace {

constexpr float kBikeFront = 0.8f;  // m from a bike's origin to the front of its shell: what meets the line
constexpr int kNitroFromGear = 3;
constexpr float kRevShare = 0.03f;  // the race controller moves the throttle this share of the way per frame

bool Shown(const Ref<GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

}  // namespace

RaceBot::RaceBot(Engine& engine, RaceSession& session, RaceSetup setup)
    : engine_(engine),
      session_(session),
      driver_(engine, setup.frameSeconds),
      setup_(std::move(setup)),
      aim_(ShiftPolicies::Aim(setup_.policy)) {
    if (setup_.scene.empty()) setup_.scene = TrackDraw::QuickRace().scene;
    result_.level = setup_.level;
    result_.bike = setup_.bike;
    result_.policy = setup_.policy;
}

void RaceBot::PrepareProfile() const {
    Prefs::Transaction setup;
    Prefs::SetInt("SelectedLevel", setup_.level);
    Prefs::SetInt("SelectedBike", setup_.bike);
    Prefs::SetString("BikeUnlocked" + std::to_string(setup_.bike), "true");
    // The raced level is the highest open one, so a win opens the next.
    if (Prefs::GetInt("LevelsUnlocked", 0) < setup_.level) Prefs::SetInt("LevelsUnlocked", setup_.level);
}

RaceResult RaceBot::Play() {
    if (setup_.loadScene) {
        PrepareProfile();
        const TrackTheme* theme = TrackThemes::Find(setup_.scene);
        session_.isEvening = theme && theme->evening;
        if (!engine_.Boot(setup_.scene)) return result_;
    }
    // Measured on the unscaled clock: it runs on while a pop-up holds game time, and the engine
    // may have run long before this race (the campaign).
    const double start = engine_.clock().unscaledTime;
    while (!Finished() && engine_.clock().unscaledTime - start < setup_.maxSeconds) Frame();
    if (setup_.untilResult && leftTrack_) ReadPayout();
    return result_;
}

void RaceBot::Frame() {
    const Clock& clock = engine_.clock();
    const double fixedBefore = clock.fixedTime;
    engine_.Frame(setup_.frameSeconds);
    result_.fixedSteps +=
        static_cast<int>(std::lround((clock.fixedTime - fixedBefore) / clock.fixedDeltaTime));
    GameManager* race = GameManager::instance;
    if (!race) {
        leftTrack_ = true;
        return;
    }
    BikeControl* bike = race->BikeController.get();
    if (!bike) return;
    result_.won = race->LevelCompleted;
    if (!race->RaceStarted) {
        ClosePopUps(*race);
        Rev(*race, *bike);
    } else {
        NoteLaunch(*race);
        Shift(*race, *bike);
        UseNitro(*bike);
        NoteCrossings(*race);
    }
    lastRPM_ = bike->motorRPM;
    lastTime_ = engine_.clock().time;
    if (setup_.onFrame) setup_.onFrame(*race);
}

void RaceBot::ClosePopUps(const GameManager& race) {
    if (Shown(race.FullNitroPanel)) driver_.Tap("ShowFullNitroPop(false)");
    for (const Ref<GameObject>& boss : {race.Bpopup1, race.Bpopup2, race.Bpopup3, race.Bpopup4})
        if (Shown(boss)) driver_.Tap("CloseBossPopups()");
    for (const Ref<GameObject>& player : {race.Ppopup1, race.Ppopup2, race.Ppopup3, race.Ppopup4})
        if (Shown(player)) driver_.Tap("ClosePlyrPopups()");
}

void RaceBot::Rev(const GameManager& race, const BikeControl& bike) {
    // A player revs once the last numeral is up: 3 s settle the engine at the aim.
    const std::vector<Ref<GameObject>>& numerals = race.CounterNumerics;
    if (Time::timeScale() == 0 || numerals.size() < 3 || !Shown(numerals[2])) return;
    // In neutral the engine settles at 2 × idle × |reverse ratio| × throttle: hold the accelerator
    // while the throttle is below the share that gives the aim.
    const BikeSetting& s = bike.bikeSetting;
    float neutralSpan = 2 * s.idleRPM * std::abs(s.gears.empty() ? 10.0f : s.gears[0]);
    float wanted = (drivetrain::kStartReferenceRPM + aim_.startOffset) / neutralSpan;
    // Hold or release, whichever leaves the throttle nearer the aim after this frame's step.
    float a = bike.accelFwd;
    bool hold = std::abs(a + kRevShare * (1 - a) - wanted) < std::abs(a - kRevShare * a - wanted);
    if (hold != accelHeld_) {
        auto answer = hold ? driver_.Press("Accelerate(1)") : driver_.Release("Accelerate(1)");
        if (answer["ok"].get<bool>()) accelHeld_ = hold;
    }
}

void RaceBot::NoteLaunch(const GameManager& race) {
    if (launchTime_) return;
    // The launch runs at the start of its fixed step, which the frame that shows it has run: the
    // race clock starts at that step's state, not at the end of the frame.
    const Clock& clock = engine_.clock();
    launchTime_ = clock.levelLoadTime + static_cast<double>(GameManager::LaunchStep()) * clock.fixedDeltaTime;
    accelHeld_ = false;
    for (std::size_t grade = 0; grade < race.GreetTextStart.size(); ++grade)
        if (Shown(race.GreetTextStart[grade])) result_.startGrade = static_cast<ShiftType>(grade);
    result_.perfectStart = race.PerfectStrart > 0;
    lastPlayerFront_ = race.PlayerPosition + kBikeFront;
    lastOpponentFront_ = race.OppenentPosition + kBikeFront;
}

void RaceBot::Shift(const GameManager& race, const BikeControl& bike) {
    const int topGear = static_cast<int>(bike.bikeSetting.gears.size()) - 1;
    if (bike.currentGear < 1 || bike.currentGear >= topGear) return;
    const float rpm = bike.motorRPM;
    const float shiftPoint = bike.bikeSetting.shiftUpRPM;
    bool helpWaits = Time::timeScale() == 0 && Shown(race.HelpPanel);
    if (!helpWaits) {
        if (Time::timeSinceLevelLoad() < bike.shiftDelay) return;
        // Tap on the frame whose engine speed lies nearest the aim; an engine that has stopped
        // climbing short of the aim is shifted where it is.
        float rise = rpm - lastRPM_;
        float aim = shiftPoint + aim_.shiftOffset;
        bool nearest = rpm >= aim - std::max(rise, 0.0f) / 2;
        bool stalled = rise <= 0 && rpm > shiftPoint - 300 && lastRPM_ > 0;
        if (!nearest && !stalled) return;
    }
    ShiftType grade = drivetrain::GradeShift(rpm, shiftPoint);
    if (driver_.Tap("ShiftUp()")["ok"].get<bool>()) result_.shiftGrades.push_back(grade);
}

void RaceBot::UseNitro(const BikeControl& bike) {
    // Nitro in the low gears only lifts the front wheel; it pays from third gear on.
    if (!nitroHeld_ && bike.shifmotor && bike.currentGear >= kNitroFromGear) {
        nitroHeld_ = driver_.Press("NitroButton(true)")["ok"].get<bool>();
    } else if (nitroHeld_ && bike.powerShift <= 0) {
        driver_.Release("NitroButton(true)");
        nitroHeld_ = false;
    }
}

void RaceBot::NoteCrossings(const GameManager& race) {
    const double now = engine_.clock().time;
    auto cross = [&](float& last, float front, std::optional<double>& when) {
        if (!when && last < race.EndZ && front >= race.EndZ) {
            double share = front > last ? (race.EndZ - last) / (front - last) : 1;
            when = lastTime_ + share * (now - lastTime_) - *launchTime_;
        }
        last = front;
    };
    cross(lastPlayerFront_, race.PlayerPosition + kBikeFront, result_.playerTime);
    cross(lastOpponentFront_, race.OppenentPosition + kBikeFront, result_.opponentTime);
    result_.perfectShifts = race.PerfectShifts;
}

bool RaceBot::Finished() const {
    if (setup_.untilResult) {
        Scene* scene = engine_.scenes().activeScene();
        return leftTrack_ && scene && scene->name() != setup_.scene && Time::timeSinceLevelLoad() > 0.1f;
    }
    return leftTrack_ || (result_.playerTime && result_.opponentTime);
}

void RaceBot::ReadPayout() {
    result_.coins = Prefs::GetInt("TotalMoney", 0);
    result_.levelsUnlocked = Prefs::GetInt("LevelsUnlocked", 0);
    result_.won = session_.lastRace.LevelCompleted;
    result_.perfectShifts = session_.lastRace.PerfectShifts;
}

}  // namespace redline
