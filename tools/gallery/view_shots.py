"""The gallery's pictures of the views from the truck: the cab view with its two side
mirrors on level 1's road, and the chase view's mirror insets while the truck tows the
trailer out of the port on level 4. gallery.py adds them to its list."""

# The view button, as a player presses it once the level runs: chase to cab.
TO_CAB = "call @ChaseCamera ChaseCamera nextView"


def shots(level_shot):
    """The pictures by name, each a script built by gallery.py's level_shot(index, seconds)."""
    cab = level_shot(0, 6)
    cab.insert(len(cab) - 1, TO_CAB)
    return {"cab_view": cab,
            # Towing the trailer out of the port, the insets at the top corners.
            "mirror_insets": level_shot(3, 30)}
