/*
 * Compiles and links GLSL pairs and caches their uniform locations. Build puts the context's
 * prelude before both sources and logs the driver's text on failure; afterwards Location fills its
 * cache on first use. Use must come before any Set, because glUniform writes to the bound program.
 */
#include "app/gl/shader_program.h"

#include <vector>

#include "app/gl/shader_sources.h"
#include "platform/engine/log.h"

namespace redline {
namespace {

GLuint Compile(GLenum kind, std::string_view prelude, std::string_view source, const std::string& name) {
    GLuint s = glCreateShader(kind);
    const char* texts[] = {prelude.data(), source.data()};
    // Lengths are passed because a string_view need not end in a null.
    GLint lengths[] = {static_cast<GLint>(prelude.size()), static_cast<GLint>(source.size())};
    glShaderSource(s, 2, texts, lengths);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint n = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
        // At least one zeroed byte, so an empty log still reads as a terminated string.
        std::vector<char> log(static_cast<std::size_t>(std::max(n, 1)));
        glGetShaderInfoLog(s, n, nullptr, log.data());
        Log::Error("shader " + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

// Needs a current context, whose version string selects the prelude.
bool ShaderProgram::Build(std::string name, std::string_view vs, std::string_view fs) {
    name_ = std::move(name);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string_view prelude = ShaderSources::Prelude(ShaderSources::DialectOf(version ? version : ""));
    GLuint v = Compile(GL_VERTEX_SHADER, prelude, vs, name_),
           f = Compile(GL_FRAGMENT_SHADER, prelude, fs, name_);
    if (!v || !f) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, v);
    glAttachShader(program_, f);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        Log::Error("shader " + name_ + " does not link: " + log);
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

GLint ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    // A uniform the program lacks or does not use gives -1. That is cached too, and glUniform
    // ignores it, so callers can set the same names on different programs.
    GLint loc = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

}  // namespace redline
