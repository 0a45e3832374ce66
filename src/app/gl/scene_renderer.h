#pragma once
// Draws what the current camera sees: the sky, lit meshes with fog, light halos and particles,
// into whatever framebuffer is bound.

#include <functional>
#include <vector>

#include "app/gl/gpu_mesh_cache.h"
#include "app/gl/shader_program.h"
#include "app/gl/sprite_batch.h"

namespace redline {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

struct SceneRenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int sprites = 0;
    bool hadCamera = false;
};

class SceneRenderer {
  public:
    bool Init();
    SceneRenderStats Render(int width, int height);

  private:
    struct Drawable {
        MeshRenderer* renderer;
        const GpuMeshCache::Entry* gpu;
        Matrix4x4 model;
        float distance;  // from the camera, for sorting
        Vector3 center;  // bounding sphere in the world
        float radius;
    };
    void Collect(const Camera& camera, float aspect);
    void DrawSky(const Camera& camera, float aspect);
    void SetLights(const Camera& camera);
    // Sets the lights that reach `d` and returns the program to draw it with.
    ShaderProgram& SetPointLights(const Drawable& d);
    void DrawMeshes(const Matrix4x4& viewProj, SceneRenderStats& stats,
                    const std::function<void()>& afterOpaque);
    void DrawSprites(const Camera& camera, const Matrix4x4& viewProj, SceneRenderStats& stats);

    ShaderProgram lit_, gouraud_, sky_;
    GLuint skyVao_ = 0;
    GpuMeshCache meshes_;
    SpriteBatch sprites_;
    std::vector<Drawable> opaque_, blended_;
    std::vector<Light*> lights_;
    std::vector<Light*> points_;  // point and spot lights of this frame, nearest first
    std::vector<ParticleSystem*> particles_;
};

}  // namespace redline
