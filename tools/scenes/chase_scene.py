"""The chase loop's part of the School scene: the teacher and the tutorial teacher, the wander
selector, the seven notebooks, the math screen, the entrance scripts and the red finale light.

make_school.py calls add_chase(scene) on the finished scene dictionary; everything here only
adds objects and components to the sections make_school.py builds (by object path), so the
school's layout stays in make_school.py. The objects themselves come from the templates that
tools/scenes/chase_templates.py writes (assets/templates/*.json).
"""

import school_layers as layers

GC = "/Game/GameController"
SELECTOR = "/AI/AILocationSelector"
TEACHER = "/Characters/Varno"
TUTOR = "/Characters/VarnoTutor"
MATH = "/MathGame"
RED = "/Finale/Red"

WANDER_COUNT = 29
# Where the teacher waits (inactive) until chase mode: the north hall, far from the player's
# start and on the same side of the swinging doors, which stay shut to it until two notebooks
# are held.
TEACHER_START = (-20, 0, 137)
# Notebooks float just below eye height, so the camera's level look ray (at 2.0) meets their
# 0.9-unit volume.
NOTEBOOK_HEIGHT = 1.7
NOTEBOOK_PICTURES = ["1_red", "2_orange", "3_yellow", "4_green", "5_blue", "6_purple", "7_pink"]

TEACHER_TUNING = {"baseTime": 3, "speed": 30, "angerRate": 0.25}


def find(objects, path):
    """The object at "/A/B/C" among the scene's top-level objects."""
    parts = path.strip("/").split("/")
    level = objects
    found = None
    for part in parts:
        found = next((o for o in level if o.get("name") == part), None)
        if found is None:
            raise KeyError("no object at " + path)
        level = found.get("children", [])
    return found


def component(o, type_name):
    c = next((c for c in o.get("components", []) if c.get("type") == type_name), None)
    if c is None:
        raise KeyError("no %s on %s" % (type_name, o.get("name")))
    return c


def add_component(o, c):
    o.setdefault("components", []).append(c)


def entrances(objects):
    for entrance in find(objects, "/Entrances")["children"]:
        if "Entrance" not in entrance["name"]:
            continue
        base = "/Entrances/" + entrance["name"]
        add_component(find(objects, base + "/Wall"), {
            "type": "EntranceScript", "gc": GC, "map": "textures/school_map.png",
            "wall": "./Map"})
        add_component(find(objects, base + "/Near Exit Trigger"), {
            "type": "NearExitTriggerScript", "gc": GC, "es": "../Wall"})
        add_component(find(objects, base + "/Exit Trigger"), {
            "type": "ExitTriggerScript", "gc": GC})


def red_light():
    return {"name": "Finale", "children": [{
        "name": "Red", "active": False, "components": [
            {"type": "AmbientLightOverride", "color": [1, 0.22, 0.2, 1], "intensity": 1,
             "tintFog": True}]}]}


def selector(objects):
    locations = ["/AI/Wander Locations/Location %02d" % k for k in range(WANDER_COUNT)]
    for path in locations:
        find(objects, path)  # every location must exist
    find(objects, "/AI").setdefault("children", []).append({
        "name": "AILocationSelector", "components": [
            {"type": "AILocationSelectorScript", "newLocation": locations}]})


def characters(objects):
    tutor_spot = find(objects, "/Spots/Tutor Spot")
    find(objects, "/Characters").setdefault("children", []).extend([
        {"template": "templates/Varno.json", "name": "Varno", "layer": layers.CHARACTERS,
         "position": list(TEACHER_START),
         "components": [dict({"type": "VarnoScript", "player": "/Game/Player",
                              "wanderTarget": SELECTOR, "wanderer": SELECTOR,
                              "mask": layers.TEACHER_SIGHT},
                             **TEACHER_TUNING)]},
        {"template": "templates/VarnoTutor.json", "name": "VarnoTutor", "layer": layers.CHARACTERS,
         "position": tutor_spot["position"], "rotation": tutor_spot.get("rotation", [0, 0, 0])},
    ])


def notebooks(objects):
    group = []
    spots = sorted((o for o in find(objects, "/Spots")["children"]
                    if o["name"].startswith("Notebook Spot")), key=lambda o: o["name"])
    for k, spot in enumerate(spots):
        x, _, z = spot["position"]
        group.append({
            "template": "templates/Notebook.json", "name": "Notebook", "layer": layers.NOTEBOOKS,
            "position": [x, NOTEBOOK_HEIGHT, z],
            "components": [
                {"type": "SpriteRenderer",
                 "sprite": "textures/notebook_%s.png" % NOTEBOOK_PICTURES[k % 7]}]})
    return {"name": "Notebooks", "children": group}


def math_screen():
    return {"template": "templates/MathGame.json", "name": "MathGame",
            "components": [{"type": "MathGameScript", "gc": GC, "varnoScript": TEACHER}]}


def links(objects):
    controller = component(find(objects, GC), "GameControllerScript")
    controller.update({"varnoTutor": TUTOR, "varno": TEACHER, "varnoScrpt": TEACHER,
                       "tutorVarno": TUTOR, "red": RED,
                       "rovivSpray": "templates/RovivSpray.json"})
    registry = component(find(objects, "/Game/DataBase"), "DataBase")
    registry.update({"varno": TEACHER, "mathGame": MATH})
    # The camera turns to the teacher's face on a catch; the player knows who caught it.
    component(find(objects, "/Game/Main Camera"), "CameraScript")["varno"] = TEACHER
    component(find(objects, "/Game/Player"), "PlayerScript")["varno"] = TEACHER


def add_chase(scene):
    """Adds the chase loop's objects to the School scene dictionary, in place."""
    objects = scene["objects"]
    entrances(objects)
    selector(objects)
    characters(objects)
    game_at = next(i for i, o in enumerate(objects) if o.get("name") == "Game")
    objects.insert(game_at, notebooks(objects))
    objects.insert(game_at + 1, red_light())
    objects.append(math_screen())
    links(objects)
    return scene
