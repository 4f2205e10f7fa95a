// The renderer includes libepoxy's header on the desktop; in the browser the same calls
// are WebGL 2 through emscripten's OpenGL ES 3.0 headers.
#pragma once

#include <GLES3/gl3.h>
