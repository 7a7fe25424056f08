#pragma once
// A small engine with the renderer's types and loaders, an empty scene and a temporary assets
// folder that tests write files into.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Engine.h"

namespace sn {

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("sn_render_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_);
    engine.assets().SetRoot(root_);
    RegisterRenderTypes(engine.types());
    RegisterRenderAssets(engine.assets());
    engine.CreateEmptyScene("Test");
    Log::Get().ClearCapture();
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  /// Writes a file under the assets folder.
  void WriteAsset(const std::string& path, const std::string& content) {
    const auto full = root_ / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << content;
  }
  void WriteAsset(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteAsset(path, std::string(bytes.begin(), bytes.end()));
  }

  Engine engine;
  std::filesystem::path root_;
};

}  // namespace sn
