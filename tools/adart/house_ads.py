"""Makes the house-ad pictures the offline ad networks show (assets/textures/ads/):
screenshots of the game's own garage, levels and menu, taken from the built game under
Xvfb at the pictures' own size.

    python3 tools/adart/house_ads.py --game build/src/app/haulroad

Needs xvfb-run. Regenerate after the scenes change their look.
"""
import argparse
import os
import subprocess
import sys
import shutil
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "textures", "ads")
SIZE = (640, 360)

# Each picture: a script that brings the game to the moment to show (undrawn up to the
# last second of driving, so a picture takes seconds, not minutes).
ROAD_TO_LEVELS = """wait 4.2
click Canvas/MainPanel/PlayButton
click Canvas/NextPanel/GarageCard/GarageButton
wait 2.0
"""
SHOTS = {
    "house_menu": "wait 4.6\n",
    "house_garage": ROAD_TO_LEVELS + "wait 1.0\n",
    "house_level1": """until @GameManager.objectiveMenu active 5
click @GameManager.objectiveMenu/Card/Go
draw off
bot 6
draw on
bot 1
""",
    "house_level3": "pref int levelThree 1\n" + ROAD_TO_LEVELS + """click Canvas/Selection/PlayButton
wait 2.0
click Canvas/Viewport/Pager/Content/Page3/Level3
wait 2.0
until @GameManager.objectiveMenu active 5
click @GameManager.objectiveMenu/Card/Go
draw off
bot 21
draw on
bot 1
""",
}
SCENES = {"house_menu": None, "house_garage": None, "house_level1": "Gameplay", "house_level3": None}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True, help="the built haulroad binary")
    args = parser.parse_args()
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, script in SHOTS.items():
            path = os.path.join(tmp, name + ".script")
            with open(path, "w") as f:
                f.write(script)
            shot = os.path.join(tmp, name + ".png")
            cmd = ["xvfb-run", "-a", args.game, "--script", path,
                   "--frames", "1", "--screenshot", shot, "--profile", os.path.join(tmp, "profile-" + name),
                   "--ads", "none", "--size", "%dx%d" % SIZE, "--fixed-step", "0.0166667"]
            if SCENES[name]:
                cmd += ["--scene", SCENES[name]]
            env = dict(os.environ, SDL_AUDIODRIVER="dummy")
            subprocess.run(cmd, check=True, env=env, stdout=subprocess.DEVNULL)
            shutil.copyfile(shot, os.path.join(OUT, name + ".png"))
            print("wrote", os.path.relpath(os.path.join(OUT, name + ".png"), ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
