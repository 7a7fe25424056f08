#pragma once
// LogConsoleService: the development console. Into every scene that loads it puts a console
// object (a canvas over everything, a dark panel over the upper half of the screen and a
// KPZLogger mirroring the engine log into its text), unless the scene brings a KPZLogger of its
// own. The console starts hidden; the toggle key (F1) shows or hides it, and the choice holds
// across scene loads. The app adds this service in development builds only.

#include "platform/input/KeyCode.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Service.h"

namespace sn {

class Canvas;
class Engine;

class LogConsoleService final : public Service {
 public:
  static constexpr const char* kObjectName = "Log Console";
  static constexpr KeyCode kToggleKey = KeyCode::F1;
  static constexpr int kShownLines = 20;  ///< what fits the panel at the console's font size

  explicit LogConsoleService(Engine& engine) : engine_(engine) {}

  void BeginFrame() override;
  void SceneLoaded(Scene& scene) override;

  bool shown() const { return shown_; }

 private:
  void BuildConsole(Scene& scene);

  Engine& engine_;
  Ref<Canvas> canvas_;
  bool shown_ = false;
};

}  // namespace sn
