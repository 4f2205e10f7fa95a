/*
 * Builds a shader program from two sources and sets its uniforms by name. build() comes first,
 * then use(), since set() writes to whichever program is in use and not necessarily to this one.
 * Each set() finds its uniform through location(), which asks the driver once per name and
 * remembers the answer.
 */
#include "platform/desktop/gl_program.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Returns 0 on failure, with the log in `error` and the shader already deleted; otherwise the
// caller must delete the shader.
GLuint compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const bool ownVersion = std::string_view(source).starts_with("#version");
    // GL joins the strings in order, and the header leads because #version must precede all other
    // code.
    const char* parts[2] = {shaderHeader(), source};
    if (ownVersion)
        glShaderSource(shader, 1, &source, nullptr);
    else
        glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

const char* shaderHeader() {
#ifdef HAULROAD_GLES
    // GL ES gives fragment shaders no default precision for floats or shadow samplers, so both are
    // declared here.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
           "precision highp sampler2DShadow;\n";
#else
    return "#version 330 core\n";
#endif
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // The vertex stage did compile, so it has to be released on this way out.
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(program_);
        // Back to 0 so that the destructor does not delete the program again.
        program_ = 0;
        return false;
    }
    return true;
}

void GlProgram::use() const {
    glUseProgram(program_);
}

int GlProgram::location(const char* name) {
    auto it = locations_.find(std::string_view(name));
    if (it != locations_.end()) return it->second;
    // A name the linked program does not use gives -1. That is cached too, and glUniform calls
    // silently ignore it.
    const int loc = glGetUniformLocation(program_, name);
    locations_.emplace(name, loc);
    return loc;
}

void GlProgram::set(const char* name, float v) {
    glUniform1f(location(name), v);
}
void GlProgram::set(const char* name, int v) {
    // Also sets samplers, whose value is a texture unit number.
    glUniform1i(location(name), v);
}
void GlProgram::set(const char* name, const Vec3& v) {
    glUniform3fv(location(name), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* name, const Vec4& v) {
    glUniform4fv(location(name), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* name, const Mat4& m) {
    // No transpose: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::set(const char* name, const Vec2& v) {
    glUniform2fv(location(name), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace engine
