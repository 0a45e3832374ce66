/*
 * Draws one frame of the loaded scenes with OpenGL. Render has Collect walk the scenes into lists
 * of visible meshes, lights and particle systems, then SetLights uploads the frame-wide uniforms
 * and narrows the lamps down to points_, from which SetPointLights picks for each mesh. Opaque
 * meshes come first, then the sky through a callback, blended meshes and finally sprites, so the
 * later stages are tested against the depth the opaque ones left. The lists hold raw pointers into
 * the scenes and the mesh cache, so neither may drop an entry while the frame is being drawn. Init
 * needs a current GL context and must succeed before Render.
 */
#include "app/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/gl/shader_sources.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"

namespace redline {
namespace {

Vector3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

// Sphere against the view cone; `center` in view space.
bool Visible(Vector3 center, float radius, float tanX, float tanY, float nearPlane, float farPlane) {
    // View space looks along +z here, so the sphere is out when it lies wholly before the near
    // plane or beyond the far one.
    if (center.z + radius < nearPlane || center.z - radius > farPlane) return false;
    // A centre behind the camera would give the cone a negative width; at 0 only the slack
    // decides.
    float z = std::max(center.z, 0.0f);
    // A side plane leans by the half angle, so a sphere touches it from radius * sqrt(1 + tan²)
    // away along the axis. With tanX 1 and radius 1 that is 1.41: at z 10 the sphere counts as
    // visible up to x 11.41.
    float slackX = radius * std::sqrt(1 + tanX * tanX), slackY = radius * std::sqrt(1 + tanY * tanY);
    return std::fabs(center.x) <= z * tanX + slackX && std::fabs(center.y) <= z * tanY + slackY;
}

}  // namespace

bool SceneRenderer::Init() {
    // The sky triangle has no vertex attributes, but a core profile still refuses to draw without
    // a bound vertex array.
    glGenVertexArrays(1, &skyVao_);
    return lit_.Build("lit", ShaderSources::kLitVertex, ShaderSources::kLitFragment) &&
           gouraud_.Build("gouraud", ShaderSources::kLitVertex, ShaderSources::kGouraudFragment) &&
           sky_.Build("sky", ShaderSources::kSkyVertex, ShaderSources::kSkyFragment) && sprites_.Init();
}

// Rebuilds the frame's lists from scratch. Meshes are culled by their bounding sphere; lights are
// not, since a lamp outside the view can still light what is inside it.
void SceneRenderer::Collect(const Camera& camera, float aspect) {
    opaque_.clear();
    blended_.clear();
    lights_.clear();
    particles_.clear();
    Matrix4x4 view = camera.ViewMatrix();
    // The field of view is vertical and in degrees; the clamp keeps the tangent finite and above
    // zero. 90 degrees at aspect 1.5 gives tanY 1 and tanX 1.5.
    float tanY = std::tan(Mathf::Clamp(camera.fieldOfView, 1, 179) * Mathf::Deg2Rad * 0.5f),
          tanX = tanY * aspect;
    for (Scene* scene : Scene::Loaded())
        for (const auto& root : scene->roots())
            root->Walk([&](GameObject& o) {
                if (!o.activeInHierarchy()) return true;
                for (const auto& c : o.components()) {
                    if (auto* mr = dynamic_cast<MeshRenderer*>(c.get())) {
                        if (!mr->enabled()) continue;
                        auto* mf = o.GetComponent<MeshFilter>();
                        if (!mf || !mf->mesh) continue;
                        Transform& t = o.transform();
                        Vector3 scale = t.lossyScale();
                        Bounds b = mf->mesh->bounds();
                        Matrix4x4 model = Matrix4x4::TRS(t.position(), t.rotation(), scale);
                        Vector3 worldCenter = model.MultiplyPoint(b.center());
                        float maxScale =
                            std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
                        // Half the box diagonal times the largest scale encloses the mesh however
                        // it is turned. The scales are taken as absolute values because mirrored
                        // objects have negative ones. A 2 x 2 x 1 box scaled by (1, -2, 1) gets
                        // 1.5 * 2 = 3.
                        float radius = b.size().magnitude() * 0.5f * maxScale;
                        Vector3 vc = view.MultiplyPoint(worldCenter);
                        if (!Visible(vc, radius, tanX, tanY, camera.nearClipPlane, camera.farClipPlane))
                            continue;
                        // Asked for only after culling, so a mesh out of view never reaches the
                        // cache in this frame.
                        const GpuMeshCache::Entry* gpu = meshes_.Get(mf->mesh);
                        if (!gpu) continue;
                        Drawable d{mr, gpu, model, vc.magnitude(), worldCenter, radius};
                        (mr->material.blend == BlendMode::Opaque ? opaque_ : blended_).push_back(d);
                    } else if (auto* light = dynamic_cast<Light*>(c.get())) {
                        // Lights at zero intensity are dropped here, so they neither take one of
                        // the limited shader slots nor show a halo.
                        if (light->enabled() && light->intensity > 0) lights_.push_back(light);
                    } else if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) {
                        if (ps->enabled() && ps->particleCount() > 0) particles_.push_back(ps);
                    }
                }
                return true;
            });
    // Far first: blended meshes write no depth, so nearer ones must be painted over those behind.
    // The distance is to the centre of the bounds, one value for the whole mesh.
    std::sort(blended_.begin(), blended_.end(),
              [](const Drawable& a, const Drawable& b) { return a.distance > b.distance; });
    // Near first, so the depth test skips hidden pixels before shading them.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Drawable& a, const Drawable& b) { return a.distance < b.distance; });
}

// Paints the sky with one screen-covering triangle whose fragment shader rebuilds the view ray
// from the camera's axes and the tangents of the half angles. It reads lights_, so Collect must
// have run.
void SceneRenderer::DrawSky(const Camera& camera, float aspect) {
    const RenderSettings& rs = RenderSettings::Current();
    Quaternion q = camera.renderRotation();
    float tanY = std::tan(Mathf::Clamp(camera.fieldOfView, 1, 179) * Mathf::Deg2Rad * 0.5f);
    // With no directional light the black colour cancels the sun, whatever this direction is.
    // Otherwise the first one collected is the sun.
    Vector3 sunDir{0, -1, 0};
    Color sunColor = Color::black();
    for (Light* l : lights_)
        if (l->type == LightType::Directional) {
            sunDir = l->transform().forward();
            sunColor = Color(l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity);
            break;
        }
    float skyLum = 0.3f * rs.skyColor.r + 0.6f * rs.skyColor.g + 0.1f * rs.skyColor.b;
    // The depth test stays on but nothing is written, so the sky leaves the meshes' depth as it
    // was.
    glDepthMask(GL_FALSE);
    sky_.Use();
    sky_.Set("uForward", q * Vector3::forward());
    sky_.Set("uRight", q * Vector3::right());
    sky_.Set("uUp", q * Vector3::up());
    sky_.Set("uTan", Vector2(tanY * aspect, tanY));
    sky_.Set("uZenith", Rgb(rs.skyColor));
    sky_.Set("uHorizon", Rgb(rs.horizonColor));
    // With fog on, the part below the horizon takes the colour that distant meshes fade to.
    sky_.Set("uGround", Rgb(rs.fog ? rs.fogColor : rs.horizonColor));
    sky_.Set("uSunDir", sunDir);
    sky_.Set("uSunColor", Rgb(sunColor));
    // Stars fade in as the zenith darkens: none from a brightness of 0.18 up, all of them below
    // about 0.013. A sky of (0.05, 0.05, 0.1) has 0.055, which gives 0.75.
    sky_.Set("uStars", Mathf::Clamp01((0.18f - skyLum) * 6));
    glBindVertexArray(skyVao_);
    // The triangle winds counterclockwise, which counts as a back face under GL_CW and would be
    // culled. DrawMeshes sets culling again for each mesh.
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Uploads what is the same for all meshes of the frame. Uniform values stay with their program, so
// both mesh programs get them once and keep them while the draws switch between the two.
void SceneRenderer::SetLights(const Camera& camera) {
    const RenderSettings& rs = RenderSettings::Current();
    Vector3 eye = camera.renderPosition();
    std::vector<Light*> dirs, points;
    for (Light* l : lights_) (l->type == LightType::Directional ? dirs : points).push_back(l);
    // The nearest point lights win when there are more than the shader takes.
    std::sort(points.begin(), points.end(), [&](Light* a, Light* b) {
        // Measured to the edge of the light's reach, not to its centre: a lamp 30 away with range
        // 25 (5) comes before one 10 away with range 2 (8).
        return Vector3::Distance(a->transform().position(), eye) - a->range <
               Vector3::Distance(b->transform().position(), eye) - b->range;
    });
    const auto shown = std::min<std::size_t>(points.size(), ShaderSources::kMaxPointLights);
    points_.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(shown));
    int nd = std::min<int>(static_cast<int>(dirs.size()), ShaderSources::kMaxDirectionalLights);
    // These sizes match the shader's uDirDir[2] and uDirColor[2] and must hold
    // kMaxDirectionalLights entries. Directional lights beyond that limit are dropped in the order
    // they were collected.
    Vector3 dirDir[2], dirColor[2];
    for (int i = 0; i < nd; ++i) {
        dirDir[i] = dirs[i]->transform().forward();
        dirColor[i] = Rgb(dirs[i]->color) * dirs[i]->intensity;
    }
    // The density travels in alpha, and the shader reads an alpha of 0 as no fog.
    Color fog = rs.fog ? Color(rs.fogColor.r, rs.fogColor.g, rs.fogColor.b, rs.fogDensity) : Color::clear();
    for (ShaderProgram* program : {&lit_, &gouraud_}) {
        program->Use();
        program->Set("uCamPos", eye);
        program->Set("uAmbient", Rgb(rs.ambientLight));
        program->Set("uFog", fog);
        program->Set("uDirCount", nd);
        // None is none: emscripten's WebGL 2 path hands a count of 0 on as "the rest of the heap",
        // which the browser then tries to send as one uniform and loses the context over.
        if (nd == 0) continue;
        glUniform3fv(program->Location("uDirDir"), nd, &dirDir[0].x);
        glUniform3fv(program->Location("uDirColor"), nd, &dirColor[0].x);
    }
}

ShaderProgram& SceneRenderer::SetPointLights(const Drawable& d) {
    // Only the lights whose reach touches this mesh: the rest would be shaded for nothing.
    Light* near[ShaderSources::kMaxPointLights];
    // points_ was already cut to kMaxPointLights, so near cannot overflow.
    int np = 0;
    for (Light* l : points_)
        if (Vector3::Distance(l->transform().position(), d.center) < l->range + d.radius) near[np++] = l;
    // Four floats for each of the shader's eight lights; raising kMaxPointLights means enlarging
    // these, col and the shader's arrays together.
    float pos[32], spot[32];
    Vector3 col[8];
    for (int i = 0; i < np; ++i) {
        Light* l = near[i];
        Vector3 p = l->transform().position(), f = l->transform().forward();
        // The shader divides by w, so the range is kept above zero.
        pos[i * 4] = p.x, pos[i * 4 + 1] = p.y, pos[i * 4 + 2] = p.z,
                pos[i * 4 + 3] = std::max(l->range, 0.01f);
        spot[i * 4] = f.x, spot[i * 4 + 1] = f.y, spot[i * 4 + 2] = f.z;
        // The cosine of half the cone angle: 60 degrees gives cos 30 = 0.866. No cosine reaches
        // -2, so it marks a plain point light, which the shader detects with its test against
        // -1.5.
        spot[i * 4 + 3] = l->type == LightType::Spot ? std::cos(l->spotAngle * 0.5f * Mathf::Deg2Rad) : -2.0f;
        // Brake lights run to 8: a point light's intensity is scaled so 1 reads as a lamp, not a flood.
        col[i] = Rgb(l->color) * (l->intensity * 0.6f);
    }
    // Meshes no point light reaches are shaded per vertex only: a software rasteriser then pays
    // for one interpolated colour per pixel.
    if (np == 0 || !d.renderer->material.lit) return gouraud_;
    // glUniform calls act on the program in use, so lit_ must be bound before its arrays are set.
    lit_.Use();
    lit_.Set("uPointCount", np);
    glUniform4fv(lit_.Location("uPointPos"), np, pos);
    glUniform4fv(lit_.Location("uPointSpot"), np, spot);
    glUniform3fv(lit_.Location("uPointColor"), np, &col[0].x);
    return lit_;
}

// Draws the opaque list, runs afterOpaque, then draws the blended list. SetLights must have run
// first, as the lights for each mesh come from points_.
void SceneRenderer::DrawMeshes(const Matrix4x4& viewProj, SceneRenderStats& stats,
                               const std::function<void()>& afterOpaque) {
    for (ShaderProgram* program : {&lit_, &gouraud_}) {
        program->Use();
        program->Set("uViewProj", viewProj);
    }
    auto draw = [&](const Drawable& d) {
        const Material& m = d.renderer->material;
        if (m.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        ShaderProgram& program = SetPointLights(d);
        // SetPointLights returns gouraud_ without binding it, so this bind is needed before the
        // uniforms below.
        program.Use();
        program.Set("uModel", d.model);
        program.Set("uColor", m.color);
        program.Set("uEmission", Rgb(m.emission));
        program.Set("uSpecular", m.specular);
        // GLSL leaves pow(0, 0) undefined, which a shininess of 0 could run into.
        program.Set("uShininess", std::max(m.shininess, 1.0f));
        program.Set("uLit", m.lit ? 1 : 0);
        glBindVertexArray(d.gpu->vao);
        glDrawElements(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += d.gpu->indexCount / 3;
    };
    glDisable(GL_BLEND);
    for (const Drawable& d : opaque_) draw(d);
    afterOpaque();
    glEnable(GL_BLEND);
    // Blended surfaces are tested against the opaque depth but do not hide each other.
    glDepthMask(GL_FALSE);
    for (const Drawable& d : blended_) {
        if (d.renderer->material.blend == BlendMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        draw(d);
    }
    // glClear obeys the depth mask, so leaving it off would keep the next frame's depth from being
    // cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Adds particles and light halos to one batch, as squares spanned by the camera's right and up
// axes so that they face the viewer.
void SceneRenderer::DrawSprites(const Camera& camera, const Matrix4x4& viewProj, SceneRenderStats& stats) {
    Quaternion q = camera.renderRotation();
    sprites_.Begin(q * Vector3::right(), q * Vector3::up());
    for (ParticleSystem* ps : particles_)
        for (const Particle& p : ps->particles()) {
            float t = Mathf::Clamp01(p.age / p.lifetime);
            // Size and alpha run from their starting value to the end factor over the particle's
            // life: with endSize 0.5, a particle halfway through is at 0.75 of its size.
            float size = p.size * Mathf::LerpUnclamped(1, ps->endSize, t);
            Color c = p.color;
            // The second factor reaches 1 after a twelfth of the lifetime.
            c.a *= Mathf::LerpUnclamped(1, ps->endAlpha, t) * Mathf::Clamp01(t * 12);  // no pop-in
            sprites_.Add(p.position, size, c, ps->blend == BlendMode::Opaque ? BlendMode::Alpha : ps->blend);
        }
    for (Light* l : lights_) {
        if (l->type == LightType::Directional || !l->halo) continue;
        // Brightness saturates at intensity 4. Intensity 2 gives glow 0.5, so alpha 0.55 and size
        // 0.425.
        float glow = Mathf::Clamp01(l->intensity / 4);
        Color c = l->color;
        c.a = 0.25f + 0.6f * glow;
        Vector3 p = l->transform().position();
        float size = 0.25f + 0.35f * glow;
        // A spot light's halo shows only from in front of it.
        if (l->type == LightType::Spot) {
            Vector3 toEye = (camera.renderPosition() - p).normalized();
            // Full strength from a dot product of about 0.47 up, gone at -0.2, so the halo fades
            // just past side-on instead of switching off.
            c.a *= Mathf::Clamp01(Vector3::Dot(toEye, l->transform().forward()) * 1.5f + 0.3f);
            size *= 1.6f;
        }
        sprites_.Add(p, size, c, BlendMode::Additive);
    }
    stats.sprites = static_cast<int>(sprites_.spriteCount());
    sprites_.Flush(viewProj);
}

// Without a camera the frame is just a clear to a dim horizon colour, and hadCamera stays false.
SceneRenderStats SceneRenderer::Render(int width, int height) {
    SceneRenderStats stats;
    Camera* camera = Camera::Current();
    const RenderSettings& rs = RenderSettings::Current();
    if (!camera) {
        glClearColor(rs.horizonColor.r * 0.2f, rs.horizonColor.g * 0.2f, rs.horizonColor.b * 0.2f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return stats;
    }
    stats.hadCamera = true;
    // A window of zero height would otherwise divide by zero.
    float aspect = height > 0 ? static_cast<float>(width) / height : 1;
    Collect(*camera, aspect);
    Color bg = camera->backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // clockwise front faces, as the meshes are built
    glCullFace(GL_BACK);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Matrix4x4 viewProj = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    // Must follow Collect, which fills lights_, and precede DrawMeshes, which uses points_ and the
    // uniforms set here.
    SetLights(*camera);
    DrawMeshes(viewProj, stats, [&] {
        // The sky fills only what the opaque meshes left uncovered.
        if (camera->clearFlags == CameraClear::Sky) DrawSky(*camera, aspect);
    });
    DrawSprites(*camera, viewProj, stats);
    // Comes after the draws because the collected Drawables point at cache entries.
    meshes_.Prune();
    return stats;
}

}  // namespace redline
