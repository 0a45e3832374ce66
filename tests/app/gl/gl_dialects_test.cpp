// The renderer on both GL dialects it meets, in off-screen EGL contexts (Mesa's surfaceless
// platform, so no display is needed): every program builds on OpenGL ES 3 as on GL 3.3 core, and
// a frame of the game drawn on each is the same picture.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <gtest/gtest.h>

#include <string>

#include "app/gl/frame_renderer.h"
#include "app/gl/gl.h"
#include "app/gl/shader_sources.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "platform/engine/engine.h"
#include "race_flow/race_session.h"
#include "support/picture.h"

// Under the leak checker: Mesa and the GL dispatch keep allocations for the life of the process.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL\nleak:libGL\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libglapi\n"
           "leak:libdrm\n";
}
#endif

using namespace redline;
using namespace redline::testing;
using ShaderSources::GlslDialect;

namespace {

// A current GL context with a pbuffer to draw into.
class OffscreenContext {
  public:
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    OffscreenContext(GlslDialect dialect, int width, int height) {
        display_ = Display();
        if (display_ == EGL_NO_DISPLAY) {
            why_ = "no EGL display on the surfaceless platform";
            return;
        }
        const bool es = dialect == GlslDialect::Es300;
        eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                           EGL_PBUFFER_BIT,
                                           EGL_RENDERABLE_TYPE,
                                           es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                           EGL_RED_SIZE,
                                           8,
                                           EGL_GREEN_SIZE,
                                           8,
                                           EGL_BLUE_SIZE,
                                           8,
                                           EGL_DEPTH_SIZE,
                                           24,
                                           EGL_NONE};
        EGLConfig config;
        EGLint configs = 0;
        if (!eglChooseConfig(display_, configAttributes, &config, 1, &configs) || configs < 1) {
            why_ = "no EGL pbuffer configuration";
            return;
        }
        const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        surface_ = eglCreatePbufferSurface(display_, config, size);
        const EGLint es30[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        const EGLint core33[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
        context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, es ? es30 : core33);
        if (surface_ == EGL_NO_SURFACE || context_ == EGL_NO_CONTEXT ||
            !eglMakeCurrent(display_, surface_, surface_, context_)) {
            why_ = es ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context";
            return;
        }
        ready_ = true;
    }
    ~OffscreenContext() {
        if (display_ == EGL_NO_DISPLAY) return;
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
        if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    }
    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] const std::string& why() const { return why_; }

  private:
    // Initialised once and never terminated: that would unload the GL driver, whose allocations the
    // leak checker could then no longer name.
    static EGLDisplay Display() {
        static const EGLDisplay display = [] {
            EGLDisplay d = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            return d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr) ? d : EGL_NO_DISPLAY;
        }();
        return display;
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
    bool ready_ = false;
    std::string why_;
};

constexpr int kWidth = 480, kHeight = 270;

struct Frame {
    bool drawn = false;
    std::string version;  // the context's GL_VERSION
    Picture picture;
};

// `scene` after `seconds`, drawn with the scene at `scale` of the surface, on a context of `dialect`.
Frame DrawOn(GlslDialect dialect, const std::string& scene, double seconds, float scale) {
    Frame f;
    OffscreenContext context(dialect, kWidth, kHeight);
    if (!context.ready()) {
        ADD_FAILURE() << context.why();
        return f;
    }
    f.version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    RaceSession session;
    Engine engine;
    Options o;
    o.memoryProfile = true;
    o.seed = 7;
    EXPECT_TRUE(PrepareRun(o, engine, session));
    if (!engine.Boot(scene)) {
        ADD_FAILURE() << "no scene " << scene;
        return f;
    }
    engine.Advance(seconds);
    FrameRenderer renderer;
    if (!renderer.Init()) {
        ADD_FAILURE() << "the renderer's programs do not build on " << f.version;
        return f;
    }
    renderer.SetRenderScale(scale);
    renderer.Draw(kWidth, kHeight);
    glFinish();
    f.picture = Picture::ReadFramebuffer(kWidth, kHeight);
    f.drawn = glGetError() == GL_NO_ERROR;
    EXPECT_TRUE(f.drawn) << "a GL call failed on " << f.version;
    return f;
}

bool SurfacelessEglWorks(std::string* why) {
    OffscreenContext probe(GlslDialect::Core330, 16, 16);
    *why = probe.why();
    return probe.ready();
}

TEST(GlDialects, TheContextsVersionTextChoosesTheDialect) {
    struct Case {
        const char* version;
        GlslDialect dialect;
    };
    for (Case c : {Case{"OpenGL ES 3.0 (WebGL 2.0)", GlslDialect::Es300},
                   Case{"OpenGL ES 3.2 Mesa 22.3.6", GlslDialect::Es300},
                   Case{"4.5 (Core Profile) Mesa 22.3.6", GlslDialect::Core330},
                   Case{"3.3.0 NVIDIA 535.104.05", GlslDialect::Core330}, Case{"", GlslDialect::Core330}})
        EXPECT_EQ(ShaderSources::DialectOf(c.version), c.dialect) << c.version;
    EXPECT_TRUE(ShaderSources::Prelude(GlslDialect::Core330).starts_with("#version 330 core\n"));
    EXPECT_TRUE(ShaderSources::Prelude(GlslDialect::Es300).starts_with("#version 300 es\n"));
}

// The menu's interface shapes and text; a track at night with its lamps and stars; a track at dusk
// with the race interface, its scene drawn small and stretched through the post pass. (The demo
// strip is left out: its particles make no two runs alike.)
TEST(GlDialects, AFrameOnOpenGlEsIsTheFrameOnDesktopGl) {
    std::string why;
    if (!SurfacelessEglWorks(&why)) GTEST_SKIP() << why;
    struct Case {
        const char* scene;
        double seconds;
        float scale;
    };
    for (Case c :
         {Case{"Menu", 1.5, 1.0f}, Case{"Industrail_Night", 2.0, 1.0f}, Case{"City_Evening", 2.0, 0.5f}}) {
        SCOPED_TRACE(c.scene);
        Frame desktop = DrawOn(GlslDialect::Core330, c.scene, c.seconds, c.scale);
        Frame es = DrawOn(GlslDialect::Es300, c.scene, c.seconds, c.scale);
        ASSERT_TRUE(desktop.drawn && es.drawn);
        ASSERT_TRUE(es.version.starts_with("OpenGL ES")) << es.version;
        EXPECT_GT(desktop.picture.Contrast(), 10);
        EXPECT_GT(desktop.picture.ColourCount(), 20);
        // Same rasteriser, highp everywhere: at most rounding at a few edges may differ.
        EXPECT_LT(es.picture.CountDifferent(desktop.picture, 8), kWidth * kHeight / 1000)
            << "GL " << desktop.version << " against " << es.version;
    }
}

}  // namespace
