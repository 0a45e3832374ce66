/*
 * Puts a hold-to-sound horn button into the race interface. Build looks up the controls, lays out
 * a face and a label, then adds a looping sound and a script, and ties the button's press and
 * release to that script.
 */
#include "scenes/tracks/horn_button.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "race/horn_script.h"
#include "race/sound/game_sounds.h"

namespace redline {

GameObject* HornButton::Build(GameObject& raceCanvas) {
    // The lookup goes by path, so renaming either object in the race interface makes the horn
    // disappear without a message; the caller gets nullptr.
    Transform* controls = raceCanvas.transform().Find("HUD/HudControls");
    if (!controls) return nullptr;
    constexpr Vector2 kSize{80, 80};  // design units, beside the camera and light buttons
    GameObject& horn = GameObject::Create("HornSound(true)", controls);
    auto& rect = horn.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {1, 1};
    rect.sizeDelta = kSize;
    rect.SetAnchoredPosition({-60, -235});
    auto& face = horn.AddComponent<Image>();
    face.color = {0.20f, 0.23f, 0.30f, 0.95f};
    face.raycastTarget = true;

    GameObject& labelObject = GameObject::Create("Label", &horn.transform());
    auto& labelRect = labelObject.AddComponent<RectTransform>();
    labelRect.anchorMin = labelRect.anchorMax = {0.5f, 0.5f};
    labelRect.sizeDelta = kSize;
    auto& label = labelObject.AddComponent<Text>();
    label.text = "HORN";
    label.fontSize = 20;
    label.alignment = TextAnchor::MiddleCenter;
    label.bold = true;
    // The label covers the same square as the face and must let touches through to it.
    label.raycastTarget = false;

    auto& sound = horn.AddComponent<AudioSource>();
    sound.clip = GameSounds::Get(GameSound::Horn);
    sound.loop = true;
    sound.playOnAwake = false;
    auto& script = horn.AddComponent<HornScript>();
    auto& button = horn.AddComponent<Button>();
    // Press and release are separate events: a looping clip has no end of its own, so the release
    // has to tell the script to stop.
    button.onPointerDown.AddListener(script, [](HornScript& h) { h.HornSound(true); });
    button.onPointerUp.AddListener(script, [](HornScript& h) { h.HornSound(false); });
    return &horn;
}

}  // namespace redline
