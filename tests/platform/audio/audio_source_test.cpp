/*
 * Checks audio sources, the listener's master volume and pause, the backend interface and audio
 * clips without needing a sound device. Sources are moved along by advancing the engine, and the
 * tests then read the play position and state, so every expected value follows from clip length,
 * pitch and simulated seconds. The clip tests at the end need no engine; the last of them uses
 * real threads, because samples may be asked for from more than one at once.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

using namespace redline;

namespace {

class AudioTest : public ::testing::Test {
  protected:
    // The clip is assigned after the component has been added, and the new source stays silent
    // until Play is called or its object is switched off and on. The returned reference belongs to
    // the game object, so it must not be used after that is destroyed.
    AudioSource& MakeSource(const char* name, float clipSeconds) {
        auto& go = GameObject::Create(name);
        auto& s = go.AddComponent<AudioSource>();
        s.clip = AudioClip::Create(std::string(name) + "Clip", clipSeconds);
        return s;
    }
    Engine engine;
};

TEST_F(AudioTest, AClipPlaysForItsLengthOverThePitchThenStops) {
    auto& beep = MakeSource("beep", 1.0f);
    beep.SetPitch(2);
    beep.Play();
    EXPECT_TRUE(beep.isPlaying());
    engine.Advance(0.25);
    EXPECT_NEAR(beep.time(), 0.5f, 1e-4f);
    engine.Advance(0.2);
    EXPECT_TRUE(beep.isPlaying());
    engine.Advance(0.1);
    EXPECT_FALSE(beep.isPlaying());
    EXPECT_FLOAT_EQ(beep.time(), 0);
}

TEST_F(AudioTest, SoundsRunInRealTimeAndHoldOnlyForTheListenersPause) {
    auto& beep = MakeSource("beep", 1.0f);
    beep.Play();
    Time::SetTimeScale(0);  // a pop-up freezes the game, not its sounds
    engine.Advance(0.5);
    EXPECT_NEAR(beep.time(), 0.5f, 1e-4f);
    // The listener's pause holds the position but leaves isPlaying true, unlike the source's own
    // Pause. Half of the clip remains, so 0.6 s after the pause is lifted it has ended.
    AudioListener::SetPause(true);
    engine.Advance(2.0);
    EXPECT_TRUE(beep.isPlaying());
    EXPECT_NEAR(beep.time(), 0.5f, 1e-4f);
    AudioListener::SetPause(false);
    engine.Advance(0.6);
    EXPECT_FALSE(beep.isPlaying());
}

TEST_F(AudioTest, ALoopPlaysUntilStopped) {
    auto& engineSound = MakeSource("HighEngine", 0.4f);
    engineSound.loop = true;
    engineSound.Play();
    engine.Advance(1.0);
    EXPECT_TRUE(engineSound.isPlaying());
    // 1.0 s of a 0.4 s loop is two full rounds and 0.2 s of the third.
    EXPECT_NEAR(engineSound.time(), 0.2f, 1e-3f);
    engineSound.Stop();
    EXPECT_FALSE(engineSound.isPlaying());
    engine.Advance(0.1);
    EXPECT_FLOAT_EQ(engineSound.time(), 0);
}

TEST_F(AudioTest, PauseHoldsThePositionAndPlayStartsAgain) {
    auto& horn = MakeSource("horn", 2.0f);
    horn.Play();
    engine.Advance(0.5);
    horn.Pause();
    EXPECT_FALSE(horn.isPlaying());
    EXPECT_TRUE(horn.isPaused());
    engine.Advance(1.0);
    // UnPause goes on from the held position. Play, in contrast, starts again from 0 even on a
    // source that is already playing, and counts as a new start.
    horn.UnPause();
    EXPECT_NEAR(horn.time(), 0.5f, 1e-4f);
    std::uint64_t before = horn.playCount();
    horn.Play();
    EXPECT_EQ(horn.playCount(), before + 1);
    EXPECT_FLOAT_EQ(horn.time(), 0);
}

TEST_F(AudioTest, DisablingStopsEnablingPlaysOnAwake) {
    auto& siren = MakeSource("siren", 5.0f);
    siren.loop = true;
    // Switching off and on makes the enabling happen with the clip in place, so that playOnAwake
    // has something to start.
    siren.gameObject().SetActive(false);
    siren.gameObject().SetActive(true);
    EXPECT_TRUE(siren.isPlaying()) << "playOnAwake";
    siren.gameObject().SetActive(false);
    EXPECT_FALSE(siren.isPlaying());
    // Play on a disabled source is refused with a log line and does not wait for the source to be
    // enabled.
    siren.Play();
    EXPECT_FALSE(siren.isPlaying());
    EXPECT_TRUE(Log::Contains("\"siren\": cannot play while disabled"));
}

TEST_F(AudioTest, OneShotsPlayOverTheClipWithoutChangingIsPlaying) {
    auto& gear = MakeSource("switchGear", 3.0f);
    auto crash = AudioClip::Create("lowCrash", 0.5f);
    gear.PlayOneShot(crash, 0.8f);
    EXPECT_FALSE(gear.isPlaying());
    ASSERT_EQ(gear.oneShots().size(), 1u);
    EXPECT_EQ(gear.oneShots()[0].clip->name(), "lowCrash");
    engine.Advance(0.4);
    EXPECT_EQ(gear.oneShots().size(), 1u);
    engine.Advance(0.2);
    EXPECT_TRUE(gear.oneShots().empty());
}

TEST_F(AudioTest, AudibleVolumeCombinesVolumeMuteAndMasterVolume) {
    auto& nitro = MakeSource("nitro", 1.0f);
    nitro.SetVolume(1.8f - 1.0f);
    EXPECT_FLOAT_EQ(nitro.audibleVolume(), 0.8f);
    nitro.SetVolume(-0.4f);
    EXPECT_FLOAT_EQ(nitro.volume(), 0) << "volume is limited to 0..1";
    nitro.SetVolume(0.5f);
    AudioListener::SetVolume(0.5f);
    // The source's volume times the master volume: 0.5 * 0.5 = 0.25. Mute then brings the result
    // to 0.
    EXPECT_FLOAT_EQ(nitro.audibleVolume(), 0.25f);
    nitro.mute = true;
    EXPECT_FLOAT_EQ(nitro.audibleVolume(), 0);
    nitro.SetPitch(10);
    EXPECT_FLOAT_EQ(nitro.pitch(), 3) << "pitch is limited to -3..3";
}

// Not a fixture test, because it needs two engines one after the other and the fixture would
// already hold one.
TEST(AudioListener, MasterVolumeBelongsToTheEngine) {
    {
        Engine first;
        AudioListener::SetVolume(0);
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    }
    Engine next;  // a new run starts with the sound on
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
}

TEST_F(AudioTest, TheBackendFollowsTheEnabledSourcesEveryFrame) {
    // Counts the backend's calls. `sawPlaying` stays true once a sync has seen a playing source,
    // so the check does not depend on which frame that was.
    struct Probe : AudioBackend {
        int added = 0, removed = 0, syncs = 0;
        std::size_t lastCount = 0;
        bool sawPlaying = false;
        void SourceAdded(AudioSource&) override { ++added; }
        void SourceRemoved(AudioSource&) override { ++removed; }
        void Sync(const std::vector<AudioSource*>& sources, float, bool) override {
            ++syncs;
            lastCount = sources.size();
            for (auto* s : sources) sawPlaying = sawPlaying || s->isPlaying();
        }
    };
    auto probe = std::make_unique<Probe>();
    // Taken before the move below, which hands the probe to the audio system and leaves the
    // unique_ptr empty.
    Probe& p = *probe;
    auto& a = MakeSource("a", 1.0f);
    AudioSystem::Current().SetBackend(std::move(probe));
    EXPECT_EQ(p.added, 1) << "a new backend learns of the sources already there";
    auto& b = MakeSource("b", 1.0f);
    b.Play();
    engine.Advance(0.1);
    // Advancing by 0.1 s runs six frames of 1/60 s, with one sync in each.
    EXPECT_EQ(p.syncs, 6);
    EXPECT_EQ(p.lastCount, 2u);
    EXPECT_TRUE(p.sawPlaying);
    GameObject::Destroy(a.gameObject());
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(p.removed, 1);
    EXPECT_EQ(p.lastCount, 1u);
}

// 22050 samples at 44100 Hz last 0.5 s. A rate of 0 would make the length a division by zero, so
// that clip drops its samples and has length 0; a negative length also becomes 0.
TEST(AudioClip, LengthFollowsTheSamplesAndBadInputGetsDefaults) {
    auto tone = AudioClip::FromSamples("tone", std::vector<float>(22050, 0.1f), 44100);
    EXPECT_FLOAT_EQ(tone->length(), 0.5f);
    EXPECT_EQ(tone->frequency(), 44100);
    auto broken = AudioClip::FromSamples("broken", std::vector<float>(100, 0.1f), 0);
    EXPECT_FALSE(broken->hasSamples());
    EXPECT_FLOAT_EQ(broken->length(), 0);
    EXPECT_TRUE(Log::Contains("audio clip \"broken\": sample rate 0 Hz is not usable"));
    EXPECT_FLOAT_EQ(AudioClip::Create("negative", -1)->length(), 0);
}

TEST(AudioClip, ADeferredClipMakesItsSamplesOnceWhenFirstNeeded) {
    struct Case {
        const char* name;
        // The sample count known in advance, if there is one. It lets the clip give its length
        // without making the samples.
        std::optional<std::size_t> announced;
        std::size_t made;       // samples `make` returns
        bool lengthMakes;       // asking for the length makes the samples
        std::size_t kept;       // samples the clip ends up with
        const char* errorLine;  // or empty
    };
    const Case cases[] = {
        {"unannounced", std::nullopt, 300, true, 300, ""},
        {"announced", 300, 300, false, 300, ""},
        {"short", 300, 200, false, 300,
         "audio clip \"short\": made 200 samples, not the 300 it was announced with"},
        {"long", 300, 400, false, 300,
         "audio clip \"long\": made 400 samples, not the 300 it was announced with"},
    };
    for (const Case& c : cases) {
        // Atomic because `make` may run on any of the asking threads below. The lambda holds this
        // counter and the case by reference, so the clip is used only within this round of the
        // loop.
        std::atomic<int> makes = 0;
        auto clip = AudioClip::Deferred(
            c.name,
            [&] {
                ++makes;
                return std::vector<float>(c.made, 0.25f);
            },
            1000, c.announced);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(makes, 0) << c.name << ": made before anyone asked";
        // All four cases give 300 / 1000 = 0.3 s here: the unannounced clip by making its samples,
        // the others from the announced count alone.
        EXPECT_FLOAT_EQ(clip->length(), float(c.lengthMakes ? c.made : *c.announced) / 1000) << c.name;
        EXPECT_EQ(makes, c.lengthMakes ? 1 : 0) << c.name;
        // The mixer's thread and the game's may ask at once.
        std::vector<std::thread> askers;
        askers.reserve(4);
        // For the three announced clips this is the first request, so four threads may race to
        // make the samples, and only one may do so. The unannounced clip already has them. Joining
        // comes before the checks so that every request has finished.
        for (int i = 0; i < 4; ++i) askers.emplace_back([&] { (void)clip->samples(); });
        for (std::thread& t : askers) t.join();
        EXPECT_EQ(makes, 1) << c.name;
        // When the counts differ, the announced one wins: 200 samples become 300 and 400 are cut
        // to 300. A length given out earlier therefore stays true.
        EXPECT_EQ(clip->samples().size(), c.kept) << c.name;
        EXPECT_FLOAT_EQ(clip->length(), float(c.kept) / 1000) << c.name;
        EXPECT_EQ(clip->frequency(), 1000) << c.name;
        // An empty text marks a case with no mismatch, which has no line to look for.
        if (*c.errorLine) {
            EXPECT_TRUE(Log::Contains(c.errorLine)) << c.name;
        }
    }
}

}  // namespace
