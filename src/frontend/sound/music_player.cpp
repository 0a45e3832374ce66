/*
 * Starts the loop at zero volume when a fade is set, then raises it each frame by volume * frame
 * time / fadeIn: at 0.3 s, a 0.03 s frame adds a tenth.
 */
#include "frontend/sound/music_player.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"

namespace redline {

void MusicPlayer::Start() {
    if (!source || !music) return;
    source->group = AudioGroup::Music;
    source->loop = true;
    source->clip = music;
    source->SetVolume(fadeIn > 0 ? 0.0f : volume);
    source->Play();
}

void MusicPlayer::Update() {
    if (!source || source->volume() >= volume) return;
    const float step = fadeIn > 0 ? volume * Time::unscaledDeltaTime() / fadeIn : volume;
    source->SetVolume(Mathf::MoveTowards(source->volume(), volume, step));
}

}  // namespace redline
