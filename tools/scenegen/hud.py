"""The gameplay scene's interface: HUD, result panels, rescue offer, driving controls and
loading overlays, at a 1280x720 reference resolution."""

import cab
from dial import DISC as DIAL_DISC, RING as DIAL_RING
from bus_levels import door_button
from ui import button, call, comp, icon_sprite, label, obj, panel, rect, ref, show, with_icon

ACCENT = "#c2410c"
CARD = "#1b1f2a"  # solid: a see-through card showed the HUD's boxes behind its words
DIM = "#000000a0"
GM = "gm"


def gm(op, arg=None):
    return [call(GM, "GameManager", op, arg)]


def result_panel(name, id_, title, title_color, buttons, extra=None):
    children = [label("Title", title, 54, title_color, r=rect((0.5, 1), (0, -40), (620, 80)))]
    children += extra or []
    x0 = -(len(buttons) - 1) * 115
    for i, (bname, text, op, bid, color) in enumerate(buttons):
        children.append(button(bname, text, rect((0.5, 0), (x0 + i * 230, 50), (210, 84), (0.5, 0)), gm(op),
                               color=color, id_=bid))
    card = panel("Card", CARD, rect((0.5, 0.5), (0, 0), (760, 420)), children)
    return panel(name, DIM, rect(stretch=True), [card], id_=id_, active=False)


def loading_overlay(name, id_, scene):
    bar = panel("Bar", "#343a40", rect((0.5, 0.5), (0, -40), (640, 28)),
                [obj("Fill", [rect(stretch=True), comp("Image", {"color": ACCENT, "fillMethod": 1, "fillAmount": 0})],
                     id=f"{id_}Fill")])
    caption = label("Caption", "LOADING...", 40, r=rect((0.5, 0.5), (0, 40), (640, 70)), id_=f"{id_}Caption")
    o = obj(name, [rect(stretch=True), comp("Image", {"color": "#101318"}),
                   comp("LoadingManager", {"LevelName": scene, "fill": ref(f"{id_}Fill"),
                                           "loadingText": ref(f"{id_}Caption")})],
            [caption, bar], id=id_, active=False)
    return o


def hold(name, text, axis, r, color="#ffffff30", value=1.0):
    return obj(name, [r, comp("Image", {"color": color}), comp("HoldButton", {"axis": axis, "pressedValue": value})],
               [label("Label", text, 40)])


def pedals():
    """Gas and brake, the same in every control mode."""
    return [with_icon(hold("Gas", "GAS", "throttle", rect((1, 0), (-40, 40), (130, 170), (1, 0)), color="#29843980"),
                      "gas", "above"),
            with_icon(hold("Brake", "BRAKE", "brake", rect((1, 0), (-190, 40), (130, 130), (1, 0)),
                           color="#e0313180"), "brake", "above")]


def driving_controls():
    buttons = obj("ButtonControls", [rect(stretch=True)], [
        with_icon(hold("Left", "<", "steer", rect((0, 0), (40, 40), (130, 130), (0, 0)), value=-1.0), "left"),
        with_icon(hold("Right", ">", "steer", rect((0, 0), (190, 40), (130, 130), (0, 0))), "right"),
    ] + pedals() + cab.indicator_buttons("Buttons", 190), id="buttonControls")
    wheel = obj("WheelControls", [rect(stretch=True)], [
        obj("SteeringWheel", [rect((0, 0), (40, 40), (240, 240), (0, 0)), comp("Image", {"color": "#ffffff40"}),
                              comp("SteeringWheel", {"axis": "steer", "maxAngleDegrees": 135,
                                                     "returnDegreesPerSecond": 360})],
            [obj("Icon", [rect(stretch=True), comp("Image", {"sprite": icon_sprite("wheel"), "color": "#ffffffd9",
                                                             "preserveAspect": True, "raycastTarget": False})])]),
    ] + pedals() + cab.indicator_buttons("Wheel", 300), id="wheelControls", active=False)
    tilt = obj("TiltControls", [rect(stretch=True), comp("TiltControl", {"axis": "steer"})], [
        label("Hint", "TILT: , / .", 26, r=rect((0, 0), (40, 60), (280, 60), (0, 0))),
    ] + pedals(), id="tiltControls", active=False)
    switcher = comp("DrivingControlsSwitcher", {"buttonControls": ref("buttonControls"),
                                                "tiltControls": ref("tiltControls"),
                                                "wheelControls": ref("wheelControls")}, id="controlsSwitcher")
    return obj("DrivingControls", [rect(stretch=True), switcher], [buttons, wheel, tilt])


def mode_button(name, text, op, outline_id, x):
    o = button(name, text, rect((0, 1), (x, -24), (110, 60), (0, 1)), [call("trucks", "TruckSwitchManager", op)],
               color="#343a40", text_size=22)
    o["components"].append(comp("Outline", {"color": ACCENT, "distance": [4, -4]}, id=outline_id))
    return o


def rpm_needle():
    """The engine's speed as an amber needle on the same arc: it rides round the dial's
    centre (its pivot lies below it) from idle at lower left to the limit at lower right,
    and stays clear of the digits."""
    return obj("RpmNeedle", [rect((0.5, 0.5), (0, 0), (8, 26), (0.5, -1.75)),
                             comp("Image", {"color": "#ff922b", "raycastTarget": False}),
                             comp("DialNeedle", {"reading": 0, "emptyDegrees": 135, "fullDegrees": -135})],
               id="rpmNeedle")


def speedometer():
    """Bottom centre, between the driving controls: the speed as a number on a dark disc,
    and an arc of three quarters of a circle from lower left round to lower right."""
    arc = {"fillMethod": 3, "fillClockwise": True}
    return obj("Speedometer", [rect((0.5, 0), (0, 16), (156, 156), (0.5, 0)),
                               comp("Image", {"sprite": DIAL_DISC, "color": "#1b1f2ad9"}),
                               comp("Speedometer", {"speedText": ref("speedText"), "dial": ref("speedDial"),
                                                    "fullScaleKmh": 140, "arcFraction": 0.75})], [
        obj("Track", [rect(stretch=True), comp("Image", {"sprite": DIAL_RING, "color": "#ffffff33",
                                                         "fillAmount": 0.75, **arc})], rotation=[0, 0, 135]),
        obj("Dial", [rect(stretch=True), comp("Image", {"sprite": DIAL_RING, "color": "#3bc9db",
                                                        "fillAmount": 0, **arc})], id="speedDial",
            rotation=[0, 0, 135]),
        rpm_needle(),
        label("Speed", "0", 46, r=rect((0.5, 0.5), (0, 8), (120, 56)), id_="speedText"),
        label("Unit", "km/h", 20, "#ced4da", bold=False, r=rect((0.5, 0.5), (0, -30), (120, 28))),
    ])


def hud():
    top = [
        panel("TimerPanel", "#1b1f2ab0", rect((0.5, 1), (0, -18), (260, 72), (0.5, 1)),
              [label("Countdown", "00:00:00", 44, id_="countdown")]),
        with_icon(button("PauseButton", "II", rect((1, 1), (-24, -24), (96, 96), (1, 1)), gm("pauseGame"),
                         id_="pauseButton"), "pause"),
        mode_button("ModeButtons", "BUTTONS", "useBTNnow", "modeButtonsOutline", 24),
        mode_button("ModeWheel", "WHEEL", "useStreeingNow", "modeWheelOutline", 146),
        mode_button("ModeTilt", "TILT", "useTiltNow", "modeTiltOutline", 268),
        # Chase, cab and orbit in turn (key C).
        button("ViewButton", "VIEW", rect((1, 1), (-136, -24), (110, 60), (1, 1)),
               [call("driveCamera", "ChaseCamera", "nextView")], color="#1864ab", text_size=22, id_="viewButton"),
        label("CashEarn", "", 26, r=rect((0, 1), (24, -100), (300, 40), (0, 1)), id_="cashEarn"),
        cab.horn_button(),
    ] + cab.hud_arrows()
    nitro = [
        obj("NitroButton", [rect((1, 0.5), (-40, 150), (124, 124), (1, 0.5)), comp("Image", {"color": "#1a76c9"}),
                            comp("HoldButton", {"axis": "", "onDown": gm("NOS_DOWN"), "onUp": gm("NOS_UP")})],
            # The flame says nitro; the count of boosts left sits below it.
            [obj("Icon", [rect((0.5, 1), (0, -10), (64, 64), (0.5, 1)),
                          comp("Image", {"sprite": icon_sprite("nitro"), "preserveAspect": True,
                                         "raycastTarget": False})]),
             label("Label", "", 26)],
            id="nitroButton", active=False),
        panel("NitroBar", "#1b1f2ab0", rect((1, 0.5), (-178, 150), (28, 190), (1, 0.5)),
              [obj("Fill", [rect(stretch=True), comp("Image", {"color": "#3bc9db", "fillMethod": 2, "fillAmount": 1})],
                   id="nitroFill")], id_="nitroBar", active=False),
    ]
    gear = panel("GearPanel", "#1b1f2ab0", rect((1, 0.5), (-40, -16), (124, 150), (1, 0.5)), [
        obj("Lever", [rect((0.5, 0.5), (0, 0), (28, 120)), comp("Image", {"color": "#495057"}),
                      comp("Scrollbar", {"size": 0.3, "direction": 3})], id="gearLever"),
        obj("GearUp", [rect((0, 1), (6, -6), (48, 48), (0, 1)), comp("Image", {"color": "#298439"})],
            [label("Label", "D", 28)], id="gearUpImage"),
        obj("GearDown", [rect((0, 0), (6, 6), (48, 48), (0, 0)), comp("Image", {"color": "#f59f00"})],
            [label("Label", "L", 28, "#1b1f2a")], id="gearDownImage", active=False),
        # The gear the truck is really in: R, N or 1 to 5.
        obj("GearNow", [rect((0.5, 1), (0, 34), (124, 44), (0.5, 0)), comp("Image", {"color": "#1b1f2ab0"}),
                        comp("GearDisplay", {"label": ref("gearNowText")})],
            [label("Label", "N", 30, "#ffd43b", id_="gearNowText")]),
        with_icon(button("Up", "+", rect((1, 1), (-4, -4), (52, 60), (1, 1)), [call("gm", "gearManager", "gearUp")],
                         color="#343a40", text_size=26), "gear_up"),
        with_icon(button("Down", "-", rect((1, 0), (-4, 4), (52, 60), (1, 0)),
                         [call("gm", "gearManager", "gearDown")], color="#343a40", text_size=26), "gear_down"),
    ])
    resets = [
        with_icon(button("reset", "RESET", rect((0, 0.5), (24, 120), (150, 64), (0, 0.5)),
                         [call("truck", "resetpoint", "ReSet_Player_ONTRACK")], color="#298439",
                         id_="safeResetButton", text_size=30), "reset", "left"),
        obj("CheckpointReset", [rect((0, 0.5), (24, 40), (150, 64), (0, 0.5)), comp("Image", {"color": "#495057"}),
                                comp("Button", {"onClick": [call("checkpointButton", "checkPointgeter", "resetMe")]}),
                                comp("checkPointgeter", {}, id="checkpointGetter")],
            [label("Label", "CHECKPOINT", 20)], id="checkpointButton"),
        button("Upright", "UPRIGHT (U)", rect((0.5, 0), (0, 200), (220, 64), (0.5, 0)),
               [call("truck", "UprightReset", "upright")], color=ACCENT, id_="uprightButton", text_size=24,
               active=False),
        label("SafeText", "", 34, "#b2f2bb", r=rect((0.5, 1), (0, -110), (700, 50), (0.5, 1)), id_="safeText"),
    ]
    objective = panel("ObjectivePanel", DIM, rect(stretch=True), [panel("Card", CARD, rect((0.5, 0.5), (0, 0), (760, 380)), [
        label("Title", "OBJECTIVE", 48, "#ffd43b", r=rect((0.5, 1), (0, -36), (600, 70))),
        label("Text", "Reach the goal before the time runs out.", 32, bold=False,
              r=rect((0.5, 0.5), (0, 14), (680, 136)), id_="objectiveText"),
        button("Go", "GO!", rect((0.5, 0), (0, 40), (240, 90), (0.5, 0)), gm("readForGame"), id_="goButton"),
    ])], id_="objectivePanel", active=False)
    pause = result_panel("PausePanel", "pausePanel", "PAUSED", "#ffffff", [
        ("Resume", "RESUME", "resumeGame", "resumeButton", "#298439"),
        ("Restart", "RESTART", "restartGame", "pauseRestart", ACCENT),
        ("Menu", "MENU", "backToMain", "pauseMenuButton", "#495057")])
    complete = result_panel("LevelCompletePanel", "completePanel", "LEVEL COMPLETE!", "#8ce99a", [
        ("Menu", "MENU", "backToMain", "completeMenu", "#495057"),
        ("Replay", "REPLAY", "restartGame", "completeReplay", ACCENT),
        ("Next", "NEXT", "nextLevel", "nextButton", "#298439")],
        [label("Reward", "+1000 CASH", 36, "#ffd43b", r=rect((0.5, 0.5), (0, 40), (600, 60))),
         label("Congo", "CONGRATULATIONS! EVERY LEVEL DONE!", 28, "#ffd43b",
               r=rect((0.5, 0.5), (0, -40), (700, 60)), id_="congo", active=False)])
    failed = result_panel("LevelFailedPanel", "failedPanel", "LEVEL FAILED", "#ff8787", [
        ("Menu", "MENU", "backToMain", "failedMenu", "#495057"),
        ("Replay", "REPLAY", "restartGame", "failedReplay", ACCENT)])
    timesup = result_panel("TimesUpPanel", "timesUpPanel", "Time's UP", "#ffa94d", [
        ("Menu", "MENU", "backToMain", "timesUpMenu", "#495057"),
        ("Replay", "REPLAY", "restartGame", "timesUpReplay", ACCENT)])
    rescue = panel("RescuePanel", DIM, rect(stretch=True), [panel("Card", CARD, rect((0.5, 0.5), (0, 0), (640, 380)), [
        label("Title", "TRUCK DOWN!", 48, "#ff8787", r=rect((0.5, 1), (0, -30), (560, 70))),
        label("Offer", "Watch a video to get back on the road", 28, bold=False, r=rect((0.5, 0.5), (0, 40), (560, 60))),
        label("Countdown", "5", 72, "#ffd43b", r=rect((0.5, 0.5), (0, -40), (200, 90)), id_="rescueCountdown"),
        button("WatchVideo", "WATCH VIDEO", rect((0.5, 0), (0, 36), (320, 84), (0.5, 0)),
               [call("gm", "rewardedTimer", "showRewardedVideo")], color="#298439", id_="watchVideoButton"),
    ])], id_="rescuePanel", active=False)
    block = panel("BlockOut", "#101318", rect(stretch=True), [label("Caption", "GET READY", 44)], id_="blockOut")
    canvas = obj("Canvas", [rect(stretch=True), comp("Canvas", {"referenceResolution": [1280, 720],
                                                                "matchWidthOrHeight": 0.5})],
                 # The rescue offer lies under every panel that can open while it runs
                 # (pause, time's up, the results), so their buttons stay pressable.
                 [driving_controls(), speedometer()] + top + nitro + [gear] + resets + [door_button()] +
                 [rescue, objective, pause, complete, failed, timesup, block], tag="drvCanvas")
    overlays = obj("LoadingCanvas", [rect(stretch=True), comp("Canvas", {"referenceResolution": [1280, 720],
                                                                       "matchWidthOrHeight": 0.5, "sortOrder": 10})],
                   [loading_overlay("RestartLoading", "restartLoading", "Gameplay"),
                    loading_overlay("NextLevelLoading", "nextLoading", "LevelSelection"),
                    loading_overlay("BackLoading", "backLoading", "startMenu")])
    return [canvas, overlays]
