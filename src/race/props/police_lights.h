#pragma once
// Flashing police lights with a siren: one short red and one short blue flash per cycle of 12
// steps, each step 1 / `time` s. Switched off, the lights go dark and the siren is muted (with a
// fresh clip ready for the next time).

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class AudioClip;
class AudioSource;
class Light;

class PoliceLights : public Component {
  public:
    static constexpr int kCycleSteps = 12;

    bool activeLight = true;
    float time = 20;                     // flash steps per second
    Ref<AudioSource> policeAudioSource;  // siren, optional
    std::vector<std::shared_ptr<const AudioClip>> policeAudioClips;
    std::vector<Ref<Light>> RedLights;
    std::vector<Ref<Light>> BlueLights;
    float timer = 0;   // share of the current step left
    int lightNum = 0;  // step of the cycle, 1..12 once running

    PoliceLights() = default;
    PoliceLights(const PoliceLights&) = default;

    void Awake() override;
    void Update() override;
    void Describe(nlohmann::json& fields) const override;

  private:
    void Flash();
    void GoDark();
    void GiveSirenRandomClip();
};

}  // namespace redline
