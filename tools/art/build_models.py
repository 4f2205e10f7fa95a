"""Builds every model into assets/models/ (run by Blender, see README.md):

    blender --background --factory-startup --python tools/art/build_models.py [-- NAME ...]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import bus  # noqa: E402
import cab  # noqa: E402
import cargo  # noqa: E402
import cars  # noqa: E402
import combat  # noqa: E402
import kit  # noqa: E402
import people  # noqa: E402
import props  # noqa: E402
import trailer  # noqa: E402
import weapons  # noqa: E402
import trucks  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "models")

TRUCKS = ["hauler", "ranger", "titan", "nomad", "phantom"]


def all_models():
    models = {f"truck_{k}": (lambda k=k: trucks.build_body(k)) for k in TRUCKS}
    models["wheel"] = trucks.build_wheel
    models.update(props.MODELS)
    # The missions' models.
    models["trailer"] = trailer.build
    models["trailer_legs"] = trailer.build_legs
    models["trailer_wheel"] = trailer.build_wheel
    models["bus"] = bus.build
    models["bus_door"] = bus.build_door
    models["bus_seat"] = bus.build_seat
    models.update(people.MODELS)
    models.update(cargo.MODELS)
    models.update(cars.MODELS)
    models.update(weapons.MODELS)
    models.update(combat.MODELS)
    models.update(cab.MODELS)
    return models


def main():
    wanted = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    os.makedirs(OUT, exist_ok=True)
    for name, build in all_models().items():
        if wanted and name not in wanted:
            continue
        kit.reset()
        build()
        kit.export(os.path.join(OUT, name + ".glb"))
        print(f"model {name}")


main()
