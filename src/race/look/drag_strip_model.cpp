/*
 * Generates a whole drag strip under one "Track" node. Build sets up the sun and air from the
 * look, then calls one helper after another for the strip, finish gantry, start tree, boards and
 * lamps, and scenery; each hangs its shapes on the same root transform. Helpers gather many
 * coloured pieces into few meshes, so that one material can draw them together. The scenery's
 * variety comes from a single Dice passed from chunk to chunk, so the number and order of draws
 * decide how everything after them looks.
 */
#include "race/look/drag_strip_model.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"
#include "race/look/model_parts.h"

namespace redline {
namespace {

using ModelParts::AddBeam;
using ModelParts::AddShape;
using ModelParts::Glowing;
using ModelParts::Plain;

constexpr float kHalfWidth = 6.5f;  // m, asphalt
constexpr float kWallX = 7.3f;      // m
constexpr float kChunk = 100;       // m of scenery per mesh, so far chunks can be culled

// Scenery must look the same on every run, whatever the game's seed.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : s_(seed * 2654435761u + 1) {}
    // Steps the state, wrapping at 32 bits, and uses its upper 24 bits, the least regular ones in
    // a generator of this kind. A float holds 24 bits exactly, so the fraction runs from 0 to just
    // under 1.
    float operator()(float lo, float hi) {
        s_ = s_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(s_ >> 8) / 16777216.0f;
    }

  private:
    std::uint32_t s_;
};

Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Seven-segment digit in the plane x/y, facing -z or +z (`facing`).
void AddDigit(MeshBuilder& b, Vector3 c, int digit, float h, float facing) {
    static const int segs[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    float w = h * 0.55f, t = h * 0.13f, hh = h * 0.5f;
    struct S {
        float x, y, sx, sy;
    };
    // The entries follow the bit order of segs (top, upper right, lower right, bottom, lower left,
    // upper left, middle), because bit i of a mask switches entry i.
    const S s[7] = {{0, hh, w, t},  {w / 2, hh / 2, t, hh},   {w / 2, -hh / 2, t, hh},
                    {0, -hh, w, t}, {-w / 2, -hh / 2, t, hh}, {-w / 2, hh / 2, t, hh},
                    {0, 0, w, t}};
    for (int i = 0; i < 7; ++i)
        if (segs[digit % 10] & (1 << i))
            b.AddBox(c + Vector3(s[i].x * -facing, s[i].y, 0), {s[i].sx, s[i].sy, 0.03f});
}

// The value must not be negative: a minus sign would become '-' - '0' = -3 and index outside the
// segment table.
void AddNumber(MeshBuilder& b, Vector3 c, int value, float h, float facing) {
    std::string text = std::to_string(value);
    float step = h * 0.8f;
    float start = -(text.size() - 1) * step * 0.5f;
    for (std::size_t i = 0; i < text.size(); ++i)
        AddDigit(b, c + Vector3((start + i * step) * -facing, 0, 0), text[i] - '0', h, facing);
}

void BuildStrip(Transform& t, float length, Color ground) {
    // The asphalt starts 60 m before the start line and runs 180 m past the finish: from -60 to
    // 582, or 642 m, for a 402 m race. The ground goes 300 m further at both ends.
    float from = -60, to = length + 180;
    AddShape(&t, "Ground", PrimitiveMesh::Plane(900, to - from + 600), Plain(ground, 0.05f),
             {0, -0.06f, (from + to) / 2});
    MeshBuilder road;
    road.SetColor({0.13f, 0.13f, 0.14f, 1});
    road.AddBox({0, -0.03f, (from + to) / 2}, {kHalfWidth * 2, 0.06f, to - from});
    // The launch pad is darker with rubber.
    road.SetColor({0.105f, 0.105f, 0.11f, 1});
    // The strips lie on the lane centres, so they have to match DragStripParts::laneOffset, and
    // reach from z = -5 to 55. Their tops are 2 mm above the asphalt.
    for (float x : {-2.2f, 2.2f}) road.AddBox({x, 0.001f, 25}, {1.0f, 0.002f, 60});
    AddShape(&t, "Strip", road.Build("Strip"), Plain(Color::white(), 0.15f));

    MeshBuilder paint;
    paint.SetColor({0.92f, 0.92f, 0.9f, 1});
    // Flat layers are kept apart in height so that none shares a surface with the one below: the
    // rubber tops out at 2 mm, these lines at 6 mm, the start and finish markings at 7 mm.
    for (float x : {-kHalfWidth + 0.3f, kHalfWidth - 0.3f})
        paint.AddBox({x, 0.004f, (from + to) / 2}, {0.15f, 0.004f, to - from});
    for (float z = from; z < to; z += 6) paint.AddBox({0, 0.004f, z + 1.5f}, {0.12f, 0.004f, 3});
    paint.AddBox({0, 0.005f, 0}, {kHalfWidth * 2 - 0.6f, 0.004f, 0.4f});  // start line
    paint.AddBox({0, 0.005f, -1.2f}, {kHalfWidth * 2 - 0.6f, 0.004f, 0.12f});
    // Finish: a checkered band.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 20; ++col) {
            paint.SetColor((row + col) % 2 ? Color(0.05f, 0.05f, 0.05f, 1) : Color(0.95f, 0.95f, 0.95f, 1));
            paint.AddBox({-kHalfWidth + 0.325f + col * 0.6175f, 0.005f, length + row * 0.6f},
                         {0.6175f, 0.004f, 0.6f});
        }
    AddShape(&t, "Markings", paint.Build("Markings"), Plain(Color::white(), 0.1f));

    // Concrete walls with red and white tops.
    for (float side : {-1.0f, 1.0f}) {
        MeshBuilder wall;
        wall.SetColor({0.62f, 0.62f, 0.6f, 1});
        wall.AddBox({side * kWallX, 0.4f, (from + to) / 2}, {0.5f, 0.8f, to - from});
        for (float z = from; z < to; z += 4) {
            // The index of the 4 m piece picks its colour, white first. The loop tests only where
            // a piece starts, so over 642 m the 161st runs 2 m past the wall's end.
            wall.SetColor(static_cast<int>((z - from) / 4) % 2 ? Color(0.85f, 0.1f, 0.08f, 1)
                                                               : Color(0.95f, 0.95f, 0.95f, 1));
            wall.AddBox({side * kWallX, 0.84f, z + 2}, {0.52f, 0.08f, 4});
        }
        AddShape(&t, side < 0 ? "WallLeft" : "WallRight", wall.Build("Wall"), Plain(Color::white(), 0.1f));
    }
}

GameObject& BuildFinishGantry(Transform& t, float length) {
    MeshBuilder g;
    g.SetColor({0.2f, 0.2f, 0.22f, 1});
    // The posts stand outside the walls, whose outer faces are at 7.55 m, and the 17 m beam ends
    // flush with them: 8.2 + 0.3 = 8.5 m.
    for (float x : {-8.2f, 8.2f}) g.AddBox({x, 3.4f, length}, {0.6f, 6.8f, 0.6f});
    g.AddBox({0, 6.6f, length}, {17, 0.8f, 0.7f});
    // Checkered banner under the beam, both faces.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 24; ++col) {
            g.SetColor((row + col) % 2 ? Color(0.05f, 0.05f, 0.05f, 1) : Color(0.95f, 0.95f, 0.95f, 1));
            g.AddBox({-7.6f + col * 0.66f, 5.9f - row * 0.6f, length}, {0.66f, 0.6f, 0.1f});
        }
    AddShape(&t, "FinishGantry", g.Build("FinishGantry"), Plain(Color::white(), 0.2f));
    MeshBuilder lamps;
    lamps.SetColor(Color::white());
    for (int i = 0; i < 12; ++i) lamps.AddBox({-7.2f + i * 1.3f, 7.05f, length - 0.3f}, {0.4f, 0.25f, 0.1f});
    // The lamps are a separate object with their own glowing material, returned so that the caller
    // can switch or change them without touching the gantry.
    return AddShape(&t, "FinishLights", lamps.Build("FinishLights"),
                    Glowing({1, 0.9f, 0.4f, 1}, {1.4f, 1.1f, 0.4f, 1}));
}

GameObject& BuildStartTree(Transform& t) {
    MeshBuilder pole;
    pole.SetColor({0.15f, 0.15f, 0.16f, 1});
    pole.AddBox({0, 1.2f, 3}, {0.16f, 2.4f, 0.16f});
    pole.AddBox({0, 2.2f, 3}, {0.5f, 1.6f, 0.25f});
    AddShape(&t, "StartTreePole", pole.Build("StartTreePole"), Plain(Color::white(), 0.2f));
    // All the bulbs go into one mesh, so they share one object and one glow rather than being
    // switchable one by one. Their centres sit just in front of the head's face at z = 2.875, so
    // they bulge towards the start line.
    MeshBuilder lights;
    for (int i = 0; i < 3; ++i) {
        lights.SetColor({1, 0.65f, 0.05f, 1});
        for (float x : {-0.13f, 0.13f}) lights.AddSphere({x, 2.8f - i * 0.32f, 2.86f}, 0.09f, 5, 8);
    }
    lights.SetColor({0.1f, 1, 0.2f, 1});
    for (float x : {-0.13f, 0.13f}) lights.AddSphere({x, 1.75f, 2.86f}, 0.1f, 5, 8);
    return AddShape(&t, "StartTree", lights.Build("StartTree"),
                    Glowing(Color::white(), {0.5f, 0.4f, 0.1f, 1}));
}

void BuildBoardsAndLamps(Transform& t, float length, bool lampsOn) {
    MeshBuilder boards, digits;
    // The test is strict: a 402 m strip gets boards at 100 to 400, a 400 m strip none at its
    // finish line.
    for (int d = 100; d < length; d += 100)
        for (float side : {-1.0f, 1.0f}) {
            float z = static_cast<float>(d), x = side * 9.5f;
            boards.SetColor({0.25f, 0.25f, 0.27f, 1});
            boards.AddBox({x, 1.3f, z}, {0.15f, 2.6f, 0.15f});
            boards.SetColor({0.96f, 0.96f, 0.94f, 1});
            boards.AddBox({x, 3.1f, z}, {2.4f, 1.2f, 0.08f});
            digits.SetColor({0.05f, 0.05f, 0.05f, 1});
            AddNumber(digits, {x, 3.1f, z - 0.06f}, d, 0.75f, 1);
        }
    AddShape(&t, "DistanceBoards", boards.Build("DistanceBoards"), Plain(Color::white(), 0.1f));
    AddShape(&t, "DistanceNumbers", digits.Build("DistanceNumbers"), Plain(Color::white(), 0.1f));

    MeshBuilder poles, heads;
    // Poles stand at -40, 10, 60 and so on, so none shares a z with a board. With lampsOn a 402 m
    // strip gets 13 on each side and so 26 point lights.
    for (float z = -40; z < length + 160; z += 50)
        for (float side : {-1.0f, 1.0f}) {
            poles.SetColor({0.3f, 0.31f, 0.33f, 1});
            poles.AddCylinder({side * 8.4f, 4.5f, z}, 0.09f, 9, 8);
            AddBeam(poles, {side * 8.4f, 8.9f, z}, {side * 6.6f, 9.2f, z}, 0.08f);
            heads.SetColor(Color::white());
            heads.AddBox({side * 6.5f, 9.1f, z}, {0.7f, 0.15f, 0.35f});
            if (lampsOn) {
                GameObject& lamp = GameObject::Create("StreetLamp", &t);
                lamp.transform().SetLocalPosition({side * 6.3f, 8.8f, z});
                auto& l = lamp.AddComponent<Light>(LightType::Point);
                l.color = {1, 0.78f, 0.45f, 1};
                l.intensity = 2.2f;
                l.range = 22;
            }
        }
    AddShape(&t, "LampPoles", poles.Build("LampPoles"), Plain(Color::white(), 0.3f));
    AddShape(
        &t, "LampHeads", heads.Build("LampHeads"),
        lampsOn ? Glowing({1, 0.9f, 0.7f, 1}, {1.3f, 1.05f, 0.7f, 1}) : Plain({0.8f, 0.8f, 0.75f, 1}, 0.6f));
}

void CityChunk(MeshBuilder& b, MeshBuilder& windows, Dice& dice, float side, float z0) {
    static const Color palette[] = {{0.55f, 0.52f, 0.5f, 1},  {0.42f, 0.44f, 0.5f, 1},
                                    {0.62f, 0.56f, 0.46f, 1}, {0.35f, 0.37f, 0.4f, 1},
                                    {0.7f, 0.68f, 0.64f, 1},  {0.48f, 0.3f, 0.26f, 1}};
    b.SetColor({0.5f, 0.5f, 0.5f, 1});
    b.AddBox({side * 11.5f, 0.1f, z0 + kChunk / 2}, {6, 0.2f, kChunk});  // pavement
    for (float z = z0; z < z0 + kChunk;) {
        // w runs along the strip, d away from it. Only the start of a building is tested against
        // the chunk's end, so the last one may reach into the next chunk.
        float w = dice(9, 18), d = dice(10, 16), h = dice(8, 42);
        // Adding d / 2 keeps the front 15 to 18 m from the centre line however deep the building
        // is.
        float x = side * (15 + d / 2 + dice(0, 3));
        // Stopping at 5.99 keeps the truncated index within the six colours, 0 to 5.
        Color c = palette[static_cast<int>(dice(0, 5.99f))];
        b.SetColor(c);
        b.AddBox({x, h / 2, z + w / 2}, {d, h, w - 1});
        b.SetColor(Shade(c, 0.7f));
        b.AddBox({x, h + 0.3f, z + w / 2}, {d + 0.4f, 0.6f, w - 0.6f});  // roof edge
        // Windows on the face towards the strip.
        float face = x - side * (d / 2 + 0.02f);
        // The face lies 2 cm outside the wall so the panes do not flicker against it. Rows start
        // at 2.5 m and repeat every 3.2 m up to 1.5 m below the roof: a 10 m building gets two, at
        // 2.5 and 5.7.
        for (float wy = 2.5f; wy < h - 1.5f; wy += 3.2f)
            for (float wz = z + 1.2f; wz < z + w - 1.8f; wz += 2.4f) {
                // About 65 % of the windows are lit. Each one takes a draw, so a building's size
                // also shifts the draws after it.
                bool lit = dice(0, 1) > 0.35f;
                windows.SetColor(lit ? Color(1, 0.85f, 0.55f, 1) : Color(0.25f, 0.3f, 0.38f, 1));
                // This c is the window's centre and hides the building's colour of the same name.
                Vector3 n(-side, 0, 0), c{face, wy, wz + 0.6f};
                windows.AddQuad(c + Vector3(0, -0.8f, -0.6f), c + Vector3(0, -0.8f, 0.6f),
                                c + Vector3(0, 0.8f, 0.6f), c + Vector3(0, 0.8f, -0.6f), n);
            }
        z += w;
    }
}

void ForestChunk(MeshBuilder& b, Dice& dice, float side, float z0) {
    for (int i = 0; i < 34; ++i) {
        float x = side * dice(11, 70), z = z0 + dice(0, kChunk), h = dice(6, 14);
        b.SetColor({0.3f, 0.2f, 0.12f, 1});
        b.AddCylinder({x, h * 0.2f, z}, 0.22f, h * 0.4f, 6);
        Color leaf = Color(dice(0.08f, 0.16f), dice(0.3f, 0.45f), dice(0.1f, 0.18f), 1);
        for (int k = 0; k < 3; ++k) {
            b.SetColor(Shade(leaf, 1 + 0.12f * k));
            // Going up, each tier is narrower and brighter: a 10 m tree has radii of 2.8, 2.2 and
            // 1.6 m at heights of 2.5, 4.7 and 6.9 m.
            b.AddCone({x, h * (0.25f + k * 0.22f), z}, h * (0.28f - k * 0.06f), h * 0.42f, 8);
        }
    }
    for (int i = 0; i < 6; ++i) {
        b.SetColor({0.42f, 0.42f, 0.4f, 1});
        b.AddSphere({side * dice(9, 14), 0, z0 + dice(0, kChunk)}, dice(0.4f, 1.0f), 4, 6);
    }
    b.SetColor({0.2f, 0.33f, 0.15f, 1});
    // An ellipsoid sunk 8 m, so its top is at 22 - 8 = 14 m. It is 140 m long against a 100 m
    // chunk, which lets neighbouring hills merge into a ridge.
    b.SetPlacement({side * 120, -8, z0 + 50}, Quaternion::identity(), {60, 22, 70});
    b.AddSphere(Vector3::zero(), 1, 6, 10);  // a far hill
    b.SetPlacement(Vector3::zero());
}

void DockChunk(MeshBuilder& b, Dice& dice, float side, float z0) {
    if (side < 0) {
        b.SetColor({0.45f, 0.44f, 0.42f, 1});
        b.AddBox({-13, -0.5f, z0 + kChunk / 2}, {10, 1, kChunk});  // quay
        b.SetColor({0.95f, 0.75f, 0.1f, 1});
        b.AddBox({-17.8f, 0.05f, z0 + kChunk / 2}, {0.3f, 0.1f, kChunk});
        // A crane every chunk.
        float z = z0 + dice(20, 80);
        // The crane stays 20 m off both chunk ends, so cranes in neighbouring chunks are at least
        // 40 m apart.
        b.SetColor({0.9f, 0.45f, 0.08f, 1});
        for (float dz : {-3.0f, 3.0f})
            for (float dx : {-15.0f, -11.0f}) AddBeam(b, {dx, 0, z + dz}, {dx, 22, z + dz}, 0.6f);
        AddBeam(b, {-30, 23, z}, {-4, 23, z}, 1.0f);
        AddBeam(b, {-13, 23, z}, {-13, 30, z}, 0.5f);
        AddBeam(b, {-13, 30, z}, {-28, 23.5f, z}, 0.25f);
        b.SetColor({0.15f, 0.15f, 0.15f, 1});
        AddBeam(b, {-24, 23, z}, {-24, 12, z}, 0.08f);
        // A ship far out.
        b.SetColor({0.2f, 0.22f, 0.3f, 1});
        b.AddBox({-80, 3, z0 + 50}, {14, 8, 70});
        b.SetColor({0.9f, 0.9f, 0.92f, 1});
        b.AddBox({-80, 10, z0 + 30}, {10, 6, 12});
    } else {
        static const Color boxes[] = {{0.75f, 0.15f, 0.1f, 1},
                                      {0.12f, 0.3f, 0.65f, 1},
                                      {0.15f, 0.5f, 0.25f, 1},
                                      {0.85f, 0.5f, 0.1f, 1},
                                      {0.6f, 0.6f, 0.62f, 1}};
        for (float z = z0; z < z0 + kChunk; z += 6.5f)
            for (int stack = 0; stack < 3; ++stack) {
                int n = static_cast<int>(dice(0, 4));
                for (int k = 0; k < n; ++k) {
                    Color c = boxes[static_cast<int>(dice(0, 4.99f))];
                    b.SetColor(c);
                    Vector3 p{12.5f + stack * 2.7f, 1.3f + k * 2.6f, z + 3};
                    b.AddBox(p, {2.45f, 2.55f, 6.1f});
                    b.SetColor(Shade(c, 0.75f));
                    for (float rz = -2.7f; rz <= 2.7f; rz += 0.9f)
                        b.AddBox(p + Vector3(-1.24f, 0, rz), {0.04f, 2.4f, 0.12f});
                }
            }
        b.SetColor({0.55f, 0.57f, 0.6f, 1});
        b.AddBox({32, 7, z0 + 50}, {14, 14, 80});  // warehouse
        b.SetColor({0.3f, 0.42f, 0.55f, 1});
        b.AddBox({32, 14.5f, z0 + 50}, {14.5f, 1, 80.5f});
    }
}

void IndustrialChunk(MeshBuilder& b, Dice& dice, float side, float z0) {
    float x0 = side * 16;
    b.SetColor({0.52f, 0.5f, 0.46f, 1});
    for (float z = z0 + 10; z < z0 + kChunk; z += 30) {
        float h = dice(6, 11);
        Vector3 c{x0 + side * dice(8, 18), 0, z};
        b.SetColor({0.72f, 0.72f, 0.7f, 1});
        b.AddCylinder(c + Vector3(0, h / 2, 0), 4.5f, h, 16);  // tank
        // Flattened to 0.3, a sphere as wide as the tank makes a domed roof 1.35 m high.
        b.SetPlacement(c + Vector3(0, h, 0), Quaternion::identity(), {1, 0.3f, 1});
        b.AddSphere(Vector3::zero(), 4.5f, 5, 16);
        b.SetPlacement(Vector3::zero());
        b.SetColor({0.6f, 0.2f, 0.1f, 1});
        b.AddBox(c + Vector3(-side * 4.6f, h / 2, 0), {0.3f, h, 0.8f});  // ladder cage
    }
    // Chimneys with red and white bands.
    float cz = z0 + dice(20, 80), cx = side * dice(40, 60);
    for (int band = 0; band < 8; ++band) {
        b.SetColor(band % 2 ? Color(0.85f, 0.15f, 0.1f, 1) : Color(0.92f, 0.92f, 0.9f, 1));
        b.AddCylinder({cx, 2.5f + band * 5.0f, cz}, 1.6f - band * 0.08f, 5, 12);
    }
    // A long pipe rack beside the strip.
    b.SetColor({0.35f, 0.36f, 0.38f, 1});
    for (float z = z0; z < z0 + kChunk; z += 10) AddBeam(b, {side * 11, 0, z}, {side * 11, 3.2f, z}, 0.25f);
    b.SetColor({0.7f, 0.55f, 0.2f, 1});
    // Cylinders are built upright, so a quarter turn about x lays the pipe along z. At kChunk long
    // it meets the pipes of the neighbouring chunks.
    b.SetPlacement({side * 11, 3.5f, z0 + kChunk / 2}, Quaternion::Euler(90, 0, 0));
    b.AddCylinder(Vector3::zero(), 0.35f, kChunk, 10);
    b.SetPlacement({side * 11.8f, 3.5f, z0 + kChunk / 2}, Quaternion::Euler(90, 0, 0));
    b.AddCylinder(Vector3::zero(), 0.25f, kChunk, 10);
    b.SetPlacement(Vector3::zero());
    // Sheds with sawtooth roofs.
    float sx = side * 34, sz = z0 + 50;
    b.SetColor({0.5f, 0.46f, 0.4f, 1});
    b.AddBox({sx, 4, sz}, {16, 8, 40});
    b.SetColor({0.3f, 0.32f, 0.36f, 1});
    for (float z = sz - 18; z < sz + 18; z += 6) {
        b.SetPlacement({sx, 9, z}, Quaternion::Euler(-30, 0, 0));
        b.AddBox(Vector3::zero(), {16, 0.3f, 6.5f});
    }
    b.SetPlacement(Vector3::zero());
}

void BuildScenery(Transform& t, TrackSetting setting, bool night, float length) {
    // Seeded by the setting alone, and chunks are built in order of z, so a longer strip keeps the
    // same scenery and only adds chunks at the end.
    Dice dice(static_cast<std::uint32_t>(setting) * 7919u + 17);
    for (float z0 = -100; z0 < length + 250; z0 += kChunk)
        for (float side : {-1.0f, 1.0f}) {
            // New builders for each side and chunk keep the meshes small enough to cull. Windows
            // have their own because they need a different material, and only the city fills them.
            MeshBuilder b, windows;
            switch (setting) {
                case TrackSetting::City:
                    CityChunk(b, windows, dice, side, z0);
                    break;
                case TrackSetting::Forest:
                    ForestChunk(b, dice, side, z0);
                    break;
                case TrackSetting::Dock:
                    DockChunk(b, dice, side, z0);
                    break;
                case TrackSetting::Industrial:
                    IndustrialChunk(b, dice, side, z0);
                    break;
            }
            if (b.vertexCount() > 0)
                AddShape(&t, "Scenery", b.Build("Scenery"), Plain(Color::white(), 0.12f));
            if (windows.vertexCount() > 0)
                AddShape(
                    &t, "Windows", windows.Build("Windows"),
                    night ? Glowing(Color::white(), {0.55f, 0.45f, 0.25f, 1}) : Plain(Color::white(), 0.8f));
        }
    if (setting == TrackSetting::Dock) {
        Material water = Plain({0.1f, 0.25f, 0.38f, 1}, 0.9f);
        water.shininess = 60;
        AddShape(&t, "Water", PrimitiveMesh::Plane(600, length + 1200), water, {-318, -1.2f, length / 2});
    }
}

}  // namespace

DragStripParts DragStripModel::Build(Transform* parent, const TrackLook& look, float length) {
    DragStripParts parts;
    GameObject& root = GameObject::Create("Track", parent);
    parts.root = &root;
    parts.length = length;
    Transform& t = root.transform();

    GameObject& sunObject = GameObject::Create("Sun", &t);
    auto& sun = sunObject.AddComponent<Light>(LightType::Directional);
    auto& air = root.AddComponent<RenderSettings>();
    // Both components must exist by now, since the look writes into them.
    look.ApplyTo(air, sun);

    BuildStrip(t, length, look.ground);
    parts.finishLights = &BuildFinishGantry(t, length);
    parts.startTree = &BuildStartTree(t);
    BuildBoardsAndLamps(t, length, look.streetLightsOn());
    // Evening counts as night here, so the windows glow then too.
    BuildScenery(t, look.setting, look.time == TimeOfDay::Night || look.time == TimeOfDay::Evening, length);
    return parts;
}

}  // namespace redline
