/*
 * Checks how PoliceLights flashes its red and blue lights through a twelve-step cycle, starts a
 * siren clip and obeys its activeLight switch. Make builds the bike while the object is inactive
 * and then wakes it, so a test must call it before touching lights. The tests then run engine
 * frames of a fixed length and compare lightNum and the lights with the frame on which a step is
 * due.
 */
#include "race/props/police_lights.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/render/light.h"

using namespace redline;

namespace {

// 80 frames per second: a flash step of 1/20 s is exactly four frames.
constexpr double kFrame = 1.0 / 80.0;

class PoliceBike : public ::testing::Test {
  protected:
    Engine engine;
    GameObject& bike = GameObject::Create("PoliceBike");
    AudioSource& siren = bike.AddComponent<AudioSource>();
    PoliceLights* lights = nullptr;

    void Make(int clips) {
        // The source must not start by itself, so that a playing siren shows that PoliceLights
        // started it.
        siren.playOnAwake = false;
        siren.loop = true;
        // Stays inactive while the fields are filled, because the clip is picked from
        // policeAudioClips as soon as the object wakes.
        bike.SetActive(false);
        lights = &bike.AddComponent<PoliceLights>();
        lights->policeAudioSource = &siren;
        for (int i = 0; i < clips; ++i)
            lights->policeAudioClips.push_back(AudioClip::Create("siren" + std::to_string(i), 4));
        for (const char* name : {"Red0", "Red1"})
            lights->RedLights.emplace_back(
                &GameObject::Create(name, &bike.transform()).AddComponent<Light>());
        lights->BlueLights.emplace_back(
            &GameObject::Create("Blue0", &bike.transform()).AddComponent<Light>());
        bike.SetActive(true);
    }

    [[nodiscard]] bool RedOn() const {
        return lights->RedLights[0]->enabled() && lights->RedLights[1]->enabled();
    }
    [[nodiscard]] bool RedOff() const {
        return !lights->RedLights[0]->enabled() && !lights->RedLights[1]->enabled();
    }
    [[nodiscard]] bool BlueOn() const { return lights->BlueLights[0]->enabled(); }
};

TEST_F(PoliceBike, CreationPlaysARandomSirenClip) {
    Random::InitState(7);
    Make(3);
    ASSERT_NE(siren.clip, nullptr);
    EXPECT_TRUE(siren.isPlaying());
    // Accepts whichever clip was drawn, so the test does not depend on the generator's sequence.
    EXPECT_TRUE(siren.clip == lights->policeAudioClips[0] || siren.clip == lights->policeAudioClips[1] ||
                siren.clip == lights->policeAudioClips[2]);
}

TEST_F(PoliceBike, OneRedAndOneBlueFlashPerTwelveStepCycle) {
    Make(1);
    // Step n starts at frame 4n - 3; the lights change only on steps 2, 3, 4, 6, 7 and 8.
    struct Expect {
        int frame;  // 1-based
        int lightNum;
        bool red, blue;
    };
    // Frames 9 and 12 are the first and last of step 3. Frame 49 = 4 * 13 - 3 would open a
    // thirteenth step, where the count wraps back to 1.
    const Expect table[] = {
        {5, 2, false, false},  {9, 3, true, false},  {12, 3, true, false},  {13, 4, false, false},
        {17, 5, false, false}, {25, 7, false, true}, {29, 8, false, false}, {45, 12, false, false},
        {49, 1, false, false}, {57, 3, true, false},
    };
    int frame = 0;
    engine.Frame(kFrame);
    ++frame;
    EXPECT_EQ(lights->lightNum, 1) << "the first frame starts the cycle";
    for (const Expect& e : table) {
        while (frame < e.frame) {
            engine.Frame(kFrame);
            ++frame;
        }
        EXPECT_EQ(lights->lightNum, e.lightNum) << "frame " << e.frame;
        EXPECT_EQ(RedOn(), e.red) << "frame " << e.frame;
        // When red is not due, both lights must be dark; RedOn() being false would also accept one
        // light still burning.
        EXPECT_EQ(e.red || RedOff(), true) << "frame " << e.frame;
        EXPECT_EQ(BlueOn(), e.blue) << "frame " << e.frame;
    }
}

TEST_F(PoliceBike, TimelineInSecondsAtTheDefaultRate) {
    Make(1);
    // 0.1 s is eight frames and step 3 starts on the ninth, so the extra half frame carries the
    // run into it.
    engine.Advance(0.1 + kFrame / 2, kFrame);
    EXPECT_EQ(lights->lightNum, 3);
    EXPECT_TRUE(RedOn());
    engine.Advance(0.05, kFrame);
    EXPECT_EQ(lights->lightNum, 4);
    EXPECT_TRUE(RedOff());
    EXPECT_FALSE(BlueOn());
    engine.Advance(0.15, kFrame);
    EXPECT_EQ(lights->lightNum, 7);
    EXPECT_TRUE(BlueOn());
}

TEST_F(PoliceBike, WithoutClipsTheLightsStillFlashSilently) {
    Make(0);
    EXPECT_EQ(siren.clip, nullptr);
    EXPECT_FALSE(siren.isPlaying());
    engine.Advance(0.1 + kFrame / 2, kFrame);
    EXPECT_TRUE(RedOn());
}

TEST_F(PoliceBike, SwitchedOffGoesDarkMutesAndComesBackUnmuted) {
    Make(2);
    engine.Advance(0.1 + kFrame / 2, kFrame);
    ASSERT_TRUE(RedOn());
    lights->activeLight = false;
    engine.Frame(kFrame);
    EXPECT_TRUE(RedOff());
    EXPECT_FALSE(BlueOn());
    EXPECT_TRUE(siren.mute);
    const int held = lights->lightNum;
    // 0.5 s is 40 frames or ten steps, less than a cycle, so a count still running from 3 would
    // end on 1 and fail the comparison.
    engine.Advance(0.5, kFrame);
    EXPECT_EQ(lights->lightNum, held) << "the cycle waits while off";

    lights->activeLight = true;
    engine.Frame(kFrame);
    EXPECT_FALSE(siren.mute);
    EXPECT_TRUE(siren.isPlaying());
}

}  // namespace
