#pragma once
// The race controller of a track scene: sets up the level and both bikes, runs the start sequence,
// drives the dashboard, answers the bikes' grades and ends, pauses and leaves the race.
//
// Its work is split by responsibility across several sources:
//   game_manager.cpp        creation, first frame, level and bike set-up, lifetime of `instance`
//   race_start.cpp          pre-race pop-ups, countdown and launch, the start grade
//   race_hud.cpp            per-frame dashboard, gear label, shift grades, nitro, camera toggles
//   race_end.cpp            finish sequence, pause, first-race help, panels and the ways out
//   race_timeslip.cpp       the race's figures: start, shifts, times, best time
//   race_controls.cpp       the player's controls, the fixed step, recording and replaying
//   race_rules.cpp, race_tweens.cpp   the fixed labels, grade factors and boss levels; the tweens
//
// Lifetime. `instance` points at the live controller of the current track scene and is cleared
// when that controller is destroyed (with its scene), so it never dangles: a component that may
// run without a race (or after it) tests it before use. The figures that the result scene reads
// after the track scene is gone are copied into the session's `lastRace` when the controller is
// set up, when it leaves for the result scene and when it is destroyed.
//
// The bikes know it only as their RaceEvents: it hands itself to both when it places them.
//
// Game time: every pop-up, the pause page and the first-race help set the time scale to 0; every
// way out of them and every scene exit (except GotoLevelComplet) sets it back to 1.
//
// Determinism: everything that moves a bike happens in a fixed step or comes in as a RaceControl
// (race_input.h), which the recorder stamps with its step. A replay taken from the session gives
// the race those controls at those steps instead of the player's, and the same race runs again.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "race/race_events.h"
#include "race/shift_type.h"
#include "race_flow/race_figures.h"
#include "race_flow/race_input.h"
#include "race_flow/replay_recorder.h"

namespace redline {

class AudioClip;
class AudioSource;
class BikeControl;
class GameObject;
class GhostRider;
class Image;
class LevelData;
class MotionBlur;
class ShiftLight;
class Text;
class TimeslipBoard;
class TimeslipRecorder;
struct RaceSession;
struct Replay;

class GameManager : public Component, public RaceEvents {
  public:
    // The dial spans 0 to this engine speed over half a turn (rpm).
    static constexpr float kDialRPM = 5000;
    // Half-width of the shift window in which the glow shows (rpm).
    static constexpr float kGlowWindowRPM = 300;
    // Profile key (int, 1 once set): the player has made a good or perfect start, so the REV hint
    // (InstructionPanel) no longer shows during the countdown.
    static constexpr const char* kGoodStartKey = "GoodStartMade";

    // ---- set up in the scene ----
    RaceSession* session = nullptr;               // the run's session (required)
    Ref<GameObject> LevelsParent;                 // children: one LevelData each, in level order
    std::vector<Ref<GameObject>> AllPlayerBikes;  // bike templates; player bike n is entry n-1
    std::shared_ptr<const AudioClip> ShiftSound;
    std::shared_ptr<const AudioClip> BeepSound;
    std::shared_ptr<const AudioClip> youWinSound;

    Ref<GameObject> PausePanel;
    Ref<GameObject> HelpPanel;
    Ref<GameObject> HelpHighlighter;
    Ref<GameObject> InstructionPanel;
    Ref<GameObject> FullNitroPanel;
    Ref<GameObject> updateReminderPop;
    Ref<GameObject> Winpage;
    Ref<GameObject> LosePage;

    Ref<GameObject> BossPopupsParents;
    Ref<GameObject> Bpopup1, Bpopup2, Bpopup3, Bpopup4;  // boss pop-ups of levels 4, 10, 16, 30
    Ref<GameObject> Ppopup1, Ppopup2, Ppopup3, Ppopup4;  // player pop-ups of the same levels

    Ref<GameObject> LaunchWindow;  // the dial's launch target and over-rev zone, shown until the launch
    Ref<ShiftLight> shiftLight;    // the lamps above the dial; handed the player's bike
    Ref<TimeslipBoard> Timeslip;   // over the win or the lose page, shown with it
    Ref<GameObject> NitroTank;     // the nitro button with its gauge, shown from the launch on
    Ref<GameObject> NitroFlame;    // lit on the dashboard while nitro burns
    Ref<Text> NitroText;           // the tank in per cent

    Ref<Image> AccelButton;
    Ref<Image> ShiftButton;
    Ref<Image> ShiftRegion;  // dial marker; the player's bike turns it to its shift point
    Ref<Image> RPMNeedle;
    Ref<Image> RPMFillBar;
    Ref<Image> MetreGlow;
    Ref<Image> ShiftGlow;
    Ref<Image> NitroFill;
    Ref<Image> AIStatusBar;
    Ref<Image> PlayerStatusBar;
    Ref<Image> AIPoint;
    Ref<Image> PlayerPoint;

    Ref<Text> SpeedText;
    Ref<Text> GearText;

    std::vector<Ref<GameObject>> GreetText;       // four panels, indexed by ShiftType
    std::vector<Ref<GameObject>> GreetTextStart;  // four panels, indexed by ShiftType

    // ---- run time ----
    int SelLevel = 1;  // 1-based
    int SelBike = 1;   // 1-based
    std::vector<Ref<LevelData>> Levels;
    Ref<GameObject> PlayerBike;
    // The translucent bike riding the player's best run here (GhostRider); unset without one.
    Ref<GhostRider> Ghost;
    Ref<GameObject> OpponentBike;
    Ref<BikeControl> BikeController;  // the player bike's
    Ref<GameObject> CounterObject;
    std::vector<Ref<GameObject>> CounterNumerics;
    float StartZ = 0;            // m
    float EndZ = 0;              // m
    float TotalTrackLength = 0;  // m, along z
    float PlayerPosition = 0;    // m, z of the player bike
    float OppenentPosition = 0;  // m, z of the opponent bike
    bool RaceStarted = false;
    bool RevUp = false;
    bool LevelCompleted = false;
    bool LevelFailed = false;
    int PerfectShifts = 0;
    int PerfectStrart = 0;
    bool HelpShown = false;
    Color GlowColor;
    float RPMFactor = 0;  // motorRPM / kDialRPM
    bool Show = false;
    bool CheckNitro = false;
    bool TimeOver = false;

    // The controller of the current race; null when no track scene is loaded.
    inline static GameManager* instance = nullptr;

    GameManager() = default;
    // One controller per scene, registered as `instance`: never copied.
    GameManager(const GameManager&) = delete;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    // ---- set-up ----
    void SetLevelData();

    // ---- start sequence ----
    void ShowFullNitroPop(bool show);
    void WatchNitroVideo();
    void showBossPopups();
    void CloseBossPopups();
    void ClosePlyrPopups();
    void Accelerate(float amount);
    // The countdown and launch; started once at creation.
    Routine StartRace();
    void BikeStarted(ShiftType grade) override;
    void ShowGreetTextStart(ShiftType grade);

    // ---- dashboard and shift feedback ----
    void UpdateRaceStatus();
    void SetGearText(int gear) override;
    void ShiftUp();
    void GearShifted(ShiftType grade) override;
    // Turns the dial's shift marker (`ShiftRegion`) to the player's shift point.
    void ShiftPointChanged(float shiftUpRPM) override;
    void ShowGreetText(ShiftType grade);
    void NitroButton(bool down);
    void SwitchCam();
    void ToggleHeadLight();

    // ---- race end, pause and help ----
    // The fixed step the bikes leave on, counted from the scene load: the end of the countdown.
    [[nodiscard]] static std::uint64_t LaunchStep();
    // This race runs a replay's controls, not a player's.
    [[nodiscard]] bool Replaying() const { return playback_ != nullptr; }
    // The replay this race runs; null when a player rides it.
    [[nodiscard]] const Replay* Watched() const { return playback_.get(); }
    // The replay of this race so far (for a race that is replaying: as it ran again).
    [[nodiscard]] Replay Recording() const;

    // Starts the finish sequence on this controller (the player's bike calls it at the line).
    void FinishSlowMotionEffect();
    void GoToResult();
    void GotoLevelComplet();
    void PauseGame(bool pause);
    void Restart();
    void GotoMenu();
    void ShowHelp(bool show);
    void CloseInstruction();
    void CloseupdatePanel(bool close);
    void RespawnNow();

    // ---- what the bikes report ----
    [[nodiscard]] bool HasRaceStarted() const override { return RaceStarted; }
    // Shows the first-race help the first time the player's needle reaches the first shift point.
    void ShiftHelpMoment() override;
    // The first bike across the line decides the race; the player's crossing ends it.
    void CrossedFinish(bool isAIBike) override;

    // This race's figures so far, and a copy of them in the session's `lastRace`.
    [[nodiscard]] RaceFigures Figures() const;
    void PublishFigures() const;
    [[nodiscard]] static bool GoodStartMade();

  private:
    // Controls: a player's, taken now (ignored while replaying), and any, applied.
    void Take(RaceControl control);
    void Apply(RaceControl control);
    void ApplyNitro(bool down);
    void ApplyReplayedControls(std::uint64_t step);
    void BeginRecording();
    // The ghost of the best run on this level with this bike, when there is one and it is wanted.
    void SetUpGhost();
    // The finished race's replay into the session and the profile.
    void KeepReplay();

    // Start sequence.
    void Launch();
    void PrepareCountdownStep(int step);
    void RevBeforeLaunch();
    // Both grade answers: shake, zoom and the speed swing; true for a good or perfect grade.
    bool AnswerGrade(ShiftType grade);
    void ShakeCamera();
    void Greet(const std::vector<Ref<GameObject>>& panels, ShiftType grade);
    Routine HideGreeting(Ref<GameObject> panel);
    // Dashboard.
    void UpdateDial();
    void UpdateShiftWindow();
    Routine BlurFade(Ref<MotionBlur> blur);
    void UpdateNitro();
    // Timeslip.
    void NoteStart(ShiftType grade);
    void NoteShift(ShiftType grade);
    void KeepBestTime();
    void ShowTimeslip();
    // Race end.
    Routine FinishSequence();
    void SetShiftTouchable(bool touchable);

    void PlayOnOwnSource(const std::shared_ptr<const AudioClip>& clip);

    Ref<AudioSource> sound_;          // the controller's own sound source, on its object
    Ref<TimeslipRecorder> timeslip_;  // on its object too
    std::optional<ShiftType> startGrade_;
    std::optional<float> startOffsetRPM_;
    std::vector<ShiftRecord> shifts_;
    std::optional<float> previousBest_;
    bool newBest_ = false;
    bool pageShown_ = false;  // the win or lose page is up
    RoutineHandle blurFade_;
    bool finishing_ = false;
    std::shared_ptr<const Replay> playback_;  // set while replaying
    std::size_t nextInput_ = 0;               // playback_'s next control
    ReplayRecorder recorder_;
};

}  // namespace redline
