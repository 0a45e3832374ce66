// The generated models wear what their look says: a bike its style's parts and its paint, the rider
// its suit, and a strip the sky, air, sun and land of its track look, so content alone sets them.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "race/look/bike_model.h"
#include "race/look/drag_strip_model.h"

namespace redline::testing {
namespace {

// Looks for one vertex of exactly this colour anywhere under the root. Alpha is ignored and the
// floats are compared without tolerance, so the model must put the look's colour into the mesh
// unchanged. Filters without a mesh are skipped.
bool Painted(const GameObject& root, Color paint) {
    for (const MeshFilter* filter : root.GetComponentsInChildren<MeshFilter>(true))
        if (filter->mesh)
            for (const Color& c : filter->mesh->colors())
                if (c.r == paint.r && c.g == paint.g && c.b == paint.b) return true;
    return false;
}

// Finds an object by name at any depth under the root, or gives nullptr. The callback returns
// false once it has a match, to tell the walk that it can stop. The const_cast lets a const root
// be walked; the callback itself only reads names.
GameObject* Child(const GameObject& root, const std::string& name) {
    GameObject* found = nullptr;
    const_cast<GameObject&>(root).Walk([&](GameObject& o) {
        if (o.name == name) found = &o;
        return found == nullptr;
    });
    return found;
}

TEST(BikeModel, WearsItsLooksPaintAndItsStylesParts) {
    Engine engine;
    // The three colours share no values, so a hit for one of them cannot come from a part painted
    // with another.
    BikeLook police;
    police.style = BikeStyle::Police;
    police.body = {0.11f, 0.22f, 0.33f, 1};
    police.accent = {0.44f, 0.55f, 0.66f, 1};
    police.rider.suit = {0.77f, 0.12f, 0.21f, 1};
    BikeParts parts = BikeModel::Build("Police", nullptr, police);
    EXPECT_TRUE(Painted(*parts.root, police.body));
    EXPECT_TRUE(Painted(*parts.root, police.accent));
    EXPECT_TRUE(Painted(*parts.rider.root, police.rider.suit));
    EXPECT_NE(Child(*parts.root, "RedLight"), nullptr) << "the police style carries its lamps";
    EXPECT_NE(Child(*parts.root, "BlueLight"), nullptr);

    // A copy with only the style changed, so the missing lamps must be due to the style and not to
    // the paint.
    BikeLook sport = police;
    sport.style = BikeStyle::Sport;
    BikeParts plain = BikeModel::Build("Sport", nullptr, sport);
    EXPECT_EQ(Child(*plain.root, "RedLight"), nullptr);
    EXPECT_FALSE(Painted(*plain.rider.root, RiderLook{}.suit)) << "the look's suit, not the plain one";
}

TEST(DragStripModel, TakesItsSkyAirSunAndLandFromTheLook) {
    Engine engine;
    // Each colour gets its own numbers, so fog and sky mixed up, or two channels swapped, would
    // show in the single channels checked below.
    TrackLook look;
    look.setting = TrackSetting::Forest;
    look.time = TimeOfDay::Night;
    look.sky.sky = {0.01f, 0.02f, 0.03f, 1};
    look.sky.fog = {0.04f, 0.05f, 0.06f, 1};
    look.sky.fogDensity = 0.0123f;
    look.sky.sun = {0.7f, 0.8f, 0.9f, 1};
    look.sky.sunIntensity = 0.42f;
    look.ground = {0.13f, 0.57f, 0.24f, 1};
    DragStripParts strip = DragStripModel::Build(nullptr, look, 201);

    auto* air = strip.root->GetComponent<RenderSettings>();
    ASSERT_NE(air, nullptr);
    EXPECT_FLOAT_EQ(air->skyColor.b, 0.03f);
    EXPECT_FLOAT_EQ(air->fogColor.g, 0.05f);
    EXPECT_FLOAT_EQ(air->fogDensity, 0.0123f);
    // The sun and the land are found by their object names, so renaming "Sun" or "Ground" in the
    // model means changing these lookups too.
    Light* sun = Child(*strip.root, "Sun")->GetComponent<Light>();
    EXPECT_EQ(sun->type, LightType::Directional);
    EXPECT_FLOAT_EQ(sun->intensity, 0.42f);
    EXPECT_FLOAT_EQ(sun->color.g, 0.8f);
    const Material& land = Child(*strip.root, "Ground")->GetComponent<MeshRenderer>()->material;
    EXPECT_FLOAT_EQ(land.color.r, 0.13f);
    EXPECT_FLOAT_EQ(land.color.g, 0.57f);
}

}  // namespace
}  // namespace redline::testing
