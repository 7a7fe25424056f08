// Captions: the words of the voice lines playing now, read from a captions table, gone when
// the line ends, hidden when switched off; and the table read as a hostile file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TextTable.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "screens/Captions.h"

namespace sn {
namespace {

namespace fs = std::filesystem;

struct TableCase {
  const char* name;
  const char* json;
  bool loads;
  size_t entries;
  size_t skipped;
};

TEST(TextTableTest, KeepsTextsAndSkipsWhatIsNotOne) {
  const std::string longText(TextTable::kMaxTextBytes + 1, 'a');
  const std::string longKey(TextTable::kMaxKeyBytes + 1, 'k');
  const std::string withLong =
      "{\"a\": \"" + longText + "\", \"" + longKey + "\": \"x\", \"b\": \"ok\"}";
  const TableCase cases[] = {
      {"texts", R"({"teacher/a.wav": "Hello!", "b.wav": "Bye"})", true, 2, 0},
      {"empty object", "{}", true, 0, 0},
      {"numbers and objects skipped", R"({"a": 1, "b": {"c": "d"}, "e": "f", "g": null})", true, 1,
       3},
      {"too long", withLong.c_str(), true, 1, 2},
      {"a list", R"(["a", "b"])", false, 0, 0},
      {"a text", R"("words")", false, 0, 0},
      {"cut short", R"({"a": "b")", false, 0, 0},
      {"empty file", "", false, 0, 0},
  };
  for (const TableCase& c : cases) {
    std::string error;
    size_t skipped = 99;
    const auto table = TextTable::Parse(c.json, "captions.json", error, skipped);
    ASSERT_EQ(table.has_value(), c.loads) << c.name << ": " << error;
    if (!table) {
      EXPECT_TRUE(error.starts_with("captions.json: ")) << c.name << ": " << error;
      continue;
    }
    EXPECT_EQ(table->size(), c.entries) << c.name;
    EXPECT_EQ(skipped, c.skipped) << c.name;
  }
  std::string error;
  size_t skipped = 0;
  EXPECT_FALSE(TextTable::LoadFile(fs::temp_directory_path(), error, skipped));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// An engine with silent audio, preferences in a fresh folder, an assets folder holding a small
// captions table, and a captions line.
class CaptionsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;

  CaptionsTest() : dir(fs::temp_directory_path() / ("sn_captions_" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir / "assets/sounds");
    Log::Get().SetStderrEnabled(false);
    Log::Get().ClearCapture();
    engine.assets().SetRoot(dir / "assets");
    audio = &engine.AddService(std::make_unique<AudioSystem>(engine, AudioSystem::Backend::Null));
    prefs = &engine.AddService(std::make_unique<Preferences>(dir / "data"));
    engine.CreateEmptyScene("Test");
    speaker = &engine.CreateObject("Speaker").AddComponent<AudioSource>();
  }
  ~CaptionsTest() override {
    Log::Get().SetStderrEnabled(true);
    fs::remove_all(dir);
  }

  void WriteTable(const std::string& json) {
    std::ofstream(dir / "assets/sounds/captions.json") << json;
  }
  /// Adds the captions line; its table is read before the first frame.
  Captions& Line() {
    GameObject& o = engine.CreateObject("Captions");
    GameObject& box = engine.CreateObject("Box");
    box.transform().SetParent(&o.transform(), false);
    box.SetActive(false);
    auto& c = o.AddComponent<Captions>();
    c.text = &box.AddComponent<UiText>();
    c.box = &box;
    return c;
  }
  /// A clip of `seconds` that claims to come from `path` under the assets folder.
  static std::shared_ptr<AudioClip> Clip(const std::string& path, double seconds) {
    const auto frames = static_cast<size_t>(seconds * kMixerRate);
    auto clip = AudioClip::FromSamples(std::vector<float>(frames, 0.1f), 1, kMixerRate);
    clip->SetPath(path);
    return clip;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(kFrame);
  }
  std::string Shown(const Captions& c) const {
    return c.box->activeSelf() ? c.text->text : std::string("(hidden)");
  }

  fs::path dir;
  Engine engine;
  AudioSystem* audio = nullptr;
  Preferences* prefs = nullptr;
  AudioSource* speaker = nullptr;
};

TEST_F(CaptionsTest, ShowTheWordsOfTheLinesPlayingAndHideThemWhenTheyEnd) {
  WriteTable(R"({"teacher/intro.wav": "Oh, hello!", "principal/no_running.wav": "No running!"})");
  Captions& line = Line();
  Frames(1);
  EXPECT_EQ(Shown(line), "(hidden)");

  speaker->PlayOneShot(Clip("sounds/teacher/intro.wav", 0.3));
  speaker->PlayOneShot(Clip("sounds/world/door_open.wav", 1.0));  // an effect: no words
  Frames(1);
  EXPECT_EQ(Shown(line), "Oh, hello!");
  auto& principal = engine.CreateObject("Principal").AddComponent<AudioSource>();
  principal.PlayOneShot(Clip("sounds/principal/no_running.wav", 0.4));
  Frames(1);
  EXPECT_EQ(Shown(line), "Oh, hello!\nNo running!") << "one line per voice, in the order heard";
  Frames(1);  // the teacher's line has played its 0.3 s
  EXPECT_EQ(Shown(line), "No running!");
  Frames(2);
  EXPECT_EQ(Shown(line), "(hidden)") << "the door sound still plays, but has no words";
  EXPECT_EQ(speaker->oneShotCount(), 1u);

  // One line ends in the frame another begins: the new words replace the old.
  speaker->PlayOneShot(Clip("sounds/teacher/intro.wav", 0.15));
  Frames(1);
  EXPECT_EQ(Shown(line), "Oh, hello!");
  principal.PlayOneShot(Clip("sounds/principal/no_running.wav", 0.4));
  Frames(1);
  EXPECT_EQ(Shown(line), "No running!");
}

TEST_F(CaptionsTest, SwitchedOffShowNothingAndOnAgainShowTheLine) {
  WriteTable(R"({"teacher/intro.wav": "Oh, hello!"})");
  EXPECT_TRUE(Captions::Shown(engine)) << "on when never set";
  Captions& line = Line();
  Captions::SetShown(engine, false);
  speaker->PlayOneShot(Clip("sounds/teacher/intro.wav", 1.0));
  Frames(2);
  EXPECT_EQ(Shown(line), "(hidden)");
  EXPECT_EQ(line.CurrentWords(), "");
  Captions::SetShown(engine, true);
  Frames(1);
  EXPECT_EQ(Shown(line), "Oh, hello!");
}

// A voice placed in the world is captioned only while the listener hears it loudly enough by
// its place; a 2D voice, or any voice without a listener, always is.
TEST_F(CaptionsTest, ShowOnlyTheVoicesTheListenerHears) {
  WriteTable(R"({"girl/random_1.wav": "Let's play!", "teacher/intro.wav": "Oh, hello!"})");
  Captions& line = Line();
  struct Case {
    const char* name;
    float blend;
    AudioRolloff rolloff;
    float distance;
    bool shown;
  };
  // Linear roll-off from 6 to 120 crosses 0.1 at 108.6; inverse from 6 is held at 0.05 from 120.
  const Case cases[] = {
      {"near", 1, AudioRolloff::Linear, 5, true},
      {"across a hall", 1, AudioRolloff::Linear, 100, true},
      {"just too far", 1, AudioRolloff::Linear, 110, false},
      {"beyond the range", 1, AudioRolloff::Linear, 300, false},
      {"inverse, near", 1, AudioRolloff::Inverse, 50, true},
      {"inverse, held quiet", 1, AudioRolloff::Inverse, 300, false},
      {"half placed, far", 0.5f, AudioRolloff::Linear, 300, true},
      {"2D, far", 0, AudioRolloff::Linear, 300, true},
  };
  GameObject& ear = engine.CreateObject("Ear");
  ear.AddComponent<AudioListener>();
  ear.transform().SetRotation(glm::angleAxis(1.0f, Vec3(0, 1, 0)));  // the pan must not matter
  const auto clip = Clip("sounds/girl/random_1.wav", 100);
  for (const Case& c : cases) {
    speaker->spatialBlend = c.blend;
    speaker->rolloff = c.rolloff;
    speaker->minDistance = 6;
    speaker->maxDistance = 120;
    speaker->transform().SetPosition(Vec3(0, 0, c.distance));
    speaker->Stop();
    speaker->PlayOneShot(clip);
    Frames(1);
    EXPECT_EQ(Shown(line), c.shown ? "Let's play!" : "(hidden)") << c.name;
  }
  speaker->spatialBlend = 1;  // far and quiet again
  ear.SetActive(false);
  Frames(1);
  EXPECT_EQ(Shown(line), "Let's play!") << "without a listener every source is heard in full";
  ear.SetActive(true);
  Frames(1);
  EXPECT_EQ(Shown(line), "(hidden)");
  ear.transform().SetPosition(Vec3(0, 0, 250));
  Frames(1);
  EXPECT_EQ(Shown(line), "Let's play!") << "the line shows once the listener comes near";

  // Two placed voices at once, each judged by its own place.
  auto& teacher = engine.CreateObject("Teacher").AddComponent<AudioSource>();
  teacher.spatialBlend = 1;
  teacher.minDistance = 6;
  teacher.maxDistance = 120;
  teacher.transform().SetPosition(Vec3(0, 0, 5));
  teacher.PlayOneShot(Clip("sounds/teacher/intro.wav", 100));
  ear.transform().SetPosition(Vec3(0));
  Frames(1);
  EXPECT_EQ(Shown(line), "Oh, hello!") << "the far voice first, then the near one";
  ear.transform().SetPosition(Vec3(0, 0, 250));
  Frames(1);
  EXPECT_EQ(Shown(line), "Let's play!") << "the near voice first, then the far one";
}

TEST_F(CaptionsTest, TheBoxSitsHigherWhileTheNamedScreenIsActive) {
  WriteTable("{}");
  Captions& line = Line();
  UiRect& placed = line.box->AddComponent<UiRect>();
  placed.anchoredPosition.y = 40;
  GameObject& screen = engine.CreateObject("Answer Pad");
  screen.SetActive(false);
  line.raiseWhile = &screen;
  line.raisedY = 300;
  Frames(1);
  EXPECT_EQ(placed.anchoredPosition.y, 40);
  screen.SetActive(true);
  Frames(1);
  EXPECT_EQ(placed.anchoredPosition.y, 300);
  screen.SetActive(false);
  Frames(1);
  EXPECT_EQ(placed.anchoredPosition.y, 40);
  // A rectangle that takes the place of a destroyed one is the one moved.
  screen.SetActive(true);
  engine.DestroyImmediate(placed);
  UiRect& second = line.box->AddComponent<UiRect>();
  Frames(1);
  EXPECT_EQ(second.anchoredPosition.y, 300);
}

TEST_F(CaptionsTest, AMissingOrDamagedTableWarnsOnceAndShowsNothing) {
  for (const char* table : {"", "[1, 2]", "{\"teacher/intro.wav\": "}) {
    Log::Get().ClearCapture();
    fs::remove(dir / "assets/sounds/captions.json");
    if (*table) WriteTable(table);
    engine.CreateEmptyScene("Test");
    auto& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    Captions& line = Line();
    source.PlayOneShot(Clip("sounds/teacher/intro.wav", 1.0));
    Frames(3);
    EXPECT_EQ(Shown(line), "(hidden)") << table;
    size_t warnings = 0;
    for (const LogLine& l : Log::Get().Captured())
      warnings += l.level == LogLevel::Warning && l.text.starts_with("Captions: no captions (");
    EXPECT_EQ(warnings, 1u) << table;
  }
  // A table path that leaves the assets folder is refused the same way.
  Log::Get().ClearCapture();
  engine.CreateEmptyScene("Test");
  GameObject& o = engine.CreateObject("Captions");
  o.SetActive(false);
  o.AddComponent<Captions>().table = "../outside.json";
  o.SetActive(true);
  Frames(1);
  EXPECT_TRUE(Log::Get().Captured().size() == 1 &&
              Log::Get().Captured()[0].text.find("leaves the assets folder") != std::string::npos);
}

}  // namespace
}  // namespace sn
