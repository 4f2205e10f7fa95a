"""Where each truck body's twin exhaust stacks stand (truck axes, metres, +Z forward):
the models draw the pipes from this table and the truck prefab puts the smoke at the
tops, so the two never drift apart. Plain data: no Blender needed to read it."""

# kind: (z, top, x, radius); the stacks stand at -x and +x.
EXHAUST_STACKS = {
    "hauler": (1.45, 4.1, 0.85, 0.1),
    "ranger": (0.95, 3.9, 1.05, 0.1),
    "titan": (1.45, 3.6, 1.0, 0.12),
    "nomad": (0.72, 3.8, 1.1, 0.1),
    "phantom": (1.6, 4.5, 1.05, 0.16),
}


def stack_tops(kind):
    """The two pipe mouths of body `kind`, (x, y, z) each."""
    z, top, x, _radius = EXHAUST_STACKS[kind]
    return [(s * x, top, z) for s in (-1, 1)]
