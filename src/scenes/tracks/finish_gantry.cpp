/*
 * Builds the gantry and its checkered band as one vertex-coloured mesh, made on the first call and
 * shared by later gantries through a static pointer.
 */
#include "scenes/tracks/finish_gantry.h"

#include "platform/engine/game_object.h"
#include "platform/render/mesh_builder.h"
#include "race/look/model_parts.h"

namespace redline {

GameObject& FinishGantry::Build(Transform& parent) {
    static const std::shared_ptr<Mesh> mesh = [] {
        MeshBuilder b;
        b.SetColor({0.2f, 0.2f, 0.22f, 1});
        for (float x : {-8.2f, 8.2f}) b.AddBox({x, 3.4f, 0}, {0.6f, 6.8f, 0.6f});
        b.AddBox({0, 6.6f, 0}, {17, 0.8f, 0.7f});
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 20; ++col) {
                // Neighbouring squares differ by one in row + col, so the remainder alternates
                // dark and light. The board under the beam takes the same colours for the first
                // two rows.
                b.SetColor((row + col) % 2 ? Color(0.05f, 0.05f, 0.05f, 1) : Color(0.95f, 0.95f, 0.95f, 1));
                b.AddBox({-6.2f + col * 0.62f, 0.006f, row * 0.6f}, {0.62f, 0.004f, 0.6f});
                if (row < 2) b.AddBox({-7.6f + col * 0.8f, 5.9f - row * 0.6f, 0}, {0.8f, 0.6f, 0.1f});
            }
        return b.Build("FinishGantry");
    }();
    return ModelParts::AddShape(&parent, "FinishGantry", mesh, ModelParts::Plain(Color::white(), 0.2f));
}

}  // namespace redline
