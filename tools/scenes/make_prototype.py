#!/usr/bin/env python3
"""Writes the Prototype scene (assets/scenes/Prototype.json): a small test level for the
physics-body first-person controller, the jumping waypoint chaser and the ability framework.

Run `python3 tools/scenes/make_prototype.py` after changing it; `--check` compares instead of
writing. make_screens.py lists the scene and gives the main menu its development entry.

Ground level is y = 0 (floor tops). Three rooms in an L, walls 3 units tall:
  Start Room   x -6..6,  z -6..6    the player's start, facing the east doorway; doorways
                                    north and east
  Steps Room   x -6..6,  z 6..22    a five-step staircase (0.2 a step) up to a 1-unit landing,
                                    a single 0.25 step, three collectables; the chaser's start
  Ramp Room    x 6..22,  z -6..6    a 14-degree ramp straight ahead of the doorway and a
                                    35-degree slope beside it up to a 2-unit platform; the
                                    wandering test agent
The east doorway holds the ability framework's door (E opens it for three seconds); the
collectables are taken with E. Waypoints in every room are linked one way here; they link
back when the scene starts.
"""

import math
import os
import sys

from generated_files import write_or_check
from make_school import image, obj, rect, render_scene, text
from school_touch import KEYS, round_button

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
SCENE = ("Prototype", "scenes/Prototype.json")

WALL_HEIGHT = 3.0
WALL_THICKNESS = 0.2
FLOOR_DEPTH = 0.5
DOORWAY = 3.0  # width of the openings between rooms

FLOOR = "textures/proto_grid_floor.png"
WALL = "textures/proto_grid_wall.png"
RAMP = "textures/proto_grid_ramp.png"

# The player's capsule (centred on its object) and eye height above its centre.
CAPSULE_RADIUS = 0.4
CAPSULE_HEIGHT = 2.0
EYE = 0.7
PLAYER_START = (-2, CAPSULE_HEIGHT / 2, 0)
PLAYER_YAW = 90  # facing the door, the ramp beyond it

ROOMS = {
    "Start Room": (-6, 6, -6, 6),
    "Steps Room": (-6, 6, 6, 22),
    "Ramp Room": (6, 22, -6, 6),
}

STEP_HEIGHT = 0.2
STEP_DEPTH = 0.6
STEP_COUNT = 5
STAIRS = (-5, -1, 12, 18)  # x0, x1, z0 of the first step, z1 of the landing
SINGLE_STEP = (1, 5, 12, 16, 0.25)  # x0, x1, z0, z1, height
PLATFORM = (17, 21.9, -5, 5, 2.0)  # x0, x1, z0, z1, height (up to the east wall)
RAMP_RUN = (9, 17, -2, 2)  # x0, x1, z0, z1 of the gentle ramp (rises to the platform)
SLOPE_DEGREES = 35
SLOPE_SPAN = (-5.5, -3)  # z0, z1 of the steep slope

WAYPOINTS = [
    # name, position, links (one way; made two-way at start)
    ("WP Start South", (0, 0, -4), ["WP Start North", "WP Start East"]),
    ("WP Start North", (0, 0, 4), ["WP Steps Door"]),
    ("WP Start East", (4, 0, 0), ["WP Ramp Foot"]),
    ("WP Steps Door", (0, 0, 8), ["WP Steps Middle"]),
    ("WP Steps Middle", (2, 0, 14), ["WP Steps North", "WP Steps Door"]),
    ("WP Steps North", (0, 0, 20), []),
    ("WP Ramp Foot", (8, 0, 0), ["WP Ramp Top"]),
    ("WP Ramp Top", (19, 2, 0), []),
]
WANDER_LOCATIONS = [(9, 0, 4), (15, 0, 4), (12, 0, -5.5), (19, 2, 0), (-3, 0, -3), (3, 0, 3)]
COLLECTABLES = [(3, 1.2, 19), (-3, 2.2, 16.5), (4, 1.2, 9)]

CHASER_START = (0, 0, 20)
AGENT_START = (10, 0, 4)


def block(name, texture, center, size, rotation=None, walkable=True, tiling=0.25):
    """A static box of level geometry: solid, baked for navigation, textured in world space."""
    return obj(name, static=True, position=center, rotation=rotation, scale=size, components=[
        {"type": "BoxCollider"},
        {"type": "NavBox", "walkable": walkable},
        {"type": "MeshRenderer", "mesh": "box", "texture": texture, "worldUV": True,
         "tiling": [tiling, tiling]}])


def span_box(name, texture, x0, x1, y0, y1, z0, z1, walkable=True):
    return block(name, texture, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2),
                 (x1 - x0, y1 - y0, z1 - z0), walkable=walkable)


def floors():
    return [span_box("Floor " + name, FLOOR, x0, x1, -FLOOR_DEPTH, 0, z0, z1)
            for name, (x0, x1, z0, z1) in ROOMS.items()]


def wall_x(name, z, x0, x1):
    """A wall along x at z."""
    t = WALL_THICKNESS / 2
    return span_box(name, WALL, x0 - t, x1 + t, 0, WALL_HEIGHT, z - t, z + t, walkable=False)


def wall_z(name, x, z0, z1):
    """A wall along z at x."""
    t = WALL_THICKNESS / 2
    return span_box(name, WALL, x - t, x + t, 0, WALL_HEIGHT, z0 - t, z1 + t, walkable=False)


def walls():
    half = DOORWAY / 2
    return [
        wall_x("Wall South", -6, -6, 22),
        wall_z("Wall West", -6, -6, 22),
        wall_x("Wall North", 22, -6, 6),
        wall_z("Wall Steps East", 6, 6, 22),
        wall_x("Wall Ramp North", 6, 6, 22),
        wall_z("Wall Ramp East", 22, -6, 6),
        # Between the rooms, each with a doorway in its middle.
        wall_x("Wall Start North West", 6, -6, -half),
        wall_x("Wall Start North East", 6, half, 6),
        wall_z("Wall Start East South", 6, -6, -half),
        wall_z("Wall Start East North", 6, half, 6),
    ]


def steps():
    x0, x1, z0, z1 = STAIRS
    out = [span_box("Step %d" % (i + 1), FLOOR, x0, x1, 0, STEP_HEIGHT * (i + 1),
                    z0 + STEP_DEPTH * i, z1) for i in range(STEP_COUNT)]
    sx0, sx1, sz0, sz1, height = SINGLE_STEP
    out.append(span_box("Single Step", FLOOR, sx0, sx1, 0, height, sz0, sz1))
    return out


def slab(name, x0, x1, rise, z0, z1, thickness=0.4):
    """A ramp whose top face climbs from (x0, 0) to (x1, rise) along x."""
    run = x1 - x0
    angle = math.atan2(rise, run)
    length = math.hypot(run, rise)
    cx = (x0 + x1) / 2 + math.sin(angle) * thickness / 2
    cy = rise / 2 - math.cos(angle) * thickness / 2
    return block(name, RAMP, (cx, cy, (z0 + z1) / 2), (length, thickness, z1 - z0),
                 rotation=(0, 0, math.degrees(angle)))


def ramps():
    px0, px1, pz0, pz1, height = PLATFORM
    rx0, rx1, rz0, rz1 = RAMP_RUN
    slope_run = height / math.tan(math.radians(SLOPE_DEGREES))
    sz0, sz1 = SLOPE_SPAN
    return [
        span_box("Platform", FLOOR, px0, px1, 0, height, pz0, pz1),
        slab("Ramp", rx0, rx1, height, rz0, rz1),
        slab("Steep Slope", px0 - slope_run, px0, height, sz0, sz1),
    ]


def door():
    """The ability framework's door in the east doorway: E opens it for three seconds."""
    return obj("Door", position=(6, 1.3, 0), components=[
        {"type": "BoxCollider", "size": [0.2, 2.6, DOORWAY]},
        {"type": "Door", "col": ".", "sr": "./Picture", "closed": "textures/proto_door_closed.png",
         "opened": "textures/proto_door_open.png"}],
        children=[obj("Picture", position=(-0.11, 0, 0), rotation=(0, 90, 0), components=[
            {"type": "SpriteRenderer", "sprite": "textures/proto_door_closed.png",
             "size": [DOORWAY, 2.6]}])])


def collectables():
    return [obj("Collectable %d" % (i + 1), position=p, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [0.8, 0.8, 0.8]},
        {"type": "InterfaceCollect"},
        {"type": "SpriteRenderer", "sprite": "textures/proto_collectable.png",
         "size": [0.7, 0.7], "faceCamera": True}]) for i, p in enumerate(COLLECTABLES)]


def waypoints():
    return [obj(name, position=p, components=[
        {"type": "WayPoint", "links": ["/Waypoints/" + link for link in links]}])
        for name, p, links in WAYPOINTS]


def ai():
    locations = [obj("Location %d" % (i + 1), position=p)
                 for i, p in enumerate(WANDER_LOCATIONS)]
    return [obj("Locations", children=locations),
            obj("Wander Target", position=WANDER_LOCATIONS[0], components=[
                {"type": "AILocationSelectorScript",
                 "newLocation": ["/AI/Locations/Location %d" % (i + 1)
                                 for i in range(len(WANDER_LOCATIONS))]}])]


def figure(sprite, billboard):
    components = [{"type": "SpriteRenderer", "sprite": sprite, "size": [1.2, 2.2],
                   "faceCamera": not billboard}]
    if billboard:
        components.append({"type": "ZukBillboard"})
    return obj("Figure", position=(0, 1.1, 0), components=components)


def characters():
    return [
        obj("Zuk Varno", position=CHASER_START, components=[
            {"type": "NavMeshAgent", "speed": 0, "radius": CAPSULE_RADIUS},
            {"type": "ZukVarno", "agent": ".", "wp2": "/Waypoints/WP Start South"}],
            children=[figure("sprites/teacher_angry.png", billboard=True)]),
        obj("Agent Test", position=AGENT_START, components=[
            {"type": "NavMeshAgent", "speed": 3, "acceleration": 12,
             "radius": CAPSULE_RADIUS},
            {"type": "AgentTest", "player": "/Game/Player", "wanderTarget": "/AI/Wander Target",
             "wanderer": "/AI/Wander Target"}],
            children=[figure("sprites/principal_idle.png", billboard=False)]),
    ]


def axis_keys(axis, positive, negative):
    return {"type": "AxisController", "axisName": axis, "range": [-1, 1], "sens": 8, "grav": 2,
            "keys": [KEYS[positive], KEYS[negative]]}


def player():
    wiring = {"onInterfaceFoundTargets": ["."], "onInterfaceFoundMessages": ["Found"],
              "onInterfaceLostTargets": ["."], "onInterfaceLostMessages": ["Lost"]}
    return obj("Player", tag="Player", position=PLAYER_START, rotation=(0, PLAYER_YAW, 0),
               components=[
        {"type": "Rigidbody", "mass": 10, "constraints": 112},
        # No friction: the controller's drag stops it, and walls do not hold it.
        {"type": "CapsuleCollider", "radius": CAPSULE_RADIUS, "height": CAPSULE_HEIGHT,
         "friction": 0},
        {"type": "PlayerController", "cam": "./Main Camera", "movementSettings.JumpForce": 50},
        dict({"type": "OpenDoorAbility"}, **wiring),
        dict({"type": "AbilityCollect"}, **wiring)],
        children=[obj("Main Camera", tag="MainCamera", position=(0, EYE, 0), components=[
            {"type": "Camera", "fieldOfView": 70, "nearClipPlane": 0.1, "farClipPlane": 200,
             "backgroundColor": "#3A4A5E"},
            {"type": "AudioListener"},
            {"type": "AbilityInterfaceSearcher", "abilitiesOwner": "/Game/Player",
             "length": 3, "radius": 0.1}])])


def game():
    return obj("Game", children=[
        obj("InputManager", components=[{"type": "InputManager",
                                         "axes": ["Horizontal", "Vertical", "Mouse X",
                                                  "Mouse Y"],
                                         "buttons": ["Run", "Jump"]}]),
        obj("Desktop Controls", components=[
            # The controller manages the cursor lock itself.
            {"type": "DesktopControls", "lockCursor": False},
            axis_keys("Horizontal", "D", "A"),
            axis_keys("Vertical", "W", "S")]),
        player(),
    ])


HELP = ("W A S D walk, mouse look (click to lock, Escape frees the cursor)\n"
        "Shift run, Space jump, E open the door or take a diamond")


def hud():
    canvas = [{"type": "Canvas", "scaleMode": 1, "referenceResolution": [1280, 720],
               "matchWidthOrHeight": 0.5}, {"type": "UiRect"}]
    return obj("HUD", components=canvas, children=[
        obj("Reticle", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (14, 14)),
                                   image("ui/aim_dot.png")]),
        obj("Help", components=[rect((0, 1), (0, 1), (16, -12), (760, 60), (0, 1)),
                                text(HELP, 18, "#F0F4EC", alignment=0)]),
        round_button("Jump", "jump", "Space", None, -1, (1, 0), (-90, 200), 100),
        round_button("Run", "run", "LeftShift", "RightShift", -1, (1, 0), (-90, 80), 100),
    ])


def menu_entry():
    """The main menu's way in, below the ads test's; only a development build shows it."""
    return obj("Prototype Button", components=[
        rect((1, 1), (1, 1), (-12, -60), (150, 40), (1, 1)),
        image("ui/button_wide.png", raycast=True),
        {"type": "UiButton", "targetGraphic": ".", "clickTargets": ["."],
         "clickMessages": ["Open"]},
        {"type": "DevelopmentMenuEntry", "sceneName": SCENE[0]}],
        children=[obj("Label", components=[rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                           text("Prototype", 18)])])


def scene():
    return {
        "format": 1,
        "settings": {
            "navigation": {"agentRadius": CAPSULE_RADIUS, "agentHeight": CAPSULE_HEIGHT,
                           "agentMaxClimb": 0.3, "agentMaxSlope": 45, "cellSize": 0.2,
                           "cellHeight": 0.05},
            "render": {"ambientColor": [0.9, 0.9, 0.92], "ambientIntensity": 0.8,
                       "sunDirection": [0.45, -1, 0.3], "sunIntensity": 0.55},
        },
        "objects": [
            obj("Level", children=[
                obj("Floors", children=floors()),
                obj("Walls", children=walls()),
                obj("Steps", children=steps()),
                obj("Ramps", children=ramps()),
            ]),
            obj("Interaction", children=[door()] + collectables()),
            obj("Waypoints", children=waypoints()),
            obj("AI", children=ai()),
            obj("Characters", children=characters()),
            game(),
            hud(),
        ],
    }


def outputs():
    return {os.path.join(ASSETS, "scenes", "Prototype.json"): render_scene(scene())}


def main():
    return write_or_check(__doc__.split("\n")[0], outputs(), ROOT)


if __name__ == "__main__":
    sys.exit(main())
