#pragma once
// The horn button's sound: pressed plays it, released stops it.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class AudioSource;

class HornScript : public Component {
  public:
    Ref<AudioSource> audioSource;  // found on the same object at start

    HornScript() = default;
    HornScript(const HornScript&) = default;

    void Start() override;
    // Bound to the horn button: true on press, false on release.
    void HornSound(bool horn);
};

}  // namespace redline
