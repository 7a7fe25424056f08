"""The School's items: the pickups lying in the rooms, the first notebook's reward quarter, the
vending machines' and the pay phone's sounds, the tape player and the heads-up display's slot
controls. make_school.py calls add_items on the finished scene dictionary.

Pickups float at eye height, like the notebooks, so the camera's level look ray (at 2.0) meets
their look volume; they are on the layer plan's pickup layer, which the look ray takes and the
teacher's sight passes.
"""

import school_layers as layers
from chase_scene import component, find

GC = "/Game/GameController"
PLAYER = "/Game/Player"

PICKUP_HEIGHT = 1.7

# Pickup object name -> picture of its item.
PICTURES = {
    "Pickup_EnergyFlavoredDidurBar": "ui/item_1_energy_bar.png",
    "Pickup_YellowDoorLock": "ui/item_2_door_lock.png",
    "Pickup_Key": "ui/item_3_keys.png",
    "Pickup_ROVIV": "ui/item_4_soda.png",
    "Pickup_Quarter": "ui/item_5_quarter.png",
    "Pickup_Tape": "ui/item_6_tape.png",
}

# (group, pickup name, x, z): one group per room, so that two pickups of one kind keep their
# own paths. Each lies clear of the desks, with free floor three units north of it.
PICKUPS = [
    ("Principal's Office", "Pickup_Key", -3, -5),
    ("Classroom 1", "Pickup_Quarter", -42, 2),
    ("Classroom 2", "Pickup_EnergyFlavoredDidurBar", -10, 22),
    ("Classroom 5", "Pickup_YellowDoorLock", 10, 92),
    ("Classroom 6", "Pickup_ROVIV", 52, 82),
    ("Classroom 7", "Pickup_Tape", 32, -12),
]

# The quarter that the first notebook's perfect math game puts out, beside the tutorial teacher.
REWARD_PATH = "/Pickups/Reward/Pickup_Quarter"

MACHINE_SOUNDS = {
    "ROVIVMachine": "sounds/world/vending_soda.wav",
    "DidurMachine": "sounds/world/vending_snack.wav",
}
TAPE_MACHINES = {
    "PayPhone": ("sounds/world/payphone.wav", "textures/payphone_used.png"),
    "TapePlayer": ("sounds/world/tape_player.wav", "textures/tape_player_closed.png"),
}


def machine_audio(clip):
    """The machine's sound, heard from where it stands."""
    return {"type": "AudioSource", "clip": clip, "volume": 0.9, "spatialBlend": 1,
            "minDistance": 4, "maxDistance": 60, "rolloff": 1}


def pickup(name, x, z, active=None):
    o = {"name": name, "layer": layers.PICKUPS}
    if active is not None:
        o["active"] = active
    o.update({
        "position": [x, 0, z],
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, PICKUP_HEIGHT, 0],
             "size": [0.9, 0.9, 0.9]},
            {"type": "PickupScript", "gc": GC, "player": PLAYER}],
        "children": [{"name": "Picture", "position": [0, PICKUP_HEIGHT, 0], "components": [
            {"type": "SpriteRenderer", "sprite": PICTURES[name], "size": [0.7, 0.7],
             "faceCamera": True},
            {"type": "PickupAnimationScript"}]}]})
    return o


def pickups(quarter_spot):
    groups = [{"name": room, "children": [pickup(name, x, z)]} for room, name, x, z in PICKUPS]
    x, _, z = quarter_spot
    groups.append({"name": "Reward", "children": [pickup("Pickup_Quarter", x, z, active=False)]})
    return {"name": "Pickups", "children": groups}


# The tape player stands on a cabinet, so that the camera's level look ray meets it.
TAPE_STAND_HEIGHT = 1.3


def on_stand(machine, lift):
    """Lifts a machine's look by `lift` onto a cabinet below it; its collider and navigation box
    reach down to the floor."""
    for c in machine["components"]:
        if c["type"] in ("BoxCollider", "NavBox"):
            height = c["size"][1] + lift
            c["center"] = [0, round(height / 2, 4), 0]
            c["size"] = [c["size"][0], round(height, 4), c["size"][2]]
    footprint = component(machine, "BoxCollider")["size"]
    for child in machine["children"]:
        child["position"][1] = round(child["position"][1] + lift, 4)
    machine["children"].insert(0, {
        "name": "Stand", "static": True, "position": [0, lift / 2, 0],
        "scale": [footprint[0], lift, footprint[2]],
        "components": [{"type": "MeshRenderer", "mesh": "box", "color": "#6B4F3A"}]})


def machines(objects):
    for name, clip in MACHINE_SOUNDS.items():
        machine = find(objects, "/Props/" + name)
        machine["components"].append(machine_audio(clip))
    for name, (clip, used) in TAPE_MACHINES.items():
        machine = find(objects, "/Props/" + name)
        # The front picture becomes a sprite, so that playing can show the used look.
        front = find(objects, "/Props/%s/Front" % name)
        quad = component(front, "MeshRenderer")
        width, height = front["scale"][0], front["scale"][1]
        front["scale"] = [1, 1, 1]
        front["components"] = [{"type": "SpriteRenderer", "sprite": quad["texture"],
                                "size": [width, height]}]
        if name == "TapePlayer":
            on_stand(machine, TAPE_STAND_HEIGHT)
        machine["components"] += [
            machine_audio(clip),
            {"type": "TapePlayerScript", "closedSprite": used,
             "sprite": "/Props/%s/Front" % name}]


def slot_controls(objects):
    for k in range(3):
        slot = find(objects, "/HUD/Items/Slot %d" % k)
        component(slot, "UiImage")["raycastTarget"] = True
        slot["components"].append({"type": "ItemSlotButton", "gc": GC, "slot": k})


def add_items(scene):
    """Adds the items to the School scene dictionary, in place; returns it."""
    objects = scene["objects"]
    spot = find(objects, "/Spots/Quarter Spot")["position"]
    game_at = next(i for i, o in enumerate(objects) if o.get("name") == "Game")
    objects.insert(game_at, pickups(spot))
    machines(objects)
    slot_controls(objects)
    component(find(objects, GC), "GameControllerScript")["quarter"] = REWARD_PATH
    return scene
