"""Pieces of scene objects shared by every scene generator: the object itself and the UI
pieces (rectangles, images, texts, canvases). Numbers are rounded so that the same input
always gives the same, short output.
"""


def r(v):
    """Rounds for stable, short output."""
    v = round(float(v), 4)
    if v == int(v):
        return int(v)
    return v


def vec(*vs):
    return [r(v) for v in vs]


def obj(name, position=None, rotation=None, scale=None, components=None, children=None,
        static=None, active=None, tag=None, template=None, layer=None):
    """A scene object; UI objects leave out the transform (their UiRect places them)."""
    o = {}
    if template:
        o["template"] = template
    o["name"] = name
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if static is not None:
        o["static"] = static
    if position is not None:
        o["position"] = vec(*position)
    if rotation is not None:
        o["rotation"] = vec(*rotation)
    if scale is not None:
        o["scale"] = vec(*scale)
    if components:
        o["components"] = components
    if children is not None:
        o["children"] = children
    return o


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": vec(*anchor_min), "anchorMax": vec(*anchor_max),
            "anchoredPosition": vec(*pos), "sizeDelta": vec(*size), "pivot": vec(*pivot)}


def fill():
    """A rectangle covering its parent."""
    return rect((0, 0), (1, 1))


def canvas(order, reference, match=0.5):
    """The components of a canvas root that scales with the screen from `reference`."""
    return [{"type": "Canvas", "sortOrder": order, "scaleMode": 1,
             "referenceResolution": list(reference), "matchWidthOrHeight": match},
            {"type": "UiRect"}]


def image(sprite=None, color=None, raycast=False, **extra):
    c = {"type": "UiImage", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(value, size, color="#FFFFFF", alignment=4, wrap=True):
    return {"type": "UiText", "text": value, "fontSize": size, "color": color,
            "alignment": alignment, "wrap": wrap, "raycastTarget": False}
