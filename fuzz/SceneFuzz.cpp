// Scene and template files: any bytes build a scene or give an error naming the file.
//
// The first byte picks the file: even, the rest is a scene; odd, the rest is a template that a
// one-object scene instantiates. Every game type and loader is registered and the assets folder
// is the game's own (linked into a scratch folder), so inputs can name real templates and
// pictures.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/AppServices.h"
#include "fuzz/FuzzSupport.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeAssetsFolder() {
  const fs::path real = fs::path(SN_SOURCE_DIR) / "assets";
  const fs::path folder = sn::fuzz::ScratchFolder() / "assets";
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(real))
    fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
  return folder;
}

sn::Engine& FuzzEngine() {
  static const std::unique_ptr<sn::Engine> engine = [] {
    auto e = std::make_unique<sn::Engine>();
    sn::RegisterAppTypes(*e);
    e->assets().SetRoot(MakeAssetsFolder());
    return e;
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sn::fuzz::QuietLog();
  if (size == 0) return 0;
  sn::Engine& engine = FuzzEngine();
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    sn::fuzz::WriteInput(engine.assets().root() / "fuzz.json", data + 1, size - 1);
    engine.assets().Clear();  // the template is new each time
    text = R"({"objects": [{"name": "Fuzz", "template": "fuzz.json"}]})";
  }
  std::string error;
  auto scene = sn::SceneLoader::LoadFromText(engine, text, "fuzz.json", "Fuzz", -1, error);
  if (scene) engine.DiscardScene(std::move(scene));
  return 0;
}
