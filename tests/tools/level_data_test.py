#!/usr/bin/env python3
"""The level names, time limits and objectives the game shows all come from
tools/level_data.json: the layout, the level data asset and every level-selection card."""

import json
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def load(rel):
    return json.loads((ROOT / rel).read_text(encoding="utf-8"))


def find(objects, path):
    name, _, rest = path.partition("/")
    for o in objects:
        if o["name"] == name:
            return o if not rest else find(o.get("children", []), rest)
    raise AssertionError(f"no {path}")


def card_texts(page):
    """Every text on the card, by its object's name, wherever it sits (the number is on
    the picture's badge)."""
    out = {}

    def walk(o):
        for c in o.get("components", []):
            if c["type"] == "Text":
                out[o["name"]] = c["fields"]["text"]
        for child in o.get("children", []):
            walk(child)

    walk(find(page["children"], "Card"))
    return out


class LevelDataOneSource(unittest.TestCase):
    def setUp(self):
        self.levels = load("tools/level_data.json")["levels"]

    def test_fifteen_levels(self):
        self.assertEqual([l["number"] for l in self.levels], list(range(1, 16)))

    def test_every_copy_agrees_with_the_source(self):
        layout = load("assets/data/level_layout.json")["levels"]
        korvan = load("assets/data/gameKorvan.json")["fields"]
        scene = load("assets/scenes/LevelSelection.json")
        pages = find(scene["objects"], "Canvas/Viewport/Pager/Content")["children"]
        self.assertEqual(korvan["levelTimes"], [l["timeSeconds"] for l in self.levels])
        self.assertEqual(korvan["levelObjectives"], [l["objective"] for l in self.levels])
        self.assertEqual(len(pages), len(self.levels))
        for level, placed, page in zip(self.levels, layout, pages):
            with self.subTest(level=level["number"]):
                self.assertEqual(placed["timeSeconds"], level["timeSeconds"])
                self.assertEqual(placed["mission"], level["mission"])
                t = level["timeSeconds"]
                self.assertEqual(card_texts(page), {
                    "Number": str(level["number"]), "Name": level["name"], "Goal": level["goal"],
                    "Region": level["place"].upper(), "Time": f"{t // 60}:{t % 60:02d}"})
                button = find(page["children"], f"Level{level['number']}")
                click = button["components"][2]["fields"]["onClick"][0]
                self.assertEqual((click["op"], click["arg"]), ("startLevel", level["number"] - 1))


if __name__ == "__main__":
    sys.exit(unittest.main())
