#pragma once
// A small game world for the game-core tests: an engine with the device input, preferences,
// physics, navigation, headless rendering, null audio and UI services, every component class of
// the engine and the game core registered, and helpers to step frames, write the virtual input
// registry and read the log.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "input/InputManager.h"
#include "platform/scene/Engine.h"

namespace sn {

class DeviceInput;

class GameCoreFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  GameCoreFixture();
  ~GameCoreFixture() override;

  /// An empty active scene with the virtual input registry and the game's button names.
  void NewScene();
  /// Loads a scene file under the assets folder (relative path) as the active scene.
  bool LoadScene(const std::string& file, const std::string& name);
  void Frames(int n, float dt = kFrame);
  /// Writes a button now (applied at the end of the next frame) / an axis at once.
  void SetButton(const std::string& name, bool held);
  void SetAxis(const std::string& name, float value);
  /// Runs one frame with the button pressed (written before it), then one releasing it.
  void Tap(const std::string& name);
  InputManager& input() { return InputManager::Instance(*engine); }
  DeviceInput& device();
  bool Logged(const std::string& text) const;
  /// Index in the captured log of the first line equal to `text`, or -1.
  int LogIndex(const std::string& text) const;

  std::unique_ptr<Engine> engine;
  std::filesystem::path dataDir;
};

}  // namespace sn
