#include <functional>

#include "UiFixture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiScrollbar.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace sn::testing {
namespace {

class UiWidgetTest : public UiFixture {
 protected:
  /// A slider over (100, 100)-(300, 120) with a stretched fill and a 10-wide handle.
  UiSlider& MakeSlider() {
    GameObject& o = Box("Slider", canvasObject(), {100, 100, 200, 20});
    UiSlider& s = o.AddComponent<UiSlider>();
    GameObject& fill = Box("Fill", o, {0, 0, 0, 0});
    fill.GetComponent<UiRect>()->anchorMax = {0, 1};
    GameObject& area = Box("Handle Area", o, {0, 0, 0, 0}, false);
    area.GetComponent<UiRect>()->anchorMax = {1, 1};
    GameObject& handle = Box("Handle", area, {0, 0, 10, 0});
    UiRect& h = *handle.GetComponent<UiRect>();
    h.anchorMax = {0, 1};
    h.pivot = {0.5f, 0.5f};
    s.fillRect = fill.GetComponent<UiRect>();
    s.handleRect = &h;
    s.maxValue = 10;
    return s;
  }
};

TEST_F(UiWidgetTest, SliderFollowsThePointerAndClampsItsValue) {
  UiSlider& slider = MakeSlider();
  std::vector<float> changes;
  slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  TouchDown(0, {150, 110});
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 2.5f);
  TouchMove(0, {400, 110});  // beyond the end
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 10);
  EXPECT_EQ(slider.handleRect->anchorMin.x, 1);
  EXPECT_EQ(slider.fillRect->anchorMax.x, 1);
  TouchMove(0, {0, 500});  // before the start: drags keep working off the slider
  TouchUp(0, {0, 500});
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 0);
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 10, 0}));

  slider.SetValue(-5);  // already 0: clamped, no change, no event
  slider.SetValue(42);
  EXPECT_FLOAT_EQ(slider.value(), 10);
  EXPECT_EQ(changes.size(), 4u);
  slider.SetValueWithoutNotify(5);
  EXPECT_EQ(changes.size(), 4u);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);

  // A pointer that goes down on the handle keeps its offset: no jump, then relative moves.
  TouchDown(1, {203, 110});
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 5);
  TouchMove(1, {253, 110});
  TouchUp(1, {253, 110});
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);

  slider.wholeNumbers = true;
  Tap({151, 110});  // 2.55 rounds to 3
  EXPECT_FLOAT_EQ(slider.value(), 3);
  slider.direction = UiSlider::Direction::RightToLeft;
  slider.wholeNumbers = false;
  Tap({150, 110});
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);
  slider.interactable = false;
  Tap({250, 110});
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);
}

// Every frame brings the parts of the widgets the canvases reach in line with their values:
// a slider reached again after any change of the tree is refreshed from that frame on, one
// that is out of reach is left alone. The widget list is kept between frames, so each case
// also runs frames with nothing changed.
TEST_F(UiWidgetTest, FramesRefreshTheWidgetsTheCanvasesReachAsTheTreeChanges) {
  UiSlider& slider = MakeSlider();
  GameObject& inner = Box("Inner Canvas", canvasObject(), {0, 0, 800, 600}, false);
  Canvas& innerCanvas = inner.AddComponent<Canvas>();
  GameObject& o = slider.gameObject();
  struct Case {
    const char* name;
    std::function<void()> cut;      // takes the slider out of the canvases' reach
    std::function<void()> restore;  // brings it back
  };
  const Case cases[] = {
      {"object switched off", [&] { o.SetActive(false); }, [&] { o.SetActive(true); }},
      {"slider disabled", [&] { slider.SetEnabled(false); }, [&] { slider.SetEnabled(true); }},
      {"moved off the canvas", [&] { o.transform().SetParent(nullptr, false); },
       [&] { o.transform().SetParent(&canvasObject().transform(), false); }},
      {"under a disabled inner canvas",
       [&] {
         innerCanvas.SetEnabled(false);
         o.transform().SetParent(&inner.transform(), false);
       },
       [&] { innerCanvas.SetEnabled(true); }},
      {"its canvas disabled", [&] { canvas->SetEnabled(false); },
       [&] { canvas->SetEnabled(true); }},
  };
  float max = 10;
  const auto fillEnd = [&] { return slider.fillRect->anchorMax.x; };
  slider.SetValueWithoutNotify(5);
  Frame();
  for (const Case& c : cases) {
    c.cut();
    Frame();
    const float before = fillEnd();
    slider.maxValue = max += 10;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(fillEnd(), before) << c.name << ": out of reach";
    c.restore();
    Frame();
    EXPECT_FLOAT_EQ(fillEnd(), 5 / max) << c.name << ": back in reach";
    slider.maxValue = max += 10;
    Frame();
    ui->RefreshForDrawing();
    EXPECT_FLOAT_EQ(fillEnd(), 5 / max) << c.name << ": frames after";
  }
  // A slider added at run time is refreshed from its first frame.
  UiSlider& added = Box("Added", canvasObject(), {0, 0, 100, 10}).AddComponent<UiSlider>();
  added.maxValue = 4;
  added.SetValueWithoutNotify(1);
  added.fillRect = slider.fillRect;  // set after the value, so only a frame refreshes it
  slider.SetEnabled(false);
  Frame();
  EXPECT_FLOAT_EQ(fillEnd(), 0.25f);
}

TEST_F(UiWidgetTest, ScrollbarMovesItsHandleAlongTheTrack) {
  GameObject& o = Box("Scrollbar", canvasObject(), {100, 200, 200, 20});
  UiScrollbar& bar = o.AddComponent<UiScrollbar>();
  GameObject& area = Box("Sliding Area", o, {0, 0, 0, 0}, false);
  area.GetComponent<UiRect>()->anchorMax = {1, 1};
  GameObject& handle = Box("Handle", area, {0, 0, 0, 0});
  handle.GetComponent<UiRect>()->anchorMax = {0, 1};
  bar.handleRect = handle.GetComponent<UiRect>();
  bar.size = 0.25f;  // the handle is 50 of the 200 pixels
  std::vector<float> changes;
  bar.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  Frame();
  EXPECT_EQ(bar.handleRect->screenRect().width, 50);
  Tap({290, 210});  // on the track past the handle: the handle centres there (clamped)
  EXPECT_FLOAT_EQ(bar.value(), 1);
  EXPECT_EQ(bar.handleRect->screenRect(), (ScreenRect{250, 200, 50, 20}));
  TouchDown(0, {260, 210});  // grab the handle 15 pixels left of its centre
  Frame();
  TouchMove(0, {185, 210});
  Frame();
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);
  bar.numberOfSteps = 3;     // 0, 0.5, 1
  TouchMove(0, {215, 210});  // 0.7 snaps to 0.5: no change
  TouchUp(0, {215, 210});
  Frame();
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);
  EXPECT_EQ(changes, (std::vector<float>{1, 0.5f}));
}

TEST_F(UiWidgetTest, InputFieldTypesWhileFocusedAndSubmitsOnReturn) {
  GameObject& o = Box("Answer", canvasObject(), {100, 300, 200, 30});
  UiInputField& field = o.AddComponent<UiInputField>();
  GameObject& label = Box("Text", o, {0, 0, 200, 30}, false);
  field.textComponent = &label.AddComponent<UiText>();
  Lines events;
  field.onValueChanged.AddListener([&](const std::string& t) { events.push_back("change " + t); });
  field.onSubmit.AddListener([&](const std::string& t) { events.push_back("submit " + t); });
  field.onEndEdit.AddListener([&](const std::string& t) { events.push_back("end " + t); });

  Type("9");  // not focused: ignored
  Frame();
  EXPECT_EQ(field.text(), "");
  Tap({150, 310});
  EXPECT_TRUE(field.isFocused());
  EXPECT_EQ(ui->focusedInputField(), &field);
  Type("12");
  Frame();
  Key(KeyCode::Backspace);
  Frame();
  Type("7");
  Key(KeyCode::Return);
  Frame();
  EXPECT_EQ(events, (Lines{"change 12", "change 1", "change 17", "submit 17", "end 17"}));
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(field.textComponent->text, "17");
  events.clear();

  // Escape gives back the text from before editing; a pointer going down elsewhere ends it.
  Tap({150, 310});
  Type("5");
  Key(KeyCode::Escape);
  Frame();
  EXPECT_EQ(field.text(), "17");
  Tap({150, 310});
  Type("0");
  Frame();
  Tap({700, 50});  // empty screen
  EXPECT_EQ(events, (Lines{"change 175", "change 17", "end 17", "change 170", "end 170"}));
  EXPECT_EQ(ui->focusedInputField(), nullptr);
  events.clear();
  Tap({150, 310});
  o.SetActive(false);  // hiding a focused field ends its editing
  EXPECT_EQ(events, (Lines{"end 170"}));
  EXPECT_EQ(ui->focusedInputField(), nullptr);
}

TEST_F(UiWidgetTest, InputFieldFiltersByContentTypeAndLimit) {
  struct Case {
    UiInputField::ContentType type;
    int limit;
    const char* typed;
    const char* expected;
  };
  using C = UiInputField::ContentType;
  const Case cases[] = {
      {C::Standard, 0, "ab c!\n\t", "ab c!"},         {C::IntegerNumber, 0, "-12-3a ", "-123"},
      {C::DecimalNumber, 0, "-1.5.2x", "-1.52"},      {C::Alphanumeric, 0, "a1 b_2", "a1b2"},
      {C::Standard, 3, "h\xC3\xA9llo", "h\xC3\xA9l"},  // the limit counts characters, not bytes
  };
  UiInputField& field = Box("Field", canvasObject(), {0, 0, 10, 10}).AddComponent<UiInputField>();
  for (const Case& c : cases) {
    field.contentType = c.type;
    field.characterLimit = c.limit;
    field.SetText("");
    field.AppendText(c.typed);
    EXPECT_EQ(field.text(), c.expected) << c.typed;
    field.SetText(c.typed);  // the same rules hold for text set by code
    EXPECT_EQ(field.text(), c.expected) << c.typed;
  }
  field.SetText("h\xC3\xA9");
  field.Backspace();  // removes the whole two-byte character
  EXPECT_EQ(field.text(), "h");
  field.readOnly = true;
  field.AppendText("x");
  EXPECT_EQ(field.text(), "h");
}

TEST_F(UiWidgetTest, DropdownOpensAListAndSelectsTheClickedOption) {
  GameObject& o = Box("Difficulty", canvasObject(), {100, 400, 200, 30});
  UiDropdown& dropdown = o.AddComponent<UiDropdown>();
  GameObject& caption = Box("Label", o, {0, 0, 200, 30}, false);
  dropdown.captionText = &caption.AddComponent<UiText>();
  dropdown.AddOptions({"Easy", "Normal", "Hard"});
  UiButton& behind = Box("Behind", canvasObject(), {100, 300, 200, 30}).AddComponent<UiButton>();
  int behindClicks = 0;
  behind.onClick.AddListener([&] { ++behindClicks; });
  std::vector<int> changes;
  dropdown.onValueChanged.AddListener([&](int v) { changes.push_back(v); });
  EXPECT_EQ(dropdown.captionText->text, "Easy");

  Tap({150, 410});
  ASSERT_TRUE(dropdown.isExpanded());
  ASSERT_EQ(dropdown.listRows().size(), 3u);
  // Rows of 30 pixels hang below the dropdown: "Hard" spans y 310 to 340.
  EXPECT_EQ(dropdown.listRows()[2]->GetComponent<UiRect>()->screenRect(),
            (ScreenRect{100, 310, 200, 30}));
  Tap({150, 320});  // over the button behind the list as well
  EXPECT_EQ(dropdown.value(), 2);
  EXPECT_EQ(dropdown.captionText->text, "Hard");
  EXPECT_FALSE(dropdown.isExpanded());
  EXPECT_EQ(behindClicks, 0);
  Frame();
  for (GameObject* left : engine.AllObjects()) {  // the list objects are gone
    EXPECT_EQ(left->name().rfind("Dropdown", 0), std::string::npos) << left->name();
  }

  Tap({150, 410});
  EXPECT_TRUE(dropdown.isExpanded());
  Tap({700, 50});  // anywhere else closes it unchanged
  EXPECT_FALSE(dropdown.isExpanded());
  EXPECT_EQ(dropdown.value(), 2);
  EXPECT_EQ(changes, (std::vector<int>{2}));
  EXPECT_EQ(behindClicks, 0);

  Tap({150, 410});
  o.SetActive(false);  // disabling closes the list
  EXPECT_FALSE(dropdown.isExpanded());
  o.SetActive(true);
  Tap({150, 410});
  EXPECT_TRUE(dropdown.isExpanded());  // left open: the scene's teardown takes it down

  dropdown.SetValue(7);  // clamped to the last option
  EXPECT_EQ(dropdown.value(), 2);
  dropdown.ClearOptions();
  EXPECT_EQ(dropdown.captionText->text, "");
}

}  // namespace
}  // namespace sn::testing
