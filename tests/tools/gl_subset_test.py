#!/usr/bin/env python3
"""The GL subset check finds desktop-only calls and shaders with their own #version."""

import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "checks"))
import gl_subset  # noqa: E402

CASES = [
    # (source text, faults expected)
    ("glDrawElements(GL_TRIANGLES, n, GL_UNSIGNED_SHORT, nullptr);\n", 0),
    ("glDrawElementsBaseVertex(GL_TRIANGLES, n, GL_UNSIGNED_SHORT, nullptr, 4);\n", 1),
    ("glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);\n", 1),
    ("glEnable(GL_MULTISAMPLE); glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);\n", 2),
    ("glMapBufferRange(GL_ARRAY_BUFFER, 0, 16, GL_MAP_WRITE_BIT);\n", 0),  # not glMapBuffer
    ("// glPolygonMode would help debugging here\n", 0),  # comments are free
    ('const char* kVertex = R"(#version 330 core\nvoid main() {}\n)";\n', 1),
    ('const char* kVertex = R"(\nvoid main() {}\n)";\n', 0),
]


class GlSubsetTest(unittest.TestCase):
    def test_cases(self):
        for text, expected in CASES:
            with self.subTest(text=text), tempfile.TemporaryDirectory() as d:
                (Path(d) / "renderer.cpp").write_text(text)
                self.assertEqual(len(list(gl_subset.faults(Path(d)))), expected)

    def test_exit_code_follows_faults(self):
        with tempfile.TemporaryDirectory() as d:
            (Path(d) / "a.cpp").write_text("glDrawBuffer(GL_BACK);\n")
            self.assertEqual(gl_subset.main(["gl_subset.py", d]), 1)
            (Path(d) / "a.cpp").write_text("glDrawBuffers(1, bufs);\n")
            self.assertEqual(gl_subset.main(["gl_subset.py", d]), 0)


if __name__ == "__main__":
    unittest.main()
