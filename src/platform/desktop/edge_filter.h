// The picture's last pass on the levels that smooth edges without extra samples: each
// window pixel reads the 3D view's picture, finds where brightness steps across an edge
// and blends along it, so stair-stepped outlines come out smooth (the FXAA idea: one
// full-screen pass, no extra samples drawn). It also stretches a smaller picture onto
// the window, so a level that draws fewer pixels pays for one pass, not two.
#pragma once

namespace engine::edge_filter {

/// Vertex and fragment shaders; `uPicture` is the view's colour, `uTexel` one over its
/// size in pixels. Written for GL 3.3 core and GL ES 3.0 alike (GlProgram adds the
/// version line).
const char* vertexShader();
const char* fragmentShader();

} // namespace engine::edge_filter
