#pragma once
// UiSystem: the UI toolkit's service: the event system that routes pointers to UI objects and
// the pass that draws every canvas. Map of the toolkit (platform/ui):
//   Canvas         screen-space overlay root, sort order, scale factor from a reference size
//   UiRect         anchors, pivot, anchored position, size delta -> screen rectangles
//   UiGraphic      drawn and hit-tested: UiImage (picture or colour, fill), UiText (font text)
//   UiSelectable   interactable widgets with state tints: UiButton, UiSlider, UiScrollbar,
//                  UiInputField, UiDropdown (+ UiDropdownItem rows)
//   UiEventTrigger run-time entries for pointer events
//   I...Handler    interfaces any component inherits to receive raw pointer events
//   UiEvent        listener lists; UiMessages: scene-file wiring of widget events
// Backends: none; it reads DeviceInput (add DeviceInput before UiSystem, and both before
// loading scenes) and paints into the renderer's DrawList2D.
//
// Pointers. Every touch is a pointer with its finger id; the desktop mouse (left button) is
// pointer kMousePointerId (-1), unless mouse-as-touch is on (then the mouse is finger 0 and
// pointer -1 is not used) or the cursor is locked (the mouse then only looks around). The
// mouse takes part from the first frame it has moved or been pressed.
// BeginFrame first refreshes every widget's parts (the widgets found by the last walk through
// the canvases, walked again when the object tree changed), then, for each pointer, in
// touch-list order and then the mouse (the first hit test lays out every canvas):
//   - Hit test: the topmost active raycast-target UiGraphic under the pointer. Draw order is
//     canvases by sort order, then depth first through each canvas (parents before children,
//     siblings in order); the last drawn is the topmost.
//   - Down: sent to the first object, from the hit object up its parents, that has an enabled
//     IPointerDownHandler component (every such component on that object gets it). That object
//     (or, if none handles down, the first one handling click) becomes the pointer's press
//     object; the first object handling drag becomes its drag object. A focused input field
//     that is not the press object loses the focus.
//   - Drag: every movement of a pressed pointer (once it is dragThreshold pixels from where it
//     went down) goes to its drag object, wherever the pointer is.
//   - Up: sent to the press object, wherever the pointer is; then click, if the first object
//     handling click under the pointer is that same press object. A touch that vanishes from
//     the list without ending, or a mouse released unseen, gets up without click.
//   - Enter/exit: each pointer hovers the hit object and its parents; objects that join get
//     enter, objects that leave get exit (both leaf first). Touches hover only while down.
// Pointers are independent: two fingers can press, drag and release different objects (or the
// same one) at once. Handlers run on enabled components of active objects only. Then the
// focused input field gets the frame's typed text and keys.
//
// Drawing: FillDrawList refreshes every widget's parts, applies state tints and adds every
// active canvas's images and texts, in draw order, to a 2D list. The app registers it as an
// overlay painter of the RenderService, which calls it in its EndFrame right before drawing;
// without a window the app's painter only refreshes the widgets (RefreshForDrawing).

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Service.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiRect.h"

namespace sn {

class Canvas;
class Component;
class DeviceInput;
class Engine;
class Font;
class GameObject;
class UiGraphic;
class UiInputField;
class UiSelectable;

class UiSystem final : public Service {
 public:
  static constexpr int kMousePointerId = -1;

  explicit UiSystem(Engine& engine);
  ~UiSystem() override;

  void BeginFrame() override;

  // ---- Hit testing (uses the current layout)
  /// The object of the topmost raycast-target graphic at a screen point, or nullptr.
  GameObject* Raycast(Vec2 screen);
  /// Every object with a raycast-target graphic at the point, topmost first.
  std::vector<GameObject*> RaycastAll(Vec2 screen);
  /// True when the pointer was over a UI element at this frame's event pass (touches: also in
  /// the frame they end). Game input ignores such pointers.
  bool IsPointerOverUi(int pointerId) const;
  /// True when any pointer is over a UI element.
  bool IsAnyPointerOverUi() const;
  /// True while the pointer is down and went down over a UI element.
  bool IsPointerCapturedByUi(int pointerId) const;
  /// The object that took the pointer's press, or nullptr.
  GameObject* pressObject(int pointerId) const;
  /// Movement a pressed pointer needs before drag events start, in pixels (default 0).
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels > 0 ? pixels : 0; }

  // ---- Focus
  UiInputField* focusedInputField() const { return focused_.get(); }
  /// Gives the focus to a field (ending editing in the one that had it).
  void SetFocus(UiInputField* field);
  /// Forgets the focus if `field` holds it (the field ends its own editing).
  void ClearFocus(UiInputField* field);

  // ---- Drawing
  /// Refreshes every active widget's parts and applies the state tints: what FillDrawList does
  /// to the widgets. A run that draws nothing calls this instead.
  void RefreshForDrawing();
  /// Lays out every canvas, refreshes the widgets and applies their tints, then adds every
  /// active canvas's graphics to the list, in draw order.
  void FillDrawList(DrawList2D& list);
  /// fonts/DejaVuSans.ttf from the assets (loaded once), or nullptr when it cannot be loaded.
  std::shared_ptr<const Font> defaultFont();
  void SetDefaultFont(std::shared_ptr<const Font> font) { defaultFont_ = std::move(font); }

  // ---- Canvases (called by Canvas)
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  uint64_t NextCanvasSerial() { return nextCanvasSerial_++; }
  /// Active, enabled root canvases in draw order.
  std::vector<Canvas*> RootCanvases() const;

 private:
  struct PointerState {
    int id = 0;
    Vec2 position{0};
    Vec2 pressPosition{0};
    bool pressed = false;
    bool dragging = false;
    bool overUi = false;
    bool pressedOnUi = false;
    bool ended = false;  // a touch released this frame; forgotten at the next frame
    bool seen = false;
    Ref<GameObject> press;
    Ref<GameObject> drag;
    std::vector<Ref<GameObject>> hovered;  // the hit object and its parents, leaf first
  };
  struct GraphicEntry {
    UiGraphic* graphic;
    UiRect::Layout layout;
    ScreenRect screen;
  };

  void Collect();
  void CollectWidgets();
  /// True when a walk for widgets now would find the widgets the last one found.
  bool WalkedWidgetsCurrent() const;
  /// Refreshes the widgets the last walk found; false when a refresh changed the object tree.
  bool RefreshWalkedWidgets();
  void WalkForWidgets();
  void ApplyTints();
  void Visit(GameObject& object, const UiRect::Layout& parent, bool isRoot);
  void ProcessTouches(const DeviceInput& input);
  void ProcessMouse(const DeviceInput& input);
  void ProcessPointer(PointerState& p, Vec2 position, bool down, bool up, bool clickAllowed);
  void Press(PointerState& p, GameObject* hit);
  void Release(PointerState& p, GameObject* hit, bool clickAllowed);
  void UpdateHover(PointerState& p, GameObject* hit);
  PointerEventData EventData(const PointerState& p, Vec2 delta) const;
  GameObject* HitTest(Vec2 screen);

  Engine& engine_;
  std::vector<Ref<Canvas>> canvases_;
  uint64_t nextCanvasSerial_ = 1;
  std::map<int, PointerState> pointers_;
  Ref<UiInputField> focused_;
  float dragThreshold_ = 0;
  bool mouseSeen_ = false;
  bool dirty_ = true;  // the collected layout may be out of date
  bool collectingWidgetsOnly_ = false;
  std::vector<GraphicEntry> graphics_;
  std::vector<UiSelectable*> selectables_;
  // The widgets the last walk for widgets found, in walk order, and what that walk depended on:
  // the engine's structure count and the root canvases with their sort orders (a plain field).
  std::vector<UiSelectable*> walkedWidgets_;
  std::vector<std::pair<const Canvas*, int>> walkedRoots_;
  uint64_t walkedStructure_ = 0;
  bool walkedCurrent_ = false;  // cleared when a canvas registers or unregisters
  // The widgets (false) and graphics (true) of the objects Visit is in, in component order.
  std::vector<std::pair<Component*, bool>> visiting_;
  std::shared_ptr<const Font> defaultFont_;
  bool defaultFontTried_ = false;
};

}  // namespace sn
