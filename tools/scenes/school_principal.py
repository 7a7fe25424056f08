"""The principal's part of the School scene: the principal (inactive until chase mode, in the
south hall near his office), the faculty rooms' rule volumes, the detention notice on the
heads-up display, the links of the player and the controller, and the animator of his figure.
make_school.py calls add_principal(scene) on the finished scene dictionary and writes
principal_files() beside it.

The office volume "Areas/Office Trigger" is make_school.py's; his trigger capsule meets it (he
carries a kinematic body), which is how he knows he is in the office.
"""

import json
import os

import school_layers as layers
from chase_scene import GC, SELECTOR, TEACHER, component, find

PLAYER = "/Game/Player"
PRINCIPAL = "/Characters/Principal"
OFFICE_DOOR = "/Doors/Principal's Office/Door"
NOTICE = "/HUD/Detention"
PRINCIPAL_START = (-25, 0, -17)

# The sprites are 256 x 512 pixels with the feet on the bottom edge; he is as tall as the
# teacher. His sight ray runs level at his eye height, within the player's body (0.1 to 2.3).
FIGURE_SIZE = [1.15, 2.3]
SIGHT_HEIGHT = 1.8
# Faster than a running player (8.5), so a chase ends; his stride is the same on patrol.
SPEED = 9
# Where the detention puts him and the player, inside the office (x -8..2, z -14..0).
PRINCIPAL_SPOT = [0, 0, -4]
PLAYER_SPOT = [0, 0, -2]

SOUNDS = "sounds/principal/"


def principal():
    return {
        "name": "Principal", "tag": "NPC", "layer": layers.CHARACTERS, "active": False,
        "position": list(PRINCIPAL_START),
        "components": [
            {"type": "NavMeshAgent", "speed": SPEED, "acceleration": 40, "angularSpeed": 720,
             "radius": 0.5, "stoppingDistance": 0, "autoBraking": False},
            {"type": "AudioSource", "spatialBlend": 0.5, "minDistance": 10, "maxDistance": 160,
             "rolloff": 1},
            # Kinematic, so that his trigger meets the player's and the office's volumes.
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.6, "height": 2.4,
             "center": [0, 1.2, 0]},
            {"type": "AudioQueueScript"},
            {"type": "PrincipalScript", "player": PLAYER, "playerScript": PLAYER,
             "varnoScript": TEACHER, "wanderTarget": SELECTOR, "wanderer": SELECTOR,
             "officeDoor": OFFICE_DOOR, "quietAudioDevice": "./Whistle",
             "animator": "./Figure", "mask": layers.TEACHER_SIGHT,
             "sightHeight": SIGHT_HEIGHT, "principalSpot": PRINCIPAL_SPOT,
             "playerSpot": PLAYER_SPOT,
             "audTimes": [SOUNDS + "time_%d.wav" % s for s in (15, 30, 45, 60, 99)],
             "audScolds": [SOUNDS + "scold_%d.wav" % k for k in (1, 2, 3)],
             "audDetention": SOUNDS + "detention.wav",
             "audNoDrinking": SOUNDS + "no_drinking.wav",
             "audNoEating": SOUNDS + "no_eating.wav",
             "audNoFaculty": SOUNDS + "no_faculty.wav",
             "audNoRunning": SOUNDS + "no_running.wav",
             "audNoEscaping": SOUNDS + "no_escaping.wav",
             "aud_Whistle": SOUNDS + "whistle.wav", "aud_Delay": SOUNDS + "delay.wav"},
            {"type": "RovivEffectScript"},
        ],
        "children": [
            {"name": "Figure", "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/principal_idle.png",
                 "size": FIGURE_SIZE, "pivot": [0.5, 0]},
                {"type": "Animator", "controller": "animators/principal.json"},
                {"type": "Billboard"}]},
            {"name": "Whistle", "components": [
                {"type": "AudioSource", "volume": 0.5, "spatialBlend": 1, "minDistance": 4,
                 "maxDistance": 60, "rolloff": 1}]},
        ],
    }


def notice():
    """The detention notice, high in the middle of the view, empty outside a detention."""
    return {"name": "Detention", "components": [
        {"type": "UiRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
         "anchoredPosition": [0, -110], "sizeDelta": [640, 110], "pivot": [0.5, 1]},
        {"type": "UiText", "text": "", "fontSize": 40, "color": "#C8141E", "alignment": 4,
         "wrap": True, "raycastTarget": False},
        {"type": "DetentionTextScript", "door": OFFICE_DOOR}]}


def principal_animator():
    """Standing, walking (two strides and the stand between them) and pointing when angry."""
    sprite = "sprites/principal_"
    return {
        "parameters": [{"name": "walking", "type": "bool"}, {"name": "angry", "type": "bool"}],
        "start": "idle",
        "states": [
            {"name": "idle", "frames": [sprite + "idle.png"]},
            {"name": "walk", "frames": [sprite + "walk_1.png", sprite + "idle.png",
                                        sprite + "walk_2.png", sprite + "idle.png"],
             "frameRate": 6},
            {"name": "angry", "frames": [sprite + "angry.png"]},
        ],
        "transitions": [
            {"from": "idle", "to": "angry", "bool": "angry", "value": True},
            {"from": "walk", "to": "angry", "bool": "angry", "value": True},
            {"from": "angry", "to": "idle", "bool": "angry", "value": False},
            {"from": "idle", "to": "walk", "bool": "walking", "value": True},
            {"from": "walk", "to": "idle", "bool": "walking", "value": False},
        ],
    }


def principal_files(assets):
    """The animator file, path -> text."""
    return {os.path.join(assets, "animators", "principal.json"):
            json.dumps(principal_animator(), indent=1) + "\n"}


def add_principal(scene):
    """Adds the principal, the faculty rules and the detention notice to the School scene
    dictionary, in place; returns it."""
    objects = scene["objects"]
    find(objects, OFFICE_DOOR)  # the office door must exist
    find(objects, "/Areas/Office Trigger")
    find(objects, "/Characters").setdefault("children", []).append(principal())
    for room in ("Faculty Room 1", "Faculty Room 2"):
        volume = find(objects, "/Areas/%s/Faculty Trigger" % room)
        volume["components"].append({"type": "FacultyTriggerScript", "ps": PLAYER})
    hud = find(objects, "/HUD")["children"]
    # Under the game-over screen and the pause overlay.
    at = next(i for i, o in enumerate(hud) if o.get("name") == "Game Over")
    hud.insert(at, notice())
    component(find(objects, GC), "GameControllerScript")["principal"] = PRINCIPAL
    component(find(objects, PLAYER), "PlayerScript")["door"] = OFFICE_DOOR
    return scene
