#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/render/Font.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiSelectable.h"

namespace sn {

namespace {

constexpr const char* kDefaultFontPath = "fonts/DejaVuSans.ttf";

bool Receives(const Component& c) {
  return c.isActiveAndEnabled() && !c.destroyRequested();
}

template <class Handler>
bool HasHandler(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (Receives(*c) && dynamic_cast<Handler*>(c.get())) return true;
  }
  return false;
}

/// The first object from `start` up its parents that has an enabled Handler.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* o = start; o; o = o->parent()) {
    if (o->activeInHierarchy() && HasHandler<Handler>(*o)) return o;
  }
  return nullptr;
}

/// Calls `fn` on every enabled Handler component of the object. Returns true if any ran.
template <class Handler, class Fn>
bool Deliver(GameObject* object, Fn fn) {
  if (!object) return false;
  std::vector<Ref<Component>> receivers;
  for (const auto& c : object->components()) {
    if (Receives(*c) && dynamic_cast<Handler*>(c.get())) receivers.emplace_back(c.get());
  }
  for (const Ref<Component>& r : receivers) {
    Component* c = r.get();
    if (!c || !Receives(*c)) continue;
    fn(*dynamic_cast<Handler*>(c));
  }
  return !receivers.empty();
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
  return std::any_of(list.begin(), list.end(),
                     [o](const Ref<GameObject>& r) { return r.get() == o; });
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}
UiSystem::~UiSystem() = default;

// ---------------------------------------------------------------------------- canvases

void UiSystem::RegisterCanvas(Canvas& canvas) {
  for (const Ref<Canvas>& c : canvases_) {
    if (c.get() == &canvas) return;
  }
  canvases_.emplace_back(&canvas);
  dirty_ = true;
  walkedCurrent_ = false;
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&canvas](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
  dirty_ = true;
  walkedCurrent_ = false;
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& r : canvases_) {
    Canvas* c = r.get();
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->enableSerial() < b->enableSerial();
  });
  return roots;
}

// ---------------------------------------------------------------------------- layout pass

void UiSystem::Collect() {
  graphics_.clear();
  selectables_.clear();
  for (Canvas* canvas : RootCanvases())
    Visit(canvas->gameObject(), canvas->RootLayout(), true);
  dirty_ = false;
}

// The widgets only: hit tests always lay out afresh (BeginFrame, Raycast), so a pass that draws
// nothing needs no layouts and no graphics. The hierarchy is walked again only when the object
// tree or the canvases' order changed since the last walk.
void UiSystem::CollectWidgets() {
  graphics_.clear();
  dirty_ = true;
  if (WalkedWidgetsCurrent() && RefreshWalkedWidgets()) return;
  WalkForWidgets();
}

bool UiSystem::WalkedWidgetsCurrent() const {
  if (!walkedCurrent_ || walkedStructure_ != engine_.structureChangeCount()) return false;
  return std::all_of(walkedRoots_.begin(), walkedRoots_.end(),
                     [](const auto& root) { return root.first->sortOrder == root.second; });
}

bool UiSystem::RefreshWalkedWidgets() {
  selectables_.clear();
  const uint64_t structure = engine_.structureChangeCount();
  for (UiSelectable* s : walkedWidgets_) {
    if (!Receives(*s)) continue;
    s->RefreshVisuals();
    selectables_.push_back(s);
    // A refresh that switched objects or components (none of ours) may have changed what the
    // rest of the walk would find; refreshing again is harmless.
    if (engine_.structureChangeCount() != structure) return false;
  }
  return true;
}

void UiSystem::WalkForWidgets() {
  walkedStructure_ = engine_.structureChangeCount();
  walkedRoots_.clear();
  collectingWidgetsOnly_ = true;
  selectables_.clear();
  for (Canvas* canvas : RootCanvases()) {
    walkedRoots_.emplace_back(canvas, canvas->sortOrder);
    Visit(canvas->gameObject(), UiRect::Layout{}, true);
  }
  collectingWidgetsOnly_ = false;
  walkedWidgets_ = selectables_;
  walkedCurrent_ = true;
}

void UiSystem::Visit(GameObject& object, const UiRect::Layout& parent, bool isRoot) {
  if (!object.activeInHierarchy()) return;
  // One pass over the components, classified by their type info: this walk runs for every UI
  // object twice a frame, and dynamic_cast would dominate it. The widgets and graphics found are
  // looked at again once the object's layout is known.
  static const TypeInfo& rectType = UiRect::StaticType();
  static const TypeInfo& canvasType = Canvas::StaticType();
  static const TypeInfo& graphicType = UiGraphic::StaticType();
  static const TypeInfo& selectableType = UiSelectable::StaticType();
  const UiRect* rect = nullptr;
  const size_t first = visiting_.size();  // this object's entries; a nested pass keeps them
  for (const auto& c : object.components()) {
    const TypeInfo& type = c->type();
    if (&type == &rectType) {
      if (!rect) rect = static_cast<const UiRect*>(c.get());
      continue;
    }
    if (&type == &canvasType) {
      if (!isRoot && !c->enabled()) {  // a disabled inner canvas hides its subtree
        visiting_.resize(first);
        return;
      }
      continue;
    }
    for (const TypeInfo* t = &type; t; t = t->base()) {
      if (t == &selectableType) {
        visiting_.push_back({c.get(), false});
        break;
      }
      if (t == &graphicType) {
        visiting_.push_back({c.get(), true});
        break;
      }
    }
  }
  UiRect::Layout layout = parent;
  const bool hasRect = (isRoot || rect) && !collectingWidgetsOnly_;
  if (!isRoot && hasRect) layout = rect->LayoutIn(parent);
  for (size_t i = first; i < visiting_.size(); ++i) {
    const auto [c, isGraphic] = visiting_[i];
    if (!Receives(*c)) continue;
    if (!isGraphic) {
      auto* s = static_cast<UiSelectable*>(c);
      // Before the children are laid out: a widget's parts (fill, handle) are usually below it.
      s->RefreshVisuals();
      selectables_.push_back(s);
    } else if (hasRect) {
      graphics_.push_back(GraphicEntry{static_cast<UiGraphic*>(c), layout, {}});
      graphics_.back().screen = layout.screenRect();
    }
  }
  visiting_.resize(first);
  for (size_t i = 0; i < object.childCount(); ++i)
    Visit(object.child(i), layout, false);
}

GameObject* UiSystem::HitTest(Vec2 screen) {
  if (dirty_) Collect();
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
    if (it->graphic->raycastTarget && Receives(*it->graphic) && it->screen.Contains(screen)) {
      return &it->graphic->gameObject();
    }
  }
  return nullptr;
}

GameObject* UiSystem::Raycast(Vec2 screen) {
  dirty_ = true;
  return HitTest(screen);
}

std::vector<GameObject*> UiSystem::RaycastAll(Vec2 screen) {
  Collect();
  std::vector<GameObject*> hits;
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
    if (it->graphic->raycastTarget && Receives(*it->graphic) && it->screen.Contains(screen)) {
      GameObject* o = &it->graphic->gameObject();
      if (std::find(hits.begin(), hits.end(), o) == hits.end()) hits.push_back(o);
    }
  }
  return hits;
}

// ---------------------------------------------------------------------------- pointers

bool UiSystem::IsPointerOverUi(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.overUi;
}

bool UiSystem::IsAnyPointerOverUi() const {
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [](const auto& entry) { return entry.second.overUi; });
}

bool UiSystem::IsPointerCapturedByUi(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressed && it->second.pressedOnUi;
}

GameObject* UiSystem::pressObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.press.get();
}

PointerEventData UiSystem::EventData(const PointerState& p, Vec2 delta) const {
  PointerEventData e;
  e.pointerId = p.id;
  e.position = p.position;
  e.pressPosition = p.pressed ? p.pressPosition : p.position;
  e.delta = delta;
  return e;
}

void UiSystem::BeginFrame() {
  // Every frame brings every widget's parts in line with its values, with or without pointers.
  // The layout is made afresh by the first hit test of the frame: a frame without pointers
  // needs none.
  CollectWidgets();
  // Touches released last frame are forgotten (the device list drops them too), so a finger id
  // that comes back is a new touch.
  std::erase_if(pointers_, [](const auto& entry) { return entry.second.ended; });
  for (auto& [id, p] : pointers_)
    p.seen = false;
  if (DeviceInput* input = engine_.GetService<DeviceInput>()) {
    ProcessTouches(*input);
    ProcessMouse(*input);
    if (UiInputField* field = focused_.get()) {
      if (field->isActiveAndEnabled()) {
        field->ProcessKeyboard(*input);
      } else {
        field->DeactivateInputField();
      }
    }
  }
}

void UiSystem::ProcessTouches(const DeviceInput& input) {
  for (const Touch& touch : input.touches()) {
    const bool finished = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    auto [it, isNew] = pointers_.try_emplace(touch.fingerId);
    PointerState& p = it->second;
    if (isNew) {
      p.id = touch.fingerId;
      p.position = touch.position;
    }
    p.seen = true;
    // A finger first seen in any phase counts as going down now, so a touch that began and
    // moved (or even ended) between two frames is not lost.
    const bool down = touch.phase == TouchPhase::Began || !p.pressed;
    ProcessPointer(p, touch.position, down, finished, touch.phase == TouchPhase::Ended);
    if (finished) {
      UpdateHover(p, nullptr);
      p.ended = true;
    }
  }
  // Touches that vanished from the list without ending are released without a click.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    PointerState& p = it->second;
    if (p.id == kMousePointerId || p.seen) {
      ++it;
      continue;
    }
    if (p.pressed) Release(p, nullptr, false);
    UpdateHover(p, nullptr);
    it = pointers_.erase(it);
  }
}

void UiSystem::ProcessMouse(const DeviceInput& input) {
  if (input.mouseAsTouch() || input.cursorLocked()) {
    auto it = pointers_.find(kMousePointerId);
    if (it != pointers_.end()) {
      if (it->second.pressed) Release(it->second, nullptr, false);
      UpdateHover(it->second, nullptr);
      pointers_.erase(it);
    }
    return;
  }
  // The mouse takes part once it has moved or been pressed, so a desktop pointer that never
  // left its initial (0, 0) does not count as over the UI in touch or scripted runs.
  if (!mouseSeen_) {
    mouseSeen_ = input.mousePosition() != Vec2(0) || input.mouseDelta() != Vec2(0) ||
                 input.GetMouseButton(0) || input.GetMouseButtonUp(0);
    if (!mouseSeen_) return;
  }
  auto [it, isNew] = pointers_.try_emplace(kMousePointerId);
  PointerState& p = it->second;
  if (isNew) {
    p.id = kMousePointerId;
    p.position = input.mousePosition();
  }
  p.seen = true;
  const bool down = input.GetMouseButtonDown(0);
  const bool up = input.GetMouseButtonUp(0);
  // Released without an up event seen (focus lost): release without a click.
  const bool lost = p.pressed && !down && !up && !input.GetMouseButton(0);
  ProcessPointer(p, input.mousePosition(), down, up || lost, !lost);
}

void UiSystem::ProcessPointer(PointerState& p, Vec2 position, bool down, bool up,
                              bool clickAllowed) {
  const Vec2 delta = position - p.position;
  p.position = position;
  const bool hovers = p.id == kMousePointerId || p.pressed || down;
  if (down) {
    if (p.pressed) Release(p, nullptr, false);
    GameObject* hit = HitTest(position);
    UpdateHover(p, hit);
    Press(p, HitTest(position));
  } else if (p.pressed && delta != Vec2(0)) {
    if (hovers) UpdateHover(p, HitTest(position));
    if (!p.dragging && glm::length(position - p.pressPosition) >= dragThreshold_) {
      p.dragging = true;
    }
    if (p.dragging) {
      const PointerEventData e = EventData(p, delta);
      if (Deliver<IDragHandler>(p.drag.get(), [&e](IDragHandler& h) { h.OnDrag(e); })) {
        dirty_ = true;
      }
    }
  } else if (hovers) {
    UpdateHover(p, HitTest(position));
  }
  if (up && p.pressed) Release(p, HitTest(position), clickAllowed);
  p.overUi = HitTest(position) != nullptr;
}

void UiSystem::Press(PointerState& p, GameObject* hit) {
  p.pressed = true;
  p.dragging = false;
  p.pressPosition = p.position;
  p.pressedOnUi = hit != nullptr;
  GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
  GameObject* press = downTarget ? downTarget : FindHandler<IPointerClickHandler>(hit);
  p.press = press;
  p.drag = FindHandler<IDragHandler>(hit);
  if (UiInputField* field = focused_.get(); field && &field->gameObject() != press) {
    field->DeactivateInputField();
    dirty_ = true;
  }
  const PointerEventData e = EventData(p, Vec2(0));
  if (Deliver<IPointerDownHandler>(downTarget,
                                   [&e](IPointerDownHandler& h) { h.OnPointerDown(e); })) {
    dirty_ = true;
  }
}

void UiSystem::Release(PointerState& p, GameObject* hit, bool clickAllowed) {
  const PointerEventData e = EventData(p, Vec2(0));
  GameObject* press = p.press.get();
  const Ref<GameObject> clickTarget =
      clickAllowed ? FindHandler<IPointerClickHandler>(hit) : nullptr;
  p.pressed = false;
  p.dragging = false;
  p.press.reset();
  p.drag.reset();
  if (Deliver<IPointerUpHandler>(press, [&e](IPointerUpHandler& h) { h.OnPointerUp(e); })) {
    dirty_ = true;
  }
  if (press && clickTarget.get() == press) {
    if (Deliver<IPointerClickHandler>(press,
                                      [&e](IPointerClickHandler& h) { h.OnPointerClick(e); })) {
      dirty_ = true;
    }
  }
}

void UiSystem::UpdateHover(PointerState& p, GameObject* hit) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* o = hit; o; o = o->parent())
    chain.emplace_back(o);
  const PointerEventData e = EventData(p, Vec2(0));
  const std::vector<Ref<GameObject>> old = std::move(p.hovered);
  p.hovered = chain;
  for (const Ref<GameObject>& o : old) {
    if (o && !Contains(chain, o.get())) {
      if (Deliver<IPointerExitHandler>(o.get(),
                                       [&e](IPointerExitHandler& h) { h.OnPointerExit(e); })) {
        dirty_ = true;
      }
    }
  }
  for (const Ref<GameObject>& o : chain) {
    if (o && !Contains(old, o.get())) {
      if (Deliver<IPointerEnterHandler>(o.get(),
                                        [&e](IPointerEnterHandler& h) { h.OnPointerEnter(e); })) {
        dirty_ = true;
      }
    }
  }
}

// ---------------------------------------------------------------------------- focus

void UiSystem::SetFocus(UiInputField* field) {
  UiInputField* old = focused_.get();
  if (old == field) return;
  focused_ = field;
  if (old) old->DeactivateInputField();
}

void UiSystem::ClearFocus(UiInputField* field) {
  if (focused_.get() == field) focused_.reset();
}

// ---------------------------------------------------------------------------- drawing

void UiSystem::RefreshForDrawing() {
  CollectWidgets();
  ApplyTints();
}

void UiSystem::ApplyTints() {
  for (UiSelectable* s : selectables_) {
    if (UiGraphic* g = s->targetGraphic.get()) g->SetTint(s->StateColor());
  }
}

void UiSystem::FillDrawList(DrawList2D& list) {
  Collect();
  ApplyTints();
  const UiInputField* field = focused_.get();
  const UiGraphic* caretText = field ? field->textComponent.get() : nullptr;
  for (const GraphicEntry& entry : graphics_) {
    entry.graphic->AddToDrawList(list, entry.layout);
    if (entry.graphic == caretText) field->AddCaretToDrawList(list, entry.layout);
  }
}

std::shared_ptr<const Font> UiSystem::defaultFont() {
  if (defaultFont_ || defaultFontTried_) return defaultFont_;
  defaultFontTried_ = true;
  std::string error;
  defaultFont_ = engine_.assets().Load<Font>(kDefaultFontPath, error);
  if (!defaultFont_) {
    Log::Warning(std::string("UI default font ") + kDefaultFontPath +
                 " did not load; texts without a font are not drawn (" + error + ")");
  }
  return defaultFont_;
}

}  // namespace sn
