#!/usr/bin/env python3
"""Writes the screen templates that any scene can place: the options screen, the captions line
and a loading panel (assets/templates/OptionsScreen.json, Captions.json, LoadingPanel.json).

    python3 tools/scenes/make_panels.py          # write the templates
    python3 tools/scenes/make_panels.py --check  # compare with the committed files
"""

import json
import os
import sys

import scene_pieces
from generated_files import write_or_check
from scene_pieces import image, rect, text

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

# Each template is its own canvas at this design size, so it looks the same whichever scene
# (and whichever canvas settings) it is placed in.
REFERENCE = [1280, 720]
OPTIONS_ORDER = 30   # over the menus
CAPTIONS_ORDER = 50  # over every game screen (the math screen draws at 20); ads draw above


def canvas(order):
    return scene_pieces.canvas(order, REFERENCE)


def obj(name, components, children=None, active=None):
    return scene_pieces.obj(name, components=components, children=children or None, active=active)


def label(value, y):
    return obj(value, [rect((0.5, 1), (0.5, 1), (-250, y), (420, 50), (0, 0.5)),
                       text(value, 30, alignment=3)])


def slider(name, y, script, lo, hi):
    """A slider row: a track with a fill and a round handle, driven by `script`."""
    return obj(name, [rect((0.5, 1), (0.5, 1), (200, y), (380, 36)),
                      image("ui/stamina_bg.png", raycast=True),
                      {"type": "UiSlider", "fillRect": "./Fill Area/Fill",
                       "handleRect": "./Handle Area/Handle", "targetGraphic": "./Handle Area/Handle",
                       "minValue": lo, "maxValue": hi},
                      {"type": script}],
               children=[
                   obj("Fill Area", [rect((0, 0), (1, 1), (0, 0), (-8, -8))], children=[
                       obj("Fill", [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                    image("ui/stamina_fill.png")])]),
                   obj("Handle Area", [rect((0, 0), (1, 1), (0, 0), (-40, 0))], children=[
                       obj("Handle", [rect((0, 0), (0, 1), (0, 0), (52, 16)),
                                      image("ui/button_round.png", raycast=True)])]),
               ])


def wide_button(name, caption, y, script, fields=None):
    component = {"type": script}
    component.update(fields or {})
    return obj(name, [rect((0.5, 1), (0.5, 1), (200, y), (380, 64)),
                      image("ui/button_wide.png", raycast=True),
                      {"type": "UiButton", "targetGraphic": "."}, component],
               children=[obj("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text(caption, 28)])])


def options_screen():
    """Inactive until a menu button (HowToPlayScript with this as its screen) opens it; its back
    button closes it again. All three settings are stored in the preferences as they change."""
    panel = obj("Panel", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1000, 600)),
                          image("ui/panel.png")], children=[
        obj("Title", [rect((0, 1), (1, 1), (0, -40), (0, 70), (0.5, 1)), text("OPTIONS", 56)]),
        label("Master volume", -170),
        slider("Volume Slider", -170, "MasterVolumeSlider", 0, 1),
        label("Captions", -270),
        wide_button("Captions Toggle", "Captions: On", -270, "CaptionsToggle",
                    {"label": "./Label"}),
        label("Look sensitivity", -370),
        slider("Sensitivity Slider", -370, "MouseSliderScript", 0.2, 3),
        obj("Back", [rect((0.5, 0), (0.5, 0), (0, 70), (300, 72)),
                     image("ui/button_wide.png", raycast=True),
                     {"type": "UiButton", "targetGraphic": "."},
                     {"type": "BackButtonScript", "screen": "../.."}],
            children=[obj("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("Back", 30)])]),
    ])
    # The backdrop takes the pointers, so nothing of the menu below reacts while it is open.
    return obj("Options Screen", canvas(OPTIONS_ORDER) + [image(color="#000000C8", raycast=True)],
               children=[panel], active=False)


def captions():
    """The captions line at the bottom middle of the screen; it never takes a pointer. A scene
    names its screen with controls at the bottom in `raiseWhile` (the box then sits at
    `raisedY`)."""
    words = obj("Text", [rect((0, 0), (1, 1), (0, 0), (-32, -16)), text("", 26)])
    box = obj("Box", [rect((0.5, 0), (0.5, 0), (0, 135), (560, 180)),
                      image("ui/panel.png", color="#000000B4")], children=[words], active=False)
    return obj("Captions", canvas(CAPTIONS_ORDER) + [
        {"type": "Captions", "text": "./Box/Text", "box": "./Box"}], children=[box])


def loading_panel():
    """A "Loading..." cover over its scene for `sec` seconds, then gone (LoadingPanel with
    this object as objectToDeactivate; set objectToActivate to what should show next)."""
    return obj("Loading Panel", canvas(40) + [
        image(color="#101820", raycast=True),
        {"type": "LoadingPanel", "objectToDeactivate": ".", "sec": 2}], children=[
        obj("Title", [rect((0, 0.25), (1, 1), (0, 0), (0, 0)),
                      image("ui/title.png", raycast=False)]),
        obj("Label", [rect((0, 0), (1, 0.25), (0, 0), (0, 0)), text("Loading...", 40)]),
    ])


def outputs():
    templates = {"OptionsScreen": options_screen(), "Captions": captions(),
                 "LoadingPanel": loading_panel()}
    return {os.path.join(ASSETS, "templates", name + ".json"):
            json.dumps({"object": o}, indent=1) + "\n" for name, o in templates.items()}


def main():
    return write_or_check(__doc__.split("\n")[0], outputs(), ROOT)


if __name__ == "__main__":
    sys.exit(main())
