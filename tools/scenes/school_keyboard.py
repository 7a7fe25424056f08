"""The keyboard-and-mouse variant of the School (assets/scenes/SchoolKeyboard.json).

make_school.py builds the School and hands a copy of the finished scene dictionary to
keyboard_variant(), which swaps the School's gameplay components for their desktop twins and
leaves the building, the doors, the items and the characters as they are:

  /Game/GameController  KeyboardInventoryController (the notebook counter and the item slots
                        only; its music children go)
  /Game/Player          KeyboardPlayer (the engine axes "Forward", "Strafe", "Run", "Mouse X")
  the pickups           KeyboardPickup (taken with a left click)
  /MathGame             KeyboardMathGame, self-contained: it tells no game controller that it
                        opened, so time keeps running; it asks one game, the first notebook's,
                        and stays up afterwards. Its sheet is a half-size panel in the lower left,
                        so the school stays in view around it.

The touch joystick and the swipe look area go, since the keyboard player reads neither, and so
do the buttons of "Pause", "Use" and "Run" and the pause overlay, which nothing here reads or
opens. The round buttons of "Action" (E, left click), "Look Behind" (Q) and "Jump" (Space) stay:
the notebooks, doors and camera read those. With no chase mode in this variant the characters
stay inactive and the entrances stay open, so seven notebooks and an exit win.
"""

import copy

from chase_scene import find, component
from chase_templates import math_screen

SCENE = ("SchoolKeyboard", "scenes/SchoolKeyboard.json")

# The reduced controller's fields; the full controller's others are not its work.
CONTROLLER_FIELDS = (
    "aud_Prize", "aud_AllNotebooks", "cameraTransform", "player", "playerTransform", "notebooks",
    "spoopMode", "finaleMode", "debugMode", "exitsReached", "itemSelected", "item", "itemSlot",
    "itemNames", "itemText", "itemTextures", "rovivSpray", "notebookCount", "reticle",
    "itemSelect", "itemSelectOffset", "audioDevice", "aud_buzz", "aud_Hang")

# Touch-only controls dropped from the heads-up display.
TOUCH_ONLY = ("Joystick2", "SwipeInput")
# Virtual buttons nothing in this school reads: the reduced controller neither pauses nor uses
# items, and the keyboard player runs on the engine's own "Run" axis.
UNREAD_BUTTONS = ("Pause", "Use", "Run")

# The math sheet keeps its 1280 x 720 layout on a canvas of twice that reference size, so it
# shows at half size; it sits this far from the lower-left corner, in canvas units.
SHEET_SCALE = 2
SHEET_MARGIN = 24


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def controller(objects):
    game = find(objects, "/Game/GameController")
    full = component(game, "GameControllerScript")
    reduced = {"type": "KeyboardInventoryController"}
    reduced.update({k: full[k] for k in CONTROLLER_FIELDS if k in full})
    game["components"] = [reduced if c is full else c for c in game["components"]]
    game.pop("children", None)


def player(objects):
    component(find(objects, "/Game/Player"), "PlayerScript")["type"] = "KeyboardPlayer"


def pickups(objects):
    for o in walk(objects):
        for c in o.get("components", []):
            if c["type"] == "PickupScript":
                c["type"] = "KeyboardPickup"


def unused_control(o):
    for c in o.get("components", []):
        if c["type"] in TOUCH_ONLY:
            return True
        if c["type"] == "UIButton" and c.get("btnName") in UNREAD_BUTTONS:
            return True
    return False


def drop_unused_controls(objects):
    hud = find(objects, "/HUD")
    hud["children"] = [o for o in hud["children"] if o["name"] != "Pause Menu"]
    for o in walk(objects):
        kids = o.get("children")
        if kids:
            o["children"] = [k for k in kids if not unused_control(k)]


def under_sheet(path):
    """A reference from the screen's root to one of its parts, now inside the sheet."""
    return path if path == "." else "./Sheet/" + path[2:]


def keyboard_math_screen(original):
    """The School's math screen with the twin on it, its parts on a half-size sheet."""
    screen = math_screen()["object"]
    screen["name"] = original["name"]
    canvas = component(screen, "Canvas")
    canvas["referenceResolution"] = [r * SHEET_SCALE for r in canvas["referenceResolution"]]
    width, height = component(math_screen()["object"], "Canvas")["referenceResolution"]
    script = component(screen, "MathGameScript")
    script["type"] = "KeyboardMathGame"
    for field, value in script.items():
        if isinstance(value, str) and value.startswith("."):
            script[field] = under_sheet(value)
        elif isinstance(value, list) and value and str(value[0]).startswith("./"):
            script[field] = [under_sheet(v) for v in value]
    script.update({"notebooks": 0, "spoopMode": False})
    for part in walk(screen["children"]):
        for c in part.get("components", []):
            if c["type"] == "UiInputField":  # submits to the root, now one level further up
                c["submitTargets"] = ["../.." if t == ".." else t for t in c["submitTargets"]]
    sheet = {"name": "Sheet", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0],
         "anchoredPosition": [SHEET_MARGIN, SHEET_MARGIN], "sizeDelta": [width, height],
         "pivot": [0, 0]}],
        "children": screen["children"]}
    screen["children"] = [sheet]
    return screen


def math_game(objects):
    at = next(i for i, o in enumerate(objects) if o.get("name") == "MathGame")
    objects[at] = keyboard_math_screen(objects[at])


def keyboard_variant(school):
    """A copy of the finished School scene dictionary with the desktop twins in it."""
    scene = copy.deepcopy(school)
    objects = scene["objects"]
    controller(objects)
    player(objects)
    pickups(objects)
    drop_unused_controls(objects)
    math_game(objects)
    return scene


def menu_entry(image, text):
    """The main menu's way in, below the prototype's; only a development build shows it."""
    return {"name": "Keyboard School Button", "components": [
        {"type": "UiRect", "anchorMin": [1, 1], "anchorMax": [1, 1],
         "anchoredPosition": [-12, -108], "sizeDelta": [150, 40], "pivot": [1, 1]},
        image("ui/button_wide.png", raycast=True),
        {"type": "UiButton", "targetGraphic": ".", "clickTargets": ["."],
         "clickMessages": ["Open"]},
        {"type": "DevelopmentMenuEntry", "sceneName": SCENE[0]}],
        "children": [{"name": "Label", "components": [
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
             "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "pivot": [0.5, 0.5]},
            text("Keyboard", 18)]}]}
