#!/usr/bin/env python3
"""Renders the screenshot gallery into docs/screenshots/ under Xvfb: the main menu, the
garage with each truck, the workshop, level selection, and the start and middle of every
level (the route bot drives to the middle), a trailer level won, the weapon store and the
armoured run.

    python3 tools/gallery/gallery.py [--jobs N] [--only NAME ...] [--binary PATH] [--page]

and writes the gallery page (docs/screenshots/README.md) listing what it holds.
Needs a built game (./run-tests or cmake --build build) and xvfb-run. Each picture is one
run of the game playing a short script in its window at 1280x720 on Medium quality."""

import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import view_shots

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "docs", "screenshots")
UNLOCK_KEYS = ["levelTwo", "levelThree", "levelFour", "levelFive", "levelSix", "levelSeven", "levelEight",
               "levelNine", "levelTen", "levelEleven", "levelTwelve", "levelThirteen", "levelFourteen",
               "levelFifteen"]

TO_MENU = ["pref int Quality 1", "expect scene splash", "wait 4.4"]
TO_GARAGE = TO_MENU + ["click Canvas/MainPanel/PlayButton", "click Canvas/NextPanel/GarageCard/GarageButton",
                       "wait 2", "expect scene Garage"]
TO_LEVELS = TO_GARAGE + ["click Canvas/Selection/PlayButton", "wait 2", "expect scene LevelSelection"]


def level_shot(index, middle_seconds):
    n = index + 1
    lines = TO_LEVELS[:1] + [f"pref int {k} 1" for k in UNLOCK_KEYS] + TO_LEVELS[1:] + [
        f"call Canvas/Viewport/Pager/Content/Page{n}/Level{n} Button click", "wait 2", "expect scene Gameplay",
        "until @GameManager.objectiveMenu active 5", "click @GameManager.objectiveMenu/Card/Go"]
    if middle_seconds:
        # Fast-forward undrawn to the middle, then draw the last second of driving so the
        # picture shows the truck under way (dust, smoke and all).
        lines += ["draw off", f"bot {max(middle_seconds - 1, 0):.0f}", "draw on", "bot 1"]
    else:
        lines.append("wait 1")
    return lines


def shots():
    out = {"menu": TO_MENU + ["frames 30"],
           "workshop": TO_GARAGE + ["click Canvas/Selection/WorkshopButton", "wait 1"],
           "level_selection": TO_LEVELS + ["wait 1"]}
    for k in range(4):
        out[f"garage_truck{k}"] = TO_GARAGE + ["click Canvas/Selection/NextButton"] * k + ["wait 1.5"]
    with open(os.path.join(ROOT, "assets", "data", "level_layout.json")) as f:
        layout = json.load(f)
    levels = layout["levels"] if isinstance(layout, dict) else layout
    for lv in levels:
        i = lv["index"]
        out[f"level{i + 1:02d}_start"] = level_shot(i, 0)
        # The bot takes about 60-80 % of the time limit to finish: a third is mid-route.
        out[f"level{i + 1:02d}_middle"] = level_shot(i, lv["timeSeconds"] * 0.33)
    out.update(view_shots.shots(level_shot))
    # The highway's traffic close by, where level 13's road meets it.
    out["level13_traffic"] = level_shot(12, 20)
    out["weapon_store"] = TO_MENU + ["click Canvas/MainPanel/ShopButton",
                                     "click ShopScreens/Canvas/StorePanel/WeaponsCard/OpenButton", "wait 1.5"]
    # The armoured run's first mission, the bot at the first enemy post, firing.
    out["armoured_run"] = TO_MENU + [
        "click Canvas/MainPanel/PlayButton", "click Canvas/NextPanel/TrackCard/TrackButton",
        "click ShopScreens/Canvas/DifficultyPanel/Easy/PlayButton", "frames 2",
        "click ShopScreens/Canvas/LevelPanel/Viewport/Pager/Content/Page1/Mission1", "frames 1",
        "click ShopScreens/Canvas/WeaponSelection/EquipButton", "wait 2", "expect scene DifficultyGameplay",
        "until @TypeWritter.OkButon active 8", "click @TypeWritter.OkButon", "draw off", "bot 9", "draw on", "bot 1"]
    # A trailer level won in its parking bay: the result panel over the countdown's end.
    out["level04_won"] = level_shot(3, 0)[:-1] + ["draw off", "bot 200", "draw on", "frames 3"]
    return out


def render(binary, name, lines, scratch, out=OUT):
    script = os.path.join(scratch, name + ".script")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    target = os.path.join(out, name + ".png")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", binary, "--ads", "none", "--script", script,
           "--size", "1280x720",
           "--fixed-step", "0.033333", "--frames", "1", "--screenshot", target,
           "--profile", os.path.join(scratch, name + "_profile")]
    r = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=1800)
    ok = r.returncode == 0 and os.path.exists(target)
    detail = "" if ok else (r.stdout + r.stderr).strip().splitlines()[-3:]
    return name, ok, detail


def title(name):
    """A picture's caption from its name: "level04_middle" -> "Level 4, mid-route"."""
    if name.startswith("level") and name[5:7].isdigit() and name[8:] in ("start", "middle"):
        n, when = name[5:7], name.split("_")[1]
        return f"Level {int(n)}, " + ("at the start" if when == "start" else "mid-route")
    if name.startswith("garage_truck"):
        return f"The garage, truck {int(name[-1]) + 1}"
    return {"menu": "The main menu", "workshop": "The workshop", "level_selection": "Level selection",
            "weapon_store": "The weapon store", "armoured_run": "The armoured run, mission 1",
            "level04_won": "Level 4 won in the parking bay",
            "level13_traffic": "Level 13, the highway's traffic"}.get(name, name)


def write_page():
    """docs/screenshots/README.md: every picture the gallery holds, in the gallery's order."""
    lines = ["# Screenshots", "",
             "Rendered by `python3 tools/gallery/gallery.py` (1280x720, Medium quality, under Xvfb).", ""]
    for name in shots():
        if os.path.exists(os.path.join(OUT, name + ".png")):
            lines += [f"## {title(name)}", "", f"![{title(name)}]({name}.png)", ""]
    with open(os.path.join(OUT, "README.md"), "w") as f:
        f.write("\n".join(lines))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", action="store_true", help="only write the gallery page")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--only", nargs="*")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "src", "app", "haulroad"))
    args = ap.parse_args()
    os.makedirs(OUT, exist_ok=True)
    if args.page:
        write_page()
        return
    todo = {k: v for k, v in shots().items() if not args.only or k in args.only}
    failed = 0
    with tempfile.TemporaryDirectory(prefix="haulroad_gallery_") as scratch, ThreadPoolExecutor(args.jobs) as pool:
        for name, ok, detail in pool.map(lambda kv: render(args.binary, kv[0], kv[1], scratch), todo.items()):
            print(f"{'ok  ' if ok else 'FAIL'} {name}" + ("" if ok else f": {detail}"))
            failed += not ok
    write_page()
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
