/*
 * Lets UI tests act as a player would: helpers hand input events to the device input, and a test
 * looks at the results after running a fixed-length frame. Tap runs its own frame, while the
 * single touch, mouse, key and text helpers leave that to the caller, so several events can fall
 * into one frame. Recorders on different objects write to one shared journal, which therefore also
 * shows the order of events between objects.
 */
#pragma once
// A small engine with device input and the UI system, one 800 x 600 screen and one canvas, and
// helpers that push pointer events and run frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Paths.h"
#include "platform/input/DeviceInput.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace sn::testing {

/// Writes every pointer event it gets into a journal: "A.down#0", "A.drag#1(5,0)", ...
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IDragHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
  SN_COMPONENT(PointerRecorder, Component)

 public:
  // Not owned. Record sets it as soon as the component is added, before an event can arrive; Add
  // writes through it unconditionally.
  std::vector<std::string>* journal = nullptr;
  // Off by default, so that touch tests need not list the enter and exit events that come with a
  // press.
  bool hover = false;  // also record enter and exit

  void OnPointerDown(const PointerEventData& e) override { Add("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Add("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Add("click", e); }
  void OnDrag(const PointerEventData& e) override {
    Add("drag", e, "(" + Num(e.delta.x) + "," + Num(e.delta.y) + ")");
  }
  void OnPointerEnter(const PointerEventData& e) override {
    if (hover) Add("enter", e);
  }
  void OnPointerExit(const PointerEventData& e) override {
    if (hover) Add("exit", e);
  }

 private:
  // Cuts off the fraction, so a delta of 205 reads "205" and not "205.000000"; use whole-pixel
  // moves in tests.
  static std::string Num(float v) { return std::to_string(static_cast<int>(v)); }
  void Add(const char* what, const PointerEventData& e, const std::string& extra = "") {
    journal->push_back(name() + "." + what + "#" + std::to_string(e.pointerId) + extra);
  }
};

class UiFixture : public ::testing::Test {
 protected:
  // Fixed, so tests can count time in frames: 30 of them are half a second.
  static constexpr float kFrame = 1.0f / 60.0f;

  UiFixture() {
    engine.assets().SetRoot(Paths::ResolveAssetsFolder());  // for the default font
    RegisterRenderAssets(engine.assets());
    // The engine takes ownership of both services; the plain pointers kept here are valid as long
    // as it lives.
    input = &engine.AddService(std::make_unique<DeviceInput>());
    ui = &engine.AddService(std::make_unique<UiSystem>(engine));
    input->SetScreenSize({800, 600});
    engine.CreateEmptyScene("UiTest");
    // Left at its default settings, with which one canvas unit is one pixel on this screen.
    canvas = &engine.CreateObject("Canvas").AddComponent<Canvas>();
  }

  GameObject& canvasObject() { return canvas->gameObject(); }

  /// A UI object whose rectangle is `r` in the parent's space, from the parent's lower-left
  /// corner (anchors and pivot at (0, 0)), with a white image unless `image` is false.
  GameObject& Box(const std::string& name, GameObject& parent, ScreenRect r, bool image = true) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetParent(&parent.transform(), false);
    UiRect& rect = o.AddComponent<UiRect>();
    // With both anchors on one point nothing stretches, so sizeDelta is the size itself.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {r.x, r.y};
    rect.sizeDelta = {r.width, r.height};
    // The image is also what lets a raycast hit the box, not just what makes it visible.
    if (image) o.AddComponent<UiImage>();
    return o;
  }
  PointerRecorder& Record(GameObject& o, bool hover = false) {
    auto& r = o.AddComponent<PointerRecorder>();
    r.journal = &journal;
    r.hover = hover;
    return r;
  }
  std::vector<std::string> Take() {
    // Swapping leaves the journal empty, so each call returns only the events since the previous
    // one.
    std::vector<std::string> out;
    out.swap(journal);
    return out;
  }

  // Mouse helpers pass finger 0, yet their events reach handlers as pointer -1 unless
  // mouse-as-touch is on.
  void Push(InputEvent::Type type, int finger, Vec2 p) {
    InputEvent e;
    e.type = type;
    e.finger = finger;
    e.button = 0;
    e.position = p;
    input->Push(e);
  }
  void TouchDown(int finger, Vec2 p) { Push(InputEvent::Type::TouchDown, finger, p); }
  void TouchMove(int finger, Vec2 p) { Push(InputEvent::Type::TouchMove, finger, p); }
  void TouchUp(int finger, Vec2 p) { Push(InputEvent::Type::TouchUp, finger, p); }
  void MouseMove(Vec2 p) { Push(InputEvent::Type::MouseMove, 0, p); }
  void MouseDown(Vec2 p) { Push(InputEvent::Type::MouseDown, 0, p); }
  void MouseUp(Vec2 p) { Push(InputEvent::Type::MouseUp, 0, p); }
  /// A tap: down and up in the same frame, then the frame.
  void Tap(Vec2 p, int finger = 0) {
    TouchDown(finger, p);
    TouchUp(finger, p);
    Frame();
  }
  // Pushes press and release together without running a frame; the copy keeps the same key for
  // both.
  void Key(KeyCode key) {
    InputEvent down;
    down.type = InputEvent::Type::KeyDown;
    down.key = key;
    input->Push(down);
    InputEvent up = down;
    up.type = InputEvent::Type::KeyUp;
    input->Push(up);
  }
  void Type(const std::string& text) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = text;
    input->Push(e);
  }
  void Frame() { engine.RunFrame(kFrame); }

  // Members are destroyed in reverse order, so this has to stay declared above the engine, whose
  // recorders point to it.
  std::vector<std::string> journal;  // outlives the engine
  Engine engine;
  DeviceInput* input = nullptr;
  UiSystem* ui = nullptr;
  Canvas* canvas = nullptr;
};

using Lines = std::vector<std::string>;

}  // namespace sn::testing
