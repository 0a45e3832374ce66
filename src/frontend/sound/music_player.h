#pragma once
// Background music: plays `music` in a loop on this object's source in the music group, swelling
// in over `fadeIn` seconds of real time (menus freeze game time under their pop-ups).

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class AudioSource;

class MusicPlayer : public Component {
  public:
    std::shared_ptr<const AudioClip> music;
    Ref<AudioSource> source;
    float volume = 1;     // 0..1 once faded in, under the music setting
    float fadeIn = 0.3f;  // s

    void Start() override;
    void Update() override;
};

}  // namespace redline
