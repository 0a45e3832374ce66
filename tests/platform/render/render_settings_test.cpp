/*
 * Checks which RenderSettings is current as scenes change, and what distance MotionBlur applies
 * for the one it is given. Each test declares an Engine before it creates objects; scenes are
 * registered with a callback that fills them and are then booted by name.
 */
#include "platform/render/render_settings.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/motion_blur.h"

using namespace redline;

namespace {

TEST(RenderSettings, TheActiveScenesSettingsWinAndASceneWithoutOneGetsTheDefaults) {
    Engine e;
    e.scenes().Register("Plain", 1, [](Scene&) { GameObject::Create("nothing"); });
    e.scenes().Register("City_Night", 2, [](Scene&) {
        auto& s = GameObject::Create("Sky").AddComponent<RenderSettings>();
        s.fogColor = Color(0.05f, 0.06f, 0.1f);
        s.fogDensity = 0.02f;
    });
    ASSERT_TRUE(e.Boot("Plain"));
    // A default-constructed object supplies the expected colour, so the test holds whatever the
    // defaults are.
    RenderSettings defaults;
    EXPECT_EQ(RenderSettings::Current().fogColor, defaults.fogColor);
    ASSERT_TRUE(e.Boot("City_Night"));
    EXPECT_EQ(RenderSettings::Current().fogColor, Color(0.05f, 0.06f, 0.1f));
    EXPECT_FLOAT_EQ(RenderSettings::Current().fogDensity, 0.02f);
}

TEST(MotionBlur, DrawsNothingWhileSwitchedOffAndKeepsItsValuesInRange) {
    Engine e;
    auto& blur = GameObject::Create("GameCamera").AddComponent<MotionBlur>();
    blur.distance = 0.07f;
    EXPECT_FLOAT_EQ(blur.effectiveDistance(), 0.07f);
    blur.SetEnabled(false);
    EXPECT_EQ(blur.effectiveDistance(), 0);
    blur.SetEnabled(true);
    // The blur is switched on again first, so the 0 comes from the negative distance and not from
    // the switch.
    blur.distance = -1;
    EXPECT_EQ(blur.effectiveDistance(), 0);
}

}  // namespace
