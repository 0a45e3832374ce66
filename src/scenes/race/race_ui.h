#pragma once
// The race interface of a track scene: one canvas (1280 x 720 design units) with the dashboard,
// the drive buttons, the greetings, a countdown, the first-race help, the pre-race pop-ups, the
// pause page and the win and lose pages, wired into a race controller's fields and operations.
//
// Call it from a track scene's builder, after the controller's object exists:
//
//   GameObject& race = GameObject::Create("GameManager");
//   auto& manager = race.AddComponent<GameManager>();
//   manager.LevelsParent = ...;     // children with a LevelData each, level n at position n-1
//   manager.AllPlayerBikes = ...;   // one template per garage bike; they must outlive the scene
//   manager.ShiftSound = ...; manager.BeepSound = ...; manager.youWinSound = ...;
//   RaceUi ui = BuildRaceUi(manager);
//   level.StartCounter = ui.StartCounter;  // or the level's own numerals
//
// What the caller supplies: the level records (LevelData with StartRef, EndRef, EndCamRef,
// StartCounter and OppBike), the player bike templates, the three clips, and the race camera
// (CameraManager with a Camera carrying MotionBlur and CameraShake). The builder adds an
// AudioSource to the controller's object when it has none: the controller plays its beeps, shift
// and win sounds on it.
//
// Names: every object a controller field references carries the field's name ("ShiftButton",
// "PausePanel", "GreetTextStart2"), and every button the operation it calls ("ShiftUp()",
// "Accelerate(1)", "NitroButton(true)", "PauseGame(false)"). A drive button is a child of the image
// the controller shows and hides ("AccelButton" holds "Accelerate(1)").
//
// Keys work the same buttons a tap would: Space the accelerator before the launch and the shift
// button after it, N nitro, P and Escape pause and resume, Escape also closes the pop-ups. While a
// panel covers the dashboard its buttons are gated off, so a key cannot reach what a tap cannot.

namespace redline {

class GameManager;
class GameObject;

struct RaceUi {
    GameObject* canvas = nullptr;        // "RaceCanvas"
    GameObject* StartCounter = nullptr;  // three hidden countdown numerals, "3", "2", "1" in order
};

RaceUi BuildRaceUi(GameManager& manager);

}  // namespace redline
