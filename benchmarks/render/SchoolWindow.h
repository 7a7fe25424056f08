#pragma once
// The game in a window as the executable runs it: the app's services and component classes,
// the School scene loaded from the assets folder, vsync off, the player standing at the start
// looking down the first hallway. Shared by the window frame benchmarks.

#include <filesystem>
#include <memory>

namespace sn {

class Engine;
class RenderService;

class SchoolWindow {
 public:
  static constexpr float kFrame = 1.0f / 60;

  /// Throws when the School does not load; `render()` tells whether a window opened.
  explicit SchoolWindow(float renderScale);
  ~SchoolWindow();
  SchoolWindow(const SchoolWindow&) = delete;
  SchoolWindow& operator=(const SchoolWindow&) = delete;

  void Frame();
  Engine& engine() { return *engine_; }
  RenderService& render() { return *render_; }

 private:
  std::filesystem::path dataFolder_;
  std::unique_ptr<Engine> engine_;
  RenderService* render_ = nullptr;
};

}  // namespace sn
