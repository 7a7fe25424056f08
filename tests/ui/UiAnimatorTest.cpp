// An Animator switches a UI image's picture as it does a sprite's (the math screen's face).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiImage.h"

namespace sn {
namespace {

// Writes two pictures and a controller into a temporary folder, puts an Animator beside a UiImage
// on one object, and checks the image's sprite path after each manual Step; no engine frame is
// run.
TEST(UiAnimatorTest, AnimatorSwitchesAUiImage) {
  const auto root = std::filesystem::temp_directory_path() / "sn_ui_animator";
  std::filesystem::create_directories(root / "f");
  for (const char* name : {"normal", "angry"}) {
    const auto bytes = Texture(2, 2, Color{}).EncodePng();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything loads the file.
    std::ofstream(root / "f" / (std::string(name) + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // Frame paths are relative to the asset root, and the sprite path later reads back in this same
  // form. The "*" transition is the one that takes idle to angry.
  std::ofstream(root / "face.json") << R"({
    "parameters": [ { "name": "angry", "type": "trigger" } ],
    "start": "idle",
    "states": [ { "name": "idle", "frames": ["f/normal.png"] },
                { "name": "angry", "frames": ["f/angry.png"] } ],
    "transitions": [ { "from": "*", "to": "angry", "trigger": "angry" } ] })";
  Engine engine;
  engine.assets().SetRoot(root);
  RegisterRenderTypes(engine.types());
  RegisterRenderAssets(engine.assets());
  engine.CreateEmptyScene("Test");
  std::string error;
  auto controller = engine.assets().Load<AnimatorController>("face.json", error);
  ASSERT_NE(controller, nullptr) << error;
  GameObject& face = engine.CreateObject("Face");
  UiImage& image = face.AddComponent<UiImage>();
  Animator& animator = face.AddComponent<Animator>();
  animator.controller = {"face.json", controller};
  // A step of zero seconds is already enough to put the start state's frame on the image.
  animator.Step(0);
  EXPECT_EQ(image.sprite.path, "f/normal.png");
  animator.SetTrigger("angry");
  animator.Step(0.1f);
  EXPECT_EQ(image.sprite.path, "f/angry.png");
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace sn
