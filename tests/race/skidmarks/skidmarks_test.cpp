/*
 * Checks how Skidmarks stores trail sections in a ring and turns them into a mesh. AddSkidMark
 * takes the number of the previous section, or a negative one to open a trail, and returns the new
 * section's number, which the caller passes to the next call. Adding a section sets updated, and
 * the late update of the next frame rebuilds the mesh and clears it, so the tests run a frame
 * before looking at vertices. Numbers keep counting when the ring wraps, and the slot is the
 * number modulo maxMarks.
 */
#include "race/skidmarks/skidmarks.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"

using namespace redline;

namespace {

constexpr Vector3 kUp{0, 1, 0};

// A holder woken with the given ring size (fields must be set before its creation hook runs).
Skidmarks& MakeHolder(int maxMarks = Skidmarks::kDefaultMaxMarks, Vector3 at = Vector3::zero()) {
    auto& go = GameObject::Create("Skidmarks");
    go.transform().SetPosition(at);
    go.SetActive(false);
    auto& holder = go.AddComponent<Skidmarks>();
    holder.maxMarks = maxMarks;
    go.SetActive(true);
    return holder;
}

// One straight trail along +z, 1 m per section.
void LayTrail(Skidmarks& holder, int sections, float intensity = 0.5f) {
    // Starting from -1 opens a new trail, and feeding each returned number into the next call
    // chains the sections.
    int last = -1;
    for (int i = 0; i < sections; ++i) last = holder.AddSkidMark({0, 0, float(i)}, kUp, intensity, last);
}

TEST(Skidmarks, CreationMakesTheRingAndAnEmptyMesh) {
    Engine e;
    Skidmarks& holder = MakeHolder();
    EXPECT_EQ(holder.skidmarks.size(), 1024u);
    ASSERT_NE(holder.mesh(), nullptr);
    EXPECT_TRUE(holder.mesh()->vertices().empty());
}

TEST(Skidmarks, AuthoredMeshIsKeptAndHolderMovesToTheOrigin) {
    Engine e;
    auto& go = GameObject::Create("Skidmarks");
    go.transform().SetPosition({5, 1, -3});
    auto authored = std::make_shared<Mesh>("authored");
    go.AddComponent<MeshFilter>(authored);
    auto& holder = go.AddComponent<Skidmarks>();
    EXPECT_EQ(holder.mesh(), authored.get());
    // The mesh is taken over at creation, but the move to the origin is checked after a frame. At
    // the origin, mesh coordinates and world positions share the same zero point.
    e.Frame(0.02);
    EXPECT_EQ(go.transform().position(), Vector3::zero());
}

TEST(Skidmarks, RingSizeBelowOneFallsBackToTheDefault) {
    Engine e;
    Skidmarks& holder = MakeHolder(0);
    EXPECT_EQ(holder.maxMarks, 1024);
    EXPECT_EQ(holder.skidmarks.size(), 1024u);
    // Adding a section shows that the fallback also sized the ring; with a size of 0 there would
    // be no slot to write to.
    EXPECT_EQ(holder.AddSkidMark({}, kUp, 1, -1), 0);
}

TEST(Skidmarks, IntensityIsCappedAtOneAndNegativeAddsNothing) {
    struct Case {
        float given;
        int expectedNumber;
        float stored;
    };
    // An intensity of 0 still lays a section, merely an invisible one, while -0.01 returns -1 and
    // must leave both the count and the updated flag untouched.
    for (const Case& c :
         {Case{1.7f, 0, 1.0f}, Case{0.0f, 0, 0.0f}, Case{0.3f, 0, 0.3f}, Case{-0.01f, -1, 0}}) {
        // A fresh engine and holder for each case keep the expected number at 0.
        Engine e;
        Skidmarks& holder = MakeHolder();
        EXPECT_EQ(holder.AddSkidMark({1, 0, 2}, kUp, c.given, -1), c.expectedNumber) << c.given;
        if (c.expectedNumber < 0) {
            EXPECT_EQ(holder.numMarks, 0);
            EXPECT_FALSE(holder.updated);
        } else {
            EXPECT_FLOAT_EQ(holder.skidmarks[0].intensity, c.stored);
            EXPECT_TRUE(holder.updated);
        }
    }
}

TEST(Skidmarks, SectionIsLiftedAlongTheNormalAndEdgesLieAcrossTheTrail) {
    Engine e;
    Skidmarks& holder = MakeHolder();
    // A single section has no direction yet, so its edges can only be worked out when the second
    // one shows where the trail runs.
    const int first = holder.AddSkidMark({0, 0, 0}, kUp, 0.5f, -1);
    const int second = holder.AddSkidMark({0, 0, 1}, kUp, 0.5f, first);
    ASSERT_EQ(second, 1);
    const markSection& s = holder.skidmarks[1];
    // The point given was at height 0; the 0.02 is the lift along the normal that holds the mark
    // off the road.
    EXPECT_EQ(s.pos, Vector3(0, 0.02f, 1));
    EXPECT_EQ(s.lastIndex, 0);
    // cross(+z, +y) = -x: left edge at -x, half a mark width out.
    EXPECT_NEAR(s.posl.x, -0.1375f, 1e-6f);
    EXPECT_NEAR(s.posr.x, 0.1375f, 1e-6f);
    EXPECT_EQ(s.tangent, Vector4(-1, 0, 0, 1));
    // The trail's opener takes the same edges: its first segment has no length.
    EXPECT_EQ(holder.skidmarks[0].posl, s.posl);
    EXPECT_EQ(holder.skidmarks[0].posr, s.posr);
    EXPECT_EQ(holder.skidmarks[0].tangent, s.tangent);
}

TEST(Skidmarks, TrailDrawsDegenerateFirstSegmentThenFullLengthOnes) {
    Engine e;
    Skidmarks& holder = MakeHolder();
    Mesh& mesh = *holder.mesh();

    LayTrail(holder, 1);
    e.Frame(0.001);
    EXPECT_EQ(mesh.triangleCount(), 0u) << "a trail's opener draws nothing by itself";

    holder.AddSkidMark({0, 0, 1}, kUp, 0.5f, 0);
    e.Frame(0.001);
    ASSERT_EQ(mesh.vertices().size(), 4u);
    // Vertices 0 and 1 are the edges of the predecessor and 2 and 3 those of the section itself.
    // The opener took over the second section's edges, so the pairs coincide.
    EXPECT_EQ(mesh.vertices()[0], mesh.vertices()[2]);
    EXPECT_EQ(mesh.vertices()[1], mesh.vertices()[3]);

    holder.AddSkidMark({0, 0, 2}, kUp, 0.8f, 1);
    e.Frame(0.001);
    ASSERT_EQ(mesh.vertices().size(), 8u);
    const auto& v = mesh.vertices();
    EXPECT_FLOAT_EQ(v[6].z - v[4].z, 1.0f) << "second segment runs from section 1 to section 2";
    // Each segment adds four vertices and two triangles. The second repeats the index pattern of
    // the first with 4 added, so 0, 2, 1 becomes 4, 6, 5.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5}));
    EXPECT_EQ(mesh.uv()[4], Vector2(0, 0));
    EXPECT_EQ(mesh.uv()[7], Vector2(1, 1));
    // Alpha carries the darkness. Vertex 5 belongs to section 1, laid at 0.5, and vertex 6 to
    // section 2, laid at 0.8, so the mark darkens along the segment.
    EXPECT_EQ(mesh.colors()[5], Color(0, 0, 0, 0.5f)) << "the predecessor's darkness at its end";
    EXPECT_EQ(mesh.colors()[6], Color(0, 0, 0, 0.8f));
    EXPECT_EQ(mesh.normals().size(), 8u);
    EXPECT_EQ(mesh.tangents().size(), 8u);
    std::string problem;
    EXPECT_TRUE(mesh.IsValid(&problem)) << problem;
}

TEST(Skidmarks, RingWrapOverwritesOldestAndDropsSegmentsWhosePredecessorMayBeGone) {
    Engine e;
    Skidmarks& holder = MakeHolder(1024);
    LayTrail(holder, 1030);
    ASSERT_EQ(holder.numMarks, 1030);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_FLOAT_EQ(holder.skidmarks[slot].pos.z, float(1024 + slot)) << "slot " << slot;
        // lastIndex holds the running number and not a slot. Slot 0 now holds section 1024, whose
        // predecessor is 1023.
        EXPECT_EQ(holder.skidmarks[slot].lastIndex, 1023 + slot);
    }
    EXPECT_FLOAT_EQ(holder.skidmarks[6].pos.z, 6.0f) << "slot 6 still holds section 6";

    e.Frame(0.001);
    // Sections 6..1029 are in the ring; those whose predecessor is 6 or lower (sections 6 and 7)
    // are not drawn: 1022 segments.
    const Mesh& mesh = *holder.mesh();
    // The limit is numMarks - maxMarks = 1030 - 1024 = 6, and a predecessor must be above it. That
    // leaves sections 8 to 1029, which is 1022 segments of two triangles.
    EXPECT_EQ(mesh.triangleCount(), 2u * 1022);
    // The last segment drawn is section 1029 (slot 5) from section 1028 (slot 4); the segments are in
    // slot order, so it is the sixth.
    EXPECT_FLOAT_EQ(mesh.vertices()[4 * 5].z, 1028.0f);
    EXPECT_FLOAT_EQ(mesh.vertices()[4 * 5 + 2].z, 1029.0f);
}

TEST(Skidmarks, SmallRingKeepsOnlyItsNewestSegments) {
    Engine e;
    Skidmarks& holder = MakeHolder(4);
    LayTrail(holder, 10);  // ring holds sections 6..9; predecessors must be above 6
    e.Frame(0.001);
    // Here the limit is 10 - 4 = 6. Section 7 is still in the ring, but its predecessor is 6 and
    // so it is not drawn.
    EXPECT_EQ(holder.mesh()->triangleCount(), 2u * 2) << "sections 8 and 9";
}

TEST(Skidmarks, MeshIsRebuiltOnlyInFramesWithNewSections) {
    Engine e;
    Skidmarks& holder = MakeHolder();
    LayTrail(holder, 3);
    e.Frame(0.001);
    // The version is kept for comparison, because a rebuild with the same sections would leave the
    // same triangle count and go unnoticed.
    const auto built = holder.mesh()->version();
    EXPECT_FALSE(holder.updated);
    e.Frame(0.001);
    e.Frame(0.001);
    EXPECT_EQ(holder.mesh()->version(), built) << "nothing added, nothing rebuilt";

    holder.AddSkidMark({0, 0, 3}, kUp, 0.5f, 2);
    holder.AddSkidMark({0, 0, 4}, kUp, 0.5f, 3);
    EXPECT_EQ(holder.mesh()->version(), built) << "the rebuild waits for the late update";
    e.Frame(0.001);
    // Five sections in one trail make four segments, as the opener draws none. Both additions were
    // picked up by a single rebuild.
    EXPECT_EQ(holder.mesh()->triangleCount(), 2u * 4);
}

TEST(Skidmarks, NegativePredecessorNumberStartsATrail) {
    Engine e;
    Skidmarks& holder = MakeHolder();
    EXPECT_EQ(holder.AddSkidMark({0, 0, 0}, kUp, 0.5f, -7), 0);
    // Other negative numbers are stored as -1, so later code has one value to test for a trail's
    // start.
    EXPECT_EQ(holder.skidmarks[0].lastIndex, -1);
}

TEST(Skidmarks, SeparateTrailsAreNotJoined) {
    Engine e;
    Skidmarks& holder = MakeHolder();
    const int a0 = holder.AddSkidMark({-1, 0, 0}, kUp, 0.5f, -1);
    const int b0 = holder.AddSkidMark({1, 0, 0}, kUp, 0.5f, -1);
    // The two trails are laid alternately, so joining a section to its neighbour in the ring would
    // draw across the gap. The predecessor number has to decide.
    holder.AddSkidMark({-1, 0, 1}, kUp, 0.5f, a0);
    holder.AddSkidMark({1, 0, 1}, kUp, 0.5f, b0);
    e.Frame(0.001);
    const auto& v = holder.mesh()->vertices();
    ASSERT_EQ(v.size(), 8u);
    for (int i = 0; i < 4; ++i) EXPECT_LT(v[i].x, 0) << "first quad stays on the left trail";
    for (int i = 4; i < 8; ++i) EXPECT_GT(v[i].x, 0) << "second quad stays on the right trail";
}

}  // namespace
