#include "UiFixture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventTrigger.h"

namespace sn::testing {
namespace {

class UiEventSystemTest : public UiFixture {};

TEST_F(UiEventSystemTest, HitTestFindsTheTopmostActiveRaycastTarget) {
  GameObject& back = Box("Back", canvasObject(), {0, 0, 200, 200});
  GameObject& backChild = Box("BackChild", back, {150, 150, 20, 20});
  GameObject& front = Box("Front", canvasObject(), {100, 100, 200, 200});
  GameObject& lower = engine.CreateObject("Lower");
  Canvas& lowerCanvas = lower.AddComponent<Canvas>();
  lowerCanvas.sortOrder = -1;  // drawn first, so under everything of the first canvas
  GameObject& under = Box("Under", lower, {0, 0, 800, 600});

  EXPECT_EQ(ui->Raycast({160, 160}), &front);  // a later sibling covers an earlier one's child
  EXPECT_EQ(ui->Raycast({50, 50}), &back);
  EXPECT_EQ(ui->Raycast({700, 500}), &under);
  EXPECT_EQ(ui->RaycastAll({160, 160}),
            (std::vector<GameObject*>{&front, &backChild, &back, &under}));
  // The right and top edges are outside.
  EXPECT_EQ(ui->Raycast({300, 300}), &under);

  front.GetComponent<UiImage>()->raycastTarget = false;
  EXPECT_EQ(ui->Raycast({160, 160}), &backChild);
  front.GetComponent<UiImage>()->raycastTarget = true;
  front.GetComponent<UiImage>()->SetEnabled(false);
  EXPECT_EQ(ui->Raycast({160, 160}), &backChild);
  back.SetActive(false);
  EXPECT_EQ(ui->Raycast({160, 160}), &under);
  lowerCanvas.sortOrder = 1;  // now on top
  EXPECT_EQ(ui->Raycast({250, 250}), &under);
  lowerCanvas.SetEnabled(false);
  EXPECT_EQ(ui->Raycast({250, 250}), nullptr);
}

TEST_F(UiEventSystemTest, TwoFingersAreRoutedToWhereEachWentDown) {
  Record(Box("A", canvasObject(), {0, 0, 100, 100}));
  Record(Box("B", canvasObject(), {200, 0, 100, 100}));
  TouchDown(0, {50, 50});
  TouchDown(1, {250, 50});
  Frame();
  EXPECT_EQ(Take(), (Lines{"A.down#0", "B.down#1"}));
  TouchMove(0, {255, 50});  // finger 0 crosses over B
  TouchMove(1, {45, 40});   // and finger 1 over A
  Frame();
  EXPECT_EQ(Take(), (Lines{"A.drag#0(205,0)", "B.drag#1(-205,-10)"}));
  Frame();  // fingers held still: nothing
  EXPECT_TRUE(Take().empty());
  TouchUp(1, {45, 40});
  Frame();
  EXPECT_EQ(Take(), (Lines{"B.up#1"}));  // released over A: up to B, no click anywhere
  TouchUp(0, {255, 50});
  Frame();
  EXPECT_EQ(Take(), (Lines{"A.up#0"}));
  Tap({50, 50}, 3);
  EXPECT_EQ(Take(), (Lines{"A.down#3", "A.up#3", "A.click#3"}));
}

TEST_F(UiEventSystemTest, ClickNeedsTheReleaseOverThePressedObject) {
  GameObject& a = Box("A", canvasObject(), {0, 0, 100, 100});
  Record(a);
  Box("Label", a, {10, 10, 50, 20});  // a child without handlers passes its events up
  TouchDown(0, {20, 20});
  Frame();
  TouchMove(0, {500, 500});  // off the object ...
  Frame();
  TouchMove(0, {30, 30});  // ... and back
  TouchUp(0, {30, 30});
  Frame();
  EXPECT_EQ(Take(),
            (Lines{"A.down#0", "A.drag#0(480,480)", "A.drag#0(-470,-470)", "A.up#0", "A.click#0"}));

  // A child that handles pointers itself takes them; the parent gets nothing.
  GameObject& child = Box("Child", a, {60, 60, 30, 30});
  Record(child);
  Tap({70, 70});
  EXPECT_EQ(Take(), (Lines{"Child.down#0", "Child.up#0", "Child.click#0"}));
}

TEST_F(UiEventSystemTest, ANonInteractableButtonTakesThePointerButDoesNotClick) {
  GameObject& panel = Box("Panel", canvasObject(), {0, 0, 400, 400});
  Record(panel);
  GameObject& b = Box("Button", panel, {10, 10, 100, 40});
  UiButton& button = b.AddComponent<UiButton>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Tap({20, 20});
  EXPECT_EQ(clicks, 1);
  button.interactable = false;
  Tap({20, 20});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Take().empty());  // the panel behind never saw the pointer
  EXPECT_EQ(button.StateColor(), button.disabledColor);
}

TEST_F(UiEventSystemTest, ClickListenersOfAnOwnerAreDroppedWithIt) {
  UiButton& button = Box("Button", canvasObject(), {0, 0, 100, 100}).AddComponent<UiButton>();
  GameObject& listener = engine.CreateObject("Listener");
  int clicks = 0;
  button.onClick.AddListener(listener, [&] { ++clicks; });
  button.Click();
  engine.Destroy(listener);
  Frame();
  button.Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.onClick.listenerCount(), 0u);
}

TEST_F(UiEventSystemTest, ThePointerOverUiIsReportedSoGameInputCanSkipIt) {
  Box("Button", canvasObject(), {10, 10, 100, 100});
  TouchDown(0, {50, 50});
  TouchDown(1, {500, 500});
  Frame();
  EXPECT_TRUE(ui->IsPointerOverUi(0));
  EXPECT_FALSE(ui->IsPointerOverUi(1));
  EXPECT_TRUE(ui->IsPointerCapturedByUi(0));
  TouchMove(0, {300, 300});  // dragged off: no longer over, still captured
  TouchUp(1, {500, 500});
  Frame();
  EXPECT_FALSE(ui->IsPointerOverUi(0));
  EXPECT_TRUE(ui->IsPointerCapturedByUi(0));
  TouchMove(0, {40, 40});
  TouchUp(0, {40, 40});
  Frame();
  EXPECT_TRUE(ui->IsPointerOverUi(0));  // still known in the frame the finger lifts
  Frame();
  EXPECT_FALSE(ui->IsPointerOverUi(0));
  EXPECT_FALSE(ui->IsAnyPointerOverUi());

  MouseMove({20, 20});
  Frame();
  EXPECT_TRUE(ui->IsPointerOverUi(UiSystem::kMousePointerId));
  input->SetCursorLocked(true);  // the locked mouse looks around and never hits the UI
  Frame();
  EXPECT_FALSE(ui->IsPointerOverUi(UiSystem::kMousePointerId));
}

TEST_F(UiEventSystemTest, MouseIsPointerMinusOneAndHoversWithEnterAndExit) {
  Record(Box("A", canvasObject(), {0, 0, 100, 100}), true);
  Record(Box("B", canvasObject(), {200, 0, 100, 100}), true);
  MouseMove({50, 50});
  Frame();
  MouseDown({50, 50});
  Frame();
  MouseMove({250, 50});
  Frame();
  MouseUp({250, 50});
  Frame();
  EXPECT_EQ(Take(), (Lines{"A.enter#-1", "A.down#-1", "A.exit#-1", "B.enter#-1", "A.drag#-1(200,0)",
                           "A.up#-1"}));
  // With mouse-as-touch the mouse is finger 0 and pointer -1 is gone.
  input->SetMouseAsTouch(true);
  MouseDown({50, 50});
  MouseUp({50, 50});
  Frame();
  EXPECT_EQ(Take(),
            (Lines{"A.enter#0", "A.down#0", "A.up#0", "A.click#0", "A.exit#0", "B.exit#-1"}));
}

TEST_F(UiEventSystemTest, EventTriggerEntriesAddedAtRunTimeRun) {
  GameObject& pad = Box("Pad", canvasObject(), {0, 0, 100, 100});
  UiEventTrigger& trigger = pad.AddComponent<UiEventTrigger>();
  Lines seen;
  trigger.AddListener(UiEventTrigger::Type::PointerDown, [&](const PointerEventData& e) {
    seen.push_back("down " + std::to_string(static_cast<int>(e.position.x)));
    // Added during an event: runs from the next event on.
    trigger.AddListener(UiEventTrigger::Type::PointerDown,
                        [&](const PointerEventData&) { seen.push_back("late"); });
  });
  trigger.AddListener(UiEventTrigger::Type::Drag, [&](const PointerEventData& e) {
    seen.push_back("drag " + std::to_string(static_cast<int>(e.delta.x)) + " from " +
                   std::to_string(static_cast<int>(e.pressPosition.x)));
  });
  trigger.AddListener(UiEventTrigger::Type::PointerUp,
                      [&](const PointerEventData&) { seen.push_back("up"); });
  TouchDown(2, {10, 10});
  Frame();
  TouchMove(2, {25, 10});
  Frame();
  TouchUp(2, {25, 10});
  Frame();
  Tap({10, 10});
  EXPECT_EQ(seen, (Lines{"down 10", "drag 15 from 10", "up", "down 10", "late", "up"}));
}

}  // namespace
}  // namespace sn::testing
