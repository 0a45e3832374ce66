#pragma once
// The audio model of the running engine: the enabled sources, the listener's master volume and
// pause, and the backend that plays them. In the render phase of every frame it moves every
// playing source on by the frame's real time, then hands the states to the backend.

#include <array>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_group.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace redline {

class AudioSource;

class AudioSystem : public EngineSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;
    [[nodiscard]] static AudioSystem& Current();

    // The window installs its mixer here; null goes back to the null backend.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] AudioBackend& backend() { return *backend_; }

    float masterVolume = 1;                                  // 0..1
    std::array<float, kAudioGroupCount> groupVolumes{1, 1};  // 0..1, by AudioGroup
    bool paused = false;

    // The enabled sources, in the order they were enabled.
    [[nodiscard]] std::vector<AudioSource*> sources() const;

    void OnRender() override;

  private:
    friend class AudioSource;
    void Add(AudioSource& source);
    void Remove(AudioSource& source);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace redline
