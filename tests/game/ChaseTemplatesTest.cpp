// The chase loop's templates load, and the math screen plays through its own number pad.

#include "game/mathgame/MathGameScript.h"
#include "game/mathgame/MathText.h"
#include "game/mathgame/NumberPadKey.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

// Instantiates JSON templates and checks their links, then plays the math screen, once through
// clicks on its pad buttons and once through device events. SetUp registers the types and asset
// loaders first, since Make loads through them. The pad test calls the buttons directly, while the
// keyboard test adds the input and UI services that the fixture's constructor leaves out. Both
// link a controller by hand before they activate the screen.
class ChaseTemplatesTest : public ChaseFixture {
 protected:
  void SetUp() override { RegisterAllTypes(); }
  // Returns null after recording a failed load. GoogleTest's ASSERT macros need a void function,
  // so the check here is an EXPECT and each caller asserts the pointer before using it.
  GameObject* Make(const std::string& path) {
    std::string error;
    auto tmpl = engine.assets().Load<ObjectTemplate>(path, error);
    EXPECT_TRUE(tmpl) << error;
    if (!tmpl) return nullptr;
    return engine.Instantiate(*tmpl, {0, 0, 0}, math::Identity());
  }
};

TEST_F(ChaseTemplatesTest, EveryTemplateLoadsWithItsLinks) {
  GameObject* varno = Make("templates/Varno.json");
  ASSERT_TRUE(varno);
  EXPECT_EQ(varno->name(), "Varno");
  EXPECT_FALSE(varno->activeSelf());
  const auto* teacher = varno->GetComponent<VarnoScript>();
  ASSERT_TRUE(teacher);
  EXPECT_TRUE(teacher->slap);
  EXPECT_TRUE(teacher->varnoAnimator);
  ASSERT_TRUE(Make("templates/VarnoTutor.json"));
  GameObject* notebook = Make("templates/Notebook.json");
  ASSERT_TRUE(notebook);
  EXPECT_EQ(notebook->name(), "Notebook");
  GameObject* screen = Make("templates/MathGame.json");
  ASSERT_TRUE(screen);
  const auto* math = screen->GetComponent<MathGameScript>();
  ASSERT_TRUE(math);
  // The link must lead to this instance's own root object.
  EXPECT_EQ(math->mathGame.get(), screen);
  for (const auto& r : math->results)
    EXPECT_TRUE(r);
  for (const auto& clip : math->vrn_numbers)
    EXPECT_TRUE(clip) << clip.path;
  for (const auto& clip : math->vrn_praises)
    EXPECT_TRUE(clip) << clip.path;
  EXPECT_TRUE(math->playerAnswer && math->questionText3 && math->varnoFeed && math->correct);
  // The fixture clears the captured log on construction, so this covers all the loads above.
  EXPECT_FALSE(LogHas("Error"));
}

TEST_F(ChaseTemplatesTest, MathScreenPlaysThroughItsNumberPad) {
  GameControllerScript& gc = Controller();
  gc.notebooks = 1;
  GameObject* screen = Make("templates/MathGame.json");
  ASSERT_TRUE(screen);
  auto* math = screen->GetComponent<MathGameScript>();
  math->gc = &gc;
  std::map<std::string, UiButton*> pad;
  for (NumberPadKey* key : screen->GetComponentsInChildren<NumberPadKey>(true)) {
    pad[key->key] = key->GetComponent<UiButton>();
  }
  // Keys sharing a label would collapse into one map entry and leave the count short of 13.
  ASSERT_EQ(pad.size(), 13u);  // ten digits, minus, delete, OK
  screen->SetActive(true);
  Frames(2);
  // Clicks one key per character, then OK: "12" becomes 1, 2, OK. DEL has a longer label, so it is
  // clicked separately.
  auto type = [&](const std::string& keys) {
    for (char c : keys)
      pad[std::string(1, c)]->Click();
    pad["OK"]->Click();
  };
  // A slip corrected with delete, then the right answer.
  pad["9"]->Click();
  pad["DEL"]->Click();
  type(MathText::Number(math->solution));
  EXPECT_EQ(math->results[0]->sprite.get(), math->correct.get());
  EXPECT_TRUE(math->results[0]->enabled());
  EXPECT_FALSE(math->results[1]->enabled()) << "an unanswered place shows nothing";
  // The minus key: a negative answer to a sum is wrong.
  type("-" + MathText::Number(math->solution + 1));
  EXPECT_EQ(math->results[1]->sprite.get(), math->incorrect.get());
  EXPECT_TRUE(gc.spoopMode);
  // Two submits have brought the problem number to 3, while results counts from 0.
  EXPECT_EQ(math->problem, 3);
}

TEST_F(ChaseTemplatesTest, MathScreenTakesTheKeyboardToo) {
  DeviceInput& device = engine.AddService(std::make_unique<DeviceInput>());
  engine.AddService(std::make_unique<UiSystem>(engine));
  GameControllerScript& gc = Controller();
  gc.notebooks = 1;
  GameObject* screen = Make("templates/MathGame.json");
  ASSERT_TRUE(screen);
  auto* math = screen->GetComponent<MathGameScript>();
  math->gc = &gc;
  screen->SetActive(true);
  Frames(2);
  ASSERT_TRUE(math->playerAnswer->isFocused()) << "the field takes the keyboard at once";
  // Text and Return arrive in the same frame. Releasing Return afterwards lets the next call press
  // it anew.
  auto type = [&](const std::string& text) {
    InputEvent typed;
    typed.type = InputEvent::Type::Text;
    typed.text = text;
    device.Push(typed);
    InputEvent down;
    down.key = KeyCode::Return;
    device.Push(down);
    Frames(1);
    InputEvent up;
    up.type = InputEvent::Type::KeyUp;
    up.key = KeyCode::Return;
    device.Push(up);
    Frames(2);
  };
  type(MathText::Number(math->solution));
  EXPECT_EQ(math->results[0]->sprite.get(), math->correct.get());
  EXPECT_TRUE(math->playerAnswer->isFocused()) << "focused again after the submit";
  // The solution is read again here, after the first submit, so it belongs to the second question.
  type("x" + MathText::Number(math->solution));  // letters are not taken: the answer is right
  EXPECT_EQ(math->results[1]->sprite.get(), math->correct.get());
}

}  // namespace
}  // namespace sn::testing
