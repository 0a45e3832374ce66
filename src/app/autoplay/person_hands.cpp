#include "app/autoplay/person_hands.h"

#include "app/driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "race/bike_control.h"
#include "race/drivetrain_rules.h"
#include "race_flow/game_manager.h"

namespace redline {
namespace {

constexpr float kStallBand = 300;     // rpm under the mark where a needle that stops is shifted
constexpr double kStallNotice = 0.3;  // s a stopped needle takes to be noticed

}  // namespace

PersonHands::PersonHands(Driver& driver, const Clock& clock, double frameSeconds, const PersonTiming& timing,
                         PersonStyle style, bool useNitro)
    : driver_(driver),
      clock_(clock),
      frame_(frameSeconds),
      timing_(timing),
      style_(style),
      useNitro_(useNitro) {}

double PersonHands::Now() const {
    return clock_.unscaledTime;
}

bool PersonHands::Due(double moment) const {
    // A key goes down in the next frame's input: the frame nearest the moment takes it.
    return Now() >= moment - frame_ / 2;
}

void PersonHands::Space(bool down) {
    driver_.Key(race_controls::kSpaceKey, down ? "down" : "up");
    spaceDown_ = down;
    spaceHeldUntil_ = Now() + timing_.KeyHold();
    spaceUpAt_.reset();
}

void PersonHands::ReleaseSpaceWhenHeld() {
    if (spaceDown_ && spaceUpAt_ && Due(*spaceUpAt_)) Space(false);
}

void PersonHands::NewApproach() {
    needle_.Forget();
    error_ = timing_.TimingError();
    cueAt_.reset();
    stalledSince_.reset();
    helpAnswerAt_.reset();
}

void PersonHands::LetGo() {
    if (spaceDown_) Space(false);
    if (nitroDown_) driver_.Key(race_controls::kNitroKey, "up");
    nitroDown_ = false;
}

// ---- before the launch ----

void PersonHands::BeforeLaunch(const GameManager& race, const BikeControl& bike) {
    needle_.See(Now(), bike.motorRPM);
    ClosePopUps(race);
    Feather(race);
}

void PersonHands::ClosePopUps(const GameManager& race) {
    auto closer = PopUpCloser(race);
    if (!closer) {
        popUpCloseAt_.reset();
        return;
    }
    if (!popUpCloseAt_) popUpCloseAt_ = Now() + timing_.ReadingPause();
    if (!Due(*popUpCloseAt_)) return;
    driver_.Tap(*closer);
    popUpCloseAt_.reset();
}

void PersonHands::Feather(const GameManager& race) {
    if (!revving_) {
        if (!LastNumeralUp(race)) return;
        if (!revStartAt_) revStartAt_ = Now() + timing_.Reaction();
        if (!Due(*revStartAt_)) return;
        Space(true);
        revving_ = true;
        NewApproach();
        return;
    }
    if (Now() < spaceHeldUntil_) return;
    // Held, the needle climbs to the launch reference: let go there; let go, it falls: press there.
    auto arrival = needle_.Arrival(drivetrain::kStartReferenceRPM, spaceDown_);
    if (!arrival || !Due(*arrival + error_)) return;
    Space(!spaceDown_);
    NewApproach();
}

// ---- after the launch ----

std::optional<ShiftType> PersonHands::AfterLaunch(const GameManager& race, const BikeControl& bike) {
    needle_.See(Now(), bike.motorRPM);
    if (!launched_) {
        // They let go of REV once they see the launch.
        launched_ = true;
        if (spaceDown_) spaceUpAt_ = Now() + timing_.Reaction();
        NewApproach();
    }
    ReleaseSpaceWhenHeld();
    std::optional<ShiftType> grade = ConfirmShift(bike);
    Shift(race, bike);
    if (useNitro_) UseNitro(bike);
    return grade;
}

std::optional<ShiftType> PersonHands::ConfirmShift(const BikeControl& bike) {
    if (!pressed_) return std::nullopt;
    const Press press = *pressed_;
    pressed_.reset();
    NewApproach();
    // A press that reaches the bike throws its engine speed to 0, whether the gear changes or not.
    if (bike.currentGear == press.gear && bike.motorRPM >= press.rpm / 2) return std::nullopt;
    return drivetrain::GradeShift(press.rpm, press.mark);
}

void PersonHands::Shift(const GameManager& race, const BikeControl& bike) {
    const int topGear = static_cast<int>(bike.bikeSetting.gears.size()) - 1;
    if (bike.currentGear < 1 || bike.currentGear >= topGear || spaceDown_) return;
    std::optional<double> moment;
    if (HelpWaits(race)) {
        // The game stands at the mark and says so: they read it, then press.
        if (!helpAnswerAt_) helpAnswerAt_ = Now() + timing_.ReadingPause();
        moment = helpAnswerAt_;
    } else {
        moment = ShiftMoment(bike);
    }
    if (!moment || !Due(*moment)) return;
    pressed_ = Press{bike.motorRPM, bike.bikeSetting.shiftUpRPM, bike.currentGear};
    Space(true);
    spaceUpAt_ = spaceHeldUntil_;
}

std::optional<double> PersonHands::ShiftMoment(const BikeControl& bike) {
    const float mark = bike.bikeSetting.shiftUpRPM;
    std::optional<double> arrival = needle_.Arrival(mark, true);
    if (!arrival && needle_.rpm() > mark - kStallBand) {
        // The needle has stopped short of the mark: shift where it is, once that shows.
        if (!stalledSince_) stalledSince_ = Now();
        return *stalledSince_ + kStallNotice;
    }
    stalledSince_.reset();
    if (style_ == PersonStyle::Anticipating) {
        if (!arrival) return std::nullopt;
        return *arrival + error_;
    }
    if (!cueAt_ && GoLampLit()) {
        cueAt_ = Now();
        reaction_ = timing_.Reaction();
    }
    if (!cueAt_) return std::nullopt;
    return *cueAt_ + reaction_;
}

bool PersonHands::GoLampLit() {
    // What the player sees: the dashboard's "now" lamp (found only while it is lit).
    return GameObject::Find("ShiftLampGo") != nullptr;
}

void PersonHands::UseNitro(const BikeControl& bike) {
    // From third gear while the tank is armed; let go once it is spent (it disarms until it has
    // refilled past a fifth).
    const bool wanted = bike.shifmotor && (nitroDown_ || bike.currentGear >= race_controls::kNitroFromGear);
    if (wanted == nitroDown_) {
        nitroAt_.reset();
        return;
    }
    if (!nitroAt_) nitroAt_ = Now() + timing_.Reaction();
    if (!Due(*nitroAt_)) return;
    driver_.Key(race_controls::kNitroKey, wanted ? "down" : "up");
    nitroDown_ = wanted;
    nitroAt_.reset();
}

}  // namespace redline
