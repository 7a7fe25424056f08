#!/usr/bin/env python3
"""Writes the object templates and animator files of the chase loop: the math screen, the
teacher, the tutorial teacher, a notebook, an entrance (wall, near-exit and exit volumes) and the
soda spray's cloud.

    python3 tools/scenes/chase_templates.py        # writes assets/templates/*.json, assets/animators/*.json

The School scene places instances of these templates and sets their links to its own objects
(the game controller, the player, the wander selector). The output is deterministic.
"""

import json
import os
import sys

import school_layers as layers

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Text anchors (platform/render/Font.h).
UPPER_LEFT, UPPER_CENTER, MIDDLE_CENTER = 0, 1, 4
INK = "#2B2B3A"


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def text(value, size, align, color=INK):
    return {"type": "UiText", "text": value, "fontSize": size, "alignment": align,
            "color": color, "raycastTarget": False}


def key_object(label, key, x, y, width=104, height=104, label_size=44):
    return {
        "name": "Key " + label,
        "components": [
            rect((1, 0), (1, 0), (x, y), (width, height)),
            {"type": "UiImage", "sprite": "ui/numpad_key.png"},
            {"type": "UiButton"},
            {"type": "NumberPadKey", "field": "../../AnswerBox", "key": key},
        ],
        "children": [{"name": "Label", "components": [
            rect((0, 0), (1, 1), (0, 0), (0, 0)), text(label, label_size, MIDDLE_CENTER)]}],
    }


def math_screen():
    """The math screen: problem lines, tick/cross places, the teacher's face, the answer field
    and a number pad, laid out on a 1280 x 720 canvas."""
    keys = []
    rows = [["7", "8", "9"], ["4", "5", "6"], ["1", "2", "3"], ["-", "0", "DEL"]]
    size, step, margin = 96, 108, 30
    for r, row in enumerate(rows):
        for c, label in enumerate(row):
            x = -margin - step * (2 - c) - size / 2
            y = 40 + size / 2 + step * (4 - r)
            keys.append(key_object(label, label, x, y, size, size,
                                   label_size=30 if len(label) > 1 else 42))
    keys.append(key_object("OK", "OK", -margin - step - size / 2, 40 + size / 2,
                           width=step * 2 + size, height=size))

    sounds = "sounds/teacher/"
    return {"object": {
        "name": "MathGame",
        "active": False,
        "components": [
            {"type": "Canvas", "sortOrder": 20, "scaleMode": 1,
             "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
            {"type": "UiRect"},
            {"type": "AudioSource"},
            {"type": "MathGameScript",
             "mathGame": ".",
             "results": ["./Results/Result 1", "./Results/Result 2", "./Results/Result 3"],
             "correct": "ui/tick.png", "incorrect": "ui/cross.png",
             "playerAnswer": "./AnswerBox",
             "questionText": "./Question 1", "questionText2": "./Question 2",
             "questionText3": "./Question 3",
             "varnoFeed": "./TeacherFace", "varnoFeedTransform": "./TeacherFace",
             "vrn_plus": sounds + "plus.wav", "vrn_minus": sounds + "minus.wav",
             "vrn_times": sounds + "times.wav", "vrn_divided": sounds + "divided_by.wav",
             "vrn_equals": sounds + "equals.wav", "vrn_howto": sounds + "howto.wav",
             "vrn_intro": sounds + "intro.wav", "vrn_screech": sounds + "screech.wav",
             "vrn_numbers": [sounds + "number_%d.wav" % i for i in range(10)],
             "vrn_praises": [sounds + "praise_%d.wav" % i for i in range(1, 6)],
             "vrn_problems": [sounds + "problem_%d.wav" % i for i in range(1, 4)]},
        ],
        "children": [
            {"name": "Paper", "components": [
                rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "UiImage", "color": "#F4F0DC"}]},
            {"name": "Margin", "components": [
                rect((0, 0), (0, 1), (320, 0), (4, 0)),
                {"type": "UiImage", "color": "#E07070", "raycastTarget": False}]},
            {"name": "TeacherFace", "components": [
                rect((0, 1), (0, 1), (40 + 120, -40 - 120), (240, 240)),
                {"type": "UiImage", "sprite": "sprites/teacher_face_normal.png",
                 "raycastTarget": False},
                {"type": "Animator", "controller": "animators/teacher_face.json",
                 "unscaledTime": True}]},
            # The unsolvable problem's lines run to about 17 em ("(4192.107/3133.109)+6851.825="),
            # so 32 canvas units keep each on one line of the 580-unit column.
            {"name": "Question 1", "components": [
                rect((0, 1), (0, 1), (350, -40), (580, 130), (0, 1)),
                text("", 32, UPPER_LEFT)]},
            {"name": "Question 2", "components": [
                rect((0, 1), (0, 1), (350, -180), (580, 90), (0, 1)),
                text("", 32, UPPER_LEFT)]},
            {"name": "Question 3", "components": [
                rect((0, 1), (0, 1), (350, -280), (580, 90), (0, 1)),
                text("", 32, UPPER_LEFT)]},
            {"name": "Results", "components": [
                rect((0, 1), (0, 1), (40, -320), (240, 80), (0, 1))],
             "children": [
                 {"name": "Result %d" % (i + 1), "components": [
                     rect((0, 0.5), (0, 0.5), (40 + 80 * i, 0), (72, 72)),
                     {"type": "UiImage", "raycastTarget": False, "enabled": False}]}
                 for i in range(3)]},
            {"name": "AnswerBox", "components": [
                rect((0, 0), (0, 0), (350 + 200, 40 + 60), (400, 120)),
                {"type": "UiImage", "color": "#FFFFFF"},
                {"type": "UiInputField", "textComponent": "./AnswerText", "contentType": 1,
                 "characterLimit": 6, "submitTargets": [".."], "submitMessages": ["Check"]},
                {"type": "KeepInputFocus"}],
             "children": [
                 {"name": "AnswerText", "components": [
                     rect((0, 0), (1, 1), (0, 0), (-24, 0)), text("", 64, MIDDLE_CENTER)]}]},
            {"name": "Hint", "components": [
                rect((0, 0), (0, 0), (350, 180), (480, 40), (0, 0)),
                text("TYPE YOUR ANSWER, THEN OK", 22, UPPER_LEFT, "#6A6A7A")]},
            {"name": "NumberPad", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0))],
             "children": keys},
        ],
    }}


def teacher_face_animator():
    face = "sprites/teacher_face_"
    return {
        "parameters": [{"name": "talking", "type": "bool"}, {"name": "angry", "type": "trigger"}],
        "start": "idle",
        "states": [
            {"name": "idle", "frames": [face + "normal.png"]},
            {"name": "talk", "frames": [face + "talk_1.png", face + "talk_2.png",
                                        face + "talk_1.png", face + "normal.png"],
             "frameRate": 8},
            {"name": "angry", "frames": [face + "angry.png"], "duration": 1.5, "loop": False},
        ],
        "transitions": [
            {"from": "*", "to": "angry", "trigger": "angry"},
            {"from": "idle", "to": "talk", "bool": "talking", "value": True},
            {"from": "talk", "to": "idle", "bool": "talking", "value": False},
            {"from": "angry", "to": "idle", "atEnd": True},
        ],
    }


def teacher_animator():
    return {
        "parameters": [{"name": "slap", "type": "trigger"}],
        "start": "idle",
        "states": [
            {"name": "idle", "frames": ["sprites/teacher_idle.png"]},
            {"name": "slap", "frames": ["sprites/teacher_slap_1.png", "sprites/teacher_slap_2.png"],
             "frameRate": 8, "loop": False},
        ],
        "transitions": [
            {"from": "*", "to": "slap", "trigger": "slap"},
            {"from": "slap", "to": "idle", "atEnd": True},
        ],
    }


def tutor_animator():
    return {
        "parameters": [],
        "start": "wave",
        "states": [{"name": "wave", "frames": [
            "sprites/tutor_idle.png", "sprites/tutor_wave_1.png", "sprites/tutor_wave_2.png",
            "sprites/tutor_wave_1.png", "sprites/tutor_idle.png", "sprites/tutor_idle.png"],
            "frameRate": 3}],
        "transitions": [],
    }


# Human sprites are 256 x 512 pixels with the feet on the bottom edge; 2.2 units tall for the
# teacher.
FIGURE_SIZE = [1.1, 2.2]


def figure(sprite, animator):
    return {"name": "Figure", "components": [
        {"type": "SpriteRenderer", "sprite": sprite, "size": FIGURE_SIZE, "pivot": [0.5, 0]},
        {"type": "Animator", "controller": animator},
        {"type": "Billboard"}]}


def teacher():
    """The chasing teacher "Varno": agent, audio, a trigger capsule the player's trigger reacts
    to, and its camera-facing figure. Inactive until chase mode. The kinematic body (moved by
    the agent, pushed by nothing) lets its trigger meet the doors' static triggers."""
    return {"object": {
        "name": "Varno",
        "tag": "NPC",
        "active": False,
        "components": [
            {"type": "NavMeshAgent", "speed": 0, "acceleration": 200, "angularSpeed": 720,
             "radius": 0.5, "stoppingDistance": 0, "autoBraking": False},
            {"type": "AudioSource", "spatialBlend": 1, "minDistance": 5, "maxDistance": 120,
             "rolloff": 1},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.6, "height": 2.6,
             "center": [0, 1.3, 0]},
            {"type": "VarnoScript", "baseTime": 3, "speed": 36, "angerRate": 0.3,
             "slap": "sounds/teacher/slap.wav", "varnoAnimator": "./Figure"},
            {"type": "RovivEffectScript"},
        ],
        "children": [figure("sprites/teacher_idle.png", "animators/teacher.json")],
    }}


def tutor():
    """The friendly teacher of the calm start; hidden when chase mode begins. Nothing to bump
    into: the player walks past (or through) the figure."""
    return {"object": {
        "name": "VarnoTutor",
        "tag": "NPC",
        "components": [
            {"type": "AudioSource", "clip": "sounds/teacher/tutor_welcome.wav",
             "playOnAwake": True, "spatialBlend": 0.6, "minDistance": 6, "maxDistance": 60},
        ],
        "children": [figure("sprites/tutor_idle.png", "animators/tutor.json")],
    }}


def notebook():
    """A notebook floating at eye height over its desk; its look volume is what the look ray
    hits."""
    return {"object": {
        "name": "Notebook",
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [0.9, 0.9, 0.9]},
            {"type": "SpriteRenderer", "sprite": "textures/notebook_1_red.png",
             "size": [0.7, 0.7], "faceCamera": True},
            {"type": "NotebookScript", "openingDistance": 6},
        ],
    }}


# The spray cloud outruns a running player (8.5 units per second) and a stepping teacher, and
# its volume reaches a character whose capsule it passes beside.
SPRAY_SPEED = 18
SPRAY_RADIUS = 1.2


def spray_cloud():
    """The soda spray's cloud "ROVIV": a weightless body with a trigger sphere that flies
    through walls (a trigger blocks nothing), a camera-facing fizz picture and its hiss. On the
    "Ignore Raycast" layer so that the look ray passes it."""
    return {"object": {
        "name": "RovivSpray",
        "tag": "ROVIV",
        "layer": layers.IGNORE_RAYCAST,
        "components": [
            {"type": "Rigidbody", "mass": 1, "useGravity": False, "constraints": 112},
            {"type": "SphereCollider", "isTrigger": True, "radius": SPRAY_RADIUS},
            {"type": "SpriteRenderer", "sprite": "sprites/soda_spray.png",
             "size": [2 * SPRAY_RADIUS, 2 * SPRAY_RADIUS], "faceCamera": True},
            {"type": "AudioSource", "clip": "sounds/world/soda_spray.wav", "playOnAwake": True,
             "spatialBlend": 0.5, "minDistance": 4, "maxDistance": 60},
            {"type": "RovivSparyScript", "speed": SPRAY_SPEED},
        ],
    }}


def write(relative, data):
    path = os.path.join(ROOT, "assets", relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("templates/MathGame.json", math_screen())
    write("templates/Varno.json", teacher())
    write("templates/VarnoTutor.json", tutor())
    write("templates/Notebook.json", notebook())
    write("templates/RovivSpray.json", spray_cloud())
    write("animators/teacher_face.json", teacher_face_animator())
    write("animators/teacher.json", teacher_animator())
    write("animators/tutor.json", tutor_animator())
    return 0


if __name__ == "__main__":
    sys.exit(main())
