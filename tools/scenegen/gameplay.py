#!/usr/bin/env python3
"""Writes the gameplay scene (assets/scenes/Gameplay.json), the truck prefab
(assets/prefabs/truck.json) and the truck's paint textures and materials from the level layout (assets/data/level_layout.json).

Run from anywhere:  python3 tools/scenegen/gameplay.py
The output is deterministic, so a regenerated scene only differs where the layout or
this script changed."""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from hud import hud  # noqa: E402
from ui import comp, mesh, obj, ref  # noqa: E402
from dial import write_assets as write_dial_assets  # noqa: E402
from paint import write_assets as write_paint_assets  # noqa: E402
from truck import truck_prefab  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
LEVELS = 15
FINISH_LEVELS = {1, 12, 14}


def trigger_box(name, center, size, components, yaw=0.0, tag=None, id_=None, children=None, active=True):
    o = obj(name, [comp("BoxCollider", {"isTrigger": True, "size": list(size)})] + components, children,
            position=list(center), rotation=[0, yaw, 0])
    if tag:
        o["tag"] = tag
    if id_:
        o["id"] = id_
    if not active:
        o["active"] = False
    return o


def nitro_pickup(i, lv, p):
    return obj(f"NitroPickup{i + 1}", [comp("SphereCollider", {"isTrigger": True, "radius": 2.5}),
                                       comp("rotateNitro", {"R_Direction": [0, 1, 0], "speed": 120})],
               [mesh("Can", "cylinder", (0.9, 1.4, 0.9), "#1c7ed6", (0, 0, 0)),
                mesh("Cap", "cylinder", (0.5, 0.3, 0.5), "#e03131", (0, 0.85, 0))],
               position=[p[0], p[1] + 1.2, p[2]], id=f"l{lv}pickup{i}")


def fireworks(lv, at):
    bursts = []
    for k, (dx, dz, colour) in enumerate([(-6, 4, "#ff6b6bff"), (6, 4, "#ffd43bff"), (0, 9, "#74c0fcff")]):
        bursts.append(obj(f"Burst{k + 1}", [comp("ParticleSystem", {
            "loop": True, "duration": 1.2, "emissionRate": 0, "burstCount": 90, "lifetime": 1.4, "speed": 11,
            "spreadDegrees": 180, "startSize": 0.5, "endSize": 0.1, "startColor": colour, "endColor": "#ffffff00",
            "gravity": 3, "additive": True, "seed": 40 + k})], position=[dx, 14, dz]))
    return obj("FireWorks", children=bursts, position=list(at), id=f"l{lv}fireworks")


def destination(lv, goal):
    at = goal["position"]
    yaw = goal.get("yaw", 0)
    width = goal.get("width", 14)
    fwd = (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))
    cam_at = [at[0] - fwd[0] * 22 + fwd[1] * 10, at[1] + 9, at[2] - fwd[1] * 22 - fwd[0] * 10]
    return [
        trigger_box("Destination", [at[0], at[1] + 2, at[2]], (width, 4, 8),
                    [comp("DestinationManager", {"fireWorks": ref(f"l{lv}fireworks"), "carCamra": ref("driveCamera"),
                                                 "DestinationCamra": ref(f"l{lv}destcam"), "Tag": "Player"})],
                    yaw=yaw, id_=f"l{lv}dest",
                    children=[mesh("Pad", "box", (width, 0.05, 8), "#40c057", (0, -1.97, 0)),
                              mesh("PostL", "cylinder", (0.4, 6, 0.4), "#f8f9fa", (-width / 2, 1, 0)),
                              mesh("PostR", "cylinder", (0.4, 6, 0.4), "#f8f9fa", (width / 2, 1, 0)),
                              mesh("Banner", "box", (width, 1.2, 0.2), "#40c057", (0, 3.6, 0))]),
        fireworks(lv, at),
        obj("DestinationCamera", [comp("Camera", {"fieldOfView": 55, "depth": 3}),
                                  comp("lookat", {"target": ref("truck")})],
            position=cam_at, id=f"l{lv}destcam", active=False),
    ]


def finish_line(lv, goal):
    at = goal["position"]
    yaw = goal.get("yaw", 0)
    width = goal.get("width", 16)
    return [trigger_box("FinishLine", [at[0], at[1] + 3, at[2]], (width, 6, 3),
                        [comp("finish", {"dRV_Camera": ref("chase"), "lookatt": ref("chaseLook")})],
                        yaw=yaw, id_=f"l{lv}finish",
                        children=[mesh("Chequer", "box", (width, 0.04, 3), "#f1f3f5", (0, -2.98, 0)),
                                  mesh("GantryL", "box", (0.6, 8, 0.6), "#495057", (-width / 2 - 0.5, 1, 0)),
                                  mesh("GantryR", "box", (0.6, 8, 0.6), "#495057", (width / 2 + 0.5, 1, 0)),
                                  mesh("GantryTop", "box", (width + 2, 1.4, 0.8), "#e03131", (0, 5, 0))])]


def as_list(value):
    """Layout entries may hold one item or a list of them."""
    if value is None:
        return []
    return value if isinstance(value, list) else [value]


def level_group(lv, layout):
    items = []
    # Finish lines end the highway levels and the grand tour; the others end at a destination.
    mission = "finish" if lv in FINISH_LEVELS else "destination"
    goal = layout.get("goal")
    if goal:
        items += finish_line(lv, goal) if mission == "finish" else destination(lv, goal)
    for i, p in enumerate(as_list(layout.get("pickups"))):
        items.append(nitro_pickup(i, lv, p))
    for i, z in enumerate(as_list(layout.get("failZones"))):
        items.append(trigger_box(f"FailZone{i + 1}", z["center"], z["size"],
                                 [comp("levelFaild", {"cam": ref("chaseLook"), "dRV_Camera": ref("chase"),
                                                      "RTimer": ref("rescue")})], yaw=z.get("yaw", 0)))
    for i, s in enumerate(as_list(layout.get("safePoints"))):
        items.append(trigger_box(f"SafePoint{i + 1}", s["position"], (12, 6, 4), [], yaw=s.get("yaw", 0),
                                 tag="safepoints",
                                 children=[mesh("Flag", "box", (0.3, 3, 0.3), "#37b24d", (6.5, 0, 0))]))
    for i, c in enumerate(as_list(layout.get("checkpoints"))):
        items.append(trigger_box(f"Checkpoint{i + 1}", c["position"], (12, 6, 4),
                                 [comp("iAmCheckPoint", {"mReset": ref("checkpoints")})], yaw=c.get("yaw", 0),
                                 children=[mesh("Arch", "box", (12.5, 0.5, 0.5), "#fab005", (0, 3.2, 0))]))
    for i, z in enumerate(as_list(layout.get("slowMo"))):
        items.append(trigger_box(f"SlowMotion{i + 1}", z["center"], z["size"],
                                 [comp("timeScalee", {"actionCamera": ref("actionLook")})], yaw=z.get("yaw", 0)))
    route = [list(p) for p in layout.get("route", [])]
    if goal and route:
        # The bot stops at its last point: make that the goal itself, so stopping there
        # puts the truck inside the destination or across the line.
        g = goal["position"]
        if math.dist(route[-1], g) > 3:
            route.append(list(g))
    items.append(obj("Route", [comp("Route", {"points": route,
                                             "targetSpeedKmh": layout.get("botSpeedKmh", 45)})]))
    return obj(f"Level{lv + 1}Items", children=items, id=f"items{lv}", active=False)


def start_marker(lv, layout):
    s = layout["start"]
    return obj(f"Start{lv + 1}", [], [mesh("Arrow", "wedge", (3, 0.1, 4), "#ffffff", (0, -0.95, 0))],
               position=list(s["position"]), rotation=[0, s.get("yaw", 0), 0], id=f"start{lv}")


def build(layouts):
    controllers = obj("GameManager", [
        comp("GameManager", {
            "mgameKorvan": "data/gameKorvan.json", "mAudioSource": ref("levelMusic"),
            # The settings controller plays the level music; this source only plays the win jingle.
            "levelCompleteSound": "sounds/jingle.synth",
            "mTimeManager": ref("timeManager"), "mPlayerPosManager": ref("placement"),
            "restartLoading": ref("restartLoading"), "levelSelectionLoading": ref("nextLoading"),
            "backLoading": ref("backLoading"), "cashEarn": ref("cashEarn"),
            "pauseMenu": ref("pausePanel"), "levelFailedMenu": ref("failedPanel"),
            "levelCompleteMenu": ref("completePanel"), "timesUp": ref("timesUpPanel"),
            "objectiveMenu": ref("objectivePanel"), "objText": ref("objectiveText"),
            "nextBtn": ref("nextButton"), "congo": ref("congo"), "howManyLevels": LEVELS,
            "ActivePlayers": ref("truck"), "NOS_BTN": ref("nitroButton"), "NOS_IMG": ref("nitroBar"),
            "watchvideo_panel": ref("rescuePanel")}, id="gm"),
        comp("TimeManager", {"mgameKorvan": "data/gameKorvan.json", "mGameManager": ref("gm"),
                             "timeText": ref("countdown"), "tickSound": ref("tick"), "tickSoundStartAt": 10},
             id="timeManager"),
        comp("PlayerPositionManager", {
            "mGameManager": ref("gm"), "playerPositions": [ref(f"start{i}") for i in range(LEVELS)],
            "levelItems": [ref(f"items{i}") for i in range(LEVELS)], "playerHolder": ref("playerHolder"),
            "blockOut": ref("blockOut")}, id="placement"),
        comp("TruckSwitchManager", {"p1": ref("truck"), "ctarget": ref("chaseLook"), "body": ref("truck/bodies"),
                                    "allOutLIne": [ref("modeButtonsOutline"), ref("modeWheelOutline"),
                                                   ref("modeTiltOutline")]}, id="trucks"),
        comp("resetPlayer", {"checkpointergetter": ref("checkpointButton")}, id="checkpoints"),
        comp("rewardedTimer", {"watchvideo_panel": ref("rescuePanel"), "cam": ref("chaseLook"),
                               "dRV_Camera": ref("chase"), "timetext": ref("rescueCountdown"),
                               "ActivePlayers": ref("truck")}, id="rescue"),
        comp("gearManager", {"gearSlider": ref("gearLever"), "imagee": [ref("gearUpImage"), ref("gearDownImage")]}),
        comp("VehicleManager"),
        comp("TimedEvent", {"delaySeconds": 0.35, "onTime": [
            {"target": ref("gm"), "type": "GameManager", "op": "showObjectives"}]}),
    ], [obj("LevelMusic", [comp("AudioSource", {"loop": True, "volume": 0.5, "playOnAwake": False})], id="levelMusic"),
        obj("Tick", [comp("AudioSource", {"clip": "sounds/tick.synth", "playOnAwake": False})], id="tick")])

    truck = {"prefab": "prefabs/truck.json", "id": "truck", "name": "Truck", "active": False,
             "overrides": [
                 {"path": "", "type": "nos", "fields": {"drvChildCamera": ref("lens"), "fillImage": ref("nitroFill"),
                                                       "nosButton": ref("nitroButton")}},
                 {"path": "", "type": "resetpoint", "fields": {"Playerholder": ref("playerHolder"),
                                                              "checkpoint_text": ref("safeText"),
                                                              "reset_button": ref("safeResetButton")}}]}
    first = layouts[0]["start"]
    holder = obj("PlayerHolder", children=[truck], id="playerHolder")
    truck["position"] = list(first["position"])

    cameras = [
        obj("DriveCamera", [comp("ChaseCamera", {"target": ref("truck"), "height": 5.5, "distance": 13,
                                                 "lookAtHeight": 2.0}, id="chase"),
                            comp("lookat", {"target": ref("truck")}, id="chaseLook", enabled=False)],
            [obj("Lens", [comp("Camera", {"fieldOfView": 60, "depth": 0, "farClip": 1500}, id="lensCamera")],
                 id="lens")],
            position=[first["position"][0], first["position"][1] + 6, first["position"][2] - 14], id="driveCamera"),
        obj("ActionCamera", [comp("Camera", {"fieldOfView": 50, "depth": 2}),
                             comp("lookat", {"target": ref("truck")}, id="actionLook", enabled=False)],
            id="actionCamera", active=False),
    ]
    world = [
        lighting(),
        {"prefab": "prefabs/world.json", "id": "world", "name": "World"},
    ]
    markers = obj("StartMarkers", children=[start_marker(i, l) for i, l in enumerate(layouts)])
    groups = obj("LevelItems", children=[level_group(i, l) for i, l in enumerate(layouts)])
    return {"objects": [controllers] + world + [holder] + cameras + [markers, groups] + hud()}


# Light set-ups by name: sun pitch and heading (degrees), sun colour and strength, and the
# sky, fog and ambient light that go with it.
LIGHTS = {
    "Day": ((50, -30), "#fff4e0", 0.95, "#8ec5ff", "#cfe3f5", "#5a6678", 250, 1100),
    # Low sun from the west, long shadows, a warm horizon.
    "Sunset": ((14, 70), "#ffb27a", 1.0, "#6f8fc9", "#f3c39a", "#66606e", 220, 1000),
    # The sun almost down: a deep blue sky over an orange glow, the land in dim light.
    "Dusk": ((7, 60), "#ff9458", 0.75, "#34476f", "#c8907c", "#4c4c68", 180, 900),
}
# Levels 11 and 14 run at dusk, 13 at sunset; the others by day.
LEVEL_LIGHT = {10: "Dusk", 12: "Sunset", 13: "Dusk"}


def lighting():
    names = list(LIGHTS)
    presets = []
    for name, ((pitch, heading), sun, strength, sky, fog, ambient, fog_start, fog_end) in LIGHTS.items():
        presets.append(obj(name, [comp("Light", {"color": sun, "intensity": strength, "shadows": True}),
                                  comp("RenderSettings", {"ambientColor": ambient, "skyColor": sky, "fog": True,
                                                          "fogColor": fog, "fogStart": fog_start,
                                                          "fogEnd": fog_end})],
                           rotation=[pitch, heading, 0], id=f"light{name}"))
    of_level = [names.index(LEVEL_LIGHT.get(i, "Day")) for i in range(LEVELS)]
    return obj("Lighting", [comp("LevelLighting", {"presets": [ref(f"light{n}") for n in names],
                                                   "presetOfLevel": of_level})], presets)


def main():
    import argparse
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--assets", default=ASSETS, help="the asset folder to read the layout from and write to")
    args = parser.parse_args()
    assets = args.assets
    with open(os.path.join(assets, "data", "level_layout.json")) as f:
        data = json.load(f)
    layouts = data["levels"] if isinstance(data, dict) else data
    if len(layouts) != LEVELS:
        sys.exit(f"level_layout.json holds {len(layouts)} levels, not {LEVELS}")
    write_paint_assets(assets)
    write_dial_assets(assets)
    with open(os.path.join(assets, "prefabs", "truck.json"), "w") as f:
        json.dump(truck_prefab(), f, indent=1)
        f.write("\n")
    with open(os.path.join(assets, "scenes", "Gameplay.json"), "w") as f:
        json.dump(build(layouts), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
