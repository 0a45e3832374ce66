/*
 * Checks that the state of an AudioSource reaches the Mixer through MixerBackend. Rig installs the
 * backend and builds one looping source; each Level call runs an engine frame, which passes the
 * state on, and then mixes a buffer whose last sample is compared. The order matters: a change on
 * the source is heard only after the next frame.
 */
#include "app/audio/mixer_backend.h"

#include <gtest/gtest.h>

#include "app/audio/mixer.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

using namespace redline;

namespace {

// Real sources run through real frames with the mixer as the audio model's backend.
struct Rig {
    Engine engine;
    Mixer mixer{1000, false};
    AudioSource* source = nullptr;

    Rig() {
        AudioSystem::Current().SetBackend(std::make_unique<MixerBackend>(mixer));
        auto& go = GameObject::Create("EngineSound");
        source = &go.AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->clip = AudioClip::FromSamples("hum", std::vector<float>(500, 0.5f), 1000);
    }
    // One frame, then the sound card takes one buffer.
    float Level(int frames = 50) {
        engine.Frame(1.0 / 60);
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        mixer.Mix(out.data(), frames);
        // The left sample of the last frame, read there because volume changes ramp across the
        // buffer and have reached their target by its end.
        return out[out.size() - 2];
    }
};

TEST(MixerBackend, FollowsPlayVolumeMuteMasterVolumeAndStop) {
    Rig r;
    r.Level();
    EXPECT_EQ(r.mixer.voiceCount(), 0u);
    r.source->Play();
    r.Level();  // a sound started during a frame runs from the next one
    EXPECT_NEAR(r.Level(), 0.5f, 1e-4);
    r.source->SetVolume(0.4f);
    // 0.5 from the clip times 0.4 from the source; the listener's 0.5 then halves it to 0.1.
    EXPECT_NEAR(r.Level(), 0.2f, 1e-4);
    r.source->mute = true;
    EXPECT_NEAR(r.Level(), 0.0f, 1e-4);
    r.source->mute = false;
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(r.Level(), 0.1f, 1e-4);
    AudioListener::SetVolume(1);
    r.source->Stop();
    EXPECT_EQ(r.Level(), 0);
    EXPECT_EQ(r.mixer.voiceCount(), 0u);
}

TEST(MixerBackend, PitchReachesTheVoiceAndAPlayAgainRestartsIt) {
    Rig r;
    std::vector<float> ramp(1000);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000;
    r.source->clip = AudioClip::FromSamples("ramp", ramp, 1000);
    r.source->loop = false;
    r.source->SetPitch(2);
    r.source->Play();
    r.Level();
    float a = r.Level(100);
    float b = r.Level(100);
    EXPECT_NEAR(b - a, 0.2f, 0.01f) << "100 frames at pitch 2 run 200 samples";
    r.source->Play();
    r.engine.Frame(1.0 / 60);
    std::vector<float> out(40);
    r.mixer.Mix(out.data(), 20);
    // out[30] is the left side of frame 15, 15 ms in. The new sound is near 15 × 2 / 1000 = 0.03
    // there, while the old one would be far higher on the ramp.
    EXPECT_LT(out[30], 0.1f) << "the new Play starts from the beginning; the old sound is gone in 10 ms";
}

TEST(MixerBackend, OneShotsPlayOverTheSourceAndTheListenersPauseHoldsAll) {
    Rig r;
    r.source->Play();
    r.Level();
    r.source->PlayOneShot(AudioClip::FromSamples("beep", std::vector<float>(400, 0.25f), 1000));
    r.Level();
    // The source's 0.5 plus the beep's 0.25, each with its own voice.
    EXPECT_NEAR(r.Level(), 0.75f, 1e-3);
    EXPECT_EQ(r.mixer.voiceCount(), 2u);
    AudioListener::SetPause(true);
    EXPECT_EQ(r.Level(), 0);
    AudioListener::SetPause(false);
    EXPECT_GT(r.Level(), 0.4f);
}

TEST(MixerBackend, ASourceThatGoesAwayFadesOutWithinAQuarterSecond) {
    Rig r;
    // Panned to the left, the side that Level reads, so the level stays full.
    r.source->SetPanStereo(-0.5f);
    r.source->Play();
    r.Level();
    ASSERT_GT(r.Level(), 0.4f);
    r.source->gameObject().SetActive(false);
    // Six buffers of 50 ms cover 0.3 s, a little more than the fade.
    std::vector<float> levels(6);
    for (float& level : levels) level = r.Level();
    EXPECT_GT(levels[0], 0.3f) << "no hard cut";
    EXPECT_LT(levels[3], levels[0]);
    EXPECT_EQ(levels[5], 0) << "silent after 0.3 s";
    EXPECT_EQ(r.mixer.voiceCount(), 0u);
}

TEST(MixerBackend, TheGroupVolumeAndThePanReachTheVoice) {
    Rig r;
    r.source->group = AudioGroup::Music;
    r.source->SetPanStereo(1);
    r.source->Play();
    r.Level();
    // The two groups get different volumes so that a mix-up shows: Music gives 0.5 × 0.5 = 0.25,
    // Effects would give 0.05.
    AudioListener::SetGroupVolume(AudioGroup::Music, 0.5f);
    AudioListener::SetGroupVolume(AudioGroup::Effects, 0.1f);
    r.engine.Frame(1.0 / 60);
    std::vector<float> out(100);
    r.mixer.Mix(out.data(), 50);
    EXPECT_NEAR(out[99], 0.25f, 1e-4) << "right: the music's half volume";
    EXPECT_NEAR(out[98], 0, 1e-4) << "left: panned away";
}

}  // namespace
