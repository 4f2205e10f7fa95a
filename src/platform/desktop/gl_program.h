// A compiled and linked OpenGL shader program with cached uniform locations.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/core/math.h"

namespace engine {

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

  private:
    int location(const char* name);
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

} // namespace engine
