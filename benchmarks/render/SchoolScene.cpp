/*
 * Builds a fixed school-like world, with the same layout and counts on each call. The materials
 * are made first and shared by the pieces that use them; one helper then makes each mesh piece,
 * counts it and lists it if static. The character sprites and the camera are made outside that
 * helper. The pointers in the result refer to components of the engine's objects, so they hold
 * only while those objects live.
 */
#include "SchoolScene.h"

#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {

std::shared_ptr<Material> MakeMaterial(Engine& engine, bool textured, const char* texture,
                                       Color fallback, Vec2 tiling) {
  auto m = std::make_shared<Material>();
  if (textured) m->texture = engine.assets().Load<Texture>(texture);
  // Checked after the load, so one test covers both the untextured build and a load that gave
  // nothing.
  if (!m->texture) m->color = fallback;
  m->tiling = tiling;
  m->worldUV = true;
  return m;
}

}  // namespace

SchoolScene BuildSchoolScene(Engine& engine, bool textured) {
  SchoolScene school;
  auto wall = MakeMaterial(engine, textured, "textures/wall_hallway.png", {0.8f, 0.8f, 0.7f, 1},
                           {0.25f, 0.25f});
  auto classroom = MakeMaterial(engine, textured, "textures/wall_classroom.png",
                                {0.7f, 0.75f, 0.8f, 1}, {0.25f, 0.25f});
  auto floor = MakeMaterial(engine, textured, "textures/floor_tiles.png", {0.6f, 0.6f, 0.6f, 1},
                            {0.25f, 0.25f});
  auto ceiling = MakeMaterial(engine, textured, "textures/ceiling_tiles.png", {0.9f, 0.9f, 0.9f, 1},
                              {0.25f, 0.25f});
  auto door = std::make_shared<Material>();
  if (textured) door->texture = engine.assets().Load<Texture>("textures/door_classroom_closed.png");

  // Doors pass false for `isStatic`: they count as renderers but stay out of the static list. The
  // 200 tiles and 325 walls are static; 25 doors and 8 sprites bring the count to 558.
  auto add = [&](const std::string& name, const char* mesh, Vec3 position, Vec3 scale,
                 const std::shared_ptr<Material>& material, bool isStatic) -> MeshRenderer& {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(position);
    o.transform().SetLocalScale(scale);
    o.SetStatic(isStatic);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.SetSharedMaterial(material);
    ++school.renderers;
    if (isStatic) school.staticRenderers.push_back(&r);
    return r;
  };

  // Floor and ceiling in 20 x 20 tiles; the school is 200 x 200 units, 10 high.
  for (int x = 0; x < 10; ++x) {
    for (int z = 0; z < 10; ++z) {
      const Vec3 c{x * 20.0f - 90, 0, z * 20.0f - 90};
      add("Floor", "plane", c, {2, 1, 2}, floor, true);
      GameObject& top =
          add("Ceiling", "plane", c + Vec3(0, 10, 0), {2, 1, 2}, ceiling, true).gameObject();
      // The helper sets only position and scale, so the half turn that makes the ceiling face down
      // is applied here.
      top.transform().SetEulerAngles({180, 0, 0});
    }
  }
  // Hallways every 40 units both ways; between them, blocks of classrooms whose walls are
  // boxes 10 long, with a door gap on the hallway side.
  for (int bx = 0; bx < 5; ++bx) {
    for (int bz = 0; bz < 5; ++bz) {
      // Blocks start at -95, -55, -15, 25 and 65, which leaves hallways 10 wide between them, such
      // as -65 to -55.
      const float x0 = bx * 40.0f - 100 + 5, z0 = bz * 40.0f - 100 + 5;  // a 30 x 30 block
      for (int i = 0; i < 3; ++i) {
        const float along = i * 10.0f + 5;
        const bool doorHere = i == 1;
        // The middle piece is only 4 long, covering x0 + 13 to x0 + 17; the door stands beside it,
        // centred on x0 + 18.5.
        auto& south = add("Wall", "box", {x0 + along, 5, z0}, {doorHere ? 4.0f : 10.0f, 10, 1},
                          i % 2 ? classroom : wall, true);
        (void)south;
        add("Wall", "box", {x0 + along, 5, z0 + 30}, {10, 10, 1}, wall, true);
        add("Wall", "box", {x0, 5, z0 + along}, {1, 10, 10}, wall, true);
        add("Wall", "box", {x0 + 30, 5, z0 + along}, {1, 10, 10}, classroom, true);
        if (doorHere) {
          add("Door", "quad", {x0 + along + 3.5f, 3, z0 - 0.55f}, {3, 6, 1}, door, false);
        }
      }
      add("Wall", "box", {x0 + 15, 5, z0 + 15}, {1, 10, 30}, classroom, true);  // inner wall
    }
  }
  // Eight characters in the hallways.
  auto figure = std::make_shared<Texture>(64, 128, Color{0.9f, 0.4f, 0.3f, 1});
  // The plain figure stays in use unless the picture loads, so the sprites have a texture either
  // way.
  if (textured) {
    if (auto t = engine.assets().Load<Texture>("sprites/teacher_idle.png")) figure = t;
  }
  for (int i = 0; i < 8; ++i) {
    GameObject& o = engine.CreateObject("Character " + std::to_string(i));
    o.transform().SetPosition({i * 20.0f - 80, 2.5f, -100 + 2.5f + (i % 2) * 40});
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = {"figure", figure};
    s.size = {2.5f, 5};
    s.faceCamera = true;
    ++school.renderers;
  }
  GameObject& cam = engine.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({-97, 3.2f, -60});
  cam.transform().SetEulerAngles({0, 90, 0});  // down the hallway along +X
  school.camera = &cam.AddComponent<Camera>();
  // Longer than the floor's diagonal of about 283, so the far plane cuts off none of the school.
  school.camera->farClipPlane = 300;
  return school;
}

}  // namespace sn
