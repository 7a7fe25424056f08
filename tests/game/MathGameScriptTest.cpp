// The math game: number texts, exact answer matching, the flow of a game on the first and on
// later notebooks, the speech queue, repeated confirmations, and a scene whose clip lists and
// saved queue are too short.

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <unistd.h>

#include "game/mathgame/MathGameScript.h"
#include "game/mathgame/MathText.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

// Seven digits are kept and the last is rounded, so 12.345678 becomes 12.34568. Ten million needs
// eight digits before the point and therefore turns to exponent form.
TEST(MathTextTest, GeneralFormWithSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case c :
       {Case{7, "7"}, Case{-7, "-7"}, Case{0, "0"}, Case{18, "18"}, Case{12.345678f, "12.34568"},
        Case{9999, "9999"}, Case{1.5f, "1.5"}, Case{0.1f, "0.1"}, Case{1234.5677f, "1234.568"},
        Case{1, "1"}, Case{10000000, "1E+07"}}) {
    EXPECT_EQ(MathText::Number(c.value), c.text) << c.value;
  }
  // The second argument of Garbled picks the layout: 0 gives a+(bXc= with its bracket left open,
  // and 1 gives (a/b)+c= after a leading space.
  EXPECT_EQ(MathText::Ordinary(1, 7, "+", 5), "SOLVE MATH Q1: \n \n7+5=");
  EXPECT_EQ(MathText::Ordinary(2, 2, "-", 9), "SOLVE MATH Q2: \n \n2-9=");
  EXPECT_EQ(MathText::Garbled(3, 0, 12.5f, 3, 4000.25f), "SOLVE MATH Q3: \n12.5+(3X4000.25=");
  EXPECT_EQ(MathText::Garbled(3, 1, 1.25f, 2, 3), "SOLVE MATH Q3: \n (1.25/2)+3=");
}

// Wires a complete math screen by hand and keeps it inactive; Open starts a game by activating it.
// Clips and textures are made in memory, so the tests can recognise them by name or by pointer
// without asset files.
class MathGameTest : public ChaseFixture {
 protected:
  void SetUp() override {
    gc = &Controller();
    GameObject& teacherObject = Object("Varno", {0, 0, 0});
    teacherObject.SetActive(false);
    teacher = &teacherObject.AddComponent<VarnoScript>();
    // With a rate of 0.5, a wrong answer to problem 2 should add 2 * 0.5 = 1 to the anger.
    teacher->angerRate = 0.5f;

    root = &Object("MathGame", {0, 0, 0});
    // The screen must be inactive before its components are added, or a game would start before
    // the references below are set.
    root->SetActive(false);
    source = &root->AddComponent<AudioSource>();
    math = &root->AddComponent<MathGameScript>();
    math->gc = gc;
    math->varnoScript = teacher;
    math->mathGame = root;
    auto child = [&](const char* name) -> GameObject& {
      GameObject& o = Object(name, {0, 0, 0});
      o.transform().SetParent(&root->transform());
      return o;
    };
    answer = &child("Answer").AddComponent<UiInputField>();
    math->playerAnswer = answer;
    math->questionText = &child("Q1").AddComponent<UiText>();
    math->questionText2 = &child("Q2").AddComponent<UiText>();
    math->questionText3 = &child("Q3").AddComponent<UiText>();
    feed = &child("Feed");
    feed->AddComponent<UiRect>();
    math->varnoFeedTransform = &feed->transform();
    for (int i = 0; i < 3; ++i) {
      math->results[static_cast<size_t>(i)] =
          &child(("Result " + std::to_string(i)).c_str()).AddComponent<UiImage>();
    }
    // Two separate textures, since the marks are compared by pointer and not by colour.
    math->correct.asset = std::make_shared<Texture>(2, 2, Color{0, 1, 0, 1});
    math->incorrect.asset = std::make_shared<Texture>(2, 2, Color{1, 0, 0, 1});
    // Every clip a tenth of a second long and distinct, so the queue order can be read back.
    auto clip = [&](AssetRef<AudioClip>& ref, const std::string& name) {
      // The path carries the plain name that Queue() reads back, and 2205 samples at 22050 a
      // second last the 0.1 s.
      ref.path = name;
      ref.asset = AudioClip::FromSamples(std::vector<float>(2205, 0.1f), 1, 22050);
    };
    clip(math->vrn_plus, "plus");
    clip(math->vrn_minus, "minus");
    clip(math->vrn_times, "times");
    clip(math->vrn_divided, "divided");
    clip(math->vrn_equals, "equals");
    clip(math->vrn_howto, "howto");
    clip(math->vrn_intro, "intro");
    clip(math->vrn_screech, "screech");
    for (int i = 0; i < 10; ++i)
      clip(math->vrn_numbers[static_cast<size_t>(i)], std::to_string(i));
    // The five praises share one name, so a test need not know which of them was picked.
    for (int i = 0; i < 5; ++i)
      clip(math->vrn_praises[static_cast<size_t>(i)], "praise");
    for (int i = 0; i < 3; ++i) {
      clip(math->vrn_problems[static_cast<size_t>(i)], "problem " + std::to_string(i + 1));
    }
  }

  /// Activates the screen: a new game starts.
  void Open(int notebooks) {
    // The notebook count is set before the activation, because the game that starts there depends
    // on it.
    gc->notebooks = notebooks;
    root->SetActive(true);
  }
  void Answer(const std::string& text) {
    answer->SetText(text);
    math->Check();
  }
  // Types the solution in the game's own number format. In an unsolvable third problem `solution`
  // still holds the value of the problem before, so there this gives a wrong answer.
  void AnswerRight() { Answer(MathText::Number(math->solution)); }
  const Texture* Mark(int i) const { return math->results[static_cast<size_t>(i)]->sprite.get(); }
  const Texture* correct() const { return math->correct.get(); }
  const Texture* incorrect() const { return math->incorrect.get(); }
  // Only the first `audioInQueue` places hold waiting clips; the places after them are left out.
  std::vector<std::string> Queue() const {
    std::vector<std::string> names;
    for (int i = 0; i < math->audioInQueue; ++i) {
      names.push_back(math->audioQueue[static_cast<size_t>(i)].path);
    }
    return names;
  }

  GameControllerScript* gc = nullptr;
  VarnoScript* teacher = nullptr;
  GameObject* root = nullptr;
  GameObject* feed = nullptr;
  AudioSource* source = nullptr;
  MathGameScript* math = nullptr;
  UiInputField* answer = nullptr;
};

TEST_F(MathGameTest, AnswersMatchTheSolutionTextExactly) {
  struct Case {
    float solution;
    const char* typed;
    bool right;
  };
  // The comparison is by text, not by value: "07", "7.0" and "-0" equal the solution as numbers
  // and are still wrong, as is a space on either side.
  for (const Case c :
       {Case{7, "7", true}, Case{7, "07", false}, Case{7, " 7", false}, Case{7, "7 ", false},
        Case{7, "7.0", false}, Case{7, "", false}, Case{-7, "-7", true}, Case{-7, "7", false},
        Case{0, "0", true}, Case{0, "-0", false}, Case{18, "18", true}}) {
    // Activation is what starts a game, so the screen is switched off first to get a fresh one for
    // each case. The drawn solution is then overwritten with the case's own.
    root->SetActive(false);
    Open(1);
    math->solution = c.solution;
    Answer(c.typed);
    EXPECT_EQ(Mark(0), c.right ? correct() : incorrect())
        << "solution " << c.solution << ", typed '" << c.typed << "'";
  }
}

TEST_F(MathGameTest, FirstNotebookAllRightStaysCalmAndCloses) {
  Open(1);
  EXPECT_TRUE(gc->learningActive);
  EXPECT_EQ(math->problem, 1);
  EXPECT_TRUE(math->questionInProgress);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the text and leaves the drawn numbers open.
  EXPECT_EQ(math->questionText->text.rfind("SOLVE MATH Q1: \n \n", 0), 0u);
  for (int i = 0; i < 3; ++i)
    AnswerRight();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Mark(i), correct()) << i;
  EXPECT_EQ(math->questionText->text, "WOW! YOU EXIST!");
  EXPECT_FALSE(gc->spoopMode);
  EXPECT_EQ(teacher->varnoAnger, 0);
  // The number moves past the last problem to 4, which marks a finished game.
  EXPECT_EQ(math->problem, 4);
  EXPECT_FALSE(math->questionInProgress);
  EXPECT_TRUE(Log::Get().Contains("New problem 0"));
  EXPECT_TRUE(Log::Get().Contains("New problem 3"));

  // A confirmation after the third answer is ignored.
  Log::Get().ClearCapture();
  // The log was cleared just before, so any "New problem" found now would come from this extra
  // confirmation.
  math->Check();
  EXPECT_EQ(math->problem, 4);
  EXPECT_FALSE(LogHas("New problem"));

  // Two seconds of unscaled time (the controller holds the time scale at 0), then it closes.
  Frames(100, 0.0125f);
  // 100 frames of 0.0125 s make 1.25 s, short of the two seconds, so the screen is still open.
  EXPECT_EQ(engine.time().timeScale(), 0);
  EXPECT_TRUE(root->activeSelf());
  // Another 0.875 s brings the total to 2.125 s, just past the limit.
  Frames(70, 0.0125f);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FALSE(gc->learningActive);
}

TEST_F(MathGameTest, FirstWrongAnswerStartsChaseModeAndAngersByTheProblemNumber) {
  Open(1);
  AnswerRight();
  Answer("99");
  EXPECT_EQ(Mark(1), incorrect());
  EXPECT_TRUE(gc->spoopMode);
  // The wrong answer was to problem 2, so the anger is twice the rate, 1.0 here.
  EXPECT_FLOAT_EQ(teacher->varnoAnger, 2 * teacher->angerRate);
  EXPECT_TRUE(Log::Get().Contains("Get Angry"));
  // The first notebook's third problem is still ordinary.
  EXPECT_FALSE(math->impossibleMode);
  EXPECT_EQ(math->questionText->text.rfind("SOLVE MATH Q3: \n \n", 0), 0u);
  AnswerRight();
  EXPECT_EQ(Mark(2), correct());
  // The closing hint is one of several, so the text is looked up among them all instead of being
  // compared with one.
  const std::set<std::string> hints(math->hintText.begin(), math->hintText.end());
  EXPECT_TRUE(hints.count(math->questionText->text)) << math->questionText->text;
  EXPECT_EQ(math->questionText2->text, "");

  // The next game: the teacher's picture is out of sight, and a wrong answer only adds anger.
  root->SetActive(false);
  // Without clearing, the "Get Angry" line of the first game would still be in the log and spoil
  // the last check of this test.
  Log::Get().ClearCapture();
  Open(2);
  EXPECT_EQ(feed->transform().position(), Vec3(-1000, -1000, 0));
  EXPECT_EQ(feed->GetComponent<UiRect>()->worldPosition(), Vec2(-1000, -1000));
  Answer("");
  EXPECT_EQ(Mark(0), incorrect());
  // The mistake is on problem 1 of this game, which adds one more rate to the two from before: 1.5
  // in all.
  EXPECT_FLOAT_EQ(teacher->varnoAnger, 3 * teacher->angerRate);
  EXPECT_FALSE(Log::Get().Contains("Get Angry"));
}

TEST_F(MathGameTest, FromTheSecondNotebookTheThirdProblemCannotBeSolved) {
  Open(2);
  AnswerRight();
  AnswerRight();
  EXPECT_FALSE(gc->spoopMode);
  EXPECT_TRUE(math->impossibleMode);
  // Accepts the two garbled layouts, a+(bXc= and (a/b)+c=, with whole or fractional numbers that
  // may be negative.
  const std::regex line(
      R"(SOLVE MATH Q3: \n(-?[0-9.]+\+\(-?[0-9.]+X-?[0-9.]+=| \(-?[0-9.]+/-?[0-9.]+\)\+-?[0-9.]+=))");
  const std::regex number("[0-9.]+");
  bool fraction = false;
  for (const UiText* text :
       {math->questionText.get(), math->questionText2.get(), math->questionText3.get()}) {
    EXPECT_TRUE(std::regex_match(text->text, line)) << text->text;
    // The first 15 characters are "SOLVE MATH Q3: ", skipped so that the 3 of the heading is not
    // taken for an operand. The number pattern has no sign, so the range is checked on the size
    // alone.
    for (auto it = std::sregex_iterator(text->text.begin() + 15, text->text.end(), number);
         it != std::sregex_iterator(); ++it) {
      const float v = std::stof(it->str());
      EXPECT_GE(v, 1);
      EXPECT_LE(v, 9999);
      fraction = fraction || it->str().find('.') != std::string::npos;
    }
  }
  // At least one operand across the three lines must have a decimal part; whole numbers throughout
  // would look like an ordinary problem.
  EXPECT_TRUE(fraction);
  // Speech for the first line only: announcement, screech, operator and screeches, equals.
  const std::vector<std::string> queue = Queue();
  // No frame has run, so clips of the earlier problems may still be waiting in front; only the
  // last seven belong to the third problem.
  ASSERT_GE(queue.size(), 7u);
  const std::vector<std::string> tail(queue.end() - 7, queue.end());
  // The two orders belong to the two layouts: plus then times for a+(bXc=, divided then plus for
  // (a/b)+c=. A screech stands in for each number.
  EXPECT_TRUE(tail == std::vector<std::string>({"problem 3", "screech", "plus", "screech", "times",
                                                "screech", "equals"}) ||
              tail == std::vector<std::string>({"problem 3", "screech", "divided", "screech",
                                                "plus", "screech", "equals"}));
  // Even the last ordinary solution's text is wrong now.
  AnswerRight();
  EXPECT_EQ(Mark(2), incorrect());
  EXPECT_TRUE(gc->spoopMode);
  // A miss on problem 3 adds three times the rate, and nothing came before it.
  EXPECT_FLOAT_EQ(teacher->varnoAnger, 3 * teacher->angerRate);
}

TEST_F(MathGameTest, SecondConfirmationAnswersTheNextProblemWithAnEmptyField) {
  Open(1);
  AnswerRight();
  // The empty field counts as a wrong answer to problem 2, so a double confirmation costs the
  // player that problem and moves on to the third.
  math->Check();  // the field was emptied by the new problem
  EXPECT_EQ(Mark(0), correct());
  EXPECT_EQ(Mark(1), incorrect());
  EXPECT_EQ(math->problem, 3);
}

TEST_F(MathGameTest, SpeechQueuePlaysClipsOneAfterAnotherAndNotInChaseMode) {
  Open(1);
  const std::vector<std::string> queued = Queue();
  ASSERT_EQ(queued.size(), 7u);
  EXPECT_EQ(queued[0], "intro");
  EXPECT_EQ(queued[1], "howto");
  EXPECT_EQ(queued[2], "problem 1");
  // The number clips are named by their digit, so the operand's text is also the name of the clip
  // expected here.
  EXPECT_EQ(queued[3], MathText::Number(math->num1));
  EXPECT_EQ(queued[4], math->sign == 0 ? "plus" : "minus");
  EXPECT_EQ(queued[5], MathText::Number(math->num2));
  EXPECT_EQ(queued[6], "equals");

  // Each clip lasts 0.1 s (six frames of 1/60 s); the next starts once the last has ended.
  std::vector<int> starts;
  // A clip leaves the queue when it starts, so a drop in the count marks the frame of a start.
  int left = math->audioInQueue;
  // Seven clips need about 0.7 s; the bound of 120 frames, or 2 s, only keeps a stalled queue from
  // looping for good.
  for (int frame = 0; frame < 120 && !(left == 0 && !source->isPlaying()); ++frame) {
    Frames(1, 1.0f / 60);
    // More than one sound at a time would mean that a clip began before the last one ended.
    EXPECT_LE(source->oneShotCount(), 1u);
    if (math->audioInQueue < left) {
      starts.push_back(frame);
      left = math->audioInQueue;
    }
  }
  ASSERT_EQ(starts.size(), 7u);
  for (size_t i = 1; i < starts.size(); ++i) {
    // Six frames are the clip itself, and up to two more allow for noticing its end and starting
    // the next.
    EXPECT_GE(starts[i] - starts[i - 1], 6) << i;
    EXPECT_LE(starts[i] - starts[i - 1], 8) << i;
  }

  // A right answer stops the speech and queues one praise; a wrong one empties the queue.
  AnswerRight();
  // The praise comes first, ahead of the words of the next problem, and nothing plays until a
  // frame takes it from the queue.
  EXPECT_EQ(Queue().front(), "praise");
  EXPECT_FALSE(source->isPlaying());

  // In chase mode nothing plays.
  root->SetActive(false);
  // Chase mode is set directly, before the screen opens, so the new game runs in it from the
  // start.
  gc->spoopMode = true;
  Open(2);
  Frames(60, 1.0f / 60);
  EXPECT_FALSE(source->isPlaying());
  // A full second has passed and the clips are still waiting: chase mode leaves the queue unplayed
  // rather than emptying it.
  EXPECT_GE(math->audioInQueue, 7);
}

// A math screen loaded from a scene file whose number list holds two clips, whose praise list is
// empty, which announces only the first problem, and whose saved queue has one place but claims
// 25 clips. The games still run: missing clips are skipped with a warning, the queue keeps its
// 20 places and the clips that exist are spoken.
class MathGameShortListsTest : public ChaseFixture {
 protected:
  void SetUp() override {
    // The scene file names its components by type, so the types have to be registered before it is
    // loaded.
    RegisterAllTypes();
    // The process id and the test name keep runs that go on at the same time out of each other's
    // folder.
    dir = std::filesystem::temp_directory_path() /
          ("sn_math_short_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "sounds");
    std::filesystem::create_directories(dir / "scenes");
    // The real sounds are found through the current assets root, so they must be copied before the
    // root is switched to the temporary folder.
    const std::filesystem::path teacher = engine.assets().root() / "sounds/teacher";
    for (const char* clip : {"number_0.wav", "number_1.wav", "problem_1.wav"})
      std::filesystem::copy_file(teacher / clip, dir / "sounds" / clip);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when the scene is loaded.
    std::ofstream(dir / "scenes/Short.json") << R"({"objects": [
      {"name": "MathGame", "active": false, "components": [
        {"type": "AudioSource"},
        {"type": "MathGameScript", "mathGame": ".", "playerAnswer": "./Answer",
         "vrn_numbers": ["sounds/number_0.wav", "sounds/number_1.wav"],
         "vrn_praises": [],
         "vrn_problems": ["sounds/problem_1.wav"],
         "audioQueue": ["sounds/number_0.wav"], "audioInQueue": 25}],
       "children": [{"name": "Answer", "components": [{"type": "UiInputField"}]}]}
    ]})";
    engine.assets().SetRoot(dir);
    ASSERT_TRUE(engine.LoadSceneFile("scenes/Short.json", "Short")) << engine.lastLoadError();
    for (GameObject* o : engine.AllObjects()) {  // the screen is inactive, so not found by path
      if (o->name() == "MathGame") root = o;
    }
  }
  // Runs even when an assertion in SetUp fails, so the temporary folder goes away in that case
  // too.
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
  GameObject* root = nullptr;
};

TEST_F(MathGameShortListsTest, ShortClipListsAndAnOversizedSavedQueueAreSkippedNotReadPast) {
  ASSERT_NE(root, nullptr);
  auto* math = root->GetComponent<MathGameScript>();
  auto* source = root->GetComponent<AudioSource>();
  ASSERT_TRUE(math && math->playerAnswer && source);

  bool spoke = false;
  // The game draws its own numbers and only the clips for 0 and 1 exist, so several games are
  // played to meet both missing and present clips.
  for (int game = 0; game < 6; ++game) {
    root->SetActive(true);
    for (int problem = 0; problem < 3; ++problem) {
      for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        spoke = spoke || source->isPlaying();
        // The bounds are checked after every frame, because a count that left the range for a
        // moment could be back in it by the end.
        EXPECT_GE(math->audioInQueue, 0);
        EXPECT_LE(math->audioInQueue, MathGameScript::kQueuePlaces);
      }
      math->playerAnswer->SetText(MathText::Number(math->solution));
      math->Check();
    }
    // Right or wrong, each confirmation moves one problem on, so three of them always end at 4.
    EXPECT_EQ(math->problem, 4);
    root->SetActive(false);
  }
  // The list saved with one place must have grown to its full size, not merely have been left
  // unread.
  EXPECT_EQ(math->audioQueue.size(), static_cast<size_t>(MathGameScript::kQueuePlaces));
  EXPECT_TRUE(spoke);
  EXPECT_TRUE(LogHas("the speech queue has 1 places; using 20"));
  EXPECT_TRUE(LogHas("25 clips said to be queued"));
  EXPECT_TRUE(LogHas("'vrn_numbers' has no clip"));
  EXPECT_TRUE(LogHas("'vrn_praises' has no clip"));
  // The clip index counts from 0, so the one announcement in the file serves problem 1 and the
  // second problem asks for the absent index 1.
  EXPECT_TRUE(LogHas("'vrn_problems' has no clip 1 (it holds 1)"));
}

}  // namespace
}  // namespace sn::testing
