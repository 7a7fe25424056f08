#!/usr/bin/env python3
"""Writes the screens outside the school and the scene list.

Scenes (assets/scenes): "Warning" (the launch scene, index 0), "MainMenu" (index 1),
"GameOverPicture" (the game-over picture screen) and "GameOverReturn" (the game-over return
screen); assets/scenes/scenes.json lists them with "School", "Results" and "Demo".

Run from anywhere: python3 tools/scenes/make_screens.py [--check]
"""

import json
import os
import sys

import ads_test_screen
import make_prototype
import school_keyboard
from generated_files import write_or_check
from scene_pieces import fill, image, obj, rect, text

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")

# The ordered scene list. Index 0 is the launch scene (and where a lost game returns); index 1,
# the target of the warning screen's continue button (StartScene.Play), is the main menu.
SCENE_LIST = [
    ("Warning", "scenes/Warning.json"),
    ("MainMenu", "scenes/MainMenu.json"),
    ("School", "scenes/School.json"),
    ("Results", "scenes/Results.json"),
    ("GameOverPicture", "scenes/GameOverPicture.json"),
    ("GameOverReturn", "scenes/GameOverReturn.json"),
    ("Demo", "scenes/Demo.json"),
    ads_test_screen.SCENE,
    make_prototype.SCENE,
    school_keyboard.SCENE,
]

# The look-sensitivity slider's range (the player multiplies its turning by the value).
SENSITIVITY_RANGE = (0.2, 3.0)

CHALK = "#F0F4EC"
GOLD = "#FFD75A"


def sends(target, message):
    """Scene wiring of a button: a click sends `message` to the object at `target`."""
    return {"clickTargets": [target], "clickMessages": [message]}


def button(name, label, pos, components=(), width=300, height=64, size=26, wiring=None):
    """A wide button at `pos` from the parent's centre; `components` add its behaviour."""
    return obj(name, components=[
        rect((0.5, 0.5), (0.5, 0.5), pos, (width, height)),
        image("ui/button_wide.png", raycast=True),
        dict({"type": "UiButton", "targetGraphic": "."}, **(wiring or {}))] + list(components),
        children=[obj("Label", components=[fill(), text(label, size)])])


def camera():
    return obj("Main Camera", components=[
        {"type": "Camera", "backgroundColor": "#000000"}, {"type": "AudioListener"}])


def canvas(children):
    return obj("Canvas", components=[
        {"type": "Canvas", "scaleMode": 1, "referenceResolution": [1024, 576],
         "matchWidthOrHeight": 0.5},
        {"type": "UiRect"}], children=children)


def sound(name, clip, loop=False, volume=1.0):
    """An audio source that starts with its scene."""
    return obj(name, components=[{"type": "AudioSource", "clip": clip, "playOnAwake": True,
                                  "loop": loop, "volume": volume}])


def scene(objects):
    return {"format": 1, "settings": {}, "objects": objects}


def ads(initializer=False):
    """The scene's interstitial ad (the one ad triggers find); the launch scene also starts the
    ad network."""
    components = [{"type": "InterstitialAd"}]
    if initializer:
        components.insert(0, {"type": "AdsInitializer"})
    return obj("Ads", components=components)


# --------------------------------------------------------------------------------- warning


def warning_scene():
    # Any key, click or touch leaves for the menu; the continue button is there for players who
    # look for one, and its click sends Play (scene index 1, the menu) as well.
    return scene([
        camera(),
        ads(initializer=True),
        obj("Warning Screen", components=[{"type": "WarningScreenScript"},
                                          {"type": "StartScene"}]),
        canvas([
            obj("Picture", components=[fill(), image("ui/warning.png", preserveAspect=True)]),
            button("Continue", "Tap anywhere to continue", (0, -196),
                   width=420, height=60, size=24, wiring=sends("/Warning Screen", "Play")),
        ]),
    ])


# --------------------------------------------------------------------------------- main menu

TOUCH_CONTROLS = [
    ("Joystick (left)", "walk"),
    ("Swipe (right)", "turn"),
    ("Hand button", "take, open, press"),
    ("Use button", "use the selected item"),
    ("Tap a slot", "select an item"),
    ("Run button", "run (not in the halls!)"),
    ("Eye button", "look behind"),
    ("Pause button", "pause; then Quit"),
]

DESKTOP_CONTROLS = [
    ("W A S D / arrows", "walk"),
    ("Mouse", "turn"),
    ("E / left click", "take, open, press"),
    ("F / right click", "use the selected item"),
    ("1 2 3 / wheel", "select an item"),
    ("Shift", "run (not in the halls!)"),
    ("Q", "look behind"),
    ("Escape / P", "pause; then X quits"),
]

GOAL = ("Find the 7 math notebooks in the classrooms and answer the teacher's problems. "
        "A wrong answer makes him angry and he hunts you: listen for the SLAP and keep out "
        "of sight. With all 7 notebooks, pass the entrances and walk out of the school.")


def controls_column(name, title, bindings, x):
    keys = "\n".join(k for k, _ in bindings)
    actions = "\n".join(a for _, a in bindings)
    return obj(name, components=[rect((0.5, 0.5), (0.5, 0.5), (x, -40), (440, 300)),
                                 image(color="#00000050")], children=[
        obj("Title", components=[rect((0, 1), (1, 1), (0, -8), (0, 36), (0.5, 1)),
                                 text(title, 26, GOLD)]),
        obj("Keys", components=[rect((0, 0), (0.5, 1), (-6, -24), (-16, -60), (1, 0.5)),
                                text(keys, 19, GOLD, alignment=2, wrap=False)]),
        obj("Actions", components=[rect((0.5, 0), (1, 1), (6, -24), (-16, -60), (0, 0.5)),
                                   text(actions, 19, CHALK, alignment=0, wrap=False)]),
    ])


def how_to_play_screen():
    return obj("How To Play", active=False, components=[
        fill(), image("ui/howto.png", raycast=True)], children=[
        obj("Goal", components=[rect((0.5, 1), (0.5, 1), (0, -120), (900, 90)),
                                text(GOAL, 21, CHALK)]),
        controls_column("Touch", "On a phone or tablet", TOUCH_CONTROLS, -230),
        controls_column("Desktop", "Keyboard and mouse", DESKTOP_CONTROLS, 230),
        button("Back", "Back", (0, -238), [{"type": "BackButtonScript",
                                             "screen": "/Canvas/How To Play"}],
               width=220, height=56),
    ])


def sensitivity_slider():
    lo, hi = SENSITIVITY_RANGE
    return obj("Look Sensitivity", components=[rect((0, 0), (0, 0), (14, 14), (320, 48), (0, 0)),
                                               image("ui/panel.png", color="#FFFFFFD0")],
               children=[
        obj("Label", components=[rect((0, 0), (0.42, 1), (0, 0), (-12, 0)),
                                 text("Look sensitivity", 15, alignment=5, wrap=False)]),
        obj("Slider", components=[
            rect((0.42, 0.5), (1, 0.5), (0, 0), (-24, 20)), image("ui/stamina_bg.png",
                                                                    raycast=True),
            {"type": "UiSlider", "fillRect": "./Fill Area/Fill",
             "handleRect": "./Handle Area/Handle", "minValue": lo, "maxValue": hi,
             "value": lo, "targetGraphic": "./Handle Area/Handle"},
            {"type": "MouseSliderScript"}], children=[
            obj("Fill Area", components=[rect((0, 0), (1, 1), (0, 0), (-6, -6))], children=[
                obj("Fill", components=[fill(), image("ui/stamina_fill.png")])]),
            obj("Handle Area", components=[rect((0, 0), (1, 1), (0, 0), (-20, 0))], children=[
                obj("Handle", components=[rect((0, 0), (0, 1), (0, 0), (26, 16)),
                                          image("ui/joystick_knob.png", raycast=True)])]),
        ]),
    ])


def main_menu_scene():
    # The options screen is a template of its own with its own canvas (master volume, captions,
    # look sensitivity); its root object sits beside the menu's canvas.
    options = "templates/OptionsScreen.json"
    has_options = os.path.exists(os.path.join(ASSETS, options))
    options_button = button("Options Button", "Options", (0, -168), [
        {"type": "HowToPlayScript", "screen": "/Options Screen"}], width=320, height=54)
    menu = [
        obj("Background", components=[fill(), image("ui/menu_background.png")]),
        obj("Title", components=[rect((0, 0.5), (1, 1), (0, 0), (0, -12)),
                                 image("ui/title.png", preserveAspect=True)]),
        button("Start", "Start", (0, -40), [{"type": "StartButton"}], width=320, height=60,
               size=30),
        button("How To Play Button", "How to play", (0, -106), [
            {"type": "HowToPlayScript", "screen": "/Canvas/How To Play"}], width=320,
               height=54),
        button("Exit", "Exit", (0, -230), [{"type": "ExitButtonScript"}], width=320,
               height=54),
        sensitivity_slider(),
        ads_test_screen.menu_entry(),
        make_prototype.menu_entry(),
        school_keyboard.menu_entry(image, text),
        how_to_play_screen(),
    ]
    music = sound("Menu Music", "sounds/music/school_loop.wav", loop=True, volume=0.35)
    if not has_options:
        return scene([camera(), ads(), music, canvas(menu)])
    menu.insert(3, options_button)
    return scene([camera(), ads(), music, canvas(menu),
                  obj("Options Screen", template=options)])


# --------------------------------------------------------------------------------- game over


def game_over_picture_scene():
    pictures = ["ui/gameover_%d.png" % k for k in range(1, 6)]
    return scene([
        camera(),
        canvas([
            obj("Picture", components=[
                rect((0.5, 0.5), (0.5, 0.5), (0, 0), (560, 560)), image(pictures[0]),
                {"type": "AudioSource", "clip": "sounds/ui/gameover_rare.wav"},
                {"type": "GameOverScript", "images": pictures, "rare": "ui/gameover_rare.png"}]),
        ]),
    ])


def game_over_return_scene():
    return scene([
        camera(),
        ads(),
        sound("Buzz", "sounds/ui/buzz.wav", volume=0.6),
        obj("Game Over", components=[{"type": "GameOver"}]),
        canvas([
            obj("Picture", components=[fill(), image("ui/panel_gameover.png",
                                                     preserveAspect=True)]),
            obj("Message", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 10), (760, 120)),
                                       text("The teacher sends you back to the start.\n"
                                            "The school opens again in a moment.", 28,
                                            CHALK)]),
            button("Restart", "Play again", (0, -130), wiring=sends("/Game Over", "Restart")),
        ]),
    ])


# --------------------------------------------------------------------------------- output


def scene_list():
    return {"scenes": [{"name": n, "file": f} for n, f in SCENE_LIST]}


def outputs():
    scenes = {
        "Warning.json": warning_scene(),
        "MainMenu.json": main_menu_scene(),
        "GameOverPicture.json": game_over_picture_scene(),
        "GameOverReturn.json": game_over_return_scene(),
        "AdsTest.json": ads_test_screen.scene(camera(), ads(initializer=True)),
        "scenes.json": scene_list(),
    }
    return {os.path.join(ASSETS, "scenes", name): json.dumps(s, indent=1) + "\n"
            for name, s in scenes.items()}


def main():
    return write_or_check(__doc__.split("\n")[0], outputs(), ROOT)


if __name__ == "__main__":
    sys.exit(main())
