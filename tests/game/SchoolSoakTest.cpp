// The soak run: a long game in the School with every character out, driven by seeded random
// input through the virtual input registry, watched for characters that are lost or stuck.
//
//   SN_SOAK_MINUTES  minutes of game time (default 2; the full soak is 30)
//   SN_SOAK_SEED     the seed of the engine and of the input (default 1)
//
// Chase mode starts at once and the teacher's touch is harmless (debug mode), so the run stays
// in the School. The run has three stages: in the first third the swinging doors are shut to
// the characters (fewer than two notebooks); then two notebooks are counted as taken, which
// opens them; in the last third all seven are, so finale mode and the crafters' anger are soaked
// too. A win loads the School again and plays on in the same stage. Math games are answered by
// random presses on the number pad; ads are closed as a player would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "game/autoplay/AutoplayAdCloser.h"
#include "game/control/GameControllerScript.h"
#include "game/control/NotebookScript.h"
#include "game/mathgame/MathGameScript.h"
#include "game/mathgame/NumberPadKey.h"
#include "game/player/PlayerScript.h"
#include "input/InputManager.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiButton.h"

namespace sn {
namespace {

constexpr float kFrame = 1.0f / 50;

/// The number in the environment variable `name`, or `fallback` when it is unset, not a number
/// or below `least`.
double EnvNumber(const char* name, double fallback, double least) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  return end && *end == '\0' && std::isfinite(value) && value >= least ? value : fallback;
}

/// Random play through the registry: turns, walks and held buttons that change every few
/// seconds, taps of "Action", "Use" and "Jump", and random number-pad presses while a math
/// game is open. "Pause" and "Quit" are left out: they would only stop the clock.
class RandomPlayer {
 public:
  explicit RandomPlayer(unsigned seed) : rng_(seed) {}

  void Step(Engine& engine, float dt) {
    InputManager& input = InputManager::Instance(engine);
    for (const char* tap : {"Action", "Use", "Jump"})
      input.SetButton(tap, false);
    const GameControllerScript* gc = engine.FindObjectOfType<GameControllerScript>();
    if (gc && gc->learningActive) {
      PressPad(engine, dt);
      return;
    }
    // Walks of a few seconds, mostly ahead, each after a turn of up to half a circle, so the
    // player gets about the halls instead of spinning on the spot.
    holdFor_ -= dt;
    if (holdFor_ <= 0) {
      holdFor_ = Uniform(0.5f, 5);
      turnLeft_ = Chance(0.7f) ? Uniform(-180, 180) : 0.0f;
      vertical_ = Chance(0.8f) ? 1.0f : (Chance(0.5f) ? -1.0f : 0.0f);
      horizontal_ = Chance(0.2f) ? (Chance(0.5f) ? 1.0f : -1.0f) : 0.0f;
      input.SetButton("Run", Chance(0.3f));
      input.SetButton("Look Behind", Chance(0.1f));
    }
    const float turn = std::clamp(turnLeft_, -kTurnPerFrame, kTurnPerFrame);
    turnLeft_ -= turn;
    input.SetAxis("Vertical", turn == 0 ? vertical_ : 0.0f);
    input.SetAxis("Horizontal", turn == 0 ? horizontal_ : 0.0f);
    input.SetAxis("Mouse X", turn);
    const std::map<const char*, float> tapsPerSecond = {{"Action", 2}, {"Use", 0.2f}, {"Jump", 1}};
    for (const auto& [tap, rate] : tapsPerSecond) {
      if (Chance(rate * dt)) input.SetButton(tap, true);
    }
  }

 private:
  void PressPad(Engine& engine, float dt) {
    padWait_ -= dt;
    if (padWait_ > 0) return;
    padWait_ = 0.15f;
    std::vector<NumberPadKey*> keys = engine.FindObjectsOfType<NumberPadKey>();
    if (keys.empty()) return;
    NumberPadKey* key =
        keys[static_cast<size_t>(Uniform(0, static_cast<float>(keys.size()))) % keys.size()];
    if (Chance(0.3f)) {
      for (NumberPadKey* k : keys) {
        if (k->key == "OK") key = k;
      }
    }
    if (UiButton* button = key->GetComponent<UiButton>()) button->Click();
  }
  bool Chance(float p) { return std::uniform_real_distribution<float>(0, 1)(rng_) < p; }
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

  std::mt19937 rng_;
  float holdFor_ = 0;
  static constexpr float kTurnPerFrame = 8;  ///< degrees ("Mouse X" at sensitivity 1)
  float turnLeft_ = 0;
  float vertical_ = 0, horizontal_ = 0;
  float padWait_ = 0;
};

/// Every character of the School (each one the controller lets out, and any other object tagged
/// "NPC" with a navigation agent): while active its position must stay a number inside the
/// school's bounds (a vanishing character may drop 20 units below the floor), and one with an
/// agent must not want to go somewhere for a long time without moving.
class CharacterWatch {
 public:
  /// Game seconds without moving while wanting to that make a character stuck.
  static constexpr double kStuckAfter = 90;
  static constexpr float kMoved = 0.5f;

  void Check(Engine& engine, double now) {
    for (GameObject* o : Characters(engine)) {
      if (!o->activeInHierarchy()) continue;
      const std::string name = o->transform().Path();
      seen_[name] = true;
      const Vec3 at = o->transform().position();
      if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z) || at.x < -80 ||
          at.x > 90 || at.z < -50 || at.z > 170 || at.y < -30 || at.y > 30) {
        Fail(name + " is lost at " + Text(at), now);
        continue;
      }
      if (const NavMeshAgent* agent = o->GetComponent<NavMeshAgent>())
        Follow(*agent, name, at, now);
    }
  }
  /// The School's characters that were never out during the run.
  std::vector<std::string> Unseen(Engine& engine) const {
    std::vector<std::string> out;
    for (const GameObject* o : Characters(engine)) {
      if (!seen_.contains(o->transform().Path())) out.push_back(o->transform().Path());
    }
    return out;
  }
  /// A new scene: the characters start over.
  void Reset() { tracks_.clear(); }
  const std::map<std::string, bool>& seen() const { return seen_; }
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  static std::vector<GameObject*> Characters(Engine& engine) {
    std::vector<GameObject*> out;
    if (const GameControllerScript* gc = engine.FindObjectOfType<GameControllerScript>()) {
      for (const Ref<GameObject>* c : {&gc->varno, &gc->principal, &gc->crafters, &gc->playtime,
                                       &gc->vodozErori, &gc->bully}) {
        if (GameObject* o = c->get()) out.push_back(o);
      }
    }
    for (NavMeshAgent* agent : engine.FindObjectsOfType<NavMeshAgent>()) {
      GameObject* o = &agent->gameObject();
      if (o->CompareTag("NPC") && std::find(out.begin(), out.end(), o) == out.end()) {
        out.push_back(o);
      }
    }
    return out;
  }
  void Follow(const NavMeshAgent& agent, const std::string& name, Vec3 at, double now) {
    Track& track = tracks_[name];
    if (!track.started || math::Distance(at, track.mark) > kMoved) {
      track = Track{true, at, now, 0, 0};
      return;
    }
    ++track.samples;
    if (agent.hasPath() && !agent.isStopped() && agent.remainingDistance() > 2) ++track.wanting;
    if (now - track.since >= kStuckAfter && track.wanting * 10 >= track.samples * 8) {
      Fail(name + " has not moved from " + Text(at) + " for " + std::to_string(now - track.since) +
               " s while heading for " + Text(agent.destination()),
           now);
      track = Track{true, at, now, 0, 0};
    }
  }

  struct Track {
    bool started = false;
    Vec3 mark{0};
    double since = 0;
    int samples = 0;
    int wanting = 0;
  };
  static std::string Text(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
  }
  void Fail(const std::string& what, double now) {
    if (failures_.size() < 20) failures_.push_back("at " + std::to_string(now) + " s: " + what);
  }

  std::map<std::string, Track> tracks_;
  std::map<std::string, bool> seen_;
  std::vector<std::string> failures_;
};

class SchoolSoak : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Get().SetStderrEnabled(false);
    Log::Get().ClearCapture();
    dataDir = std::filesystem::temp_directory_path() / "sn_soak";
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override {
    engine.reset();
    std::filesystem::remove_all(dataDir);
    Log::Get().SetStderrEnabled(true);
  }
  bool Start(unsigned seed) {
    engine = std::make_unique<Engine>();
    const char* assets = std::getenv("SN_ASSETS");
    engine->assets().SetRoot(assets ? assets : SN_SOURCE_DIR "/assets");
    engine->random().Seed(seed);
    AppOptions options;
    options.headless = true;
    AddAppServices(*engine, options, dataDir);
    RegisterAppTypes(*engine);
    return engine->LoadSceneList("scenes/scenes.json") && EnterSchool();
  }
  /// Loads the School and lets every character out at once.
  bool EnterSchool() {
    if (!engine->LoadSceneNow("School")) return false;
    engine->RunFrame(kFrame);
    GameControllerScript* gc = engine->FindObjectOfType<GameControllerScript>();
    if (!gc) return false;
    gc->debugMode = true;
    gc->ActivateSpoopMode();
    watch.Reset();
    return true;
  }
  /// Counts notebooks still lying in the school as taken until `count` are held.
  void HoldNotebooks(int count) {
    GameControllerScript* gc = engine->FindObjectOfType<GameControllerScript>();
    while (gc && gc->notebooks < count) {
      const auto lying = engine->FindObjectsOfType<NotebookScript>();
      if (lying.empty()) return;
      lying.front()->gameObject().SetActive(false);
      gc->CollectNotebook();
    }
  }
  /// Takes the error lines and the tallied events out of the log capture and empties it (a long
  /// run would overflow it).
  void CollectErrors() {
    for (const LogLine& line : Log::Get().Captured()) {
      for (auto& [event, count] : events) {
        if (line.text.find(event) != std::string::npos) ++count;
      }
      if (line.level != LogLevel::Error) continue;
      if (errors.size() < 10) errors.push_back(line.text);
      ++errorCount;
    }
    Log::Get().ClearCapture();
  }

  std::unique_ptr<Engine> engine;
  std::filesystem::path dataDir;
  CharacterWatch watch;
  /// Log lines counted over the run, for its summary.
  std::map<std::string, int> events = {{"The crafters are angry", 0},
                                       {"The crafters caught the player", 0},
                                       {"Loaded scene 'Results'", 0}};
  std::vector<std::string> errors;  ///< the first few error lines
  int errorCount = 0;
};

TEST_F(SchoolSoak, EveryCharacterOutForTheWholeRunWithRandomInput) {
  const double minutes = EnvNumber("SN_SOAK_MINUTES", 2, 0.1);
  const auto seed = static_cast<unsigned>(EnvNumber("SN_SOAK_SEED", 1, 0));
  const double gameSeconds = minutes * 60;
  ASSERT_TRUE(Start(seed));
  RandomPlayer input(seed);
  AutoplayAdCloser ads(*engine);
  // Frozen time (math games, ads) must not hold the run for ever.
  const long frameCap = static_cast<long>(gameSeconds / kFrame) * 4;
  long frames = 0;
  int schools = 1;
  double nextCheck = 1;
  while (engine->time().time() < gameSeconds && frames < frameCap && !engine->quitRequested()) {
    if (!engine->activeScene() || engine->activeScene()->name() != "School") {
      ASSERT_TRUE(EnterSchool()) << "the School did not load again";
      ++schools;
    }
    const double now = engine->time().time();
    if (now >= gameSeconds * 2 / 3) {
      HoldNotebooks(7);
    } else if (now >= gameSeconds / 3) {
      HoldNotebooks(2);
    }
    input.Step(*engine, kFrame);
    ads.Step();
    engine->RunFrame(kFrame);
    ++frames;
    if (engine->time().time() >= nextCheck) {
      nextCheck += 1;
      watch.Check(*engine, engine->time().time());
      CollectErrors();
    }
  }
  CollectErrors();
  std::string characters;
  for (const auto& [name, seen] : watch.seen())
    characters += " " + name;
  std::cout << "soak: " << minutes << " min of game time, seed " << seed << ", " << frames
            << " frames, " << schools << " School load(s), game time " << engine->time().time()
            << " s; characters:" << characters << "\n";
  for (const auto& [event, count] : events)
    std::cout << "soak: " << count << " x \"" << event << "\"\n";
  EXPECT_GE(engine->time().time(), gameSeconds) << "the clock stood still (frame cap reached)";
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_TRUE(watch.failures().empty()) << ::testing::PrintToString(watch.failures());
  EXPECT_EQ(errorCount, 0) << ::testing::PrintToString(errors);
  EXPECT_TRUE(watch.seen().contains("/Characters/Varno")) << "the teacher was never out";
  EXPECT_TRUE(watch.Unseen(*engine).empty()) << ::testing::PrintToString(watch.Unseen(*engine));
}

}  // namespace
}  // namespace sn
