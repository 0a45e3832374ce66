// The race's figures for the timeslip: the start and every graded shift of the player, both
// bikes' times (TimeslipRecorder), the best time kept in the profile, and the slip on the end page.

#include "platform/engine/game_object.h"
#include "platform/store/prefs.h"
#include "race/bike_control.h"
#include "race/drivetrain_rules.h"
#include "race_flow/best_times.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "race_flow/timeslip_board.h"
#include "race_flow/timeslip_recorder.h"

namespace redline {

bool GameManager::GoodStartMade() {
    return Prefs::GetInt(kGoodStartKey, 0) != 0;
}

// The bike grades its start before it takes first gear: the engine still runs at the launch speed.
void GameManager::NoteStart(ShiftType grade) {
    startGrade_ = grade;
    if (BikeController) startOffsetRPM_ = BikeController->motorRPM - drivetrain::kStartReferenceRPM;
    if (!drivetrain::CostsSpeed(grade) && !GoodStartMade() && !Replaying()) Prefs::SetInt(kGoodStartKey, 1);
}

// The bike reports the grade before it drops the clutch, so its engine speed is the press's.
void GameManager::NoteShift(ShiftType grade) {
    const BikeControl* bike = BikeController.get();
    if (!bike) return;
    shifts_.push_back({bike->currentGear, grade, bike->motorRPM - bike->bikeSetting.shiftUpRPM,
                       timeslip_ ? timeslip_->seconds() : 0.0f});
}

void GameManager::KeepBestTime() {
    std::optional<float> elapsed = timeslip_ ? timeslip_->player().elapsed : std::nullopt;
    if (!elapsed) return;
    previousBest_ = BestTimes::Of(SelLevel, SelBike);
    newBest_ = BestTimes::Offer(SelLevel, SelBike, *elapsed);
}

void GameManager::ShowTimeslip() {
    if (!Timeslip) return;
    Timeslip->gameObject().SetActive(true);
    Timeslip->Show(Figures());
}

RaceFigures GameManager::Figures() const {
    RaceFigures f;
    f.SelLevel = SelLevel;
    f.SelBike = SelBike;
    f.LevelCompleted = LevelCompleted;
    f.LevelFailed = LevelFailed;
    f.PerfectShifts = PerfectShifts;
    f.PerfectStrart = PerfectStrart;
    f.raceLength = TotalTrackLength;
    f.startGrade = startGrade_;
    f.startOffsetRPM = startOffsetRPM_;
    f.shifts = shifts_;
    if (timeslip_) {
        f.player = timeslip_->player();
        f.opponent = timeslip_->opponent();
        f.secondsSinceLaunch = timeslip_->seconds();
    }
    f.previousBest = previousBest_;
    f.newBest = newBest_;
    return f;
}

void GameManager::PublishFigures() const {
    // A watched race is the last race again: the result page keeps showing the one it paid.
    if (!Replaying()) session->lastRace = Figures();
}

}  // namespace redline
