/*
 * Draws the settings page and passes each tap on to where the setting lives: AudioListener, Prefs,
 * PlayerName or SoundLevels. The component itself holds just its scene references, so the handlers
 * change the setting there and then redraw the control concerned. Start draws the switches and
 * volumes, while OnEnable refreshes the flag and name, which can change outside this component.
 */
#include "frontend/settings/settings_page.h"

#include <nlohmann/json.hpp>

#include "frontend/settings/country_selection.h"
#include "frontend/settings/player_name.h"
#include "frontend/settings/sound_levels.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace redline {
namespace {
// These values index SoundSprites and ControlSprites, so the lists in the scene must keep the same
// order.
constexpr int kSoundOff = 0, kSoundOn = 1;
constexpr int kTouch = 0, kTilt = 1;
}  // namespace

void SettingsPage::ShowPicture(const Ref<Image>& image, const std::vector<std::string>& sprites,
                               int index) const {
    if (!image) return;
    // A missing picture leaves the image as it was, with a log line, instead of reading past the
    // list.
    if (index < 0 || index >= static_cast<int>(sprites.size())) {
        Log::Error("------- SettingsPage has no picture " + std::to_string(index) + " for " +
                   image->gameObject().name);
        return;
    }
    image->sprite = sprites[index];
}

void SettingsPage::Start() {
    ShowPicture(SoundButn, SoundSprites, AudioListener::volume() != 0 ? kSoundOn : kSoundOff);
    // Exactly "Touch" counts as touch; an absent or different value shows as tilt. ChangeControls
    // makes the same test, so the first tap on a fresh profile stores "Touch".
    ShowPicture(ControlButn, ControlSprites, Prefs::GetString("ControlType") == "Touch" ? kTouch : kTilt);
    ShowVolumes();
}

void SettingsPage::OnEnable() {
    Log::Debug("Country" + std::to_string(Prefs::GetInt("SelCountry", 0)));
    // StoredCountry limits the number to the flags there are, and gives 1 when none is stored,
    // whereas the log line above shows 0 then.
    if (CS && Flag) Flag->sprite = CS->SpriteOf(CS->StoredCountry());
    if (NameText) NameText->SetText(PlayerName::Stored());
}

// Switches the master volume between 0 and 1 and leaves the music and effects percentages alone. A
// master volume of 0.5 counts as on, so two taps bring it to 1, not back to 0.5.
void SettingsPage::Mute() {
    if (AudioListener::volume() != 0) {
        AudioListener::SetVolume(0);
        ShowPicture(SoundButn, SoundSprites, kSoundOff);
    } else {
        AudioListener::SetVolume(1);
        ShowPicture(SoundButn, SoundSprites, kSoundOn);
    }
}

void SettingsPage::ChangeControls() {
    if (Prefs::GetString("ControlType") == "Touch") {
        Prefs::SetString("ControlType", "Tilt");
        ShowPicture(ControlButn, ControlSprites, kTilt);
    } else {
        Prefs::SetString("ControlType", "Touch");
        ShowPicture(ControlButn, ControlSprites, kTouch);
    }
}

void SettingsPage::SaveName() {
    // Without a name field an empty string is passed, which Save refuses, so the stored name is
    // kept.
    PlayerName::Save(NameText ? NameText->text() : std::string());
}

void SettingsPage::MusicVolume(int step) {
    SoundLevels::Step(AudioGroup::Music, step);
    ShowVolumes();
}

void SettingsPage::EffectsVolume(int step) {
    SoundLevels::Step(AudioGroup::Effects, step);
    ShowVolumes();
}

// Reads the percentages back from SoundLevels rather than adding the step itself, so the labels
// show the limited result: a tap of +10 at 100 still reads "MUSIC 100%".
void SettingsPage::ShowVolumes() const {
    auto show = [](const Ref<Text>& label, const char* caption, AudioGroup group) {
        if (label)
            label->text = std::string(caption) + " " + std::to_string(SoundLevels::Percent(group)) + "%";
    };
    show(MusicVolumeText, "MUSIC", AudioGroup::Music);
    show(EffectsVolumeText, "EFFECTS", AudioGroup::Effects);
}

void SettingsPage::Describe(nlohmann::json& fields) const {
    fields["volume"] = AudioListener::volume();
    fields["ControlType"] = Prefs::GetString("ControlType");
    // An image that isn't set up is reported as an empty name.
    fields["soundSprite"] = SoundButn ? SoundButn->sprite : "";
    fields["controlSprite"] = ControlButn ? ControlButn->sprite : "";
    fields["flagSprite"] = Flag ? Flag->sprite : "";
    fields["MusicVolume"] = SoundLevels::Percent(AudioGroup::Music);
    fields["EffectsVolume"] = SoundLevels::Percent(AudioGroup::Effects);
}

}  // namespace redline
