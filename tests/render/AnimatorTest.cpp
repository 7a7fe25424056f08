/*
 * Steps an animator through a small JSON controller and checks which state it is in, which sprite
 * it shows and where its transform stands. The fixture writes images and controller as assets,
 * loads the controller and puts a sprite renderer and an animator on one object. Most tests then
 * call Step with chosen times, so every frame change can be worked out by hand; one runs whole
 * engine frames to bring in the time scale. The last test needs no engine: it gives broken JSON to
 * the controller's parser and looks for a telling phrase in the error.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace sn {
namespace {

// The two talk frames run at 4 per second, so each shows for 0.25 s and the loop takes 0.5 s. The
// "*" lets the angry trigger interrupt any state, and angry leaves by itself after 1 s. No
// transition leads to hop, so a test has to enter it with Play.
const char* kFace = R"({
  "parameters": [ { "name": "talking", "type": "bool" }, { "name": "angry", "type": "trigger" } ],
  "start": "idle",
  "states": [
    { "name": "idle", "frames": ["f/normal.png"] },
    { "name": "talk", "frames": ["f/talk1.png", "f/talk2.png"], "frameRate": 4 },
    { "name": "angry", "frames": ["f/angry.png"], "duration": 1, "loop": false },
    { "name": "hop", "duration": 1, "keys": [ { "time": 0, "position": [0, 0, 0] },
                                             { "time": 0.5, "position": [0, 2, 0] },
                                             { "time": 1, "position": [0, 0, 0] } ] } ],
  "transitions": [
    { "from": "idle", "to": "talk", "bool": "talking", "value": true },
    { "from": "talk", "to": "idle", "bool": "talking", "value": false },
    { "from": "*", "to": "angry", "trigger": "angry" },
    { "from": "angry", "to": "idle", "atEnd": true } ]
})";

class AnimatorTest : public RenderFixture {
 protected:
  // The base SetUp comes first because the engine and asset folder are used right after it. The
  // images are written before the controller that names them is loaded.
  void SetUp() override {
    RenderFixture::SetUp();
    for (const char* name : {"normal", "talk1", "talk2", "angry"}) {
      WriteAsset(std::string("f/") + name + ".png", Texture(2, 2, Color{}).EncodePng());
    }
    WriteAsset("face.json", kFace);
    std::string error;
    controller = engine.assets().Load<AnimatorController>("face.json", error);
    ASSERT_NE(controller, nullptr) << error;
    GameObject& o = engine.CreateObject("Face");
    sprite = &o.AddComponent<SpriteRenderer>();
    animator = &o.AddComponent<Animator>();
    animator->controller = {"face.json", controller};
  }
  // Compares by asset path, so the tests can use identical blank images for all frames.
  std::string Shown() const { return sprite->sprite.path; }
  std::shared_ptr<AnimatorController> controller;
  SpriteRenderer* sprite = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolsSwitchStatesAndFramesAdvanceWithTime) {
  // A step of no length still enters the start state and shows its first frame.
  animator->Step(0);
  EXPECT_EQ(animator->currentState(), "idle");
  EXPECT_EQ(Shown(), "f/normal.png");
  animator->SetBool("talking", true);
  EXPECT_TRUE(animator->GetBool("talking"));
  // The transition is taken before the time is spent, so talk already stands at 0.1 s after this
  // step: 0.1 * 4 = 0.4, still frame 0.
  animator->Step(0.1f);
  EXPECT_EQ(animator->currentState(), "talk");
  EXPECT_EQ(Shown(), "f/talk1.png");
  animator->Step(0.2f);  // 0.3 s at 4 frames per second: the second frame
  EXPECT_EQ(Shown(), "f/talk2.png");
  // 0.55 s * 4 = 2.2, and frame 2 of two wraps to frame 0.
  animator->Step(0.25f);  // loops back
  EXPECT_EQ(Shown(), "f/talk1.png");
  animator->Step(0.1f);  // the bool holds: no restart
  EXPECT_EQ(animator->currentState(), "talk");
  animator->SetBool("talking", false);
  animator->Step(0.1f);
  EXPECT_EQ(animator->currentState(), "idle");
  EXPECT_EQ(Shown(), "f/normal.png");
}

TEST_F(AnimatorTest, TriggersFireOnceFromAnyStateAndAStateCanEndByItself) {
  animator->Step(0);
  animator->SetTrigger("angry");
  EXPECT_TRUE(animator->IsTriggerSet("angry"));
  animator->Step(0.1f);
  EXPECT_EQ(animator->currentState(), "angry");
  EXPECT_FALSE(animator->IsTriggerSet("angry"));  // consumed
  EXPECT_EQ(Shown(), "f/angry.png");
  animator->Step(0.5f);
  EXPECT_EQ(animator->currentState(), "angry");  // no trigger left: no restart
  // 0.1 + 0.5 + 0.5 = 1.1 s, past the duration of 1 s. Transitions are looked at before time is
  // added, so only the following step sees the end.
  animator->Step(0.5f);                          // reaches its end (1 s) ...
  animator->Step(0.01f);                         // ... and goes back on the next step
  EXPECT_EQ(animator->currentState(), "idle");

  // A trigger set while no transition takes it waits until one does.
  animator->SetTrigger("angry");
  // Withdrawn before a step could consume it, so the "*" transition has nothing to take.
  animator->ResetTrigger("angry");
  animator->Step(0.1f);
  EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndChangeNothing) {
  animator->SetTrigger("slap");
  animator->SetTrigger("slap");
  // Must not arm the trigger either, or the step below would end in angry instead of idle.
  animator->SetBool("angry", true);  // a trigger, not a bool
  int warnings = 0;
  for (const LogLine& l : Log::Get().Captured())
    warnings += l.level == LogLevel::Warning;
  // One for "slap", however often it is set, and one for the wrong type of "angry".
  EXPECT_EQ(warnings, 2);
  animator->Step(0.1f);
  EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(AnimatorTest, KeyFramesMoveTheTransformAndLeavingRestoresIt) {
  // Key positions are offsets from where the object stood: the top key (0, 2, 0) gives (5, 3, 0),
  // not (0, 2, 0).
  animator->transform().SetLocalPosition({5, 1, 0});
  animator->Play("hop");
  // Halfway between the keys at 0 and 0.5 s the blended offset is 1, so y is 1 + 1 = 2.
  animator->Step(0.25f);
  EXPECT_NEAR(animator->transform().localPosition().y, 2.0f, 1e-4f);  // halfway up
  animator->Step(0.25f);
  EXPECT_NEAR(animator->transform().localPosition().y, 3.0f, 1e-4f);
  EXPECT_NEAR(animator->transform().localPosition().x, 5.0f, 1e-4f);
  animator->SetTrigger("angry");
  // Takes the transition without moving time. The old position is compared exactly, so no rest of
  // the offset may remain.
  animator->Step(0);
  EXPECT_EQ(animator->currentState(), "angry");
  EXPECT_EQ(animator->transform().localPosition(), Vec3(5, 1, 0));
}

TEST_F(AnimatorTest, RunsInTheFrameByScaledOrUnscaledTime) {
  animator->SetBool("talking", true);
  engine.time().SetTimeScale(0);
  engine.RunFrame(0.3f);  // transition fires; no scaled time passes
  EXPECT_EQ(animator->currentState(), "talk");
  // If this frame's 0.3 s counted, 0.3 * 4 = 1.2 would already show the second picture.
  engine.RunFrame(0.3f);
  EXPECT_EQ(Shown(), "f/talk1.png");
  animator->unscaledTime = true;  // a picture on a paused screen still animates
  engine.RunFrame(0.3f);
  EXPECT_EQ(Shown(), "f/talk2.png");
}

TEST(AnimatorControllerFile, BadFilesNameWhatIsWrong) {
  // The text in mentions is only a fragment of the error; the wording around it may change, the
  // fragment may not.
  struct Case {
    const char* json;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"states": []})", "at least one state"},
      {R"({"states": [{"name": "a"}], "start": "b"})", "'start'"},
      {R"({"states": [{"name": "a"}, {"name": "a"}]})", "state 'a'"},
      {R"({"states": [{"name": "a", "frameRate": 0}]})", "frameRate"},
      {R"({"states": [{"name": "a"}], "transitions": [{"to": "a"}]})", "transition 0"},
      {R"({"states": [{"name": "a"}], "transitions": [{"to": "x", "atEnd": true}]})", "'to'"},
      {R"({"states": [{"name": "a"}], "transitions": [{"to": "a", "trigger": "t"}]})",
       "not a trigger"},
      {R"({"parameters": [{"name": "p", "type": "colour"}], "states": [{"name": "a"}]})",
       "parameter 'p'"},
      // Numbers beyond what a controller can play, which overflowed frame and time arithmetic.
      {R"({"states": [{"name": "a", "frameRate": 1e30}]})", "'frameRate' must be 0 to 1000"},
      {R"({"states": [{"name": "a", "duration": 1e39}]})", "'duration' must be 0 to 3600"},
      {R"({"states": [{"name": "a", "keys": [{"time": -1}]}]})", "'time'"},
      {R"({"states": [{"name": "a", "keys": [{"position": [0, 1e300, 0]}]}]})", "'position'"},
      {R"({"parameters": [{"name": "p", "type": "float", "default": -1e20}],
           "states": [{"name": "a"}]})",
       "'default'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_EQ(AnimatorController::FromJson(nlohmann::json::parse(c.json), nullptr, error), nullptr);
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  // One key more than the 1024 allowed, built in a loop as it is too long for the table above.
  nlohmann::json tooManyKeys = nlohmann::json::parse(R"({"states": [{"name": "a"}]})");
  tooManyKeys["states"][0]["keys"] = nlohmann::json::array();
  for (int i = 0; i < 1025; ++i)
    tooManyKeys["states"][0]["keys"].push_back({{"time", 0}});
  std::string error;
  EXPECT_EQ(AnimatorController::FromJson(tooManyKeys, nullptr, error), nullptr);
  EXPECT_NE(error.find("more than 1024"), std::string::npos) << error;
}

}  // namespace
}  // namespace sn
