// Shader sources of the 3D view: lit meshes with the sun's shadow, the sun's depth pass
// and the sky. Written once for GL 3.3 core and GL ES 3.0 (GlProgram adds the version).
//
// Colours arrive as authored (sRGB); the shaders turn them to linear light, light them,
// and a tone curve brings bright sunlit highlights back into range before the picture
// is stored in sRGB again.
#pragma once

#include <string>

namespace engine::scene_shaders {

std::string meshVertex();
std::string meshFragment();
std::string depthVertex();
std::string depthFragment();
std::string skyVertex();
std::string skyFragment();

} // namespace engine::scene_shaders
