// A compiled and linked OpenGL shader program with cached uniform locations.
//
// Shader sources are written once for desktop GL 3.3 core and GL ES 3.0: a source without
// its own #version line gets the version and precision lines of the API it is built for.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/math.h"

namespace engine {

/// The #version and precision lines put before a source that has none.
const char* shaderHeader();

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles both stages and links; false with the driver's message in `error`.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const;
    unsigned id() const { return program_; }

    void set(const char* name, float v);
    void set(const char* name, int v);
    void set(const char* name, const Vec3& v);
    void set(const char* name, const Vec4& v);
    void set(const char* name, const Mat4& m);
    void set(const char* name, const glm::mat3& m);
    void set(const char* name, const Vec2& v);

  private:
    // Looked up by the caller's literal without building a string (no allocation a frame).
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    int location(const char* name);
    unsigned program_ = 0;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations_;
};

} // namespace engine
