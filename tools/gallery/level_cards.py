#!/usr/bin/env python3
"""Makes the level cards' pictures (assets/textures/levels/levelNN.png) from the gallery's
start-of-level screenshots: the view ahead of the truck, cut from between the HUD's
controls and scaled to the card.

    python3 tools/gallery/gallery.py --only level01_start ...   (or the whole gallery)
    /usr/bin/python3 tools/gallery/level_cards.py

Needs python3-pil. Run it again after the gallery is refreshed; if the HUD's controls
move, check that the cut (CUT below) still shows none of them."""

import os
import sys

from PIL import Image
from PIL.PngImagePlugin import PngInfo

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SHOTS = os.path.join(ROOT, "docs", "screenshots")
OUT = os.path.join(ROOT, "assets", "textures", "levels")
LEVELS = 15
# In the 1280x720 gallery pictures: below the timer, between the mode buttons and the
# mirrors on the left and the nitro bar on the right, above the speedometer (16:9).
CUT = (344, 96, 936, 429)
SIZE = (320, 180)


def main():
    os.makedirs(OUT, exist_ok=True)
    note = PngInfo()
    note.add_text("Comment", "Made by tools/gallery/level_cards.py from the gallery's screenshots.")
    missing = []
    for n in range(1, LEVELS + 1):
        shot = os.path.join(SHOTS, f"level{n:02d}_start.png")
        if not os.path.exists(shot):
            missing.append(shot)
            continue
        img = Image.open(shot).convert("RGB")
        if img.size != (1280, 720):
            sys.exit(f"{shot}: {img.size[0]}x{img.size[1]}, the gallery draws 1280x720")
        card = img.crop(CUT).resize(SIZE, Image.LANCZOS)
        card.save(os.path.join(OUT, f"level{n:02d}.png"), optimize=True, pnginfo=note)
    if missing:
        sys.exit("no gallery picture for: " + ", ".join(os.path.relpath(m, ROOT) for m in missing))
    return 0


if __name__ == "__main__":
    sys.exit(main())
