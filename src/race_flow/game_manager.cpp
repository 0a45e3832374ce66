// Creation, first frame and level set-up of the race controller, and the lifetime of `instance`.

#include "race_flow/game_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/set_shown.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "race/bike_control.h"
#include "race/camera/camera_manager.h"
#include "race/drivetrain_rules.h"
#include "race_flow/ghost_rider.h"
#include "race_flow/level_data.h"
#include "race_flow/race_session.h"
#include "race_flow/replay_shelf.h"
#include "race_flow/shift_light.h"
#include "race_flow/timeslip_recorder.h"
#include "services/ad_manager.h"

namespace redline {
namespace {

// The ghost is built in this same x, so it rides over the player's own lane; with the opponent at
// -3 the bikes stand 6 m apart. Both z values are replaced by StartZ when the bikes are placed.
constexpr Vector3 kPlayerLane{3, 1.6f, 0};     // m; z is the start line's
constexpr Vector3 kOpponentLane{-3, 1.6f, 0};  // m

// A profile number outside the authored lists falls back to the nearest valid one.
int ClampToList(int value, std::size_t count, const char* what) {
    // An empty list gives last = 0, and std::clamp needs its upper bound to be no lower than 1,
    // hence the max. The result is then 1, which indexes nothing, so callers still test for an
    // empty list. With 12 entries, 14 becomes 12 and 0 becomes 1.
    int last = static_cast<int>(count);
    int clamped = std::clamp(value, 1, std::max(1, last));
    if (clamped != value)
        Log::Error(std::string("GameManager: ") + what + " " + std::to_string(value) +
                   " is not between 1 and " + std::to_string(last) + "; using " + std::to_string(clamped));
    return clamped;
}

// The draw may exceed the levels this scene holds; SetLevelData clamps it once Levels is filled.
int QuickRaceLevel(int bike) {
    return bike == 1 ? Random::Range(1, 4) : Random::Range(11, 16);
}

}  // namespace

void GameManager::Awake() {
    // Taking the replay out of the session makes it good for one race: the next controller finds
    // null there unless a replay is put back. It comes first because Replaying(), tested below,
    // reads playback_.
    playback_ = std::exchange(session->watch, nullptr);
    if (BossPopupsParents) BossPopupsParents->SetActive(false);
    if (AdManager::instance && !Replaying())
        AdManager::instance->RunActions(AdManager::PageType::InGame, Prefs::GetInt("SelectedLevel", 1), 0);
    if (ShiftButton) ShiftButton->gameObject().SetActive(false);
    SetShown(NitroTank, false);
    // Registered before SetLevelData creates the bikes, so code that looks the controller up
    // during their creation already finds it.
    instance = this;
    sound_ = gameObject().GetComponent<AudioSource>();
    // Has to be found before SetLevelData, which starts the recorder once the bikes are placed.
    timeslip_ = gameObject().GetComponent<TimeslipRecorder>();
    // Settles SelLevel and SelBike, which the first-race test below reads, and places the bikes
    // before the start routine begins.
    SetLevelData();
    StartCoroutine(StartRace());
    // The very first race teaches the first shift: the button waits for the help (ShowHelp).
    if (SelLevel == 1 && SelBike == 1 && !Replaying()) SetShiftTouchable(false);
}

void GameManager::Start() {
    SetGearText(0);
    if (PlayerBike) BikeController = PlayerBike->GetComponent<BikeControl>();
    if (CameraManager* camera = CameraManager::instance) {
        camera->playerBike = BikeController;
        camera->opponentBike = OpponentBike ? OpponentBike->GetComponent<BikeControl>() : nullptr;
        // SelLevel is at least 1 after the clamp, so the subtraction can't wrap. With no levels, 0
        // < 0 fails and the camera gets no finish view.
        const auto level = static_cast<std::size_t>(SelLevel - 1);
        camera->finishView = level < Levels.size() && Levels[level] ? Levels[level]->EndCamRef : nullptr;
    }
    Log::Debug("SelLevel" + std::to_string(SelLevel));
    // A replay runs from the scene's first step: nothing stops it before the countdown.
    if (!Replaying()) ShowFullNitroPop(true);
    if (MetreGlow) GlowColor = MetreGlow->color;
    // Until the launch the dial's marker points at the launch target.
    ShiftPointChanged(drivetrain::kStartReferenceRPM);
    // Depends on BikeController, fetched at the top of this method; without a player bike the
    // lamps get null.
    if (shiftLight) shiftLight->bike = BikeController;
}

// Figures are published while the members still exist. The comparison keeps a controller that
// registered later from being wiped out by the destruction of this one.
void GameManager::OnDestroy() {
    PublishFigures();
    if (instance == this) instance = nullptr;
}

// Chooses level and bike, collects the level records, then places both bikes and starts the
// timeslip, the recording and the ghost. Each stage reads what the earlier ones stored, so the
// order matters. Without a usable level record it stops early, leaving bikes, track length and
// recording unset.
void GameManager::SetLevelData() {
    if (playback_) {
        SelLevel = playback_->level;
        SelBike = playback_->bike;
    } else {
        // The garage leads to a race without the level page, which is what first writes it: a won
        // first level would then open nothing.
        if (!Prefs::HasKey("LevelsUnlocked")) Prefs::SetInt("LevelsUnlocked", 1);
        SelLevel = Prefs::GetInt("SelectedLevel", 1);
        SelBike = Prefs::GetInt("SelectedBike", 1);
    }
    // The bike is clamped before the quick-race draw, which picks its range of levels by bike. A
    // replay skips the draw, since a fresh level would not match its recorded controls.
    SelBike = ClampToList(SelBike, AllPlayerBikes.size(), "SelectedBike");
    if (session->Quickrace && !playback_) SelLevel = QuickRaceLevel(SelBike);

    Levels.clear();
    if (LevelsParent) {
        for (Transform* child : LevelsParent->transform().children()) {
            GameObject& record = child->gameObject();
            LevelData* level = record.GetComponent<LevelData>();
            if (!level) Log::Error("GameManager: level record \"" + record.name + "\" has no LevelData");
            // A record without LevelData still takes a null entry, so that level n stays at index
            // n-1 for the records after it.
            Levels.emplace_back(level);
            // Every record is switched off here, and only the chosen one is switched on again
            // below.
            record.SetActive(false);
        }
    }
    // Possible only now that Levels is filled: a quick-race draw of 16 with 12 records becomes
    // level 12.
    SelLevel = ClampToList(SelLevel, Levels.size(), "SelectedLevel");
    // Comes before the early return, so the session's figures belong to this race even when its
    // level record is missing.
    PublishFigures();

    LevelData* level = Levels.empty() ? nullptr : Levels[SelLevel - 1].get();
    if (!level) {
        Log::Error("GameManager: no level record for level " + std::to_string(SelLevel));
        return;
    }
    level->gameObject().SetActive(true);

    CounterObject = level->StartCounter;
    CounterNumerics.clear();
    if (CounterObject)
        for (Transform* numeral : CounterObject->transform().children())
            CounterNumerics.emplace_back(&numeral->gameObject());

    // A missing marker counts as z = 0, and the track length below is computed from that.
    StartZ = level->StartRef ? level->StartRef->transform().position().z : 0;
    EndZ = level->EndRef ? level->EndRef->transform().position().z : 0;

    GameObject* playerTemplate = AllPlayerBikes.empty() ? nullptr : AllPlayerBikes[SelBike - 1].get();
    if (playerTemplate)
        PlayerBike = &GameObject::Instantiate(*playerTemplate, {kPlayerLane.x, kPlayerLane.y, StartZ},
                                              Quaternion::identity());
    else
        Log::Error("GameManager: no template for player bike " + std::to_string(SelBike));
    if (level->OppBike)
        OpponentBike = &GameObject::Instantiate(*level->OppBike, {kOpponentLane.x, kOpponentLane.y, StartZ},
                                                Quaternion::identity());
    else
        Log::Error("GameManager: level " + std::to_string(SelLevel) + " has no opponent template");

    // Signed distance along z: a start at 5 and a finish at 405 give 400 m.
    TotalTrackLength = EndZ - StartZ;
    // Waits for both bikes and the track length. Either bike may be null here if its template was
    // missing.
    if (timeslip_) timeslip_->Begin(PlayerBike, OpponentBike, StartZ, TotalTrackLength);
    for (GameObject* bike : {PlayerBike.get(), OpponentBike.get()})
        if (BikeControl* control = bike ? bike->GetComponent<BikeControl>() : nullptr) {
            // From here on the bike can report shifts, grades and its finish to this controller
            // through RaceEvents.
            control->race = this;
            control->eveningTrack = session->isEvening;
        }
    // Reads the final level, bike and opponent as well as both bikes' BikeControl, so it follows
    // their placement.
    BeginRecording();
    SetUpGhost();
}

void GameManager::SetUpGhost() {
    // Cleared before any early return; otherwise a race without a ghost would keep the figures of
    // an earlier race's ghost in the session.
    session->ghostRace.reset();
    if (Replaying() || !GhostRider::Enabled()) return;
    std::shared_ptr<const Replay> best = ReplayShelf::Best(SelLevel, SelBike);
    if (!best || best->ghost.empty()) return;
    // Copied before `best` is moved into the ghost below; afterwards the pointer is empty.
    session->ghostRace = best->figures;
    // The ghost's model takes the same offset from its root as the player's model has, so both sit
    // alike on the road. Without a "Model" child the offset is zero.
    const Transform* model = PlayerBike ? PlayerBike->transform().Find("Model") : nullptr;
    Ghost = &GhostRider::Build(std::move(best), kPlayerLane.x, model ? model->localPosition() : Vector3{});
}

// There is one source for these sounds, so a new clip cuts off the one still playing.
void GameManager::PlayOnOwnSource(const std::shared_ptr<const AudioClip>& clip) {
    if (!sound_) return;
    sound_->Stop();
    sound_->clip = clip;
    sound_->Play();
}

// Keys repeat the field names letter for letter, odd spellings included; whoever reads these
// fields has to use the same spelling.
void GameManager::Describe(nlohmann::json& f) const {
    f["SelLevel"] = SelLevel;
    f["SelBike"] = SelBike;
    f["RaceStarted"] = RaceStarted;
    f["RevUp"] = RevUp;
    f["LevelCompleted"] = LevelCompleted;
    f["LevelFailed"] = LevelFailed;
    f["PerfectShifts"] = PerfectShifts;
    f["PerfectStrart"] = PerfectStrart;
    f["HelpShown"] = HelpShown;
    f["StartZ"] = StartZ;
    f["EndZ"] = EndZ;
    f["TotalTrackLength"] = TotalTrackLength;
    f["PlayerPosition"] = PlayerPosition;
    f["OppenentPosition"] = OppenentPosition;
    f["RPMFactor"] = RPMFactor;
    f["Show"] = Show;
    f["CheckNitro"] = CheckNitro;
    f["TimeOver"] = TimeOver;
}

}  // namespace redline
