#pragma once
// A linked GLSL program with its uniform locations looked up once by name. The sources go without
// a version line: the current context's dialect decides it (see ShaderSources::Prelude).

#include <string>
#include <string_view>
#include <unordered_map>

#include "app/gl/gl.h"
#include "platform/engine/math.h"
#include "platform/render/matrix4x4.h"

namespace redline {

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with an error line (naming `name` and the compiler's text) when it does not build.
    bool Build(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    void Use() const;
    [[nodiscard]] GLint Location(const char* uniform);

    void Set(const char* u, float v) { glUniform1f(Location(u), v); }
    void Set(const char* u, int v) { glUniform1i(Location(u), v); }
    void Set(const char* u, Vector2 v) { glUniform2f(Location(u), v.x, v.y); }
    void Set(const char* u, Vector3 v) { glUniform3f(Location(u), v.x, v.y, v.z); }
    void Set(const char* u, Color c) { glUniform4f(Location(u), c.r, c.g, c.b, c.a); }
    void Set(const char* u, const Matrix4x4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, m.m.data()); }

  private:
    GLuint program_ = 0;
    std::string name_;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace redline
