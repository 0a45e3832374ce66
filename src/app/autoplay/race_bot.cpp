/*
 * Plays one race as a loop of engine frames of equal length. Each pass advances the engine, lets
 * the hands act on the state that leaves, and notes in result_ what it shows. The race controller
 * sets the phase: until RaceStarted the hands prepare the launch, afterwards launch and crossings
 * are timed, and once the controller is gone the track counts as left. The loop ends on the finish
 * condition or the time limit, and the payout is read last.
 */
#include "app/autoplay/race_bot.h"

#include <cmath>
#include <string>

#include "app/autoplay/exact_hands.h"
#include "app/autoplay/person_hands.h"
#include "frontend/garage/track_draw.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/store/prefs.h"
#include "race/bike_control.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "scenes/tracks/track_theme.h"

namespace redline {
namespace {

constexpr float kBikeFront = 0.8f;  // m from a bike's origin to the front of its shell: what meets the line

bool Shown(const Ref<GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

}  // namespace

RaceBot::RaceBot(Engine& engine, RaceSession& session, RaceSetup setup)
    : engine_(engine), session_(session), driver_(engine, setup.frameSeconds), setup_(std::move(setup)) {
    if (setup_.scene.empty()) setup_.scene = TrackDraw::QuickRace().scene;
    hands_ = MakeHands();
    result_.level = setup_.level;
    result_.bike = setup_.bike;
    result_.policy = setup_.policy;
    // Left unset for the exact policies, so ToJson writes neither timing error nor seed for them.
    if (ShiftPolicies::IsPerson(setup_.policy)) {
        result_.timingSD = setup_.timingSD;
        result_.seed = setup_.seed;
    }
}

std::unique_ptr<RaceHands> RaceBot::MakeHands() {
    if (!ShiftPolicies::IsPerson(setup_.policy))
        return std::make_unique<ExactHands>(driver_, ShiftPolicies::Aim(setup_.policy), setup_.useNitro);
    PersonStyle style =
        setup_.policy == ShiftPolicy::Reactive ? PersonStyle::Reactive : PersonStyle::Anticipating;
    return std::make_unique<PersonHands>(driver_, engine_.clock(), setup_.frameSeconds,
                                         PersonTiming(PersonSeed(), setup_.timingSD), style, setup_.useNitro);
}

std::uint64_t RaceBot::PersonSeed() const {
    // A salt of 0 stands for the level: with one run seed, salt 0 on level 3 gives the same draws
    // as salt 3.
    const std::uint64_t salt =
        setup_.personSalt ? setup_.personSalt : static_cast<std::uint64_t>(setup_.level);
    return PersonTiming::Mix(setup_.seed, salt);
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
        // Set before Boot, so it is in place while the scene loads; a scene without a theme counts
        // as not evening. A failed boot returns the result with just the setup's fields filled in.
        session_.isEvening = theme && theme->evening;
        if (!engine_.Boot(setup_.scene)) return result_;
    }
    // Measured on the unscaled clock: it runs on while a pop-up holds game time, and the engine
    // may have run long before this race (the campaign).
    const double start = engine_.clock().unscaledTime;
    while (!Finished() && engine_.clock().unscaledTime - start < setup_.maxSeconds) Frame();
    hands_->LetGo();
    if (setup_.untilResult && leftTrack_) ReadPayout();
    return result_;
}

void RaceBot::Frame() {
    const Clock& clock = engine_.clock();
    const double fixedBefore = clock.fixedTime;
    engine_.Frame(setup_.frameSeconds);
    // Rounded because the quotient of two doubles can land just below a whole number: 0.04 s
    // gained at 0.02 s a step must count as 2, not 1.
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
        hands_->BeforeLaunch(*race, *bike);
    } else {
        // Has to precede NoteCrossings, which dereferences launchTime_ and starts from the fronts
        // stored here.
        NoteLaunch(*race);
        if (std::optional<ShiftType> grade = hands_->AfterLaunch(*race, *bike))
            result_.shiftGrades.push_back(*grade);
        NoteCrossings(*race);
    }
    // Moved on only after the crossings are noted, since they interpolate from the previous
    // frame's time.
    lastTime_ = engine_.clock().time;
    if (setup_.onFrame) setup_.onFrame(*race);
}

void RaceBot::NoteLaunch(const GameManager& race) {
    if (launchTime_) return;
    // The launch runs at the start of its fixed step, which the frame that shows it has run: the
    // race clock starts at that step's state, not at the end of the frame.
    const Clock& clock = engine_.clock();
    launchTime_ = clock.levelLoadTime + static_cast<double>(GameManager::LaunchStep()) * clock.fixedDeltaTime;
    // The panel's index is taken as the ShiftType value, so the order of GreetTextStart must match
    // the enum; if several are shown, the last wins.
    for (std::size_t grade = 0; grade < race.GreetTextStart.size(); ++grade)
        if (Shown(race.GreetTextStart[grade])) result_.startGrade = static_cast<ShiftType>(grade);
    result_.perfectStart = race.PerfectStrart > 0;
    lastPlayerFront_ = race.PlayerPosition + kBikeFront;
    lastOpponentFront_ = race.OppenentPosition + kBikeFront;
}

void RaceBot::NoteCrossings(const GameManager& race) {
    const double now = engine_.clock().time;
    // Interpolates within the frame and records the first crossing only. With the line at 100, a
    // front going from 99.5 to 100.5 between 20.00 s and 20.02 s gives share 0.5, so 20.01 s; a
    // launch at 13.00 s makes that 7.01 s.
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
        // Leaving the track is not enough: another scene must be active and have run for over 0.1
        // s before the payout is read.
        return leftTrack_ && scene && scene->name() != setup_.scene && Time::timeSinceLevelLoad() > 0.1f;
    }
    return leftTrack_ || (result_.playerTime && result_.opponentTime);
}

void RaceBot::ReadPayout() {
    result_.coins = Prefs::GetInt("TotalMoney", 0);
    result_.levelsUnlocked = Prefs::GetInt("LevelsUnlocked", 0);
    // The controller is gone by now, so the session's record replaces the values noted frame by
    // frame.
    result_.won = session_.lastRace.LevelCompleted;
    result_.perfectShifts = session_.lastRace.PerfectShifts;
}

}  // namespace redline
