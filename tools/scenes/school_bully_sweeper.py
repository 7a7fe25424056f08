"""The bully's and the sweeper's part of the School scene: the bully (inactive until chase mode,
waiting out of sight 20 units below the bully spot in the north hall), his pass button on the
heads-up display, the sweeper "Vodoz Erori" (inactive until chase mode, at home in the
janitor's closet) and the animators of their figures. make_school.py calls
add_bully_sweeper(scene) on the finished scene dictionary and writes bully_sweeper_files()
beside it.

The pass button calls the bully's "Pass": an interstitial ad, then he leaves. Both characters
use the wander selector's hallway draw; the player and every character with a push receiver
recognise the sweeper by its name.
"""

import json
import os

import school_layers as layers
from chase_scene import GC, SELECTOR, component, find

PLAYER = "/Game/Player"
BULLY = "/Characters/Bully"
SWEEPER = "/Characters/Vodoz Erori"
PASS_BUTTON = "/HUD/Bully Pass"

# He waits this far below the bully spot, as after every appearance.
BULLY_HIDE_DEPTH = 20
# Between the girl (1.8) and the adults (2.2): sprites are 256 x 512 with the feet at the bottom.
BULLY_FIGURE = [1.0, 2.0]
# His trigger capsule: a player walking along his side of a 6-unit hall bumps into it.
BULLY_RADIUS = 0.8

# The sweeper's picture is square; the machine fills most of a hall's height.
SWEEPER_FIGURE = [2.4, 2.4]
# Its volume reaches across half a hall, so that it catches whoever it passes close to.
SWEEPER_RADIUS = 1.4
# Faster than a running player (8.5), so it cannot be outrun along a hall.
SWEEPER_SPEED = 10

BULLY_SOUNDS = "sounds/bully/"
SWEEPER_SOUNDS = "sounds/sweeper/"


def spatial_audio(**extra):
    c = {"type": "AudioSource", "spatialBlend": 1, "minDistance": 6, "maxDistance": 120,
         "rolloff": 1}
    c.update(extra)
    return c


def figure(sprite, size, animator):
    return {"name": "Figure", "components": [
        {"type": "SpriteRenderer", "sprite": sprite, "size": size, "pivot": [0.5, 0]},
        {"type": "Animator", "controller": animator},
        {"type": "Billboard"}]}


def bully(spot):
    x, y, z = spot
    return {
        "name": "Bully", "tag": "NPC", "layer": layers.CHARACTERS, "active": False,
        "position": [x, y - BULLY_HIDE_DEPTH, z],
        "components": [
            spatial_audio(),
            {"type": "CapsuleCollider", "isTrigger": True, "radius": BULLY_RADIUS,
             "height": 2.2, "center": [0, 1.1, 0]},
            {"type": "BullyScript", "player": PLAYER, "gc": GC, "bullyRenderer": "./Figure",
             "wanderTarget": SELECTOR, "wanderer": SELECTOR,
             "aud_Taunts": [BULLY_SOUNDS + "taunt_1.wav", BULLY_SOUNDS + "taunt_2.wav"],
             "aud_Thanks": [BULLY_SOUNDS + "thanks_1.wav", BULLY_SOUNDS + "thanks_2.wav"],
             "aud_Denied": BULLY_SOUNDS + "denied.wav", "btnPass": PASS_BUTTON,
             "bullyAnimator": "./Figure"},
        ],
        "children": [figure("sprites/bully_idle.png", BULLY_FIGURE, "animators/bully.json")],
    }


def sweeper(home):
    return {
        "name": "Vodoz Erori", "tag": "NPC", "layer": layers.CHARACTERS, "active": False,
        "position": list(home),
        "components": [
            {"type": "NavMeshAgent", "speed": SWEEPER_SPEED, "acceleration": 30,
             "angularSpeed": 360, "radius": 0.5, "stoppingDistance": 0, "autoBraking": True},
            spatial_audio(),
            # Kinematic, so that its volume meets the doors' volumes and the characters'.
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "CapsuleCollider", "isTrigger": True, "radius": SWEEPER_RADIUS,
             "height": 2.6, "center": [0, 1.3, 0]},
            {"type": "SweepScript", "wanderTarget": SELECTOR, "wanderer": SELECTOR,
             "aud_Sweep": SWEEPER_SOUNDS + "sweep.wav", "aud_Intro": SWEEPER_SOUNDS + "intro.wav",
             "motor": "./Motor", "sweeperAnimator": "./Figure"},
        ],
        "children": [
            figure("sprites/sweeper_idle.png", SWEEPER_FIGURE, "animators/sweeper.json"),
            {"name": "Motor", "components": [
                spatial_audio(clip=SWEEPER_SOUNDS + "motor_loop.wav", loop=True, volume=0.6,
                              minDistance=4, maxDistance=60)]},
        ],
    }


def pass_button():
    """Shown while an empty-handed player stands at the bully: in the middle of the view, above
    the captions, which show his refusal."""
    return {
        "name": "Bully Pass", "active": False,
        "components": [
            {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
             "anchoredPosition": [0, 300], "sizeDelta": [360, 72], "pivot": [0.5, 0.5]},
            {"type": "UiImage", "sprite": "ui/button_wide.png", "raycastTarget": True},
            {"type": "UiButton", "targetGraphic": ".", "clickTargets": [BULLY],
             "clickMessages": ["Pass"]}],
        "children": [{"name": "Label", "components": [
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
             "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "pivot": [0.5, 0.5]},
            {"type": "UiText", "text": "PASS", "fontSize": 30, "color": "#FFFFFF",
             "alignment": 4, "wrap": True, "raycastTarget": False}]}],
    }


def bully_animator():
    return {
        "parameters": [{"name": "taunt", "type": "trigger"}],
        "start": "idle",
        "states": [
            {"name": "idle", "frames": ["sprites/bully_idle.png"]},
            {"name": "taunt", "frames": ["sprites/bully_taunt.png"], "duration": 2.5,
             "loop": False},
        ],
        "transitions": [
            {"from": "*", "to": "taunt", "trigger": "taunt"},
            {"from": "taunt", "to": "idle", "atEnd": True},
        ],
    }


def sweeper_animator():
    return {
        "parameters": [{"name": "moving", "type": "bool"}],
        "start": "idle",
        "states": [
            {"name": "idle", "frames": ["sprites/sweeper_idle.png"]},
            {"name": "move", "frames": ["sprites/sweeper_move_1.png",
                                        "sprites/sweeper_move_2.png"], "frameRate": 8},
        ],
        "transitions": [
            {"from": "idle", "to": "move", "bool": "moving", "value": True},
            {"from": "move", "to": "idle", "bool": "moving", "value": False},
        ],
    }


def bully_sweeper_files(assets):
    """The animator files, path -> text."""
    return {os.path.join(assets, "animators", name + ".json"): json.dumps(data, indent=1) + "\n"
            for name, data in (("bully", bully_animator()), ("sweeper", sweeper_animator()))}


def add_bully_sweeper(scene):
    """Adds the bully, the sweeper and the pass button to the School scene, in place; returns
    it."""
    objects = scene["objects"]
    spot = find(objects, "/Spots/Bully Spot")["position"]
    home = find(objects, "/Spots/Sweeper Home")["position"]
    find(objects, "/Characters").setdefault("children", []).extend([bully(spot), sweeper(home)])
    hud = find(objects, "/HUD")["children"]
    # Under the game-over and pause overlays, which are drawn after it.
    warning_at = next(i for i, o in enumerate(hud) if o["name"] == "Exhausted Warning")
    hud.insert(warning_at + 1, pass_button())
    component(find(objects, GC), "GameControllerScript").update(
        {"bully": BULLY, "vodozErori": SWEEPER})
    component(find(objects, PLAYER), "PlayerScript")["vodozErori"] = SWEEPER
    return scene
