/*
 * Checks mesh data from the bottom up: what a Mesh accepts and reports, the shapes PrimitiveMesh
 * generates, and the parts MeshBuilder joins into one mesh. The setters take inconsistent data
 * without complaint, and IsValid judges the mesh as a whole afterwards. Winding ties the tests
 * together: a triangle's front is the side its cross product points to, and the normals have to
 * agree with it.
 */
#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/render/mesh_builder.h"
#include "platform/render/primitive_mesh.h"

using namespace redline;

namespace {

TEST(Mesh, ValidityNamesWhatIsWrong) {
    struct Case {
        const char* what;
        // Applied to a valid one-triangle mesh, so the fault it adds is the only one IsValid can
        // report.
        std::function<void(Mesh&)> spoil;
        const char* problem;  // nullptr: still valid
    };
    // The mesh has three vertices, so index 3 is the first one out of range. The partial triangle
    // uses only valid indices, which leaves its count as the fault. Optional arrays must match the
    // vertex count or be empty; empty means the mesh does without them.
    const Case cases[] = {
        {"untouched", [](Mesh&) {}, nullptr},
        {"index past the end",
         [](Mesh& m) {
             m.SetTriangles({0, 1, 3});
         },
         "triangle index out of range"},
        {"negative index",
         [](Mesh& m) {
             m.SetTriangles({0, -1, 2});
         },
         "triangle index out of range"},
        {"partial triangle",
         [](Mesh& m) {
             m.SetTriangles({0, 1});
         },
         "triangle list is not a multiple of 3"},
        {"short normals", [](Mesh& m) { m.SetNormals({Vector3::up()}); },
         "normals do not match the vertices"},
        {"long colours", [](Mesh& m) { m.SetColors(std::vector<Color>(4)); },
         "colours do not match the vertices"},
        {"short uv",
         [](Mesh& m) {
             m.SetUV({{0, 0}});
         },
         "uv do not match the vertices"},
        {"short tangents",
         [](Mesh& m) {
             m.SetTangents({{1, 0, 0, 1}});
         },
         "tangents do not match the vertices"},
        {"empty optional arrays", [](Mesh& m) { m.SetNormals({}); }, nullptr},
    };
    for (const Case& c : cases) {
        // A new mesh for each case, so no fault carries over into the next.
        Mesh m;
        m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
        m.SetTriangles({0, 1, 2});
        c.spoil(m);
        std::string problem;
        EXPECT_EQ(m.IsValid(&problem), c.problem == nullptr) << c.what;
        if (c.problem) {
            EXPECT_EQ(problem, c.problem) << c.what;
        }
    }
}

TEST(Mesh, EveryChangeBumpsTheVersionAndBoundsFollowTheVertices) {
    Mesh m;
    auto v0 = m.version();
    m.SetVertices({{-1, 2, 3}, {4, -5, 0}});
    // Only growth is checked, not the size of the step. Code that remembers an older number can
    // tell from it that the mesh has changed.
    EXPECT_GT(m.version(), v0);
    // The corners are taken per axis and need not be vertices: here x comes from the first vertex,
    // y and z from the second.
    EXPECT_EQ(m.bounds().min, Vector3(-1, -5, 0));
    EXPECT_EQ(m.bounds().max, Vector3(4, 2, 3));
    auto v1 = m.version();
    m.SetColors({Color::red(), Color::red()});
    auto v2 = m.version();
    EXPECT_GT(v2, v1);
    m.Clear();
    // Clearing counts as a change too, so the version goes on rising and does not start again.
    EXPECT_GT(m.version(), v2);
    EXPECT_TRUE(m.vertices().empty());
    EXPECT_TRUE(m.colors().empty());
    EXPECT_EQ(m.bounds().size(), Vector3::zero());
}

TEST(Mesh, RecalculatedNormalsPointToTheFrontFace) {
    // Clockwise seen from above: the front face looks up.
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    m.SetTriangles({0, 1, 2});
    m.RecalculateNormals();
    ASSERT_EQ(m.normals().size(), 3u);
    // For this triangle the cross product of (0, 0, 1) and (1, 0, 0) is (0, 1, 0), which is
    // straight up. Reversing the indices would turn it down.
    for (const Vector3& n : m.normals()) EXPECT_NEAR(n.y, 1, 1e-5);
}

// Every triangle of every primitive faces the way its vertex normals say, so back-face culling
// never eats a visible side and lighting matches the winding.
TEST(PrimitiveMesh, EveryTriangleIsWoundTowardsItsNormals) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        // A lower bound, so a finer mesh still passes while one with a missing side fails. The
        // cylinder, for example, needs two wall triangles and one on each cap per segment: 12 * 4
        // = 48.
        std::size_t minTriangles;
    };
    const Case cases[] = {
        {"box", PrimitiveMesh::Box({2, 1, 3}), 12},
        {"cylinder", PrimitiveMesh::Cylinder(0.5f, 2, 12), 12 * 4},
        {"sphere", PrimitiveMesh::Sphere(1, 6, 8), 6 * 8},
        {"plane", PrimitiveMesh::Plane(4, 4), 2},
        {"cone", PrimitiveMesh::Cone(0.5f, 1, 10), 20},
        {"torus", PrimitiveMesh::Torus(0.3f, 0.1f), 100},
        {"wheel", PrimitiveMesh::Wheel(), 200},
    };
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        std::string problem;
        // Stops the test at an invalid mesh, because the loop below uses the triangle indices to
        // reach into the vertices.
        ASSERT_TRUE(m.IsValid(&problem)) << c.name << ": " << problem;
        EXPECT_GE(m.triangleCount(), c.minTriangles) << c.name;
        int wrong = 0;
        for (std::size_t i = 0; i < m.triangles().size(); i += 3) {
            int a = m.triangles()[i], b = m.triangles()[i + 1], d = m.triangles()[i + 2];
            Vector3 face =
                Vector3::Cross(m.vertices()[b] - m.vertices()[a], m.vertices()[d] - m.vertices()[a]);
            // Left as a plain sum, since only the sign of the dot product with the face direction
            // matters.
            Vector3 n = m.normals()[a] + m.normals()[b] + m.normals()[d];
            // A triangle collapsed to a line or point has no facing and is left out. The cross
            // product's length is twice the area, so the limit corresponds to an area of
            // 0.0000005.
            if (face.sqrMagnitude() > 1e-12f && Vector3::Dot(face, n) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(PrimitiveMesh, SizesMatchTheirArguments) {
    EXPECT_EQ(PrimitiveMesh::Box({2, 1, 3})->bounds().size(), Vector3(2, 1, 3));
    // The first argument is a radius, so 0.5 gives a width of 1; the second is the full height.
    Bounds cyl = PrimitiveMesh::Cylinder(0.5f, 2)->bounds();
    EXPECT_NEAR(cyl.size().y, 2, 1e-5);
    EXPECT_NEAR(cyl.size().x, 1, 1e-3);
    Bounds wheel = PrimitiveMesh::Wheel(0.32f, 0.12f)->bounds();
    EXPECT_NEAR(wheel.size().y, 0.64f, 1e-3);  // diameter across the tyre
    EXPECT_NEAR(wheel.size().z, 0.64f, 1e-3);
    EXPECT_LT(wheel.size().x, 0.2f);  // a thin disc turning about x
    Bounds cone = PrimitiveMesh::Cone(0.5f, 1.5f)->bounds();
    // The cone stands on y = 0 and is not centred on its origin, which matters when it is placed.
    EXPECT_NEAR(cone.min.y, 0, 1e-5);
    EXPECT_NEAR(cone.max.y, 1.5f, 1e-5);
}

TEST(MeshBuilder, PlacementMovesRotatesAndScalesPartsAndColourIsPerPart) {
    MeshBuilder b;
    b.SetColor(Color::red());
    b.AddBox(Vector3::zero(), Vector3::one());
    b.SetColor(Color::green());
    // Colour and placement are settings that apply to the parts added after them, so the first box
    // keeps its own. Scaling comes before turning: the box is stretched to 4 along z and then
    // turned onto x. The other order would end at x = 10.5, not 12.
    b.SetPlacement({10, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 4});
    b.AddBox(Vector3::zero(), Vector3::one());
    auto mesh = b.Build("two boxes");
    // A box has 24 vertices, four for each of its six faces, so that each face can have its own
    // normals.
    ASSERT_EQ(mesh->vertices().size(), 48u);
    Bounds all = mesh->bounds();
    EXPECT_NEAR(all.max.x, 12, 1e-4);  // the long side turned onto x: 10 + 4 / 2
    EXPECT_NEAR(all.min.x, -0.5f, 1e-4);
    EXPECT_NEAR(all.max.z, 0.5f, 1e-4);
    // Parts are appended in the order they were added, so the first and last vertices belong to
    // different boxes.
    EXPECT_EQ(mesh->colors().front(), Color::red());
    EXPECT_EQ(mesh->colors().back(), Color::green());
    // A turned and stretched part keeps unit normals.
    for (const Vector3& n : mesh->normals()) EXPECT_NEAR(n.magnitude(), 1, 1e-4);
}

}  // namespace
