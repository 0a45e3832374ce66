/*
 * Drives Mixer directly, without engine or sources, and compares single output samples with values
 * worked out by hand. Most mixers run at 1000 frames a second, so one frame is one millisecond and
 * one clip sample at pitch 1. Constant clips show gain and length, ramps show the playing
 * position. Each Left call also moves the voices on, so the expected values depend on the calls
 * before it.
 */
#include "app/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace redline;

namespace {

std::shared_ptr<const AudioClip> Constant(float value, std::size_t n, int rate = 1000) {
    return AudioClip::FromSamples("constant", std::vector<float>(n, value), rate);
}

std::shared_ptr<const AudioClip> Ramp(std::size_t n, int rate = 1000) {
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i)
        s[i] = 0.5f * static_cast<float>(i) / static_cast<float>(n);  // below the limiter
    return AudioClip::FromSamples("ramp", std::move(s), rate);
}

std::vector<float> Left(Mixer& m, int frames) {
    // Filled with -9 so that a sample Mix fails to write stands out. The equality check below
    // makes this helper fit for unpanned voices only.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, -9);
    m.Mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(out[2 * i], out[2 * i + 1]);
        left.push_back(out[2 * i]);
    }
    return left;
}

TEST(Mixer, PlaysAClipAtItsVolumeAndStopsAtItsEnd) {
    Mixer m(1000, false);
    m.Start(1, {Constant(0.5f, 100), 0.8f}, 0);
    auto out = Left(m, 150);
    EXPECT_NEAR(out[0], 0.4f, 1e-5);
    EXPECT_NEAR(out[98], 0.4f, 1e-5);
    EXPECT_EQ(out[120], 0) << "silence after the clip";
    EXPECT_FALSE(m.IsPlaying(1));
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(Mixer, PitchAndTheRatesDecideHowFastAClipRuns) {
    struct Case {
        float pitch;
        int clipRate, outRate;
        int framesUntilEnd;  // of a 1000-sample clip
    };
    // A voice moves pitch × clipRate / outRate samples per frame. In the last case that is 0.75,
    // and 1000 / 0.75 gives 1334 frames.
    for (Case c : {Case{1, 1000, 1000, 1000}, Case{2, 1000, 1000, 500}, Case{0.5f, 1000, 1000, 2000},
                   Case{1, 22050, 44100, 2000}, Case{1.5f, 22050, 44100, 1334}}) {
        Mixer m(c.outRate, false);
        m.Start(7, {Constant(0.5f, 1000, c.clipRate), 1, c.pitch}, 0);
        auto out = Left(m, 2500);
        int lastSound = 0;
        for (int i = 0; i < 2500; ++i)
            if (out[i] != 0) lastSound = i;
        EXPECT_NEAR(lastSound + 1, c.framesUntilEnd, 2)
            << "pitch " << c.pitch << " rates " << c.clipRate << "/" << c.outRate;
    }
}

TEST(Mixer, ResamplesBetweenSamplesAndRunsBackwardsBelowPitchZero) {
    Mixer m(1000, false);
    m.Start(1, {Ramp(100), 1, 0.5f}, 0);
    auto out = Left(m, 4);
    // Frame 1 stands at position 0.5, between samples of 0 and 0.005.
    EXPECT_NEAR(out[1], 0.0025f, 1e-5) << "half way between the first two samples";
    Mixer back(1000, false);
    back.Start(2, {Ramp(100), 1, -1}, 0);
    auto rev = Left(back, 3);
    // Backwards play begins at the last sample, 99, worth 0.495; two frames later it is at 97,
    // worth 0.485.
    EXPECT_NEAR(rev[0], 0.495f, 1e-5);
    EXPECT_NEAR(rev[2], 0.485f, 1e-5);
}

TEST(Mixer, ALoopWrapsAndKeepsPlaying) {
    Mixer m(1000, false);
    m.Start(3, {Ramp(100), 1, 1, true}, 0);
    auto out = Left(m, 250);
    EXPECT_NEAR(out[99], 0.495f, 1e-4);
    EXPECT_NEAR(out[100], 0.0f, 1e-4);
    // Frame 249 is sample 49 of the third pass: 0.5 × 49 / 100.
    EXPECT_NEAR(out[249], 0.245f, 1e-4);
    EXPECT_TRUE(m.IsPlaying(3));
}

TEST(Mixer, VolumeChangesRampOverOneBufferAndPauseHoldsThePlace) {
    Mixer m(1000, false);
    auto clip = Ramp(1000);
    m.Start(4, {clip, 1}, 0);
    Left(m, 100);
    ASSERT_TRUE(m.Update(4, {clip, 0}));
    auto fade = Left(m, 100);
    // Frame 49 plays sample 149, worth 0.0745, with the gain half way to 0.
    EXPECT_NEAR(fade[49], 0.0745f * 0.5f, 1e-3) << "half way down the ramp";
    EXPECT_NEAR(fade[99], 0, 1e-5);
    m.Update(4, {clip, 1, 1, false, true});
    auto paused = Left(m, 100);
    for (float s : paused) EXPECT_EQ(s, 0);
    m.Update(4, {clip, 1});
    auto resumed = Left(m, 100);
    // The silent fade still moved the voice to sample 200 and the pause held it there, so frame 99
    // is sample 299, worth 0.1495. Without the hold it would be 0.1995.
    EXPECT_NEAR(resumed[99], 0.1495f, 1e-3) << "goes on from where the pause held it";
}

TEST(Mixer, VoicesAddUp) {
    Mixer m(1000, false);
    m.Start(1, {Constant(0.2f, 50), 1}, 0);
    m.Start(2, {Constant(0.25f, 50), 1}, 0);
    EXPECT_NEAR(Left(m, 10)[5], 0.45f, 1e-5);
}

TEST(Mixer, PanKeepsTheNearSideAndLowersTheFarOne) {
    struct Case {
        float pan, left, right;
    };
    // At half pan the far side falls to 0.5 / √2 = 0.3536 and the near side keeps its level. A pan
    // of 4 acts like 1.
    for (Case c : {Case{0, 0.5f, 0.5f}, Case{-1, 0.5f, 0}, Case{1, 0, 0.5f}, Case{0.5f, 0.3536f, 0.5f},
                   Case{-0.5f, 0.5f, 0.3536f}, Case{4, 0, 0.5f}}) {
        Mixer m(1000, false);
        Mixer::VoiceSettings s{Constant(0.5f, 50), 1};
        s.pan = c.pan;
        m.Start(1, s, 0);
        std::vector<float> out(20);
        m.Mix(out.data(), 10);
        EXPECT_NEAR(out[10], c.left, 1e-4) << "pan " << c.pan;
        EXPECT_NEAR(out[11], c.right, 1e-4) << "pan " << c.pan;
    }
}

TEST(Mixer, AReleasedVoiceFadesOutUnderItsOwnIdAndThenEnds) {
    Mixer m(1000, false);
    auto clip = Constant(0.5f, 5000);
    m.Start(1, {clip, 1, 1, true}, 0);
    Left(m, 10);
    // The fade lasts 200 frames. The looping clip is far longer, so it is the release that ends
    // the voice and not the clip's end.
    m.Release(1, 0.2);
    EXPECT_FALSE(m.IsPlaying(1));
    m.Start(1, {Constant(0.25f, 5000), 1, 1, true}, 0);  // the same id again: the fade goes on
    auto out = Left(m, 300);
    // One step into the fade the old voice is at 199/200 of 0.5, on top of the new voice's 0.25.
    EXPECT_NEAR(out[0], 0.25f + 0.5f * (1 - 1 / 200.0f), 1e-3);
    EXPECT_NEAR(out[99], 0.25f + 0.25f, 1e-3) << "half way through the fade";
    EXPECT_NEAR(out[250], 0.25f, 1e-4) << "the fade is over after 0.2 s";
    EXPECT_EQ(m.voiceCount(), 1u);
    m.Release(7, 1);  // no such voice: nothing happens
    EXPECT_EQ(m.voiceCount(), 1u);
}

TEST(Mixer, StartingInsideAClipAndRestartingAVoice) {
    Mixer m(1000, false);
    auto clip = Ramp(1000);
    m.Start(5, {clip, 1}, 0.5);
    // The last argument of Start is in seconds: 0.5 s is sample 500, worth 0.25.
    EXPECT_NEAR(Left(m, 1)[0], 0.25f, 1e-4);
    m.Start(5, {clip, 1}, 0);
    EXPECT_NEAR(Left(m, 1)[0], 0.0f, 1e-4);
    // Starting an id that is already playing replaces its voice instead of adding one.
    EXPECT_EQ(m.voiceCount(), 1u);
    m.Stop(5);
    EXPECT_EQ(Left(m, 1)[0], 0);
    EXPECT_FALSE(m.Update(5, {clip, 1})) << "a stopped voice is gone";
}

}  // namespace
