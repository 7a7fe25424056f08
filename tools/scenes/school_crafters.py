"""The crafters' part of the School scene: the crafters themselves (inactive until chase mode,
in the east hall north of its swinging door, on the player's side of the doors) and their trigger zones, each with the spot the crafters go
to when the player steps in and the spot they flee to when the player steps out.

A go spot lies at the far end of a long hallway view, 60 units or more from every point of its
zone, so that the crafters stand there drawn and small; a flee spot is round a corner from the
zone. Spots beyond the swinging doors are out of the crafters' reach until the doors let
characters through (two notebooks); until then they wait at the door, undrawn.
make_school.py calls add_crafters(scene) on the finished scene dictionary.
"""

import school_layers as layers
from chase_scene import GC, TEACHER, component, find

PLAYER = "/Game/Player"
CRAFTERS = "/Characters/Crafters"
CRAFTERS_START = (57, 0, 100)

# Calm walking speed; the rush adds 60 units per second every second on top of it.
CALM_SPEED = 20
ACCELERATION = 400
# The cardboard figure is 2.8 units tall (most of the hall's height), so it stays a clear shape
# 60 units down a hall.
FIGURE_SIZE = [2.8, 2.8]
CATCH_RADIUS = 0.9

ZONE_HEIGHT = 3

# (name, zone x0, x1, z0, z1, go (x, z), flee (x, z))
ZONES = [
    ("South Hall West", -44, -20, -20, -14, (55, -17), (-47, 30)),
    ("South Hall East", 30, 54, -20, -14, (-47, -17), (57, 30)),
    ("West Hall South", -50, -44, 5, 35, (-47, 100), (-30, -17)),
    ("Middle Hall West", -44, -20, 54, 60, (57, 57), (-47, 80)),
    ("Middle Hall East", 20, 54, 54, 60, (-47, 57), (57, 80)),
    ("East Hall North", 54, 60, 70, 110, (57, -5), (40, 137)),
    ("North Hall West", -44, -15, 134, 140, (57, 137), (-47, 110)),
    ("North Hall East", 25, 54, 134, 140, (-47, 137), (57, 110)),
    ("Spine Hall North", 2, 8, 100, 130, (5, -5), (20, 137)),
]


def crafters():
    return {
        "name": "Crafters", "tag": "NPC", "layer": layers.CHARACTERS, "active": False,
        "position": list(CRAFTERS_START),
        "components": [
            {"type": "NavMeshAgent", "speed": CALM_SPEED, "acceleration": ACCELERATION,
             "angularSpeed": 720, "radius": 0.5, "stoppingDistance": 0, "autoBraking": False},
            {"type": "AudioSource", "spatialBlend": 1, "minDistance": 6, "maxDistance": 120,
             "rolloff": 1},
            # Kinematic, so that its trigger meets the player's trigger as well as its body.
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "CapsuleCollider", "isTrigger": True, "radius": CATCH_RADIUS, "height": 2,
             "center": [0, 1, 0]},
            {"type": "CraftersScript", "player": PLAYER, "varno": TEACHER, "varnoAgent": TEACHER,
             "sprite": "./Figure", "gc": GC, "craftersRenderer": "./Figure",
             "spriteImage": "./Figure", "angrySprite": "sprites/crafters_angry.png",
             "aud_Intro": "sounds/crafters/intro.wav", "aud_Loop": "sounds/crafters/loop.wav",
             "mask": layers.TEACHER_SIGHT},
            {"type": "RovivEffectScript"},
        ],
        "children": [{"name": "Figure", "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/crafters_normal.png",
             "size": FIGURE_SIZE, "pivot": [0.5, 0]},
            {"type": "Billboard"}]}],
    }


def short(v):
    """Whole numbers without a decimal point, for short, stable output."""
    return int(v) if v == int(v) else v


def zone(name, x0, x1, z0, z1, go, flee):
    cx, cz, cy = short((x0 + x1) / 2), short((z0 + z1) / 2), short(ZONE_HEIGHT / 2)

    def spot(spot_name, at):
        # Children sit relative to the zone's centre.
        return {"name": spot_name, "position": [short(at[0] - cx), -cy, short(at[1] - cz)]}

    return {
        "name": "Crafters Zone " + name, "layer": layers.IGNORE_RAYCAST,
        "position": [cx, cy, cz],
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [x1 - x0, ZONE_HEIGHT, z1 - z0]},
            {"type": "CraftersTriggerScript", "goTarget": "./Go", "fleeTarget": "./Flee",
             "crafters": CRAFTERS}],
        "children": [spot("Go", go), spot("Flee", flee)],
    }


def add_crafters(scene):
    """Adds the crafters and their zones to the School scene dictionary, in place."""
    objects = scene["objects"]
    find(objects, "/Characters").setdefault("children", []).append(crafters())
    find(objects, "/Areas").setdefault("children", []).append({
        "name": "Crafters Zones", "children": [zone(*z) for z in ZONES]})
    component(find(objects, GC), "GameControllerScript")["crafters"] = CRAFTERS
    return scene
