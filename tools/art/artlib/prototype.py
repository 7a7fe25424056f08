"""Surfaces of the Prototype level: measuring grids for floors, ramps and walls (eight cells a
side with a heavy line every four, so at a tiling of 0.25 a cell is half a unit and heavy lines
are two units apart; slopes, heights and distances read at a glance), and the pictures of the
level's door and collectable."""

from PIL import Image

from .common import Pen, grain, apply_tone

SIZE = 256


def _grid(base, line, major, seed):
    p = Pen(SIZE, SIZE, base)
    step = SIZE // 8
    for i in range(9):
        x = min(i * step, SIZE - 1)
        width = 4 if i % 4 == 0 else 1
        colour = major if i % 4 == 0 else line
        p.rect((x - width // 2, 0, x + width // 2, SIZE - 1), fill=colour)
        p.rect((0, x - width // 2, SIZE - 1, x + width // 2), fill=colour)
    img = p.result()
    return apply_tone(img, grain(SIZE, SIZE, seed, 6), 1.0)


def proto_grid_floor():
    return _grid((214, 138, 62), (184, 112, 46), (90, 52, 24), 301)


def proto_grid_wall():
    return _grid((96, 104, 116), (82, 90, 100), (40, 44, 52), 302)


def proto_grid_ramp():
    return _grid((92, 152, 118), (74, 128, 98), (30, 64, 46), 303)


def _panel(fill, mark):
    p = Pen(128, 256, (0, 0, 0, 0))
    p.rbox((6, 6, 122, 250), 10, fill)
    p.rect((20, 24, 108, 232), fill=None, outline=mark, width=6)
    p.circle((96, 132), 8, fill=mark)
    return p.result()


def proto_door_closed():
    return _panel((150, 70, 60), (250, 220, 180))


def proto_door_open():
    p = Pen(128, 256, (0, 0, 0, 0))
    p.rect((6, 6, 122, 250), fill=None, outline=(150, 70, 60), width=8)
    return p.result()


def proto_collectable():
    p = Pen(128, 128, (0, 0, 0, 0))
    p.poly([(64, 8), (120, 64), (64, 120), (8, 64)], fill=(250, 210, 70))
    p.poly([(64, 30), (98, 64), (64, 98), (30, 64)], fill=(255, 244, 190))
    return p.result()


def pictures():
    return {
        "proto_grid_floor.png": proto_grid_floor,
        "proto_grid_wall.png": proto_grid_wall,
        "proto_grid_ramp.png": proto_grid_ramp,
        "proto_door_closed.png": proto_door_closed,
        "proto_door_open.png": proto_door_open,
        "proto_collectable.png": proto_collectable,
    }
