/*
 * Clones object trees with GameObject::Instantiate and checks the copy against its source, then
 * checks lookups by name, tag and type. A template or live object goes in, with components whose
 * fields point inside and outside the tree. The copy must own its components, with inner
 * references led to its own children and outer ones left alone. The tests make an Engine before
 * they create objects, and hold created objects by reference, templates by the handle
 * CreateTemplate returns.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "recorder.h"

using namespace redline;
using namespace redline::testing;

namespace {

// Holds references one level down in a plain struct, so remapping has to reach into nested members
// and not just direct Ref fields of the component.
struct Wheels {
    Ref<Transform> front;
    Ref<Transform> back;
};

class Rig : public Component {
  public:
    float power = 120;
    Wheels wheels;
    std::vector<Ref<GameObject>> cameras;
    Ref<GameObject> outside;  // outside the template: stays as it is
    // Stays 0 until Awake runs. In a copy, 150 shows that Awake saw the copied power, while 120
    // would mean it ran on the default.
    int awakeSawPower = 0;
    void Awake() override { awakeSawPower = static_cast<int>(power); }
};

class Uncopyable : public Component {
  public:
    // Has to be declared, since the deleted copy constructor suppresses the implicit default one
    // that AddComponent needs.
    Uncopyable() = default;
    Uncopyable(const Uncopyable&) = delete;
};

TEST(Instantiate, CopiesTreeFieldsAndRemapsInnerReferences) {
    Engine e;
    auto& elsewhere = GameObject::Create("elsewhere");
    auto tmpl = GameObject::CreateTemplate("Bike");
    tmpl->tag = "Player";
    auto& front = GameObject::Create("Front", &tmpl->transform());
    auto& back = GameObject::Create("Back", &tmpl->transform());
    auto& cam = GameObject::Create("Cam", &tmpl->transform());
    cam.SetActive(false);
    front.transform().SetLocalPosition({0, 0.3f, 1});
    auto& rig = tmpl->AddComponent<Rig>();
    rig.power = 150;
    rig.wheels = {&front.transform(), &back.transform()};
    rig.cameras = {&cam};
    rig.outside = &elsewhere;
    EXPECT_EQ(rig.awakeSawPower, 0) << "templates never wake";

    auto& copy = GameObject::Instantiate(*tmpl, Vector3{3, 0, 5}, Quaternion::identity());
    auto* crig = copy.GetComponent<Rig>();
    ASSERT_NE(crig, nullptr);
    EXPECT_NE(crig, &rig);
    EXPECT_EQ(crig->awakeSawPower, 150) << "Awake runs after the fields are copied";
    EXPECT_EQ(copy.tag, "Player");
    EXPECT_EQ(crig->wheels.front.get(), copy.transform().Find("Front"));
    EXPECT_EQ(crig->wheels.back.get(), copy.transform().Find("Back"));
    ASSERT_EQ(crig->cameras.size(), 1u);
    EXPECT_EQ(crig->cameras[0].get(), &copy.transform().Find("Cam")->gameObject());
    EXPECT_FALSE(crig->cameras[0]->activeSelf());
    EXPECT_EQ(crig->outside.get(), &elsewhere);
    EXPECT_EQ(rig.wheels.front.get(), &front.transform()) << "the template keeps its own references";
    // The front wheel sits at local (0, 0.3, 1) and the copy is placed at (3, 0, 5) without
    // rotation, so its world position is (3, 0.3, 6).
    Vector3 p = crig->wheels.front->position();
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.y, 0.3f, 1e-5);
    EXPECT_NEAR(p.z, 6, 1e-5);
}

TEST(Instantiate, ComponentThatCannotBeCopiedIsLeftOutWithAnErrorLine) {
    Engine e;
    auto tmpl = GameObject::CreateTemplate("T");
    tmpl->AddComponent<Uncopyable>();
    // Clearing after the template is built leaves Instantiate as the source of the error line.
    Log::Clear();
    auto& copy = GameObject::Instantiate(*tmpl);
    EXPECT_EQ(copy.GetComponent<Uncopyable>(), nullptr);
    EXPECT_TRUE(Log::Contains("cannot be copied"));
}

TEST(Instantiate, CopyOfALiveObjectUnderAParentKeepsLocalPose) {
    // Declared before the engine so that it is destroyed after it; recorders keep a raw pointer to
    // the journal.
    Journal j;
    Engine e;
    auto& original = GameObject::Create("o");
    original.transform().SetLocalPosition({1, 2, 3});
    AddRecorder(original, j, "orig");
    auto& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    auto& copy = GameObject::Instantiate(original, &parent.transform());
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    EXPECT_EQ(copy.transform().position(), (Vector3{11, 2, 3}));
    // One Awake is the original's and one the copy's, which carries over the same journal pointer
    // and label.
    EXPECT_EQ(j.Count("orig.Awake"), 2);
}

TEST(Find, ObjectsByNameTagAndComponentsByType) {
    Engine e;
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B", &a.transform());
    b.tag = "street";
    b.AddComponent<Rig>();
    auto& hidden = GameObject::Create("Hidden");
    hidden.AddComponent<Rig>();
    hidden.SetActive(false);
    EXPECT_EQ(GameObject::Find("B"), &b);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "finds active objects only";
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("street"), std::vector<GameObject*>{&b});
    EXPECT_EQ(GameObject::FindObjectOfType<Rig>(), b.GetComponent<Rig>());
    // Two objects carry a Rig, so a result of 1 shows that the inactive one is passed over.
    EXPECT_EQ(GameObject::FindObjectsOfType<Rig>().size(), 1u);
    EXPECT_EQ(a.GetComponentInChildren<Rig>(), b.GetComponent<Rig>());
    // The search starts at the object itself, so b's own transform wins over its parent's.
    EXPECT_EQ(b.GetComponentInParent<Transform>(), &b.transform());
    EXPECT_EQ(a.transform().Find("B"), &b.transform());
}

}  // namespace
