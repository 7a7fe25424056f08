"""The ads test screen ("AdsTest"): the ad kinds and the providers in two lists, the house ad
(load, show, and its full-screen canvas with a close and a store-page control), the network
provider, a rewarded-ad button with its cooldown, timed interstitials behind a loading panel,
and the on-screen log the providers write to. make_screens.py writes it and lists it.
"""

from scene_pieces import canvas, fill as _fill, image, obj as _obj, rect as _rect, text

SCENE = ("AdsTest", "scenes/AdsTest.json")

CHALK = "#F0F4EC"
GOLD = "#FFD75A"
AD_CANVAS_ORDER = 200      # above every other canvas of the screen
LOADING_PANEL_ORDER = 150

# The panel's layout in canvas units (reference 1024x576). A 4:3 screen leaves the canvas about
# 887 units wide and a 2340x1080 one about 522 tall, so the panel is at most 860 by 310: clear
# of the screen's sides and of the on-screen log below it.
PANEL_SIZE = (860, 310)
COLUMN = 270               # the three columns at -COLUMN, 0 and COLUMN
CONTROL_WIDTH = 240
ROWS = (55, -25, -105)     # the lists, the buttons, the rewarded button and its note


def _canvas(order=0):
    return canvas(order, (1024, 576))


def _button(name, label, pos, target, message, width=CONTROL_WIDTH, height=52, extra=(),
            children=()):
    return _obj(name, components=[
        _rect((0.5, 0.5), (0.5, 0.5), pos, (width, height)),
        image("ui/button_wide.png", raycast=True),
        {"type": "UiButton", "targetGraphic": ".", "clickTargets": [target],
         "clickMessages": [message]}] + list(extra),
        children=[_obj("Label", components=[_fill(), text(label, 21)])] + list(children))


def _dropdown(name, title, pos, message):
    return _obj(name, components=[
        _rect((0.5, 0.5), (0.5, 0.5), pos, (CONTROL_WIDTH, 44)),
        image("ui/panel.png", raycast=True),
        {"type": "UiDropdown", "captionText": "./Label", "targetGraphic": ".",
         "valueChangedTargets": ["/Ads Test"], "valueChangedMessages": [message]}], children=[
        _obj("Label", components=[_rect((0, 0), (1, 1), (0, 0), (-16, 0)),
                                  text("", 19, CHALK, wrap=False)]),
        _obj("Title", components=[_rect((0, 1), (1, 1), (0, 4), (0, 26), (0.5, 0)),
                                  text(title, 17, GOLD, wrap=False)]),
    ])


def _rewarded_button():
    # The two texts are children, so showing one and hiding the other leaves the button up.
    return _button("Rewarded Button", "", (-230, ROWS[2]), ".", "ShowAd", width=300, height=60,
                   extra=[{"type": "ButtonExample", "textReady": "./Ready",
                           "textWaiting": "./Waiting", "zoneId": "rewardedVideo"}],
                   children=[
        _obj("Ready", components=[_fill(), text("Watch an ad: 250 coins", 21)]),
        _obj("Waiting", active=False, components=[_fill(), text("Next reward later", 21,
                                                                 "#A0A0A0")]),
    ])


def _console():
    return _obj("Console", tag="Console", components=[
        _rect((0, 0), (1, 0), (0, 8), (-32, 150), (0.5, 0)), image(color="#00000090"),
        text("", 14, CHALK, alignment=6)])


def _ad_canvas():
    pictures = [
        _obj(name, active=False, components=[_fill(), image(color="#FFFFFF", raycast=True,
                                                            preserveAspect=True)])
        for name in ("Vertical", "Horizontal")]
    controls = [
        _obj("Close", components=[
            _rect((1, 1), (1, 1), (-12, -12), (56, 56), (1, 1)),
            image("ui/icon_close.png", raycast=True),
            {"type": "UiButton", "targetGraphic": ".", "clickTargets": ["/House Ads"],
             "clickMessages": ["Close"]}]),
        _obj("Get The Game", components=[
            _rect((0.5, 0), (0.5, 0), (0, 24), (320, 60), (0.5, 0)),
            image("ui/button_wide.png", raycast=True),
            {"type": "UiButton", "targetGraphic": ".", "clickTargets": ["/House Ads"],
             "clickMessages": ["GoToUrl"]}],
            children=[_obj("Label", components=[_fill(), text("Get the game", 24)])]),
    ]
    backdrop = _obj("Backdrop", components=[_fill(), image(color="#000000", raycast=True)])
    return _obj("Ad Canvas", active=False, components=_canvas(AD_CANVAS_ORDER),
                children=[backdrop] + pictures + controls)


def _loading_panel():
    return _obj("Loading Ads Panel", active=False, components=_canvas(LOADING_PANEL_ORDER) + [
        image(color="#101820", raycast=True)], children=[
        _obj("Label", components=[_fill(), text("Loading ad...", 40)])])


def scene(camera, ads):
    """The scene; `camera` and `ads` are the screens' camera and interstitial objects."""
    lists, buttons = ROWS[0], ROWS[1]
    panel = _obj("Panel", components=[_rect((0.5, 1), (0.5, 1), (0, -16), PANEL_SIZE, (0.5, 1)),
                                      image(color="#00000070")], children=[
        _obj("Title", components=[_rect((0, 1), (1, 1), (0, -6), (0, 40), (0.5, 1)),
                                  text("Ads test", 30, GOLD)]),
        _dropdown("Ad Type", "Ad kind", (-COLUMN, lists), "AdTypeSelected"),
        _dropdown("Ads Provider", "Provider", (0, lists), "AdsProviderSelected"),
        _button("Back", "Back", (COLUMN, lists), "/Ads Test", "LoadBackScene", width=200),
        _button("Load House Ad", "Load house ad", (-COLUMN, buttons), "/House Ads", "Init"),
        _button("Show House Ad", "Show house ad", (0, buttons), "/House Ads", "ShowAd"),
        _button("Start Network", "Start ad network", (COLUMN, buttons), "/Network Ads", "Init"),
        _rewarded_button(),
        # 40 units right of the rewarded button; its text is centred and wraps inside the box.
        _obj("Timed Note", components=[_rect((0.5, 0.5), (0.5, 0.5), (170, ROWS[2]), (420, 60)),
                                       text("An interstitial comes 15 s after this screen "
                                            "opens, then every 30 s.", 17, CHALK)]),
    ])
    return {"format": 1, "settings": {}, "objects": [
        camera,
        ads,
        _obj("Ads Test", components=[{"type": "ControlScript", "adType": "/Canvas/Panel/Ad Type",
                                      "adsProvider": "/Canvas/Panel/Ads Provider",
                                      "providers": ["/House Ads", "/Network Ads"],
                                      "backSceneIndex": 1}]),
        _obj("House Ads", components=[{"type": "OwnAdsProvider", "provider": "house",
                                       "adCanvas": "/Ad Canvas",
                                       "imgVertical": "/Ad Canvas/Vertical",
                                       "imgHorizontal": "/Ad Canvas/Horizontal"}]),
        _obj("Network Ads", components=[{"type": "OrvixAdsProvider", "provider": "network",
                                         "chance": 1}]),
        _obj("Timed Ads", components=[{"type": "InGameManualAds",
                                       "loadingAdsPanel": "/Loading Ads Panel"}]),
        _obj("Canvas", components=_canvas(), children=[
            _obj("Background", components=[_fill(), image("ui/menu_background.png")]),
            panel,
            _console(),
        ]),
        _loading_panel(),
        _ad_canvas(),
    ]}


def menu_entry():
    """The main menu's way in, at its top right corner; only a development build shows it."""
    return _obj("Ads Test Button", components=[
        _rect((1, 1), (1, 1), (-12, -12), (150, 40), (1, 1)),
        image("ui/button_wide.png", raycast=True),
        {"type": "UiButton", "targetGraphic": ".", "clickTargets": ["."],
         "clickMessages": ["Open"]},
        {"type": "DevelopmentMenuEntry", "sceneName": SCENE[0]}],
        children=[_obj("Label", components=[_fill(), text("Ads test", 18)])])
