"""The missions' models against what the game does with them: each fits the collider the
behaviours use (a crate bigger than its box sinks into its neighbour, a car turned the
wrong way pokes through the road's edge), the trailer and bus match the sizes their
behaviour is built on, and every modelled thing stays phone-sized."""

import json
import os
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "scenegen"))

import bus  # noqa: E402
import models  # noqa: E402
import trailer_levels  # noqa: E402

VEHICLE_TRIANGLES = 3000
# The player's truck is the model always in view: more detail, but its wheels come six
# at a time, so the shared wheel keeps to a phone's budget of its own.
TRUCK_TRIANGLES = 5000
WHEEL_TRIANGLES = 400
PERSON_TRIANGLES = 600
# A modelled thing may reach this far past its collider's sides (mirrors, bumpers, a
# rounded sandbag); more means the model is mis-sized or turned.
SLACK = 0.3 + 1e-3
# Parts that are meant to reach out beyond the collider: the tank's gun, forward.
OVERHANG = {"ArmyTank": {"front": 2.0}}


def scene(path):
    with open(os.path.join(ROOT, "assets", path)) as f:
        return json.load(f)


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def solid_box(o):
    for c in o.get("components", []):
        fields = c.get("fields", {})
        if c["type"] == "BoxCollider" and not fields.get("isTrigger"):
            size = fields.get("size", [1, 1, 1])
            centre = fields.get("center", [0, 0, 0])
            return [centre[i] - size[i] / 2 for i in range(3)], [centre[i] + size[i] / 2 for i in range(3)]
    return None


def model_child(o):
    """The model placed at the object's own origin (the body of the thing), and whether it
    is turned half round; None for a model moved, scaled or turned otherwise."""
    for c in o.get("children", []):
        if not c.get("prefab", "").endswith(".glb") or "position" in c or "scale" in c:
            continue
        turn = c.get("rotation", [0, 0, 0])
        if turn in ([0, 0, 0], [0, 180, 0]):
            return c["prefab"], turn[1] == 180
    return None


def model_bounds(model):
    name, half_turn = model
    lo, hi = models.bounds(name)
    if half_turn:
        return (-hi[0], lo[1], -hi[2]), (-lo[0], hi[1], -lo[2])
    return lo, hi


def placed(scenes, wanted):
    """(object name, collider box, model) of every object in the scenes `wanted` picks."""
    out = []
    for path in scenes:
        for o in walk(scene(path)["objects"]):
            box, model = solid_box(o), model_child(o)
            if box and model and wanted(o):
                out.append((o["name"], box, model))
    return out


def size_of(model):
    lo, hi = model_bounds(model)
    return [hi[i] - lo[i] for i in range(3)]


class ModelsFitTheirColliders(unittest.TestCase):
    def check_fit(self, things, expected_at_least):
        self.assertGreaterEqual(len(things), expected_at_least, "the scenes no longer place these models")
        for name, (blo, bhi), model in things:
            with self.subTest(name=name, model=model):
                lo, hi = model_bounds(model)
                front = OVERHANG.get(name.rstrip("0123456789"), {}).get("front", 0.0)
                for axis, label in ((0, "x"), (2, "z")):
                    reach = SLACK + (front if axis == 2 else 0.0)
                    self.assertGreaterEqual(lo[axis], blo[axis] - SLACK, f"model pokes out of its collider on -{label}")
                    self.assertLessEqual(hi[axis], bhi[axis] + reach, f"model pokes out of its collider on +{label}")
                    # A model much smaller than its collider shows the truck bouncing off air.
                    self.assertGreaterEqual(hi[axis] - lo[axis], 0.6 * (bhi[axis] - blo[axis]),
                                            f"model is too small for its collider along {label}")
                # Wheels may reach under a collider that rides clear of the road, no further.
                self.assertGreaterEqual(lo[1], blo[1] - 0.25, "model hangs below its collider")

    def test_cargo_pieces(self):
        things = placed(["scenes/Gameplay.json"], lambda o: o.get("tag") == "cargo" or o["name"] == "Load")
        self.check_fit(things, 8)
        # Loose pieces rest on each other and on the bed: their models must not be bigger.
        for name, (blo, bhi), model in things:
            with self.subTest(name=name):
                for axis in range(3):
                    self.assertLessEqual(size_of(model)[axis], bhi[axis] - blo[axis] + 0.02)

    def test_traffic_cars(self):
        things = placed(["scenes/Gameplay.json"], lambda o: o["name"].startswith("TrafficCar"))
        self.check_fit(things, 3)
        self.assertGreaterEqual(len({m for _, _, (m, _) in things}), 3,
                                "the traffic shows fewer than three kinds of car")

    def test_enemies_and_targets(self):
        things = placed(["scenes/DifficultyGameplay.json"], lambda o: o.get("tag") == "enemy")
        self.check_fit(things, 3)
        kinds = {m for _, _, (m, _) in things}
        for model in ("models/enemy_post.glb", "models/enemy_jeep.glb", "models/army_tank.glb",
                      "models/ammo_room.glb"):
            self.assertIn(model, kinds)


class TrailerAndBusMatchTheirBehaviour(unittest.TestCase):
    def test_trailer_reaches_the_coupling_and_stands_on_its_wheels(self):
        lo, hi = models.bounds(trailer_levels.MODEL)
        # The drawbar's eye is where the truck couples; the box is what the collider is.
        self.assertAlmostEqual(hi[2], trailer_levels.EYE_Z, delta=0.25)
        self.assertAlmostEqual(lo[2], -trailer_levels.BOX_LENGTH / 2, delta=0.3)
        self.assertAlmostEqual(hi[1], trailer_levels.BOX_BOTTOM + trailer_levels.BOX_SIZE[1], delta=0.1)
        self.assertAlmostEqual(hi[0] - lo[0], trailer_levels.BOX_SIZE[0], delta=0.25)
        wlo, whi = models.bounds(trailer_levels.WHEEL_MODEL)
        # A wheel model bigger or smaller than its collider floats or sinks into the road.
        self.assertAlmostEqual((whi[1] - wlo[1]) / 2, trailer_levels.WHEEL_RADIUS, delta=0.02)
        legs_lo, legs_hi = models.bounds(trailer_levels.LEGS_MODEL)
        self.assertAlmostEqual(legs_lo[1], 0.0, delta=0.02, msg="the legs stand on the ground")

    def test_bus_shell_and_doors_fit_the_cabin(self):
        lo, hi = models.bounds(bus.BUS_MODEL)
        self.assertAlmostEqual(hi[0] - lo[0], bus.WIDTH, delta=0.5)  # mirrors stick out
        self.assertAlmostEqual(hi[1], bus.ROOF_Y, delta=0.7)  # the air unit on the roof
        self.assertGreaterEqual(lo[2], -bus.LENGTH / 2 - 0.3)
        self.assertLessEqual(hi[2], bus.LENGTH / 2 + 0.6)  # the mirrors
        dlo, dhi = models.bounds(bus.DOOR_MODEL)
        self.assertAlmostEqual(dhi[2] - dlo[2], bus.DOOR_WIDTH, delta=0.02)
        # Each leaf is centred on the object its animator slides.
        self.assertAlmostEqual(dlo[2] + dhi[2], 0.0, delta=0.02)


def triangles(*names):
    return sum(models.triangle_count(f"models/{n}.glb") * k for n, k in names)


class PhoneSizedModels(unittest.TestCase):
    def test_budgets(self):
        seats = len(bus.SEATS)
        vehicles = {
            "trailer": triangles(("trailer", 1), ("trailer_legs", 1), ("trailer_wheel", len(trailer_levels.WHEELS))),
            "bus": triangles(("bus", 1), ("bus_seat", seats), ("bus_door", 2)),
            "sedan": triangles(("car_sedan", 1)), "hatchback": triangles(("car_hatchback", 1)),
            "van": triangles(("car_van", 1)), "jeep": triangles(("enemy_jeep", 1)),
            "tank": triangles(("army_tank", 1)),
            "helicopter": triangles(("helicopter", 1), ("rotor", 1), ("tail_rotor", 1)),
            # The hauler body with its plating, turret and the heaviest gun (wheels apart:
            # every truck shares the wheel model).
            "armoured truck": triangles(("truck_hauler", 1), ("armour", 1), ("turret", 1)) + max(
                models.triangle_count(m) for m in scene_weapons()),
        }
        for name, count in vehicles.items():
            with self.subTest(vehicle=name):
                self.assertLessEqual(count, VEHICLE_TRIANGLES)
        people = {"passenger": triangles(("person_body", 1), ("person_leg", 2), ("person_arm", 2)),
                  "soldier": triangles(("soldier", 1))}
        for name, count in people.items():
            with self.subTest(person=name):
                self.assertLessEqual(count, PERSON_TRIANGLES)


class PhoneSizedTrucks(unittest.TestCase):
    def test_every_body_on_its_wheels_keeps_to_the_budget(self):
        import truck
        wheel = models.triangle_count(truck.WHEEL_MODEL)
        self.assertLessEqual(wheel, WHEEL_TRIANGLES)
        self.assertGreater(wheel, 150, "a tyre with tread and a rim with a hub, not a plain disc")
        for body in truck.BODY_MODELS:
            with self.subTest(body=body):
                self.assertLessEqual(models.triangle_count(body) + len(truck.WHEELS) * wheel, TRUCK_TRIANGLES)


def scene_weapons():
    import weapons
    return weapons.MODELS


if __name__ == "__main__":
    unittest.main()
