/*
 * Checks how surface looks are loaded from JSON files, shared between renderers, and turned into
 * draws. Files written in SetUp are loaded through the engine's asset store, and the resulting
 * materials are set on renderers made by Face. The later tests build a StaticBatch once, then
 * change materials, positions and colours behind its back and ask it, or FrameBuilder, what may
 * still be drawn from the batch. Nothing is rebuilt after those changes, so the answers must come
 * from comparing members with their state at Build.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/Texture.h"

namespace sn {
namespace {

class MaterialTest : public RenderFixture {
 protected:
  void SetUp() override {
    // Must run first: it creates the assets folder that WriteAsset writes into and registers the
    // loaders that Load depends on.
    RenderFixture::SetUp();
    WriteAsset("textures/wood.png", Texture(4, 4, Color{0.5f, 0.3f, 0.1f, 1}).EncodePng());
    WriteAsset("materials/closed.json", R"({"texture": "textures/wood.png", "tiling": [2, 1]})");
    WriteAsset("materials/open.json", R"({"texture": "textures/wood.png", "color": "#80FF80"})");
  }
  std::shared_ptr<Material> Load(const std::string& path) {
    std::string error;
    auto m = engine.assets().Load<Material>(path, error);
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    // A failed load therefore still returns null, and callers that dereference the result check it
    // themselves.
    EXPECT_NE(m, nullptr) << error;
    return m;
  }
  // Gives the object no mesh or material, so it starts with the renderer's defaults: a box with
  // the look of its own fields. Position and static flag are set before any batch is built, since
  // Build takes members as they are then.
  MeshRenderer& Face(const std::string& name, Vec3 at, bool isStatic = false) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    o.SetStatic(isStatic);
    return o.AddComponent<MeshRenderer>();
  }
};

TEST_F(MaterialTest, MaterialFilesLoadOnceAndShareTheirTexture) {
  auto closed = Load("materials/closed.json");
  auto open = Load("materials/open.json");
  ASSERT_TRUE(closed && open);
  EXPECT_EQ(closed, Load("materials/closed.json"));  // one object per file
  EXPECT_EQ(closed->texture, open->texture);         // one texture per picture
  EXPECT_EQ(closed->tiling, Vec2(2, 1));
  // The hex pair 80 is 128, so red is 128 / 255, about 0.502.
  EXPECT_NEAR(open->color.r, 128 / 255.0f, 1e-4f);
  EXPECT_FALSE(closed->SameLook(*open));
}

// Calls the asset store directly because the Load helper treats a null result as a test failure.
// The numbers 1e39 and -1e300 are valid JSON but beyond the range of a float (about 3.4e38), so
// they must be refused instead of becoming infinite.
TEST_F(MaterialTest, BadMaterialFilesFailWithTheKeyNamed) {
  struct Case {
    const char* content;
    const char* mentions;
  };
  const Case cases[] = {
      {"{not json", "not valid JSON"},
      {R"({"tiling": [1]})", "'tiling'"},
      {R"({"colour": [1, 1, 1]})", "'colour': unknown key"},
      {R"({"texture": "textures/missing.png"})", "'texture'"},
      {R"({"worldUV": "yes"})", "'worldUV'"},
      {R"([1, 2])", "JSON object"},
      {R"({"tiling": [1e39, 1]})", "'tiling'"},
      {R"({"offset": [0, -1e300]})", "'offset'"},
      {R"({"color": [1, 1e39, 1]})", "'color'"},
      {R"({"color": [1, 1, 1, -0.5]})", "'color'"},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    // A new file name per case, because a path that was loaded before can be answered with the
    // object already held.
    const std::string path = "materials/bad" + std::to_string(i++) + ".json";
    WriteAsset(path, c.content);
    std::string error;
    EXPECT_EQ(engine.assets().Load<Material>(path, error), nullptr);
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST_F(MaterialTest, SwappingASharedMaterialChangesOnlyThatRenderer) {
  auto closed = Load("materials/closed.json");
  auto open = Load("materials/open.json");
  MeshRenderer& inside = Face("Inside", {0, 0, 5});
  MeshRenderer& outside = Face("Outside", {0, 0, 6});
  inside.SetSharedMaterial(closed);
  // The same material given as a path with its object, where the line above gives the object
  // alone. Both forms must end in the same shared object.
  outside.SetSharedMaterial(AssetRef<Material>{"materials/closed.json", closed});
  EXPECT_EQ(inside.sharedMaterial(), outside.sharedMaterial());
  inside.SetSharedMaterial(open);
  EXPECT_EQ(inside.sharedMaterial(), open);
  // Only the object was passed in, so the path has to follow from the material itself; a stale
  // path would still name closed.json.
  EXPECT_EQ(inside.material.path, "materials/open.json");
  EXPECT_EQ(outside.sharedMaterial(), closed);
  // No shared material: the renderer's own look from its fields, one object per renderer.
  inside.SetSharedMaterial(std::shared_ptr<Material>());
  inside.color = {1, 0, 0, 1};
  EXPECT_EQ(inside.sharedMaterial()->color, (Color{1, 0, 0, 1}));
  // Two reads must return the same object, not a fresh one per call, or comparing materials by
  // pointer would see a change where there is none.
  EXPECT_EQ(inside.sharedMaterial(), inside.sharedMaterial());
}

TEST_F(MaterialTest, StaticBatchGroupsByLookAndDropsChangedMembers) {
  auto closed = Load("materials/closed.json");
  auto open = Load("materials/open.json");
  std::vector<MeshRenderer*> walls;
  for (int i = 0; i < 4; ++i) {
    walls.push_back(&Face("Wall", {static_cast<float>(i), 0, 10}, true));
    walls.back()->SetSharedMaterial(closed);
  }
  MeshRenderer& floorA = Face("Floor", {0, -1, 10}, true);
  MeshRenderer& floorB = Face("Floor", {1, -1, 10}, true);  // same look, own fields
  floorA.mesh = floorB.mesh = "plane";
  MeshRenderer& far = Face("Far wall", {500, 0, 10}, true);  // another cell
  far.SetSharedMaterial(closed);

  StaticBatch batch;
  std::vector<MeshRenderer*> all = walls;
  all.insert(all.end(), {&floorA, &floorB, &far});
  batch.Build(all);
  // Fatal on a mismatch, because the checks below index into the groups. The far wall shares the
  // walls' material, so only its distance keeps it apart.
  ASSERT_EQ(batch.groups().size(), 3u);  // walls, floors, the far cell
  EXPECT_EQ(batch.groups()[0].members.size(), 4u);
  // A box has 6 faces of 2 triangles, so 36 indices; four walls stand one after another in 144.
  EXPECT_EQ(batch.groups()[0].indices.size(), 4u * 36u);
  EXPECT_EQ(batch.groups()[1].members.size(), 2u);
  ASSERT_EQ(batch.CurrentRanges(0).size(), 1u);  // one draw for four walls

  // Swap the second wall's material (a door opening), move the fourth, hide none.
  walls[1]->SetSharedMaterial(open);
  // The batch holds the wall where it stood at Build, so a moved member has to leave it to be
  // drawn in its new place.
  walls[3]->transform().Translate({0, 5, 0});
  // Wall i owns the indices from 36 * i. With walls 1 and 3 out, 0 to 35 and 72 to 107 remain, and
  // the gap between them prevents joining them into one range.
  const std::vector<IndexRange> ranges = batch.CurrentRanges(0);
  ASSERT_EQ(ranges.size(), 2u);  // walls 0 and 2 remain, apart
  EXPECT_EQ(ranges[0], IndexRange(0, 36));
  EXPECT_EQ(ranges[1], IndexRange(72, 36));
  EXPECT_FALSE(batch.DrawsFromBatch(walls[1]));
  EXPECT_TRUE(batch.DrawsFromBatch(walls[2]));
  // Changing a renderer's own colour takes it out of its group as well.
  floorB.color = {0, 0, 1, 1};
  EXPECT_EQ(batch.CurrentRanges(1).size(), 1u);
  EXPECT_FALSE(batch.DrawsFromBatch(&floorB));
  // Switching it back puts it back.
  walls[1]->SetSharedMaterial(closed);
  EXPECT_TRUE(batch.DrawsFromBatch(walls[1]));
  // A destroyed member simply drops out.
  engine.DestroyImmediate(walls[0]->gameObject());
  engine.RunFrame(0.02f);
  // Walls 1 and 2 are left. The indices are not packed again after the loss, so the first range
  // starts at wall 1's old offset, 36.
  EXPECT_EQ(batch.CurrentRanges(0).front().first, 36u);
}

TEST_F(MaterialTest, FrameDrawsBatchRunsAndChangedRenderersOnTheirOwn) {
  auto closed = Load("materials/closed.json");
  auto open = Load("materials/open.json");
  GameObject& cam = engine.CreateObject("Main Camera");
  cam.AddComponent<Camera>();
  std::vector<MeshRenderer*> walls;
  for (int i = 0; i < 3; ++i) {
    walls.push_back(&Face("Wall", {static_cast<float>(i) * 2, 0, 10}, true));
    walls.back()->SetSharedMaterial(closed);
  }
  MeshRenderer& door = Face("Door", {0, 0, 8});  // not static: always its own draw
  door.SetSharedMaterial(closed);
  MeshRenderer& hidden = Face("Behind", {0, 0, -8});
  StaticBatch batch;
  // Only the walls go in. The door and the box behind the camera reach the frame through the
  // scene, not through the batch.
  batch.Build(walls);

  RenderFrame frame = FrameBuilder::Build(engine, batch);
  ASSERT_EQ(frame.views.size(), 1u);
  EXPECT_EQ(frame.views[0].batches.size(), 1u);
  EXPECT_EQ(frame.views[0].opaque.size(), 1u);  // the door; the one behind is culled
  EXPECT_EQ(frame.culled, 1u);

  walls[1]->SetSharedMaterial(open);
  door.SetSharedMaterial(open);
  frame = FrameBuilder::Build(engine, batch);
  // The middle wall has left the run, so walls 0 and 2 need a range each. It joins the door among
  // the single draws, which is why both of those carry the open material.
  EXPECT_EQ(frame.views[0].batches[0].ranges.size(), 2u);
  ASSERT_EQ(frame.views[0].opaque.size(), 2u);
  for (const MeshDraw& d : frame.views[0].opaque)
    EXPECT_EQ(d.material, open);
  (void)hidden;
}

}  // namespace
}  // namespace sn
