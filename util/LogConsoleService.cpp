/*
 * Builds a console in a loaded scene and switches its canvas with the toggle key. The canvas
 * belongs to the scene, while shown_ stays in the service and sets the state of each newly built
 * canvas. BeginFrame and BuildConsole meet only in shown_ and canvas_.
 */
#include "util/LogConsoleService.h"

#include "platform/input/DeviceInput.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "util/KPZLogger.h"

namespace sn {

namespace {
constexpr int kConsoleSortOrder = 1000;  // above every canvas of the game
constexpr float kFontSize = 14;
constexpr float kMargin = 8;
}  // namespace

void LogConsoleService::BeginFrame() {
  const DeviceInput* input = engine_.GetService<DeviceInput>();
  if (!input || !input->GetKeyDown(kToggleKey)) return;
  // Flips even when no canvas is live, so the next console built starts in the chosen state.
  shown_ = !shown_;
  if (Canvas* canvas = canvas_.get()) canvas->SetEnabled(shown_);
}

void LogConsoleService::SceneLoaded(Scene& scene) {
  if (engine_.FindObjectOfType<KPZLogger>(true)) return;
  BuildConsole(scene);
}

void LogConsoleService::BuildConsole(Scene& scene) {
  GameObject& root = engine_.CreateObject(kObjectName, scene);
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortOrder = kConsoleSortOrder;
  canvas.SetEnabled(shown_);
  canvas_ = &canvas;

  GameObject& panel = engine_.CreateObject("Log Console Panel", scene);
  panel.transform().SetParent(&root.transform(), false);
  auto& panelRect = panel.AddComponent<UiRect>();
  panelRect.anchorMin = {0, 0.5f};  // the upper half of the screen
  panelRect.anchorMax = {1, 1};
  panelRect.sizeDelta = {0, 0};
  auto& background = panel.AddComponent<UiImage>();
  background.color = {0, 0, 0, 0.7f};
  background.raycastTarget = false;  // the game below keeps its pointer events

  GameObject& lines = engine_.CreateObject("Log Console Text", scene);
  lines.transform().SetParent(&panel.transform(), false);
  auto& textRect = lines.AddComponent<UiRect>();
  textRect.anchorMin = {0, 0};
  textRect.anchorMax = {1, 1};
  // The anchors stretch the text over the panel, and the negative delta makes it 16 units smaller
  // in width and height.
  textRect.sizeDelta = {-2 * kMargin, -2 * kMargin};
  auto& text = lines.AddComponent<UiText>();
  text.color = {1, 1, 1, 1};
  text.fontSize = kFontSize;
  text.alignment = TextAnchor::LowerLeft;
  text.raycastTarget = false;

  // Awake runs within this call and would destroy `root` if another logger were live, so
  // SceneLoaded looks for one first.
  auto& logger = root.AddComponent<KPZLogger>();
  logger.console = &text;
  logger.mirrorEngineLog = true;
  logger.maxLines = kShownLines;
}

}  // namespace sn
