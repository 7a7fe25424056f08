"""The School's touch controls: a look area under the whole heads-up display, a floating
movement joystick in the lower left, and the round buttons for the seven virtual buttons where
the right thumb reaches them. make_school.py calls add_touch on the finished scene dictionary,
after the other HUD pieces are in.

Each button is a UIButton that also carries the desktop key of its name (and the mouse button
for "Action" and "Use" while the cursor is locked), so a key and a finger fold into one hold.
The joystick passes the engine's own "Horizontal" and "Vertical" axes (W A S D, the arrows, a
game pad) through, so the keyboard walks through it too.

Layout, in canvas units of the HUD (reference 1280 x 720, which the canvas scales): the corners
hold the notebook counter (upper left), the item slots (upper right) and the stamina bar (lower
right); the controls keep clear of them and of each other on every screen from 4:3 to 19.5:9,
whose canvases measure from 1108 x 831 to 1413 x 652 units.
"""

import os
import re

from chase_scene import find

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

KNOB = 90            # knob side; the base is twice as large
STICK_REST = (170, 170)
STICK_WIDTH = 0.33   # of the screen's width
STICK_TOP_MARGIN = 200  # below the notebook counter, with room for the base's radius
LOOK_SENS = 0.2      # degrees of turn per pixel of swipe, at sensitivity 1

# name, icon, key, second key, mouse button, centre from the lower-right corner, size
BUTTONS = [
    ("Action", "action", "E", None, 0, (-95, 190), 140),
    ("Use", "use", "F", None, 1, (-95, 320), 100),
    ("Look Behind", "look_back", "Q", None, -1, (-95, 435), 100),
    ("Jump", "jump", "Space", None, -1, (-225, 215), 100),
    ("Run", "run", "LeftShift", "RightShift", -1, (-225, 330), 100),
]
PAUSE = ("Pause", "pause", "Escape", "P", -1)
PAUSE_SIZE = 70


def key_codes():
    """The key code enumeration's values by name, read from its header."""
    with open(os.path.join(ROOT, "platform", "input", "KeyCode.h")) as f:
        body = f.read().split("enum class KeyCode {", 1)[1].split("};", 1)[0]
    names = [n for n in re.findall(r"\b([A-Za-z][A-Za-z0-9]*)\b", body) if n != "Count"]
    return {name: value for value, name in enumerate(names)}


KEYS = key_codes()


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def ui_button(name, key, alt_key, mouse):
    c = {"type": "UIButton", "btnName": name, "key": KEYS[key], "mouseButton": mouse}
    if alt_key:
        c["altKey"] = KEYS[alt_key]
    return c


def round_button(name, icon, key, alt_key, mouse, anchor, pos, size, sprite="ui/button_round.png"):
    return {"name": name + " Button", "components": [
        rect(anchor, anchor, pos, (size, size)),
        {"type": "UiImage", "sprite": sprite, "color": "#FFFFFFD0", "raycastTarget": True},
        # The widget gives the pressed tint; the UIButton writes the virtual button.
        {"type": "UiButton", "targetGraphic": ".", "pressedColor": "#A0A0A0FF"},
        ui_button(name, key, alt_key, mouse)],
        "children": [{"name": "Icon", "components": [
            rect((0.5, 0.5), (0.5, 0.5), (0, 3), (size * 0.5, size * 0.5)),
            {"type": "UiImage", "sprite": "ui/icon_%s.png" % icon, "raycastTarget": False}]}]}


def look_area():
    """The whole screen turns the view, wherever no other control lies over it."""
    return {"name": "Look Area", "components": [
        rect((0, 0), (1, 1), (0, 0), (0, 0)),
        {"type": "UiImage", "color": "#00000000", "raycastTarget": True},
        {"type": "SwipeInput", "axesToUse": 1, "horizontalAxisName": "Mouse X",
         "verticalAxisName": "Mouse Y", "invertX": True, "sens": LOOK_SENS}]}


def joystick():
    return {"name": "Move Area", "components": [
        rect((0, 0), (STICK_WIDTH, 1), (0, 0), (0, -STICK_TOP_MARGIN), (0, 0)),
        {"type": "UiImage", "color": "#00000000", "raycastTarget": True},
        {"type": "Joystick2", "border": "./Base", "joystick": "./Knob", "sizeType": 2,
         "size": KNOB, "returnPos": True}],
        "children": [
            {"name": "Base", "components": [
                rect((0, 0), (0, 0), STICK_REST, (2 * KNOB, 2 * KNOB)),
                {"type": "UiImage", "sprite": "ui/joystick_base.png", "raycastTarget": False}]},
            {"name": "Knob", "components": [
                rect((0, 0), (0, 0), STICK_REST, (KNOB, KNOB)),
                {"type": "UiImage", "sprite": "ui/joystick_knob.png", "raycastTarget": False}]}]}


def buttons():
    out = [round_button(name, icon, key, alt, mouse, (1, 0), pos, size,
                        "ui/button_round_action.png" if name == "Action" else
                        "ui/button_round.png")
           for name, icon, key, alt, mouse, pos, size in BUTTONS]
    name, icon, key, alt, mouse = PAUSE
    out.append(round_button(name, icon, key, alt, mouse, (0.5, 1), (0, -20 - PAUSE_SIZE / 2),
                            PAUSE_SIZE))
    return {"name": "Touch Buttons", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0))],
            "children": out}


def pause_overlay_buttons(objects):
    """The pause overlay's Resume and Quit press "Pause" and "Quit" as on-screen buttons."""
    for path, name, key in (("/HUD/Pause Menu/Panel/Resume", "Pause", None),
                            ("/HUD/Pause Menu/Panel/Quit", "Quit", "X")):
        o = find(objects, path)
        widget = next(c for c in o["components"] if c["type"] == "UiButton")
        widget.pop("clickTargets", None)
        widget.pop("clickMessages", None)
        c = {"type": "UIButton", "btnName": name, "mouseButton": -1}
        if key:
            c["key"] = KEYS[key]
        o["components"].append(c)


def add_touch(scene):
    """Adds the touch controls to the School scene dictionary, in place; returns it."""
    objects = scene["objects"]
    hud = find(objects, "/HUD")["children"]
    # The look area under everything; the joystick and the buttons over the jump rope (which
    # takes no touches) and under the HUD's other screens (warnings, the bully's pass, the
    # overlays), which take their own touches.
    hud.insert(0, look_area())
    stamina_at = next(i for i, o in enumerate(hud) if o.get("name") == "Stamina")
    hud.insert(stamina_at + 1, joystick())
    hud.insert(stamina_at + 2, buttons())
    pause_overlay_buttons(objects)
    return scene
