/*
 * Creates two objects, one for the menu music and one for the button clicks, each pairing a
 * component with its own audio source and a clip from GameSounds.
 */
#include "scenes/interface_sound.h"

#include "frontend/sound/button_sounds.h"
#include "frontend/sound/music_player.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "race/sound/game_sounds.h"

namespace redline {

namespace {
// Waking the object must not start the sound, so playing is left to the component that is given
// this source.
AudioSource& QuietSource(GameObject& o) {
    auto& source = o.AddComponent<AudioSource>();
    source.playOnAwake = false;
    return source;
}
}  // namespace

void BuildInterfaceSound() {
    GameObject& music = GameObject::Create("MenuMusic");
    auto& player = music.AddComponent<MusicPlayer>();
    player.source = QuietSource(music);
    player.music = GameSounds::Get(GameSound::MenuMusic);

    GameObject& clicks = GameObject::Create("ButtonSounds");
    auto& sounds = clicks.AddComponent<ButtonSounds>();
    sounds.source = QuietSource(clicks);
    sounds.click = GameSounds::Get(GameSound::Click);
}

}  // namespace redline
