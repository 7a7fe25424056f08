"""The jump-rope girl's part of the School scene: the girl "Zadaradi" (inactive until chase
mode, in the north of the east hall), the jump-rope screen on the heads-up display, and the
animators of her figure and of the rope. make_school.py calls add_girl(scene) on the finished
scene dictionary and writes girl_files() beside it.

The screen has no button of its own: "Jump" has one writer, the touch layout's round Jump
button, which also carries Space. The screen lies under the touch controls and takes no touches,
so that button stays in view and under the finger on every screen shape. The camera rig hops on
"Jump", and the screen's judge counts a pass when the hop is in the air as the rope reaches the
feet.
"""

import json
import os

import school_layers as layers
from chase_scene import GC, SELECTOR, component, find

PLAYER = "/Game/Player"
GIRL = "/Characters/Zadaradi"
SCREEN = "/HUD/Jump Rope"
CAMERA = "/Game/Main Camera"
GIRL_START = (57, 0, 110)

# The sprites are 256 x 512 pixels with the feet on the bottom edge; she is a head shorter than
# the teacher.
FIGURE_SIZE = [0.9, 1.8]
# Her trigger capsule: what the player's trigger touches to start a game.
CATCH_RADIUS = 0.6

SOUNDS = "sounds/girl/"
# A pass lasts one second; the rope's four pictures over, front high, front low, under.
ROPE_FRAMES = ["ui/jumprope_%d.png" % k for k in (1, 2, 4, 3)]


def girl():
    return {
        "name": "Zadaradi", "tag": "NPC", "layer": layers.CHARACTERS, "active": False,
        "position": list(GIRL_START),
        "components": [
            {"type": "NavMeshAgent", "speed": 15, "acceleration": 120, "angularSpeed": 720,
             "radius": 0.5, "stoppingDistance": 0, "autoBraking": False},
            {"type": "AudioSource", "spatialBlend": 1, "minDistance": 6, "maxDistance": 120,
             "rolloff": 1},
            # Kinematic, so that her trigger meets the player's trigger.
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "CapsuleCollider", "isTrigger": True, "radius": CATCH_RADIUS, "height": 2,
             "center": [0, 1, 0]},
            {"type": "PlaytimeScript", "player": PLAYER, "ps": PLAYER,
             "wanderTarget": SELECTOR, "wanderer": SELECTOR, "mask": layers.TEACHER_SIGHT,
             "aud_Numbers": [SOUNDS + "count_%d.wav" % k for k in range(1, 6)],
             "aud_Random": [SOUNDS + "random_1.wav", SOUNDS + "random_2.wav"],
             "aud_Oops": SOUNDS + "oops.wav", "aud_LetsPlay": SOUNDS + "lets_play.wav",
             "aud_Congrats": SOUNDS + "congrats.wav", "aud_ReadyGo": SOUNDS + "ready_go.wav"},
            {"type": "RovivEffectScript"},
        ],
        "children": [{"name": "Figure", "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/girl_idle.png", "size": FIGURE_SIZE,
             "pivot": [0.5, 0]},
            {"type": "Animator", "controller": "animators/girl.json"},
            {"type": "Billboard"}]}],
    }


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def text(value, size, color="#FFFFFF", alignment=4):
    return {"type": "UiText", "text": value, "fontSize": size, "color": color,
            "alignment": alignment, "wrap": True, "raycastTarget": False}


def screen():
    """The jump-rope screen: the swinging rope over the lower half of the view, the count and a
    hint; the world stays visible around it."""
    return {
        "name": "Jump Rope", "active": False,
        "components": [
            rect((0, 0), (1, 1), (0, 0), (0, 0)),
            {"type": "JumpRopeScript", "jumpCount": "./Count/Text", "rope": "./Rope",
             "ps": PLAYER, "playtime": GIRL},
            {"type": "JumpRopeJudge", "game": ".", "cam": CAMERA},
        ],
        "children": [
            # Title and count sit below the touch layout's pause button at the top middle.
            {"name": "Title", "components": [
                rect((0.5, 1), (0.5, 1), (0, -100), (640, 56), (0.5, 1)),
                {"type": "UiImage", "sprite": "ui/panel.png", "color": "#FFFFFFE0",
                 "raycastTarget": False}],
             "children": [{"name": "Text", "components": [
                 rect((0, 0), (1, 1), (0, 0), (-24, 0)),
                 text("JUMP ROPE WITH ZADARADI", 30, "#FFD75A")]}]},
            {"name": "Rope", "components": [
                rect((0.5, 0), (0.5, 0), (0, 60), (1024, 512), (0.5, 0)),
                {"type": "UiImage", "sprite": ROPE_FRAMES[0], "raycastTarget": False},
                {"type": "Animator", "controller": "animators/jump_rope.json"}]},
            {"name": "Count", "components": [
                rect((0.5, 1), (0.5, 1), (0, -172), (220, 96), (0.5, 1)),
                {"type": "UiImage", "sprite": "ui/panel.png", "color": "#FFFFFFE0",
                 "raycastTarget": False}],
             "children": [{"name": "Text", "components": [
                 rect((0, 0), (1, 1), (0, 0), (0, 0)), text("0/5", 60)]}]},
            {"name": "Hint", "components": [
                rect((0.5, 0), (0.5, 0), (0, 24), (640, 40), (0.5, 0)),
                text("Jump as the rope reaches your feet: SPACE or jump button", 20)]},
        ],
    }


def girl_animator():
    """She skips her rope wherever she goes."""
    sprite = "sprites/girl_"
    return {
        "parameters": [],
        "start": "skip",
        "states": [{"name": "skip", "frames": [
            sprite + "idle.png", sprite + "jump_1.png", sprite + "jump_2.png",
            sprite + "jump_3.png"], "frameRate": 6}],
        "transitions": [],
    }


def rope_animator():
    """One pass a second from over the head to under the feet; it waits over the head."""
    return {
        "parameters": [{"name": "ActivateJumpRope", "type": "trigger"}],
        "start": "ready",
        "states": [
            {"name": "ready", "frames": [ROPE_FRAMES[0]]},
            {"name": "swing", "frames": ROPE_FRAMES, "frameRate": 4, "loop": False},
        ],
        "transitions": [
            {"from": "*", "to": "swing", "trigger": "ActivateJumpRope"},
            {"from": "swing", "to": "ready", "atEnd": True},
        ],
    }


def girl_files(assets):
    """The animator files, path -> text."""
    def dumped(data):
        return json.dumps(data, indent=1) + "\n"
    return {
        os.path.join(assets, "animators", "girl.json"): dumped(girl_animator()),
        os.path.join(assets, "animators", "jump_rope.json"): dumped(rope_animator()),
    }


def add_girl(scene):
    """Adds the girl and the jump-rope screen to the School scene dictionary, in place."""
    objects = scene["objects"]
    find(objects, "/Characters").setdefault("children", []).append(girl())
    hud = find(objects, "/HUD")["children"]
    # Under the stamina bar and the touch controls that follow it, which stay usable over it.
    at = next(i for i, o in enumerate(hud) if o.get("name") == "Stamina")
    hud.insert(at, screen())
    component(find(objects, GC), "GameControllerScript")["playtime"] = GIRL
    component(find(objects, PLAYER), "PlayerScript").update(
        {"playtime": GIRL, "jumpRopeScreen": SCREEN})
    return scene
