#!/usr/bin/env python3
"""The include check refuses every way a game folder can reach past what it declares."""

import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "checks"))
import game_includes  # noqa: E402


def tree(root: Path, files: dict[str, str]) -> Path:
    base = {
        "platform/core/world.h": "#pragma once\n",
        "low/CMakeLists.txt": "haulroad_library(game_low ${CMAKE_CURRENT_SOURCE_DIR} hr_engine)\n",
        "low/low.h": '#include "platform/core/world.h"\n',
        "high/CMakeLists.txt": "haulroad_library(game_high ${CMAKE_CURRENT_SOURCE_DIR}\n  game_low)\n",
        "high/high.cpp": '#include "high/high.h"\n#include "low/low.h"\n',
        "side/CMakeLists.txt": "haulroad_library(game_side ${CMAKE_CURRENT_SOURCE_DIR} game_low)\n",
        "side/side.cpp": '#include "low/low.h"\n',
    }
    base.update(files)
    for name, text in base.items():
        if text is None:
            continue
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    return root


class GameIncludes(unittest.TestCase):
    def faults(self, files):
        with tempfile.TemporaryDirectory(prefix="hr_includes_") as d:
            return game_includes.check(tree(Path(d), files))

    def test_declared_includes_pass(self):
        self.assertEqual(self.faults({}), [])

    def test_each_fault_is_named(self):
        cases = [
            ("an include of an undeclared folder",
             {"side/side.cpp": '#include "low/low.h"\n\n#include "high/high.h"\n'},
             'side/side.cpp:3: #include "high/high.h", but side does not declare game_high in side/CMakeLists.txt'),
            ("an include from a nested file",
             {"low/deep/x.h": '#include "side/side.h"\n'},
             'low/deep/x.h:1: #include "side/side.h", but low does not declare game_side in low/CMakeLists.txt'),
            ("the engine reaching into the game",
             {"platform/core/world.cpp": '#include "high/high.h"\n'},
             'platform/core/world.cpp:1: #include "high/high.h": platform/ includes no game code'),
            ("two folders declaring each other",
             {"low/CMakeLists.txt": "haulroad_library(game_low ${CMAKE_CURRENT_SOURCE_DIR} game_high)\n"},
             "game folders lean on each other: high -> low -> high"),
            ("a link to a folder that is not there",
             {"side/CMakeLists.txt": "haulroad_library(game_side ${CMAKE_CURRENT_SOURCE_DIR} game_gone)\n"},
             "side/CMakeLists.txt: links game_gone, which is no game folder"),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                self.assertIn(expected, self.faults(files))

    def test_the_game_itself_is_clean(self):
        self.assertEqual(game_includes.check(ROOT / "src"), [])
        self.assertGreaterEqual(len(game_includes.declared_folders(ROOT / "src")), 7)


if __name__ == "__main__":
    sys.exit(unittest.main())
