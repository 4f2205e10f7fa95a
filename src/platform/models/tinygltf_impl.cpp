// The one place tinygltf's implementation is compiled. Pictures inside models are
// decoded by the stb_image the game already links; models are never written, and
// pictures outside the file are not read (CMakeLists.txt sets both options).
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
