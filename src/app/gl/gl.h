#pragma once
// The GL entry points the renderer uses: OpenGL 3.3 core straight from the system's GL library on
// the desktop, OpenGL ES 3 (WebGL 2) in a browser build.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
