#!/usr/bin/env python3
"""Makes the main menu's backdrop (assets/textures/ui/menu_backdrop.jpg) from the game
itself: the truck stopped by level 13's highway at sunset, seen from the front through
the orbit view, with the HUD and the guidance arrow switched off; mirrored and cut to
leave the menu's middle to its buttons.

    /usr/bin/python3 tools/gallery/menu_backdrop.py [--binary build/src/app/haulroad]

Needs python3-pil and xvfb-run, like the gallery. Run it again when the county, the
trucks or the light change enough to show."""

import argparse
import os
import sys
import tempfile

from PIL import Image

import gallery

OUT = os.path.join(gallery.ROOT, "assets", "textures", "ui", "menu_backdrop.jpg")
LEVEL = 12  # level 13, the highway rush
SECONDS = 24  # the bot has just turned off towards the highway
# Stop the rig, switch chase -> cab -> orbit and turn the orbit round to the front.
POSE = ["input throttle 0", "input brake 1", "wait 4",
        "key view down", "key view up", "frames 2", "key view down", "key view up",
        "input lookx 1", "wait 0.7", "input lookx 0",
        "show Canvas off", "show @Helper off", "draw on", "frames 3"]
# The menu's buttons stand in the middle: the picture is mirrored so that the truck faces
# left, and cut so that its cab stands in the left third, clear of the play button (16:9,
# scaled back up to the window's size). Nothing on the truck reads backwards.
CROP = (280, 100, 1280, 663)
SIZE = (1280, 720)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(gallery.ROOT, "build", "src", "app", "haulroad"))
    args = ap.parse_args()
    lines = gallery.level_shot(LEVEL, 0)[:-1] + ["draw off", f"bot {SECONDS}"] + POSE
    with tempfile.TemporaryDirectory(prefix="haulroad_backdrop_") as scratch:
        _, ok, detail = gallery.render(args.binary, "backdrop", lines, scratch, out=scratch)
        if not ok:
            sys.exit(f"the backdrop did not render: {detail}")
        picture = Image.open(os.path.join(scratch, "backdrop.png")).convert("RGB")
    picture = picture.transpose(Image.FLIP_LEFT_RIGHT).crop(CROP).resize(SIZE, Image.LANCZOS)
    picture.save(OUT, quality=85, optimize=True, progressive=False)
    print(os.path.relpath(OUT, gallery.ROOT), f"{os.path.getsize(OUT) // 1024} KB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
