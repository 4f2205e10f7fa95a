#!/usr/bin/env python3
"""Checks that the renderer keeps to what OpenGL 3.3 core and OpenGL ES 3.0 share.

The same renderer is meant to run on desktop GL and on GL ES 3.0 / WebGL 2, so the C++
sources may not call an entry point or name a constant that exists on one side only, and
no shader source may carry its own "#version" line (the program adds the right one).

    python3 tools/checks/gl_subset.py SRC_DIR

Prints one line per fault (file:line: what) and exits 1 if there is any.
"""

import re
import sys
from pathlib import Path

# Desktop-only entry points and constants a GL 3.3 renderer reaches for most often.
DESKTOP_ONLY = {
    "glDrawElementsBaseVertex": "no base-vertex draws in GL ES 3.0; offset the attribute pointers",
    "glDrawRangeElementsBaseVertex": "no base-vertex draws in GL ES 3.0",
    "glDrawElementsInstancedBaseVertex": "no base-vertex draws in GL ES 3.0",
    "glMultiDrawElements": "no multi-draw in GL ES 3.0",
    "glMultiDrawArrays": "no multi-draw in GL ES 3.0",
    "glPolygonMode": "no polygon modes in GL ES 3.0",
    "glGetTexImage": "textures cannot be read back in GL ES 3.0; read a framebuffer",
    "glTexImage1D": "no 1D textures in GL ES 3.0",
    "glTexImage2DMultisample": "use multisampled renderbuffers (GL ES 3.0 has no such texture)",
    "GL_TEXTURE_2D_MULTISAMPLE": "use multisampled renderbuffers",
    "glMapBuffer": "GL ES 3.0 maps ranges only (glMapBufferRange)",
    "glClearDepth": "GL ES 3.0 spells it glClearDepthf",
    "glDrawBuffer": "GL ES 3.0 has glDrawBuffers only",
    "glPointSize": "no fixed point size in GL ES 3.0",
    "glLineWidth": "line widths above 1 are not portable",
    "glPrimitiveRestartIndex": "GL ES 3.0 restarts at the fixed index only",
    "GL_CLAMP_TO_BORDER": "no border clamp in GL ES 3.0",
    "GL_TEXTURE_BORDER_COLOR": "no border colour in GL ES 3.0",
    "GL_QUADS": "no quads in core GL or GL ES",
    "GL_MULTISAMPLE": "multisampling is always on in GL ES 3.0; the enable does not exist",
    "GL_PROGRAM_POINT_SIZE": "not an enable in GL ES 3.0",
    "GL_LINE_SMOOTH": "no line smoothing in GL ES 3.0",
    "GL_BGRA": "GL ES 3.0 uploads RGBA",
    "GL_FRAMEBUFFER_SRGB": "not an enable in GL ES 3.0",
    "GL_DEPTH_CLAMP": "no depth clamp in GL ES 3.0",
}
NAME = re.compile(r"\b(gl[A-Z]\w*|GL_[A-Z0-9_]+)\b")
VERSION = re.compile(r'R"[^(]*\(\s*#version')
SOURCES = (".h", ".hpp", ".cpp")


def faults(src: Path):
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCES:
            continue
        text = path.read_text(errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            code = line.split("//", 1)[0]
            for m in NAME.finditer(code):
                why = DESKTOP_ONLY.get(m.group(1))
                if why:
                    yield f"{path}:{number}: {m.group(1)}: {why}"
        for m in VERSION.finditer(text):
            number = text.count("\n", 0, m.start()) + 1
            yield f"{path}:{number}: a shader with its own #version line (let the program add it)"


def main(argv):
    if len(argv) != 2:
        print("usage: gl_subset.py SRC_DIR", file=sys.stderr)
        return 2
    found = list(faults(Path(argv[1])))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
