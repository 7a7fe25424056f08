/*
 * Loads a scene from JSON and plays it with taps and typed text, to check that widgets are built
 * from the file and that their events reach a component by message name. Each test gets its own
 * temporary asset folder, with the scene and the few assets it needs. Input goes through the
 * fixture's events, the widgets send their messages to the Receiver, and the tests read what it
 * stored. The last test wires a button in code to an object that cannot take the message, and
 * reads the log instead.
 */
#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiTypes.h"

namespace sn::testing {
namespace {

// Receives the messages a scene file wires to widget events.
class Receiver : public Component {
  SN_COMPONENT(Receiver, Component)

 public:
  // Counts messages from both the button and the pad's trigger, as the two send the same one.
  int continues = 0;
  std::string answer;
  // Starts outside the slider's range of 0 to 2, so it cannot be mistaken for a value that was
  // sent.
  float sensitivity = -1;
  void Continue() { ++continues; }
  void Answer(const std::string& text) { answer = text; }
  void Sensitivity(float value) { sensitivity = value; }
  // Ties the names used in the scene file to methods; a method not listed here has no name to be
  // called by. The three differ in what the event passes: nothing, a text or a number.
  static void Describe(TypeBuilder<Receiver>& t) {
    t.Message("Continue", &Receiver::Continue)
        .Message("Answer", &Receiver::Answer)
        .Message("Sensitivity", &Receiver::Sensitivity);
  }
};

// Paths starting with "/" name an object from the scene's root, and "./Text" a child of the field
// itself. Controller comes last, after the widgets that refer to it, so targets can only be
// resolved once all objects exist.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [
     {"type": "Canvas", "scaleMode": 1, "referenceResolution": [400, 300]}], "children": [
    {"name": "Continue", "components": [
       {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [10, 10], "sizeDelta": [100, 40]},
       {"type": "UiImage", "sprite": "ui/button.png", "color": "#ff8000"},
       {"type": "UiButton", "clickTargets": ["/Controller"], "clickMessages": ["Continue"]}]},
    {"name": "Answer", "components": [
       {"type": "UiRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
        "sizeDelta": [200, 30]},
       {"type": "UiImage"},
       {"type": "UiInputField", "textComponent": "./Text", "contentType": 1,
        "submitTargets": ["/Controller"], "submitMessages": ["Answer"]}], "children": [
      {"name": "Text", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "UiText", "fontSize": 20, "alignment": 4, "raycastTarget": false}]}]},
    {"name": "Sensitivity", "components": [
       {"type": "UiRect", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 20]},
       {"type": "UiImage"},
       {"type": "UiSlider", "minValue": 0, "maxValue": 2, "value": 1,
        "valueChangedTargets": ["/Controller"], "valueChangedMessages": ["Sensitivity"]}]}]},
  {"name": "Pads", "components": [{"type": "Canvas", "sortOrder": 1}], "children": [
    {"name": "Pad", "components": [
       {"type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
        "sizeDelta": [100, 100]},
       {"type": "UiImage", "color": [1, 1, 1, 0]},
       {"type": "UiEventTrigger", "triggerTypes": [2], "triggerTargets": ["/Controller"],
        "triggerMessages": ["Continue"]}]}]},
  {"name": "Controller", "components": [{"type": "Receiver"}]}
]})";

class UiSceneFileTest : public UiFixture {
 protected:
  UiSceneFileTest() {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir = std::filesystem::temp_directory_path() /
          ("sn_ui_scene_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "ui");
    std::filesystem::create_directories(dir / "fonts");
    const std::filesystem::path assets = Paths::ResolveAssetsFolder();
    std::filesystem::copy_file(assets / "ui" / "button_wide.png", dir / "ui" / "button.png");
    std::filesystem::copy_file(assets / "fonts" / "DejaVuSans.ttf",
                               dir / "fonts" / "DejaVuSans.ttf");
    std::ofstream(dir / "ui.json") << kScene;
    // Replaces the root set by the base constructor, so from here on only the files copied above
    // can be found; the font keeps its relative path for that reason.
    engine.assets().SetRoot(dir);
    RegisterUiTypes(engine.types());
    // Must be done before the scene is loaded, since the file names this type.
    engine.types().Register<Receiver>();
  }
  // Also runs when a failed ASSERT leaves a test early, so the folder does not stay behind.
  ~UiSceneFileTest() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
};

TEST_F(UiSceneFileTest, SceneFilesDescribeWidgetsAndWireTheirEvents) {
  ASSERT_TRUE(engine.LoadSceneFile("ui.json", "Ui")) << engine.lastLoadError();
  Receiver* receiver = engine.Find("Controller")->GetComponent<Receiver>();
  GameObject* button = engine.Find("Canvas/Continue");
  ASSERT_NE(button, nullptr);
  const UiImage& image = *button->GetComponent<UiImage>();
  ASSERT_NE(image.sprite.get(), nullptr);
  EXPECT_GT(image.sprite->width(), 0);
  // The hex digits 80 are 128, hence 128 / 255 for green; alpha is not given and becomes 1.
  EXPECT_EQ(image.color, (Color{1, 128 / 255.0f, 0, 1}));
  // 400 x 300 reference on the 800 x 600 screen: everything is twice as large.
  EXPECT_EQ(button->GetComponent<UiRect>()->screenRect(), (ScreenRect{20, 20, 200, 80}));

  Tap({100, 50});
  EXPECT_EQ(receiver->continues, 1);
  // The pad's canvas has no reference resolution in the file, so the pad covers 100 x 100 pixels
  // in the lower-right corner, x from 700 to 800. Zero alpha does not stop it from being hit.
  Tap({750, 50});  // an invisible pad whose trigger sends the message on pointer down
  EXPECT_EQ(receiver->continues, 2);

  Tap({400, 590});  // the answer field hangs from the top edge
  // The tap has given the field the focus. Text and Return are handled in order within one frame,
  // and the letter is dropped, so "42" is what gets submitted.
  Type("42x");
  Key(KeyCode::Return);
  Frame();
  EXPECT_EQ(receiver->answer, "42");
  EXPECT_EQ(engine.Find("Canvas/Answer/Text")->GetComponent<UiText>()->text, "42");

  const UiSlider& slider = *engine.Find("Canvas/Sensitivity")->GetComponent<UiSlider>();
  EXPECT_FLOAT_EQ(slider.value(), 1);
  // The slider spans the full 800 pixels, so x = 600 is three quarters of the way: 0.75 * 2 = 1.5.
  Tap({600, 300});
  EXPECT_FLOAT_EQ(slider.value(), 1.5f);
  EXPECT_FLOAT_EQ(receiver->sensitivity, 1.5f);
}

TEST_F(UiSceneFileTest, AWiredMessageWithoutReceiverIsReported) {
  // Drops what earlier tests logged, so the last captured entry comes from the click below.
  Log::Get().ClearCapture();
  GameObject& target = engine.CreateObject("Nobody");
  UiButton& button = Box("Button", canvasObject(), {0, 0, 10, 10}).AddComponent<UiButton>();
  // Targets and messages are parallel lists: an entry in one belongs to the entry at the same
  // index in the other.
  button.clickTargets = {&target};
  button.clickMessages = {"Missing"};
  button.Click();
  // Stops the test here if nothing was logged, since back() needs at least one entry.
  ASSERT_FALSE(Log::Get().Captured().empty());
  EXPECT_EQ(Log::Get().Captured().back().text,
            "UI message \"Missing\" has no receiver on " + target.ToText());
}

}  // namespace
}  // namespace sn::testing
