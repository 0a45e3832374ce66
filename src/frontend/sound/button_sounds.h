#pragma once
// The interface's click: at start, every button of this object's scene (hidden pages included)
// plays `click` on this object's sound source when clicked.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class AudioSource;

class ButtonSounds : public Component {
  public:
    std::shared_ptr<const AudioClip> click;
    Ref<AudioSource> source;

    void Start() override;
    void Play();
};

}  // namespace redline
