"""The School's layer plan: which layer each kind of object is on and which layers each ray
may hit. make_school.py and chase_scene.py both place objects by it; docs/game.md shows it as a
table.

The engine's default ray filter (the look ray from the camera) takes every layer but 2
"Ignore Raycast". The teacher's sight ray takes only solid level geometry and the player, so
no trigger volume, notebook, open doorway or other character can hide the player from it.
"""

DEFAULT = 0         # walls, lintels, floors, furniture, props, entrance walls: solid geometry
IGNORE_RAYCAST = 2  # area trigger volumes: office, faculty rooms, near-exit and exit volumes
PLAYER = 8          # the player's body capsule and its trigger, both tagged "Player"
NOTEBOOKS = 9       # the notebooks' look volumes: the look ray meets them, sight passes them
DOORS = 10          # the doors' trigger volumes (their solid barriers are on DEFAULT)
CHARACTERS = 11     # characters: the teacher (a trigger capsule), the tutorial teacher (none)
PICKUPS = 12        # the pickups' look volumes: the look ray meets them, sight passes them

# Names of the School's own layers (the scene's "layers" settings section).
NAMES = {PLAYER: "Player", NOTEBOOKS: "Notebooks", DOORS: "Doors", CHARACTERS: "Characters",
         PICKUPS: "Pickups"}

# The teacher's `mask`: what its sight ray can hit.
TEACHER_SIGHT = (1 << DEFAULT) | (1 << PLAYER)


def settings():
    """The scene's "layers" section: layer numbers as text keys."""
    return {str(n): name for n, name in sorted(NAMES.items())}
