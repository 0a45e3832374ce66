#pragma once
// Menu page 4: the sound switch, the music and effects volumes, the control preference, the
// player's name and the country flag. Every choice but the sound switch goes to the profile at
// once; the switch is the master volume, which lasts until the game is restarted.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class CountrySelection;
class Image;
class InputField;
class Text;

class SettingsPage : public Component {
  public:
    // ---- set up in the scene ----
    std::vector<std::string> SoundSprites;  // 0: sound off, 1: sound on
    Ref<Image> SoundButn;
    std::vector<std::string> ControlSprites;  // 0: touch, 1: tilt
    Ref<Image> ControlButn;
    Ref<InputField> NameText;     // the name as typed
    Ref<Image> Flag;              // the chosen country's flag
    Ref<CountrySelection> CS;     // the flag list, for its pictures
    Ref<Text> MusicVolumeText;    // "MUSIC 70%"
    Ref<Text> EffectsVolumeText;  // "EFFECTS 100%"

    void Start() override;     // first showing: the switches and volumes
    void OnEnable() override;  // every showing: the flag and the stored name
    void Describe(nlohmann::json& fields) const override;

    // Buttons "Mute()", "ChangeControls()" and the name field's "SaveName()".
    void Mute();
    void ChangeControls();
    void SaveName();
    // Buttons "MusicVolume(-10)", "MusicVolume(10)", "EffectsVolume(-10)", "EffectsVolume(10)".
    void MusicVolume(int step);
    void EffectsVolume(int step);

  private:
    void ShowVolumes() const;
    void ShowPicture(const Ref<Image>& image, const std::vector<std::string>& sprites, int index) const;
};

}  // namespace redline
