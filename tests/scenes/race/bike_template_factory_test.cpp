// Bike templates built from content records: every part a BikeControl field references is there
// under its field's name, the record's tuning and choices are carried over, and a copy placed on a
// road comes to rest on its wheels at the height the race set-up spawns bikes at.

#include "scenes/race/bike_template_factory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/particle_system.h"
#include "race/bike_test_scene.h"
#include "race/content/bike_content.h"
#include "race/props/police_lights.h"
#include "race/rider/bike_animation.h"

namespace redline::testing {
namespace {

// Starts from built-in player record 3 and overrides values the tests look for in the built bike,
// such as mass 230 or power 9. Changing a number here means changing the matching expectation
// below.
BikeRecord TunedPlayer() {
    BikeRecord r = BikeContent::BuiltInPlayer(3);
    r.mass = 230;
    r.drag = 0.1f;
    r.setting.bikePower = 9;
    // The index is the gear number: the first gear's shift point is expected to be 3100, which is
    // element 1, so the leading 0 only fills the slot before it.
    r.setting.ShiftUPRPM_G = {0, 3100, 3200, 3300, 3400, 3500};
    r.wheel.Radius = 0.32f;
    // The slot and the clip differ in name, so the later check on HighEngine passes only if the
    // clip comes from the record and not from the field's name.
    r.sounds.HighEngine = "EngineLow";
    r.particles.exhaust = "NitroGreen";
    // Order matters: the default surface takes index 0 and gravel index 1, where the test reads it
    // back as hitGround[1].
    r.surfaces = {SurfaceRecord{},
                  SurfaceRecord{"gravel", true, "SkidGravel", "RollGravel", Color(0.5f, 0.4f, 0.3f)}};
    return r;
}

// Returns null when no object has the name, which the tests also use to prove that a part is
// absent. The const_cast is there for Walk; the callback itself only compares names. The pointer
// is borrowed from the tree and is valid only while that tree lives.
GameObject* Child(const GameObject& root, const std::string& name) {
    GameObject* found = nullptr;
    const_cast<GameObject&>(root).Walk([&](GameObject& o) {
        if (o.name == name) found = &o;
        return found == nullptr;
    });
    return found;
}

TEST(BikeTemplateFactory, EveryReferencedPartIsThereUnderItsFieldsName) {
    // Declared before the bike, so that the bike, destroyed first as the later local, never
    // outlives the engine.
    Engine engine;
    std::unique_ptr<GameObject> bike = BikeTemplateFactory::Build(TunedPlayer());
    ASSERT_TRUE(bike->isTemplate());
    EXPECT_EQ(bike->tag, "PlayerCar") << "trackside cameras fire on the player's bike";
    auto* body = bike->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 230);
    EXPECT_FLOAT_EQ(body->drag, 0.1f);
    ASSERT_NE(bike->GetComponent<BoxCollider>(), nullptr);

    auto* control = bike->GetComponent<BikeControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->isAIBike);
    EXPECT_FALSE(control->bikeSetting.automaticGear);
    EXPECT_FLOAT_EQ(control->bikeSetting.bikePower, 9);
    EXPECT_FLOAT_EQ(control->bikeSetting.shiftUpRPM, 3100) << "the first gear's shift point";

    const ConnectWheel& w = control->bikeWheels.wheels;
    // Compares the name of the object behind each reference with the field's own name, so two
    // swapped references, such as front and back wheel, fail even though neither is null.
    for (auto [ref, name] :
         {std::pair{w.wheelFront.get(), "wheelFront"}, std::pair{w.wheelBack.get(), "wheelBack"},
          std::pair{w.AxleFront.get(), "AxleFront"}, std::pair{w.AxleBack.get(), "AxleBack"},
          std::pair{control->bikeSetting.bikeSteer.get(), "bikeSteer"}}) {
        ASSERT_NE(ref, nullptr) << name;
        EXPECT_EQ(ref->gameObject().name, name);
    }
    EXPECT_EQ(w.wheelFront->parent(), w.AxleFront.get()) << "the wheel rides on its axle";
    EXPECT_NE(w.wheelBack->gameObject().GetComponent<SphereCollider>(), nullptr)
        << "the plain wheel collider";
    EXPECT_EQ(control->HeadLight->name, "HeadLight");
    EXPECT_EQ(control->BacklightsObj->name, "BacklightsObj");
    // The size is asserted first because the next line indexes element 0.
    ASSERT_EQ(control->bikeLights.brakeLights.size(), 1u);
    EXPECT_EQ(control->bikeLights.brakeLights[0]->gameObject().name, "brakeLights");

    const BikeSounds& s = control->bikeSounds;
    // Only the HighEngine clip is overridden by TunedPlayer; the other names are what a bike gets
    // without an override.
    for (auto [source, name, clip] : {std::tuple{s.IdleEngine.get(), "IdleEngine", "EngineIdle"},
                                      std::tuple{s.HighEngine.get(), "HighEngine", "EngineLow"},
                                      std::tuple{s.nitro.get(), "nitro", "Nitro"},
                                      std::tuple{s.switchGear.get(), "switchGear", "GearChange"},
                                      std::tuple{s.lowCrash.get(), "lowCrash", "Crash"}}) {
        ASSERT_NE(source, nullptr) << name;
        EXPECT_EQ(source->gameObject().name, name);
        ASSERT_NE(source->clip, nullptr);
        EXPECT_EQ(source->clip->name(), clip);
    }
    EXPECT_TRUE(s.HighEngine->loop && s.HighEngine->playOnAwake) << "the engine layers run all race";
    EXPECT_FALSE(s.switchGear->loop);

    EXPECT_EQ(control->bikeParticles.brakeParticleTemplate->name, "brakeParticleTemplate");
    EXPECT_EQ(control->bikeParticles.shiftParticle1->gameObject().name, "shiftParticle1");
    EXPECT_EQ(control->bikeParticles.shiftParticle2->gameObject().name, "shiftParticle2");
    // TunedPlayer names a single exhaust effect, so both shift particles must match. Comparing
    // them with each other keeps the colour's value out of the test.
    EXPECT_EQ(control->bikeParticles.shiftParticle2->startColor,
              control->bikeParticles.shiftParticle1->startColor);

    ASSERT_EQ(control->bikeSetting.hitGround.size(), 2u);
    EXPECT_EQ(control->bikeSetting.hitGround[1].tag, "gravel");
    EXPECT_TRUE(control->bikeSetting.hitGround[1].grounded);
    EXPECT_EQ(control->bikeSetting.hitGround[1].groundSound->name(), "RollGravel");

    ASSERT_EQ(control->Cameras.size(), 3u);
    EXPECT_NE(control->insideCam, nullptr);
    // These two anchors are looked up by name; the opponent test relies on camsideview being
    // missing from its bike.
    EXPECT_NE(Child(*bike, "camsideview"), nullptr);
    EXPECT_NE(Child(*bike, "camBackview"), nullptr);

    auto* rider = bike->GetComponentInChildren<BikeAnimation>(true);
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->myBike.get(), &bike->transform());
    EXPECT_TRUE(rider->ikActive);
    EXPECT_NE(rider->IKPoints.leftFoot, nullptr);
}

TEST(BikeTemplateFactory, OpponentsCarryNoViewAnchorsAndBossesTheirLights) {
    Engine engine;
    BikeRecord r = BikeContent::BuiltInOpponent("Boss");
    // The lights and the police style are set by hand on the boss record, so the test does not
    // depend on what the built-in record chooses.
    r.policeLights = true;
    r.appearance.style = BikeStyle::Police;
    std::unique_ptr<GameObject> bike = BikeTemplateFactory::Build(r);
    EXPECT_NE(bike->tag, "PlayerCar");
    EXPECT_TRUE(bike->GetComponent<BikeControl>()->isAIBike);
    EXPECT_EQ(Child(*bike, "camsideview"), nullptr) << "the race camera follows the player only";
    auto* police = bike->GetComponent<PoliceLights>();
    ASSERT_NE(police, nullptr);
    EXPECT_FALSE(police->RedLights.empty());
    EXPECT_FALSE(police->BlueLights.empty());
    EXPECT_EQ(police->policeAudioClips.size(), 2u);
    EXPECT_TRUE(police->activeLight) << "a boss races with its lights flashing";
}

// Every object with its components, in hierarchy order.
std::vector<std::string> Parts(GameObject& root) {
    // Each entry reads "name: Type1 Type2", so two lists are equal only if objects, component
    // types and their order all match. Enabled flags and mesh contents are not part of it and need
    // checks of their own.
    std::vector<std::string> parts;
    root.Walk([&](GameObject& o) {
        std::string line = o.name + ":";
        for (const auto& c : o.components()) line += " " + c->typeName();
        parts.push_back(line);
        return true;
    });
    return parts;
}

TEST(BikeTemplateFactory, AnUnwatchedBikeKeepsEveryPartButStillsItsRiderAndDrawsNeitherBodyNorRider) {
    Engine engine;
    std::unique_ptr<GameObject> watched = BikeTemplateFactory::Build(TunedPlayer());
    // Built from the same record as the watched bike, so any difference comes from the two options
    // alone.
    std::unique_ptr<GameObject> bike =
        BikeTemplateFactory::Build(TunedPlayer(), {.animateRider = false, .meshes = false});
    EXPECT_EQ(Parts(*bike), Parts(*watched));
    auto* rider = bike->GetComponentInChildren<BikeAnimation>(true);
    ASSERT_NE(rider, nullptr);
    // The rider's components are switched off, not removed, which is why the part lists above
    // still match.
    EXPECT_FALSE(rider->enabled());
    EXPECT_FALSE(rider->gameObject().GetComponent<Animator>()->enabled());
    EXPECT_TRUE(bike->GetComponent<BikeControl>()->enabled());
    for (const char* part : {"Body", "Spine", "Head", "RightThigh", "LeftHand"}) {
        SCOPED_TRACE(part);
        ASSERT_NE(Child(*bike, part), nullptr);
        EXPECT_EQ(Child(*bike, part)->GetComponent<MeshFilter>()->mesh, nullptr);
        // The watched bike is the control: without it, a part that never had a mesh would pass the
        // null check.
        EXPECT_NE(Child(*watched, part)->GetComponent<MeshFilter>()->mesh, nullptr);
    }
}

// Adds nothing to the base fixture; it gives the placed-bike test its own suite name.
class PlacedTemplate : public BikeSceneTest {};

TEST_F(PlacedTemplate, ACopyOnTheRoadRestsOnBothWheelsAtTheSpawnHeight) {
    std::unique_ptr<GameObject> bike = BikeTemplateFactory::Build(TunedPlayer());
    // The race spawns bikes at y 1.6, which is this road's top plus the template's origin height.
    ASSERT_FLOAT_EQ(kRoadTop, BikeTemplateFactory::kRoadTop);
    // The copy is a separate object returned by reference; the unique_ptr still owns only the
    // template.
    GameObject& copy = GameObject::Instantiate(*bike, {kPlayerLane, 1.6f, 5}, Quaternion::identity());
    // Lets the bike drop and settle before anything is measured.
    Seconds(2);
    BikeControl& control = *copy.GetComponent<BikeControl>();
    // Reads the control's runtime wheels: each needs a collider touching the ground, and a drawn
    // wheel whose centre less its radius lands on the road top.
    for (const WheelComponent& w : control.wheels) {
        ASSERT_NE(w.collider, nullptr);
        EXPECT_TRUE(w.collider->isGrounded());
        // The visible tyre meets the road.
        EXPECT_NEAR(w.wheel->position().y - control.bikeWheels.setting.Radius, kRoadTop, 0.03f);
    }
    // The tolerance is wider than the tyres' 0.03, leaving the body some room to settle lower or
    // higher than its nominal height.
    EXPECT_NEAR(copy.transform().position().y, kRoadTop + BikeTemplateFactory::kOriginHeight, 0.12f);
    EXPECT_NEAR(copy.transform().position().z, 5, 0.05f) << "a bike at rest with its brakes held stays put";
    // Euler angles may wrap, so a slight tilt can read as 359; the remainder turns that into -1,
    // which is within the 2 degrees allowed.
    EXPECT_NEAR(std::remainder(copy.transform().eulerAngles().x, 360.0f), 0, 2) << "level, not pitched";
}

}  // namespace
}  // namespace redline::testing
