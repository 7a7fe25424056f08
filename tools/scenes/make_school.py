#!/usr/bin/env python3
"""Writes the School scene (assets/scenes/School.json), its keyboard variant
(assets/scenes/SchoolKeyboard.json, made by school_keyboard.py) and its geometry templates
(assets/templates/school/*.json).

The school is laid out on a grid of 1-unit cells: hallways and rooms are rectangles of cells,
doors are openings in the edge between a room and a hallway. Walls are generated on every edge
between a walkable cell and a cell of another region (or nothing), one thin box per side so that
each side shows its own region's wall picture; collinear edges are merged into long boxes.

Ground level is y = 0: floors are boxes whose top face is at 0, characters stand with their
pivot at their feet on it, and ceilings are at y = 4.

Run `python3 tools/scenes/make_school.py` after changing it; the output is committed and the
same input always gives the same bytes. `--check` compares instead of writing.

Sections of the scene (top-level objects), in order:
  Level        floors, walls, ceilings, door frames and decoration (all static)
  Doors        the seven classroom doors, the office and faculty doors, the swinging doors
  Props        vending machines, pay phone, tape player
  Pickups      the items lying in the rooms and the first notebook's reward quarter (added by
               school_items.py)
  Areas        trigger volumes: the principal's office, the faculty rooms
  Entrances    the four entrances: wall, near-exit trigger, exit trigger
  Spots        named places later parts use: notebook places, detention spots, the bully's
               hallway spot, the sweeper's home, the tutorial teacher's place
  AI           the 29 wander locations (hallway locations first)
  Characters   empty: the teacher and the other characters are added by their parts
  Game         registry, controller, music, player, camera, desktop controls, input registry
  HUD          the heads-up display canvas
"""

import json
import math
import os
import sys

import school_layers as layers
from chase_scene import add_chase
from generated_files import write_or_check
from school_bully_sweeper import add_bully_sweeper, bully_sweeper_files
from school_crafters import add_crafters
from school_girl import add_girl, girl_files
from school_items import add_items
from school_keyboard import keyboard_variant
from school_principal import add_principal, principal_files
from school_touch import add_touch
from scene_pieces import image, obj, r, rect, text, vec

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")

WALL_HEIGHT = 4.0
WALL_THICKNESS = 0.1
FLOOR_DEPTH = 0.5
DOOR_HEIGHT = 2.6

# Tuning (units per second, stamina units) kept here and written onto the components.
TUNING = {
    "walkSpeed": 5.0,
    "runSpeed": 8.5,
    "slowSpeed": 2.0,
    "maxStamina": 100.0,
    "staminaRate": 12.5,  # 8 s of running from full; 8 s standing to refill
    "cameraHeight": 2.0,  # eye 0.3 below the top of the player's body
    "jumpInitVelocity": 5.0,
    "jumpGravity": 22.0,
}

# --------------------------------------------------------------------------------- layout

# Regions: name -> (kind, x0, x1, z0, z1) in world units (cells are [x, x+1] x [z, z+1]).
HALLS = {
    "Spine Hall": ("hall", 2, 8, -20, 140),
    "South Hall": ("hall", -50, 60, -20, -14),
    "Middle Hall": ("hall", -50, 60, 54, 60),
    "North Hall": ("hall", -50, 60, 134, 140),
    "West Hall": ("hall", -50, -44, -20, 140),
    "East Hall": ("hall", 54, 60, -20, 140),
    # The four entrance vestibules continue the halls beyond the school's outer walls.
    "South Vestibule": ("hall", 2, 8, -34, -20),
    "North Vestibule": ("hall", 2, 8, 140, 154),
    "West Vestibule": ("hall", -64, -50, 54, 60),
    "East Vestibule": ("hall", 60, 74, 54, 60),
}

# Rooms: name -> (kind, x0, x1, z0, z1, door) with door = (side, from, to): the wall side
# ("W", "E", "S", "N") and the span of the opening along it.
ROOMS = {
    "Principal's Office": ("office", -8, 2, -14, 0, ("E", -9, -7)),
    "Classroom 1": ("classroom", -44, -30, 0, 14, ("W", 6, 8)),
    "Classroom 2": ("classroom", -12, 2, 20, 34, ("E", 26, 28)),
    "Classroom 3": ("classroom", -34, -20, 60, 74, ("S", -28, -26)),
    "Classroom 4": ("classroom", -12, 2, 100, 114, ("E", 106, 108)),
    "Classroom 5": ("classroom", 8, 22, 90, 104, ("W", 96, 98)),
    "Classroom 6": ("classroom", 40, 54, 80, 94, ("E", 86, 88)),
    "Classroom 7": ("classroom", 30, 44, -14, 0, ("S", 36, 38)),
    "Faculty Room 1": ("faculty", 8, 20, -14, -2, ("W", -12, -10)),
    "Faculty Room 2": ("faculty", -40, -28, 122, 134, ("N", -35, -33)),
    "Janitor's Closet": ("closet", 48, 54, 40, 46, ("E", 42, 44)),
}

FLOOR_TEMPLATE = {"hall": "FloorTiles", "classroom": "FloorCarpet", "office": "FloorWood",
                  "faculty": "FloorWood", "closet": "FloorTiles"}
WALL_TEMPLATE = {"hall": "WallHallway", "classroom": "WallClassroom", "office": "WallFaculty",
                 "faculty": "WallFaculty", "closet": "WallHallway"}

# Swinging doors across the north-south halls between the south wing and the middle hall:
# (name, hall x0, x1, z).
SWINGING_DOORS = [
    ("Spine", 2, 8, 50),
    ("West", -50, -44, 50),
    ("East", 54, 60, 50),
]

# Entrances: the wall slides in its vestibule; the near-exit trigger is on the school side of
# it, the exit trigger behind it. (name, axis, hall span a0..a1, wall coordinate, direction out)
ENTRANCES = [
    ("South Entrance", "z", 2, 8, -24, -1),
    ("North Entrance", "z", 2, 8, 144, +1),
    ("West Entrance", "x", 54, 60, -54, -1),
    ("East Entrance", "x", 54, 60, 64, +1),
]

# Wander locations, hallway locations first (the hallway variant draws from the first 15).
WANDER_HALL = [
    (5, -17), (-30, -17), (35, -17), (-47, 20), (-47, 100), (57, 20), (57, 110), (5, 30),
    (5, 57), (-25, 57), (35, 57), (5, 100), (5, 137), (-25, 137), (35, 137),
]
WANDER_ROOMS = [
    (-37, 7), (-5, 27), (-27, 67), (-5, 107), (15, 97), (47, 87), (37, -7), (11, -5),
    (-37, 125), (-4, -10), (51, 43), (-9, 31), (19, 101), (43, 83),
]

# Notebook places, one per classroom (near the teacher's desk).
NOTEBOOK_SPOTS = {
    "Classroom 1": (-34, 11), "Classroom 2": (-9, 31), "Classroom 3": (-23, 71),
    "Classroom 4": (-9, 111), "Classroom 5": (19, 101), "Classroom 6": (43, 91),
    "Classroom 7": (41, -3),
}

PLAYER_START = (5, 66)

# The player's body reaches above the teacher's sight ray, which runs level two units above the
# floor: body 0.1 to 2.3, trigger 0.05 to 2.35 (centre height, radius, height).
PLAYER_BODY = (1.2, 0.4, 2.2)
PLAYER_TRIGGER = (1.2, 0.5, 2.3)

# Horizontal anchored positions of the three item slots (and of the selection frame over each).
SLOT_OFFSETS = (-200, -110, -20)

# --------------------------------------------------------------------------------- helpers


def box(name, template, x0, x1, y0, y1, z0, z1):
    """A static box object from a geometry template, spanning the given world box."""
    return obj(name, template="templates/school/%s.json" % template,
               position=((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2),
               scale=(x1 - x0, y1 - y0, z1 - z0))


# Quad facing: the engine's quad faces -Z; yaw so that its visible side faces `normal`.
FACING_YAW = {(1, 0): 270, (-1, 0): 90, (0, 1): 180, (0, -1): 0}


def quad(name, texture, center, normal, width, height, transparent=False, static=True):
    comp = {"type": "MeshRenderer", "mesh": "quad", "texture": texture}
    yaw = FACING_YAW[normal]
    x, y, z = center
    # A hair off the wall so it never fights with it.
    x += normal[0] * 0.02
    z += normal[1] * 0.02
    return obj(name, static=static, position=(x, y, z), rotation=(0, yaw, 0),
               scale=(width, height, 1), components=[comp])


# --------------------------------------------------------------------------------- grid


class Grid:
    def __init__(self):
        self.region = {}  # (i, j) -> region name
        self.kind = {}    # region name -> kind
        self.doors = set()  # frozenset of two cells: an opening between them

    def fill(self, name, kind, x0, x1, z0, z1):
        self.kind[name] = kind
        for i in range(x0, x1):
            for j in range(z0, z1):
                if kind == "hall" or (i, j) not in self.region:
                    self.region[(i, j)] = name

    def group(self, cell):
        """Cells of one group need no wall between them (all hallways form one group)."""
        name = self.region.get(cell)
        if name is None:
            return None
        return "hall" if self.kind[name] == "hall" else name


def build_grid():
    g = Grid()
    for name, (kind, x0, x1, z0, z1) in HALLS.items():
        g.fill(name, kind, x0, x1, z0, z1)
    for name, (kind, x0, x1, z0, z1, door) in ROOMS.items():
        g.fill(name, kind, x0, x1, z0, z1)
        side, a, b = door
        for t in range(a, b):
            if side == "W":
                g.doors.add(frozenset({(x0, t), (x0 - 1, t)}))
            elif side == "E":
                g.doors.add(frozenset({(x1 - 1, t), (x1, t)}))
            elif side == "S":
                g.doors.add(frozenset({(t, z0), (t, z0 - 1)}))
            else:
                g.doors.add(frozenset({(t, z1 - 1), (t, z1)}))
    return g


def wall_edges(g):
    """Edges that need a wall face: (orientation, line, side, kind, cell coordinate along)."""
    edges = []
    for (i, j), name in g.region.items():
        kind = g.kind[name]
        mine = g.group((i, j))
        for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            other = (i + di, j + dj)
            if g.group(other) == mine:
                continue
            if frozenset({(i, j), other}) in g.doors:
                continue
            if di != 0:
                line = i + (1 if di > 0 else 0)
                edges.append(("x", line, di, kind, j))
            else:
                line = j + (1 if dj > 0 else 0)
                edges.append(("z", line, dj, kind, i))
    return edges


def merge_edges(edges):
    runs = {}
    for orient, line, side, kind, along in edges:
        runs.setdefault((orient, line, side, kind), []).append(along)
    merged = []
    for key in sorted(runs):
        cells = sorted(runs[key])
        start = prev = cells[0]
        for c in cells[1:] + [None]:
            if c is not None and c == prev + 1:
                prev = c
                continue
            merged.append(key + (start, prev + 1))
            if c is not None:
                start = prev = c
    return merged


def wall_objects(merged):
    walls = []
    for n, (orient, line, side, kind, a0, a1) in enumerate(merged):
        tmpl = WALL_TEMPLATE[kind]
        # The face is on the walkable side: the box lies on that side of the line.
        lo, hi = (line - WALL_THICKNESS, line) if side > 0 else (line, line + WALL_THICKNESS)
        # Ends reach a thickness further so outside corners close.
        b0, b1 = a0 - WALL_THICKNESS, a1 + WALL_THICKNESS
        if orient == "x":
            walls.append(box("Wall %d" % n, tmpl, lo, hi, 0, WALL_HEIGHT, b0, b1))
        else:
            walls.append(box("Wall %d" % n, tmpl, b0, b1, 0, WALL_HEIGHT, lo, hi))
    return walls


# --------------------------------------------------------------------------------- level


def door_span(name):
    kind, x0, x1, z0, z1, (side, a, b) = ROOMS[name]
    if side == "W":
        return (x0, (a + b) / 2), (-1, 0), b - a
    if side == "E":
        return (x1, (a + b) / 2), (1, 0), b - a
    if side == "S":
        return ((a + b) / 2, z0), (0, -1), b - a
    return ((a + b) / 2, z1), (0, 1), b - a


def lintels():
    """Wall pieces above every room door, one per side."""
    out = []
    for name, (kind, x0, x1, z0, z1, (side, a, b)) in ROOMS.items():
        (cx, cz), (nx, nz), width = door_span(name)
        for face_kind, sign in ((kind, -1), ("hall", 1)):
            tmpl = WALL_TEMPLATE[face_kind]
            # sign -1: the room side of the edge, +1: the hall side.
            if nx != 0:
                line = cx
                lo, hi = (line - WALL_THICKNESS, line) if (nx * sign) < 0 else (line, line + WALL_THICKNESS)
                out.append(box("Lintel %s %s" % (name, "room" if sign < 0 else "hall"), tmpl,
                               lo, hi, DOOR_HEIGHT, WALL_HEIGHT, a, b))
            else:
                line = cz
                lo, hi = (line - WALL_THICKNESS, line) if (nz * sign) < 0 else (line, line + WALL_THICKNESS)
                out.append(box("Lintel %s %s" % (name, "room" if sign < 0 else "hall"), tmpl,
                               a, b, DOOR_HEIGHT, WALL_HEIGHT, lo, hi))
    for label, x0, x1, z in SWINGING_DOORS:
        for dz, part in ((-WALL_THICKNESS, "south"), (0, "north")):
            out.append(box("Lintel %s Swinging Door %s" % (label, part), "WallHallway",
                           x0, x1, 3.0, WALL_HEIGHT, z + dz, z + dz + WALL_THICKNESS))
    return out


def floors_and_ceilings():
    floors, ceilings = [], []
    for name, (kind, x0, x1, z0, z1) in HALLS.items():
        floors.append(box("Floor %s" % name, FLOOR_TEMPLATE[kind], x0, x1, -FLOOR_DEPTH, 0, z0, z1))
        ceilings.append(box("Ceiling %s" % name, "Ceiling", x0, x1, WALL_HEIGHT,
                            WALL_HEIGHT + 0.2, z0, z1))
    for name, (kind, x0, x1, z0, z1, door) in ROOMS.items():
        floors.append(box("Floor %s" % name, FLOOR_TEMPLATE[kind], x0, x1, -FLOOR_DEPTH, 0, z0, z1))
        ceilings.append(box("Ceiling %s" % name, "Ceiling", x0, x1, WALL_HEIGHT,
                            WALL_HEIGHT + 0.2, z0, z1))
    # Lights: a lit panel every 8 units along the halls, just under the ceiling.
    lights = []
    for name, (kind, x0, x1, z0, z1) in HALLS.items():
        if "Vestibule" in name:
            continue
        if x1 - x0 < z1 - z0:
            cx = (x0 + x1) / 2
            for z in range(z0 + 4, z1, 8):
                lights.append(ceiling_light("Light %s %d" % (name, z), cx, z + 0.5))
        else:
            cz = (z0 + z1) / 2
            for x in range(x0 + 4, x1, 8):
                lights.append(ceiling_light("Light %s %d" % (name, x), x + 0.5, cz))
    return floors, ceilings, lights


def ceiling_light(name, x, z):
    return obj(name, static=True, position=(x, WALL_HEIGHT - 0.01, z), rotation=(270, 0, 0),
               scale=(2, 2, 1),
               components=[{"type": "MeshRenderer", "mesh": "quad",
                            "texture": "textures/ceiling_light.png"}])


def decoration():
    out = []
    # Signs above the room doors, on the hall side.
    signs = {"Principal's Office": "textures/sign_principals_office.png",
             "Faculty Room 1": "textures/sign_faculty_only.png",
             "Faculty Room 2": "textures/sign_faculty_only.png",
             "Janitor's Closet": "textures/sign_janitor.png"}
    for n in range(1, 8):
        signs["Classroom %d" % n] = "textures/sign_classroom_%d.png" % n
    for name in ROOMS:
        (cx, cz), (nx, nz), width = door_span(name)
        out.append(quad("Sign %s" % name, signs[name], (cx, 3.15, cz), (nx, nz), 2.4, 0.6))
    # Classroom dressing: a chalkboard on the wall opposite the door, a window, a board.
    for name, (kind, x0, x1, z0, z1, (side, a, b)) in ROOMS.items():
        if kind != "classroom":
            continue
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        opposite = {"W": ((x1, cz), (-1, 0)), "E": ((x0, cz), (1, 0)),
                    "S": ((cx, z1), (0, -1)), "N": ((cx, z0), (0, 1))}[side]
        (px, pz), normal = opposite
        out.append(quad("Chalkboard %s" % name, "textures/chalkboard.png",
                        (px - normal[0] * WALL_THICKNESS, 1.8, pz - normal[1] * WALL_THICKNESS),
                        normal, 5, 2.5))
        # A window on a side wall and a bulletin board on the other.
        if side in "WE":
            out.append(quad("Window %s" % name, "textures/window.png",
                            (cx, 2.0, z1 - WALL_THICKNESS), (0, -1), 2.4, 2.4))
            out.append(quad("Board %s" % name, "textures/bulletin_board.png",
                            (cx, 1.8, z0 + WALL_THICKNESS), (0, 1), 3, 1.5))
        else:
            out.append(quad("Window %s" % name, "textures/window.png",
                            (x0 + WALL_THICKNESS, 2.0, cz), (1, 0), 2.4, 2.4))
            out.append(quad("Board %s" % name, "textures/bulletin_board.png",
                            (x1 - WALL_THICKNESS, 1.8, cz), (-1, 0), 3, 1.5))
    # Lockers along the spine and the cross halls, clear of the doors.
    locker_rows = [
        ("Spine East", 8 - WALL_THICKNESS, (-1, 0), "z", [(60, 100), (112, 132), (4, 44)]),
        ("Spine West", 2 + WALL_THICKNESS, (1, 0), "z", [(62, 98), (116, 132), (36, 48)]),
        ("South North", -14 + 0, (0, -1), "x", [(-42, -10), (22, 34), (40, 52)]),
        ("North South", 134, (0, 1), "x", [(-26, 0), (10, 50)]),
        ("Middle North", 60, (0, -1), "x", [(-48, -36), (-18, 0), (24, 50)]),
        ("Middle South", 54, (0, 1), "x", [(-42, -2), (10, 40)]),
    ]
    for label, line, normal, axis, spans in locker_rows:
        for a, b in spans:
            for t in range(a, b, 4):
                c = t + 2
                if axis == "z":
                    out.append(quad("Lockers %s %d" % (label, t), "textures/lockers.png",
                                    (line, 1.2, c), normal, 4, 2.4))
                else:
                    w = line + (WALL_THICKNESS if normal[1] > 0 else -WALL_THICKNESS)
                    out.append(quad("Lockers %s %d" % (label, t), "textures/lockers.png",
                                    (c, 1.2, w), normal, 4, 2.4))
    # "No running" signs in the halls.
    out.append(quad("No Running Spine", "textures/sign_no_running.png",
                    (2 + WALL_THICKNESS, 2.2, 109), (1, 0), 2, 1))
    out.append(quad("No Running South", "textures/sign_no_running.png",
                    (0, 2.2, -20 + WALL_THICKNESS), (0, 1), 2, 1))
    out.append(quad("No Running North", "textures/sign_no_running.png",
                    (-40, 2.2, 140 - WALL_THICKNESS), (0, -1), 2, 1))
    return out


def furniture():
    out = []
    for name, (kind, x0, x1, z0, z1, door) in ROOMS.items():
        if kind == "classroom":
            spot = NOTEBOOK_SPOTS[name]
            # The teacher's desk beside the notebook place, four rows of pupils' desks.
            out.append(box("Desk %s" % name, "Desk", spot[0] + 1.0, spot[0] + 3.0, 0, 0.8,
                           spot[1] - 0.5, spot[1] + 0.5))
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            for k, (dx, dz) in enumerate([(-3, -3), (0, -3), (3, -3), (-3, 0), (3, 0)]):
                out.append(box("Pupil Desk %s %d" % (name, k), "Desk", cx + dx - 0.6,
                               cx + dx + 0.6, 0, 0.75, cz + dz - 0.4, cz + dz + 0.4))
        elif kind in ("faculty", "office"):
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            if kind == "office":
                out.append(box("Desk %s" % name, "Desk", -6.5, -3.5, 0, 0.8, -12.5, -11))
            else:
                out.append(box("Table %s" % name, "Desk", cx - 2, cx + 2, 0, 0.8, cz - 1, cz + 1))
    return out


# --------------------------------------------------------------------------------- doors


# A door's trigger is deeper than its barriers, so the look ray of a player pressed against a
# barrier (body radius 0.4) still starts outside the trigger and meets it first.
DOOR_TRIGGER_DEPTH = 0.9
DOOR_BARRIER_DEPTH = 0.2
# The doorway's navigation obstacle, baked with the mesh so it closes exactly the opening.
DOOR_OBSTACLE_DEPTH = 0.4
DOOR_OPENING_DISTANCE = 8
# The action ray meets solid geometry and doors, so no door opens through a wall.
DOOR_ACTION_MASK = (1 << layers.DEFAULT) | (1 << layers.DOORS)
SWINGING_DOOR_HEIGHT = 3


def door_faces(width, height, material, gap=0.0):
    """Two quads back to back, so a door reads from both sides."""
    return [obj("Front", position=(0, height / 2, -gap), scale=(width, height, 1),
                components=[{"type": "MeshRenderer", "mesh": "quad", "material": material}]),
            obj("Back", position=(0, height / 2, gap), rotation=(0, 180, 0),
                scale=(width, height, 1),
                components=[{"type": "MeshRenderer", "mesh": "quad", "material": material}])]


def door_audio():
    return {"type": "AudioSource", "spatialBlend": 1, "minDistance": 4, "maxDistance": 60,
            "rolloff": 1}


def barrier(name, width, height, depth=DOOR_BARRIER_DEPTH):
    """A solid thin box across the opening, on the default layer so that it hides the player
    from the teacher; not static, so the navigation bake leaves it out (the doorway's obstacle
    closes the mesh instead)."""
    return obj(name, layer=layers.DEFAULT, components=[
        {"type": "MeshCollider", "center": [0, height / 2, 0], "size": [width, height, depth]}])


def door_obstacle(width, height, active):
    return obj("Obstacle", active=active, components=[
        {"type": "NavMeshObstacle", "center": [0, height / 2, 0],
         "size": [width, height, DOOR_OBSTACLE_DEPTH]}])


def classroom_door(width):
    """A closed classroom door with its two barriers (the second a little thicker, so nothing
    slips between a barrier and the frame). The obstacle is active only while the door is
    locked and shut."""
    h = DOOR_HEIGHT
    return [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, h / 2, 0],
         "size": [width, h, DOOR_TRIGGER_DEPTH]},
        door_audio(),
        {"type": "DoorScript", "openingDistance": DOOR_OPENING_DISTANCE,
         "barrier": "./Barrier", "trigger": ".", "invisibleBarrier": "./Invisible Barrier",
         "inside": "./Back", "outside": "./Front",
         "doorOpen": "sounds/world/door_open.wav", "doorClose": "sounds/world/door_close.wav",
         "closed": "materials/door_classroom_closed.json",
         "open": "materials/door_classroom_open.json",
         "mask": DOOR_ACTION_MASK, "obstacle": "./Obstacle"},
    ], [barrier("Barrier", width, h),
        barrier("Invisible Barrier", width, h, DOOR_BARRIER_DEPTH * 1.5),
        door_obstacle(width, h, False)] + door_faces(width, h,
                                                     "materials/door_classroom_closed.json")


def swinging_door(width):
    """A swinging door as it starts: gated, so locked, with its barrier and obstacle on."""
    h = SWINGING_DOOR_HEIGHT
    return [
        {"type": "MeshCollider", "isTrigger": True, "center": [0, h / 2, 0],
         "size": [width, h, DOOR_TRIGGER_DEPTH]},
        door_audio(),
        {"type": "SwingingDoorScript", "barrier": "./Barrier", "obstacle": "./Obstacle",
         "trigger": ".", "inside": "./Back", "outside": "./Front",
         "closed": "materials/door_swing_closed.json", "open": "materials/door_swing_open.json",
         "locked": "materials/door_swing_locked.json",
         "doorOpen": "sounds/world/swing_door.wav",
         "varnoDoor": "sounds/teacher/swinging_door.wav", "bDoorLocked": True},
    ], [barrier("Barrier", width, h), door_obstacle(width, h, True)] + door_faces(
        width, h, "materials/door_swing_locked.json", gap=0.02)


def doors():
    """Each door stands in its opening (front facing the hall) under a group named after its
    room: every classroom, the office, the faculty rooms and the closet, then the swinging
    doors across the halls."""
    out = []
    for name in ROOMS:
        (cx, cz), (nx, nz), width = door_span(name)
        components, children = classroom_door(width)
        door = obj("Door", layer=layers.DOORS, position=(cx, 0, cz),
                   rotation=(0, FACING_YAW[(nx, nz)], 0), components=components,
                   children=children)
        out.append(obj(name, children=[door]))
    for label, x0, x1, z in SWINGING_DOORS:
        components, children = swinging_door(x1 - x0)
        door = obj("SwingingDoor", layer=layers.DOORS, position=((x0 + x1) / 2, 0, z),
                   components=components, children=children)
        out.append(obj("Swinging Doors %s Hall" % label, children=[door]))
    return out


# --------------------------------------------------------------------------------- props


def machine(name, texture, x, z, normal, width=1.4, height=2.6, depth=1.0):
    """A box standing against a wall with its picture on the front."""
    nx, nz = normal
    cx, cz = x + nx * depth / 2, z + nz * depth / 2
    size = (width if nz != 0 else depth, height, depth if nz != 0 else width)
    front = (nx * (depth / 2 + 0.01), height / 2 - height / 2, nz * (depth / 2 + 0.01))
    yaw = FACING_YAW[normal]
    return obj(name, static=True, position=(cx, 0, cz), components=[
        {"type": "BoxCollider", "center": [0, height / 2, 0], "size": list(size)},
        {"type": "NavBox", "center": [0, height / 2, 0], "size": list(size), "walkable": False}],
        children=[
            obj("Body", static=True, position=(0, height / 2, 0), scale=size,
                components=[{"type": "MeshRenderer", "mesh": "box", "color": "#5A6170"}]),
            obj("Front", static=True, position=(front[0], height / 2, front[2]),
                rotation=(0, yaw, 0), scale=(width, height, 1),
                components=[{"type": "MeshRenderer", "mesh": "quad", "texture": texture}])])


def props():
    return [
        machine("ROVIVMachine", "textures/vending_roviv.png", 14, 60 - WALL_THICKNESS, (0, -1)),
        machine("DidurMachine", "textures/vending_didur.png", 17, 60 - WALL_THICKNESS, (0, -1)),
        machine("PayPhone", "textures/payphone.png", -6, -20 + WALL_THICKNESS, (0, 1),
                width=1.0, height=2.2, depth=0.4),
        machine("TapePlayer", "textures/tape_player.png", -50 + WALL_THICKNESS, 110, (1, 0),
                width=1.0, height=1.0, depth=0.6),
    ]


# --------------------------------------------------------------------------------- areas


def trigger_box(name, x0, x1, y0, y1, z0, z1, tag=None, components=None):
    comps = [{"type": "BoxCollider", "isTrigger": True,
              "size": [r(x1 - x0), r(y1 - y0), r(z1 - z0)]}]
    if components:
        comps += components
    return obj(name, tag=tag, layer=layers.IGNORE_RAYCAST,
               position=((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2),
               components=comps)


def areas():
    out = []
    _, x0, x1, z0, z1, _ = ROOMS["Principal's Office"]
    out.append(trigger_box("Office Trigger", x0, x1, 0, WALL_HEIGHT, z0, z1))
    for name in ("Faculty Room 1", "Faculty Room 2"):
        _, x0, x1, z0, z1, _ = ROOMS[name]
        out.append(obj(name, children=[
            trigger_box("Faculty Trigger", x0, x1, 0, WALL_HEIGHT, z0, z1)]))
    return out


# --------------------------------------------------------------------------------- entrances


def entrances():
    out = []
    for name, axis, a0, a1, w, out_dir in ENTRANCES:
        # The wall stands raised above the vestibule ceiling (entrance open) at its scene
        # position; 10 units lower it closes the vestibule between the two triggers.
        width = a1 - a0
        mid = (a0 + a1) / 2
        if axis == "z":
            wall_pos = (mid, WALL_HEIGHT / 2 + 10, w)
            wall_scale = (width, WALL_HEIGHT, 1)
            near = (a0, a1, w - out_dir * 3.5, w - out_dir * 1.0)
            exit_ = (a0, a1, w + out_dir * 2, w + out_dir * 8)
            near_box = (near[0], near[1], 0, 3, min(near[2:]), max(near[2:]))
            exit_box = (exit_[0], exit_[1], 0, 3, min(exit_[2:]), max(exit_[2:]))
            map_rot = (0, 0 if out_dir > 0 else 180, 0)
        else:
            wall_pos = (w, WALL_HEIGHT / 2 + 10, mid)
            wall_scale = (1, WALL_HEIGHT, width)
            near_box = (min(w - out_dir * 3.5, w - out_dir * 1.0), max(w - out_dir * 3.5, w - out_dir * 1.0),
                        0, 3, a0, a1)
            exit_box = (min(w + out_dir * 2, w + out_dir * 8), max(w + out_dir * 2, w + out_dir * 8),
                        0, 3, a0, a1)
            map_rot = (0, 90 if out_dir > 0 else 270, 0)
        # The sprite that shows the map faces the school side of the wall.
        face = -0.52 * out_dir
        face_pos = (0, 0, face) if axis == "z" else (face, 0, 0)
        wall = obj("Wall", position=wall_pos, components=[
            {"type": "BoxCollider", "size": list(wall_scale)},
            {"type": "NavMeshObstacle", "size": list(wall_scale)}],
            children=[
                obj("Bricks", scale=wall_scale,
                    components=[{"type": "MeshRenderer", "mesh": "box",
                                 "texture": "textures/wall_brick_entrance.png",
                                 "worldUV": True, "tiling": [0.5, 0.5]}]),
                obj("Map", position=face_pos, rotation=map_rot,
                    components=[{"type": "SpriteRenderer", "size": [3, 3]}])])
        near_obj = trigger_box("Near Exit Trigger", *near_box)
        exit_obj = trigger_box("Exit Trigger", *exit_box)
        out.append(obj(name, children=[wall, near_obj, exit_obj]))
        # An exit sign above the entrance on the school side.
        if axis == "z":
            sign_pos = (mid, 3.3, w - out_dir * 0.6)
            normal = (0, -out_dir)
        else:
            sign_pos = (w - out_dir * 0.6, 3.3, mid)
            normal = (-out_dir, 0)
        s = quad("Exit Sign", "textures/exit_sign.png", sign_pos, normal, 1.2, 0.6)
        out[-1]["children"].append(s)
    return out


# --------------------------------------------------------------------------------- spots


def spots():
    out = []
    for name, (x, z) in NOTEBOOK_SPOTS.items():
        out.append(obj("Notebook Spot %s" % name[-1], position=(x, 0, z)))
    out.append(obj("Detention Spot Player", position=(0, 0, -2)))
    out.append(obj("Detention Spot Principal", position=(0, 0, -4)))
    out.append(obj("Bully Spot", position=(30, 0, 137)))
    out.append(obj("Sweeper Home", position=(51, 0, 43)))
    out.append(obj("Tutor Spot", position=(5, 0, 74), rotation=(0, 180, 0)))
    out.append(obj("Quarter Spot", position=(5, 0, 72)))
    return out


def wander_locations():
    locations = []
    for k, (x, z) in enumerate(WANDER_HALL + WANDER_ROOMS):
        locations.append(obj("Location %02d" % k, position=(x, 0, z)))
    return [obj("Wander Locations", children=locations)]


# --------------------------------------------------------------------------------- game


def game_objects():
    px, pz = PLAYER_START
    ch = TUNING["cameraHeight"]
    clips = {
        "aud_Prize": "sounds/teacher/prize.wav",
        "aud_AllNotebooks": "sounds/teacher/all_notebooks.wav",
        "aud_buzz": "sounds/ui/buzz.wav",
        "aud_Hang": "sounds/world/chase_start.wav",
        "aud_MachineStart": "sounds/finale/machine_start.wav",
        "aud_MachineRev": "sounds/finale/machine_rev.wav",
        "aud_MachineLoop": "sounds/finale/machine_loop.wav",
        "aud_Switch": "sounds/finale/switch.wav",
    }
    item_textures = ["ui/item_0_nothing.png", "ui/item_1_energy_bar.png",
                     "ui/item_2_door_lock.png", "ui/item_3_keys.png", "ui/item_4_soda.png",
                     "ui/item_5_quarter.png", "ui/item_6_tape.png", "ui/item_7_alarm_clock.png"]
    controller = {
        "type": "GameControllerScript",
        "player": "/Game/Player",
        "playerTransform": "/Game/Player",
        "cameraTransform": "/Game/Main Camera",
        "entrance_0": "/Entrances/South Entrance/Wall",
        "entrance_1": "/Entrances/North Entrance/Wall",
        "entrance_2": "/Entrances/West Entrance/Wall",
        "entrance_3": "/Entrances/East Entrance/Wall",
        "itemSlot": ["/HUD/Items/Slot 0/Icon", "/HUD/Items/Slot 1/Icon",
                     "/HUD/Items/Slot 2/Icon"],
        "itemText": "/HUD/Items/Item Name",
        "itemTextures": item_textures,
        "itemSelect": "/HUD/Items/Selection",
        "itemSelectOffset": list(SLOT_OFFSETS),
        "notebookCount": "/HUD/Notebooks/Count",
        "pauseText": "/HUD/Pause Menu",
        "warning": "/HUD/Exhausted Warning",
        "reticle": "/HUD/Reticle",
        "schoolMusic": "/Game/GameController/School Music",
        "learnMusic": "/Game/GameController/Learn Music",
        "gameOverPanel": "/HUD/Game Over",
        "btnContinue": "/HUD/Game Over/Continue",
        "lblCounter": "/HUD/Game Over/Countdown",
        "debugMode": False,
    }
    controller.update(clips)
    body_y, body_radius, body_height = PLAYER_BODY
    trigger_y, trigger_radius, trigger_height = PLAYER_TRIGGER
    player = obj("Player", tag="Player", layer=layers.PLAYER, position=(px, 0, pz),
                 rotation=(0, 0, 0), components=[
        {"type": "Rigidbody", "mass": 60, "useGravity": False, "constraints": 116},
        {"type": "CapsuleCollider", "center": [0, body_y, 0], "radius": body_radius,
         "height": body_height},
        {"type": "PlayerScript", "gc": "/Game/GameController",
         "walkSpeed": TUNING["walkSpeed"], "runSpeed": TUNING["runSpeed"],
         "slowSpeed": TUNING["slowSpeed"], "maxStamina": TUNING["maxStamina"],
         "staminaRate": TUNING["staminaRate"], "staminaBar": "/HUD/Stamina/Bar"}],
        children=[obj("Player Trigger", tag="Player", layer=layers.PLAYER, components=[
            {"type": "CapsuleCollider", "isTrigger": True, "center": [0, trigger_y, 0],
             "radius": trigger_radius, "height": trigger_height}])])
    camera = obj("Main Camera", tag="MainCamera", position=(px, ch, pz), components=[
        {"type": "Camera", "fieldOfView": 70, "nearClipPlane": 0.1, "farClipPlane": 200,
         "backgroundColor": "#101018"},
        {"type": "AudioListener"},
        {"type": "CameraScript", "player": "/Game/Player", "ps": "/Game/Player",
         "initVelocity": TUNING["jumpInitVelocity"], "gravity": TUNING["jumpGravity"]}])
    game = obj("Game", children=[
        obj("InputManager", components=[{
            "type": "InputManager",
            "axes": ["Horizontal", "Vertical", "Mouse X", "Mouse Y"],
            "buttons": ["Run", "Jump", "Look Behind", "Action", "Use", "Pause", "Quit"]}]),
        obj("DataBase", components=[{"type": "DataBase", "gameController": "/Game/GameController",
                                     "player": "/Game/Player", "cam": "/Game/Main Camera"}]),
        obj("GameController", components=[{"type": "AudioSource"}, controller], children=[
            obj("School Music", components=[{"type": "AudioSource",
                                             "clip": "sounds/music/school_loop.wav",
                                             "loop": True, "volume": 0.45}]),
            obj("Learn Music", components=[{"type": "AudioSource",
                                            "clip": "sounds/music/learn_loop.wav",
                                            "loop": True, "volume": 0.45}])]),
        player,
        camera,
        obj("Desktop Controls", components=[{"type": "DesktopControls", "mouseLookScale": 1.5}]),
        # Starts the ad network and holds the interstitial the controller's ad triggers show.
        obj("Ads", components=[{"type": "AdsInitializer", "_testMode": True},
                               {"type": "InterstitialAd"}]),
    ])
    return game


# --------------------------------------------------------------------------------- HUD


# The desktop bindings (game/player/DesktopControls.h), shown on the pause overlay.
BINDINGS = [
    ("W A S D / arrows", "walk"),
    ("Mouse", "turn"),
    ("Shift", "run (not in the halls!)"),
    ("E / left click", "take, open, press"),
    ("F / right click", "use the selected item"),
    ("1 2 3 / wheel", "select an item"),
    ("Q", "look behind"),
    ("Space", "jump (jump rope)"),
    ("Escape / P", "pause and resume"),
    ("X while paused", "quit to the main menu"),
]


def button(name, label, pos, target, message, width=300, height=64):
    return obj(name, components=[
        rect((0.5, 0.5), (0.5, 0.5), pos, (width, height)),
        image("ui/button_wide.png", raycast=True),
        {"type": "UiButton", "targetGraphic": ".", "clickTargets": [target],
         "clickMessages": [message]}],
        children=[obj("Label", components=[rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                          text(label, 26)])])


def hud():
    # The slots and the selection frame sit on the top edge of "Items" (y = 0), because
    # SelectSlot moves the frame to (itemSelectOffset[slot], 0).
    slots = []
    for k, x in enumerate(SLOT_OFFSETS):
        slots.append(obj("Slot %d" % k, components=[
            rect((1, 1), (1, 1), (x, 0), (80, 80), (1, 1)), image("ui/slot_frame.png")],
            children=[obj("Icon", components=[rect((0, 0), (1, 1), (0, 0), (-12, -12)),
                                              image("ui/item_0_nothing.png")])]))
    items = obj("Items", components=[rect((1, 1), (1, 1), (0, -20), (440, 130), (1, 1))],
                children=slots + [
        obj("Selection", components=[rect((1, 1), (1, 1), (SLOT_OFFSETS[0], 0), (80, 80), (1, 1)),
                                     image("ui/slot_selected.png")]),
        obj("Item Name", components=[rect((1, 1), (1, 1), (-20, -84), (420, 32), (1, 1)),
                                     text("Nothing", 22, alignment=5)]),
    ])
    notebooks = obj("Notebooks", components=[rect((0, 1), (0, 1), (20, -20), (220, 72), (0, 1)),
                                             image("ui/panel.png", color="#FFFFFFC0")],
                    children=[
        obj("Icon", components=[rect((0, 0.5), (0, 0.5), (12, 0), (56, 56), (0, 0.5)),
                                image("textures/notebook_1_red.png")]),
        obj("Count", components=[rect((0, 0), (1, 1), (36, 0), (-80, 0)),
                                 text("0/7", 40, color="#FFFFFF")]),
    ])
    stamina = obj("Stamina", components=[rect((1, 0), (1, 0), (-20, 20), (300, 70), (1, 0))],
                  children=[
        obj("Label", components=[rect((0, 1), (1, 1), (0, 0), (0, 28), (0.5, 1)),
                                 text("STAMINA", 20, alignment=3)]),
        obj("Bar", components=[rect((0, 0), (1, 0), (0, 0), (0, 36), (0.5, 0)),
                               image("ui/stamina_bg.png"),
                               {"type": "UiSlider", "fillRect": "./Fill Area/Fill",
                                "minValue": 0, "maxValue": 100, "value": 100,
                                "interactable": False, "transition": 0}],
            children=[obj("Fill Area", components=[rect((0, 0), (1, 1), (0, 0), (-8, -8))],
                          children=[obj("Fill", components=[
                              rect((0, 0), (1, 1), (0, 0), (0, 0)),
                              image("ui/stamina_fill.png")])])]),
    ])
    warning = obj("Exhausted Warning", active=False, components=[
        rect((0.5, 0), (0.5, 0), (0, 120), (560, 70)), image("ui/panel.png", color="#FFFFFFF0")],
        children=[obj("Text", components=[rect((0, 0), (1, 1), (0, 0), (-24, -12)),
                                          text("You are exhausted! Stand still to rest.", 26,
                                               color="#FF7A7A")])])
    reticle = obj("Reticle", active=False, components=[
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (14, 14)), image("ui/aim_dot.png")])
    pause = obj("Pause Menu", active=False, components=[
        rect((0, 0), (1, 1), (0, 0), (0, 0)), image(color="#000000A0", raycast=True)],
        children=[
            obj("Panel", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (660, 560)),
                                     image("ui/panel.png")], children=[
                obj("Title", components=[rect((0, 1), (1, 1), (0, -30), (0, 50), (0.5, 1)),
                                         text("PAUSED", 40)]),
                obj("Keys", components=[rect((0, 1), (0.5, 1), (-10, -100), (-40, 300), (1, 1)),
                                        text("\n".join(k for k, _ in BINDINGS), 21,
                                             color="#FFD75A", alignment=2, wrap=False)]),
                obj("Actions", components=[rect((0.5, 1), (1, 1), (10, -100), (-40, 300),
                                                (0, 1)),
                                           text("\n".join(a for _, a in BINDINGS), 21,
                                                alignment=0, wrap=False)]),
                button("Resume", "Resume", (-160, -230), "/Game/Desktop Controls", "TapPause",
                       width=280),
                button("Quit", "Quit to menu", (160, -230), "/Game/Desktop Controls", "TapQuit",
                       width=280),
            ])])
    game_over = obj("Game Over", active=False, components=[
        rect((0, 0), (1, 1), (0, 0), (0, 0)), image(color="#300000B0", raycast=True)],
        children=[
            obj("Panel", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 40), (720, 360)),
                                     image("ui/panel_gameover.png")]),
            obj("Countdown", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (200, 120)),
                                         text("3", 96, color="#FFFFFF")]),
            button("Continue", "Continue", (0, -90), "/Game/GameController", "Continue"),
        ])
    return obj("HUD", components=[
        {"type": "Canvas", "scaleMode": 1, "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 0.5},
        {"type": "UiRect"}],
        children=[reticle, notebooks, items, stamina, warning, game_over, pause])


# --------------------------------------------------------------------------------- templates


def templates():
    def geometry(texture, walkable, tiling=0.25, collider=True):
        comps = []
        if collider:
            comps.append({"type": "BoxCollider"})
        comps.append({"type": "NavBox", "walkable": walkable})
        comps.append({"type": "MeshRenderer", "mesh": "box", "texture": texture,
                      "worldUV": True, "tiling": [tiling, tiling]})
        return {"object": {"name": "Geometry", "static": True, "components": comps}}

    return {
        "WallHallway": geometry("textures/wall_hallway.png", False),
        "WallClassroom": geometry("textures/wall_classroom.png", False),
        "WallFaculty": geometry("textures/wall_faculty.png", False),
        "FloorTiles": geometry("textures/floor_tiles.png", True),
        "FloorCarpet": geometry("textures/floor_carpet.png", True, tiling=0.5),
        "FloorWood": geometry("textures/floor_wood.png", True),
        "Ceiling": {"object": {"name": "Ceiling", "static": True, "components": [
            {"type": "MeshRenderer", "mesh": "box", "texture": "textures/ceiling_tiles.png",
             "worldUV": True, "tiling": [0.5, 0.5]}]}},
        "Desk": {"object": {"name": "Desk", "static": True, "components": [
            {"type": "BoxCollider"}, {"type": "NavBox", "walkable": False},
            {"type": "MeshRenderer", "mesh": "box", "color": "#8A6A45"}]}},
    }


# --------------------------------------------------------------------------------- output


def scene():
    g = build_grid()
    walls = wall_objects(merge_edges(wall_edges(g)))
    floors, ceilings, lights = floors_and_ceilings()
    level = obj("Level", children=[
        obj("Floors", children=floors),
        obj("Walls", children=walls + lintels()),
        obj("Ceilings", children=ceilings + lights),
        obj("Furniture", children=furniture()),
        obj("Decoration", children=decoration()),
    ])
    return {
        "format": 1,
        "settings": {
            "navigation": {"agentRadius": 0.5, "agentHeight": 2.0, "agentMaxClimb": 0.4,
                           "cellSize": 0.25, "cellHeight": 0.1},
            "render": {"ambientColor": [0.92, 0.9, 0.86], "ambientIntensity": 0.95,
                       "sunDirection": [0.35, -1, 0.25], "sunIntensity": 0.3,
                       "fog": True, "fogColor": [0.55, 0.55, 0.52], "fogMode": "linear",
                       "fogStart": 35, "fogEnd": 140},
            "game": dict(TUNING),
            "layers": layers.settings(),
        },
        "objects": [
            level,
            obj("Doors", children=doors()),
            obj("Props", children=props()),
            obj("Areas", children=areas()),
            obj("Entrances", children=entrances()),
            obj("Spots", children=spots()),
            obj("AI", children=wander_locations()),
            obj("Characters", children=[]),
            game_objects(),
            hud(),
            # Its own canvas, so that the words show over the math screen as well, raised there
            # into the empty middle, clear of the answer box and the number pad.
            obj("Captions", template="templates/Captions.json", components=[
                {"type": "Captions", "raiseWhile": "/MathGame", "raisedY": 330}]),
        ],
    }


def dump(value, indent=0):
    """JSON with one object per line for leaf objects, so the file reads as a tree."""
    pad = "  " * indent
    if isinstance(value, dict) and "children" in value and value["children"]:
        head = {k: v for k, v in value.items() if k != "children"}
        inner = json.dumps(head, ensure_ascii=False)[:-1]
        kids = ",\n".join(dump(c, indent + 2) for c in value["children"])
        return '%s%s, "children": [\n%s\n%s]}' % (pad, inner, kids, pad + "  ")
    return pad + json.dumps(value, ensure_ascii=False)


def render_scene(s):
    sections = ",\n".join('    "%s": %s' % (k, json.dumps(v)) for k, v in s["settings"].items())
    head = '{\n  "format": %d,\n  "settings": {\n%s\n  }' % (s["format"], sections)
    objs = ",\n".join(dump(o, 2) for o in s["objects"])
    return '%s,\n  "objects": [\n%s\n  ]\n}\n' % (head, objs)


def outputs():
    # The chase loop (teacher, notebooks, math screen, entrance scripts) adds its own objects.
    school = add_touch(add_principal(add_girl(add_bully_sweeper(add_crafters(add_items(
        add_chase(scene())))))))
    files = {os.path.join(ASSETS, "scenes", "School.json"): render_scene(school),
             os.path.join(ASSETS, "scenes", "SchoolKeyboard.json"): render_scene(
                 keyboard_variant(school))}
    files.update(bully_sweeper_files(ASSETS))
    files.update(girl_files(ASSETS))
    files.update(principal_files(ASSETS))
    for name, t in templates().items():
        files[os.path.join(ASSETS, "templates", "school", name + ".json")] = (
            json.dumps(t, indent=2) + "\n")
    return files


def main():
    return write_or_check(__doc__.split("\n")[0], outputs(), ROOT)


if __name__ == "__main__":
    sys.exit(main())
