/*
 * Runs the flashing lights and siren from Update, which picks Flash or GoDark by activeLight each
 * frame. Flash counts through the cycle with timer and lightNum; GoDark leaves both as they are,
 * so flashing resumes at the step where it stopped.
 */
#include "race/props/police_lights.h"

#include <nlohmann/json.hpp>

#include "platform/audio/audio_source.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/render/light.h"

namespace redline {

namespace {

void Switch(const std::vector<Ref<Light>>& lights, bool on) {
    for (const Ref<Light>& light : lights)
        if (light) light->SetEnabled(on);
}

}  // namespace

void PoliceLights::Awake() {
    if (policeAudioClips.empty() || !policeAudioSource) return;
    GiveSirenRandomClip();
    policeAudioSource->Play();
}

void PoliceLights::GiveSirenRandomClip() {
    if (policeAudioClips.empty() || !policeAudioSource) return;
    policeAudioSource->clip = policeAudioClips[Random::Range(0, static_cast<int>(policeAudioClips.size()))];
}

void PoliceLights::Update() {
    if (activeLight)
        Flash();
    else
        GoDark();
}

void PoliceLights::Flash() {
    // At 20 steps a second a step lasts 0.05 s and the cycle 0.6 s. MoveTowards stops exactly at
    // 0, so the equality test holds. A frame advances one step at most, so slow frames stretch the
    // cycle.
    timer = Mathf::MoveTowards(timer, 0, Time::deltaTime() * time);
    if (timer == 0) {
        timer = 1;
        // Wraps from 12 to 1; 0 occurs only before the first step.
        lightNum = lightNum >= kCycleSteps ? 1 : lightNum + 1;
    }
    if (policeAudioSource) {
        policeAudioSource->mute = false;
        // Starting it only when silent keeps the clip from restarting every frame.
        if (!policeAudioSource->isPlaying()) policeAudioSource->Play();
    }
    // One short red flash and one short blue flash per cycle.
    switch (lightNum) {
        case 3:
            Switch(RedLights, true);
            Switch(BlueLights, false);
            break;
        case 7:
            Switch(BlueLights, true);
            Switch(RedLights, false);
            break;
        case 2:
        case 4:
        case 6:
        case 8:
            Switch(RedLights, false);
            Switch(BlueLights, false);
            break;
        // Steps 1, 5 and 9 to 12 change nothing, so the lights stay dark from step 8 until red at
        // 3.
        default:
            break;
    }
}

void PoliceLights::GoDark() {
    // The mute flag marks the siren as already switched off, so a new clip is drawn once per
    // switch-off and not every frame.
    if (policeAudioSource && !policeAudioSource->mute) {
        GiveSirenRandomClip();
        policeAudioSource->mute = true;
    }
    Switch(RedLights, false);
    Switch(BlueLights, false);
}

void PoliceLights::Describe(nlohmann::json& fields) const {
    fields["activeLight"] = activeLight;
    fields["lightNum"] = lightNum;
}

}  // namespace redline
