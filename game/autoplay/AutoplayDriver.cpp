/*
 * Plays the game by turning its state into button presses and axis values. Each LateUpdate clears
 * the last frame's input, asks the helpers for the rope game, detention and the hallway, runs the
 * step of the current phase and sends the resulting turn and walk to InputManager. The usual way
 * leads through the notebooks, with a math phase whenever the learning screen opens, and on to the
 * entrances and the way out. The phase steps pick a target and leave the path, shut doors and
 * getting unstuck to WalkTo.
 */
#include "game/autoplay/AutoplayDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/characters/AILocationSelectorScript.h"
#include "game/control/ExitTriggerScript.h"
#include "game/control/GameControllerScript.h"
#include "game/control/NearExitTriggerScript.h"
#include "game/control/NotebookScript.h"
#include "game/doors/DoorScript.h"
#include "game/mathgame/MathGameScript.h"
#include "game/mathgame/NumberPadKey.h"
#include "game/player/PlayerScript.h"
#include "input/InputManager.h"
#include "platform/core/Log.h"
#include "platform/core/TextForm.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiText.h"

namespace sn {

namespace {
constexpr int kNotebooks = 7;
constexpr int kExitsToPass = 3;
constexpr float kCornerReached = 0.35f;  // units: a path corner this close counts as passed
constexpr float kWalkCone = 40;          // degrees: walk only when facing the way this well
constexpr float kAimCone = 1.5f;         // degrees: the camera looks at a notebook this well
constexpr float kStuckCheck = 1.5f;      // seconds between progress checks
// Over a check of 1.5 s this means an average below 0.2 units per second.
constexpr float kStuckDistance = 0.3f;   // less progress than this in a check is stuck
// seconds of walking backwards and sideways after a failed progress check
constexpr float kUnstickTime = 0.5f;
constexpr float kDoorReach = 4;         // units: doors nearer than this may be opened
constexpr float kDoorLookAhead = 6;     // units of path checked for a shut door
constexpr float kDoorPressWait = 0.5f;  // seconds for a press to be seen and open the door

float FlatDistance(Vec3 a, Vec3 b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// Degrees from +z towards +x, so a point straight along +x from here gives 90. Height plays no
// part.
float YawTo(Vec3 from, Vec3 to) {
  return std::atan2(to.x - from.x, to.z - from.z) * math::kRadToDeg;
}

void Say(const std::string& text) {
  Log::Info("Autoplay: " + text);
}

/// The middle of an object's trigger volume (its position when it has no collider).
Vec3 VolumeCenter(const GameObject& object) {
  if (const Collider* c = object.GetComponent<Collider>()) return c->worldCenter();
  return object.transform().position();
}

/// Whether the flat segment a-b passes through the box lo-hi seen from above (slab test).
bool SegmentCrossesBox(Vec3 a, Vec3 b, Vec3 lo, Vec3 hi) {
  // The part of the segment, from 0 at a to 1 at b, that lies inside the slabs tested so far.
  // Going from x 0 to 10 past a box from 4 to 6 leaves 0.4 to 0.6; if z then allows only 0.7 to
  // 0.9, enter is greater than leave and the segment misses.
  float enter = 0, leave = 1;
  const float from[2] = {a.x, a.z}, to[2] = {b.x, b.z};
  const float low[2] = {lo.x, lo.z}, high[2] = {hi.x, hi.z};
  for (int axis = 0; axis < 2; ++axis) {
    const float d = to[axis] - from[axis];
    // Hardly any movement on this axis: dividing by d would blow up, so the start alone decides
    // whether the segment is inside the slab.
    if (std::abs(d) < 1e-6f) {
      if (from[axis] < low[axis] || from[axis] > high[axis]) return false;
      continue;
    }
    float t0 = (low[axis] - from[axis]) / d, t1 = (high[axis] - from[axis]) / d;
    // Walking towards smaller coordinates meets the high side first.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}
}  // namespace

void AutoplayDriver::Describe(TypeBuilder<AutoplayDriver>& t) {
  t.Order(kOrder)
      .Field("allRight", &AutoplayDriver::allRight)
      .Field("firstWrong", &AutoplayDriver::firstWrong)
      .Field("debugMode", &AutoplayDriver::debugMode)
      .Field("standStill", &AutoplayDriver::standStill)
      .Field("turnPerFrame", &AutoplayDriver::turnPerFrame)
      .Field("thinkTime", &AutoplayDriver::thinkTime)
      .Field("phase", &AutoplayDriver::phase)
      .Field("answers", &AutoplayDriver::answers);
}

// Has to come before Start, which is where debugMode is handed on to the game controller.
void AutoplayDriver::ApplyOptions(const AutoplayOptions& options) {
  allRight = options.allRight;
  firstWrong = options.firstWrong;
  debugMode = options.debugMode;
  standStill = options.standStill;
}

std::string AutoplayDriver::AnswerFor(const std::string& questionLine) {
  // The sum stands after the last line break: "<a><op><b>=" with whole numbers.
  const size_t lineStart = questionLine.rfind('\n');
  std::string sum = questionLine.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
  // "0" stands in for every line that cannot be read as a sum, so there is always something to
  // type and the game can go on.
  if (sum.empty() || sum.back() != '=') return "0";
  sum.pop_back();
  // The search starts at the second character, so a leading sign is not taken for the operator.
  // "-3+4=" splits at the plus, and then fails the digits test below because of the "-3".
  const size_t op = sum.find_first_of("+-", 1);
  if (op == std::string::npos) return "0";
  const std::string left = sum.substr(0, op);
  const std::string right = sum.substr(op + 1);
  const auto whole = [](const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // Six digits keep std::stoi from throwing and the result small: at most 999999 + 999999 =
  // 1999998.
  if (!whole(left) || !whole(right) || left.size() > 6 || right.size() > 6) return "0";
  const int a = std::stoi(left);
  const int b = std::stoi(right);
  // The result may be negative: "3-8=" gives "-5".
  return std::to_string(sum[op] == '+' ? a + b : a - b);
}

void AutoplayDriver::Start() {
  gc_ = engine().FindObjectOfType<GameControllerScript>();
  if (gc_) player_ = gc_->player;
  if (!player_) player_ = engine().FindObjectOfType<PlayerScript>();
  math_ = engine().FindObjectOfType<MathGameScript>(true);
  if (!gc_ || !player_) {
    // Waiting has no step of its own, so after this LateUpdate goes on running without walking
    // anywhere.
    Log::Error("Autoplay: this scene has no game controller or player; nothing to play", ToText());
    SetPhase(Phase::Waiting, "waiting");
    return;
  }
  // Only ever switched on here, never off. With it on, LateUpdate does not take the player's
  // gameOver for being caught.
  if (debugMode) gc_->debugMode = true;
  Say(std::string("playing with ") +
      (firstWrong ? "the first answer wrong" : "every answer right") +
      (debugMode ? ", debug mode on" : "") + (standStill ? ", standing still in chase mode" : ""));
  // The first stuck check in WalkTo measures from here.
  progressMark_ = PlayerPosition();
  SetPhase(Phase::Notebooks, "notebooks");
}

// state_ chooses the step that LateUpdate runs; phase is the same thing as text. Several endings
// share Phase::Waiting and differ only in this text, such as "standing still".
void AutoplayDriver::SetPhase(Phase next, const std::string& name) {
  state_ = next;
  phase = name;
}

void AutoplayDriver::LateUpdate() {
  // Must come before anything below can call Press: a button pressed in one LateUpdate stays down
  // until the next one, which gives the game a frame to see it.
  ReleasePresses();
  // Steering is worked out afresh each frame, so a step that returns early leaves the player
  // standing.
  turn_ = forward_ = strafe_ = 0;
  aiming_ = false;

  // Tested before the phase step, so no more steps run once the player is caught. Caught has no
  // step, and nothing in LateUpdate leads out of it.
  if (gc_ && player_ && state_ != Phase::Caught && player_->gameOver && !gc_->debugMode) {
    Say("caught by the teacher");
    SetPhase(Phase::Caught, "caught");
  }
  if (player_) hallway_.Step(engine(), *player_, time().unscaledDeltaTime());
  bool jump = false;
  const bool roped = player_ && jumpRope_.Step(engine(), *player_, time().deltaTime(), jump);
  if (jump) Press("Jump");
  // Asked even when the rope game already stops the player, so that the start and end of a
  // detention are noticed in the right frame.
  const bool detained = player_ && detention_.Serving(engine(), *player_);
  // Only the choice for this frame is replaced. state_ keeps its value, so the interrupted phase
  // goes on where it was once the rope or the detention ends.
  switch (roped || detained ? Phase::Waiting : state_) {
    case Phase::Notebooks:
      StepNotebooks();
      break;
    case Phase::Math:
      StepMath();
      break;
    case Phase::Exits:
      StepExits();
      break;
    case Phase::Leaving:
      StepLeaving();
      break;
    case Phase::ToHall:
      StepToHall();
      break;
    case Phase::Start:
    case Phase::Waiting:
    case Phase::Caught:
      break;
  }
  // aiming_ is set by TurnToward during the step above. Aiming needs the camera in front, which a
  // held "Look Behind" would spoil.
  if (aiming_ || state_ == Phase::Caught || !gc_ || !player_) {
    crafters_.Release();
  } else {
    // Added to the walking turn, not put in its place. In the rope game no phase step has run, so
    // this is the whole turn.
    turn_ += crafters_.Step(engine(), *player_, gc_->notebooks);
  }
  Hold("Look Behind", crafters_.lookBehind());
  // Turns are worked out in degrees and divided by the sensitivity before they are sent: 10
  // degrees at sensitivity 2 go out as 5. A sensitivity of 0.01 or less counts as 1, which avoids
  // dividing by almost nothing.
  const float sensitivity =
      player_ && player_->mouseSensitivity > 0.01f ? player_->mouseSensitivity : 1;
  Steer(turn_ / sensitivity, forward_, strafe_);
}

// ---------------------------------------------------------------- notebooks

bool AutoplayDriver::MathScreenOpen() const {
  return gc_->learningActive;
}

void AutoplayDriver::StepNotebooks() {
  if (MathScreenOpen()) {
    // Problem numbers kept from the last math game would make StepMath skip a problem with the
    // same number as the last one answered.
    shownProblem_ = answeredProblem_ = 0;
    keys_.clear();
    SetPhase(Phase::Math, "math");
    return;
  }
  if (gc_->notebooks >= kNotebooks && !gc_->finaleMode) {
    // No finale closes the entrances behind the player: any open exit lets it out.
    Say("all seven notebooks held, no finale; walking out");
    // Exits and Leaving share exitTarget_, and each picks a target only when it is empty, so it is
    // cleared at every change of phase.
    exitTarget_.reset();
    SetPhase(Phase::Leaving, "leaving");
    return;
  }
  if (gc_->notebooks >= kNotebooks) {
    Say("all seven notebooks held; heading for the entrances");
    exitTarget_.reset();
    SetPhase(Phase::Exits, "exits");
    return;
  }
  if (standStill && gc_->spoopMode) {
    // The hallway locations are the front of the wander list (its hallway draw's range).
    const auto* selector = engine().FindObjectOfType<AILocationSelectorScript>();
    float best = std::numeric_limits<float>::max();
    // Stays the choice when no location can be fully reached; the player then stops where it is.
    hallSpot_ = PlayerPosition();
    if (selector) {
      // With 29 locations the first 15 are looked at. An empty list still gives 1 here, which the
      // std::min in the loop brings down to 0.
      const size_t halls = selector->newLocation.size() / 2 + 1;
      for (size_t i = 0; i < std::min(halls, selector->newLocation.size()); ++i) {
        const Transform* spot = selector->newLocation[i].get();
        if (!spot) continue;
        bool complete = false;
        const float length = PathLength(PlayerPosition(), spot->position(), complete);
        if (complete && length < best) {
          best = length;
          hallSpot_ = spot->position();
        }
      }
    }
    Say("going to stand still in the hall at " + sn::ToText(hallSpot_));
    SetPhase(Phase::ToHall, "to the hall");
    return;
  }
  // A notebook is kept as the target until it goes inactive, so the player does not waver between
  // two that are about equally far.
  if (!notebook_ || !notebook_->gameObject().activeInHierarchy()) {
    notebook_ = NearestNotebook();
    if (!notebook_) {
      Log::Warning("Autoplay: no notebook left to take");
      SetPhase(Phase::Waiting, "waiting");
      return;
    }
    // Stops 1.5 units inside the opening distance, but between 1 and 3 units from the notebook: an
    // opening distance of 4 gives 2.5, and one of 10 gives 3.
    approach_ = std::clamp(notebook_->openingDistance - 1.5f, 1.0f, 3.0f);
    pressWait_ = 0;
    Say("heading for notebook " + std::to_string(gc_->notebooks + 1) + "/7 at " +
        sn::ToText(notebook_->transform().position()));
  }
  const Vec3 target = notebook_->transform().position();
  if (pressWait_ > 0) {
    // The press is on its way (it is seen in the next frame); give it a moment.
    pressWait_ -= time().unscaledDeltaTime();
    // Still in this phase after the wait means that the math screen did not open. The next try is
    // made half a unit closer, down to 0.8.
    if (pressWait_ <= 0) approach_ = std::max(0.8f, approach_ - 0.5f);
    return;
  }
  if (FlatDistance(PlayerPosition(), target) > approach_) {
    WalkTo(target, approach_);
    return;
  }
  if (!TurnToward(target, kAimCone)) return;
  const float reach = notebook_->openingDistance;
  if (LookingAtNotebook(reach) && math::Distance(PlayerPosition(), target) < reach) {
    Say("taking the notebook");
    Press("Action");
    pressWait_ = 0.5f;
  } else {
    approach_ = std::max(0.8f, approach_ - 0.5f);  // something is in the way: go closer
  }
}

NotebookScript* AutoplayDriver::NearestNotebook() {
  NotebookScript* best = nullptr;
  float bestLength = std::numeric_limits<float>::max();
  for (NotebookScript* n : engine().FindObjectsOfType<NotebookScript>()) {
    bool complete = false;
    const float length = PathLength(PlayerPosition(), n->transform().position(), complete);
    // Sorts the notebooks in tiers: full paths first, then partial ones with 10000 added, then
    // those without a path, for which PathLength has already added 100000. An unreachable notebook
    // is thus chosen only when nothing better is left.
    const float score = complete ? length : length + 10000;
    if (score < bestLength) {
      bestLength = score;
      best = n;
    }
  }
  return best;
}

bool AutoplayDriver::LookingAtNotebook(float reach) const {
  const Camera* camera = Camera::Main(engine());
  PhysicsWorld* physics = engine().GetService<PhysicsWorld>();
  if (!camera || !physics) return false;
  RaycastHit hit;
  if (!physics->Raycast(camera->transform().position(), camera->transform().forward(), hit)) {
    return false;
  }
  const GameObject* seen = hit.gameObject();
  // The first thing the ray meets must be the notebook, so a wall or door in between gives false.
  // The distance runs from the camera, not the body, and gets 2 units of slack; StepNotebooks
  // tests the body's own distance.
  return seen && seen->name() == "Notebook" && hit.distance < reach + 2;
}

// ---------------------------------------------------------------- math

void AutoplayDriver::StepMath() {
  if (!MathScreenOpen()) {
    // Keys not yet typed belong to the closed screen and must not reach the next one.
    keys_.clear();
    SetPhase(Phase::Notebooks, "notebooks");
    return;
  }
  MathGameScript* math = math_.get();
  if (!math || !math->isActiveAndEnabled()) {
    math_ = engine().FindObjectOfType<MathGameScript>();
    return;
  }
  if (!keys_.empty()) {
    TypeAnswer();
    return;
  }
  // The keys of an answer may all be sent while the same problem is still up; answeredProblem_
  // stops it from being answered twice.
  if (!math->questionInProgress || math->problem == answeredProblem_) return;
  if (math->problem != shownProblem_) {
    shownProblem_ = math->problem;
    think_ = thinkTime;
  }
  if (think_ > 0) {
    think_ -= time().unscaledDeltaTime();
    return;
  }
  const std::string line = math->questionText ? math->questionText->text : std::string();
  std::string answer = AnswerFor(line);
  const bool ordinary = !math->impossibleMode;
  // answers counts on through later math games, so at most the first answer of the run is changed,
  // for example from 7 to 8.
  if (firstWrong && answers == 0 && answer != "0") answer = std::to_string(std::stoi(answer) + 1);
  ++answers;
  answeredProblem_ = math->problem;
  const size_t sumAt = line.rfind('\n');
  Say("problem " + std::to_string(math->problem) + ": " +
      (sumAt == std::string::npos ? line : line.substr(sumAt + 1)) + " answering " + answer +
      (ordinary ? "" : " (it cannot be solved)"));
  for (char c : answer)
    keys_.emplace_back(1, c);
  // An answer of "-5" is queued as "-", "5" and "OK", which TypeAnswer sends from the front.
  keys_.emplace_back("OK");
}

std::map<std::string, UiButton*> AutoplayDriver::PadKeys() const {
  std::map<std::string, UiButton*> keys;
  if (!math_) return keys;
  for (NumberPadKey* key : math_->gameObject().GetComponentsInChildren<NumberPadKey>()) {
    if (UiButton* button = key->GetComponent<UiButton>()) keys[key->key] = button;
  }
  return keys;
}

void AutoplayDriver::TypeAnswer() {
  // One key a frame, as fingers would; a key that cannot be pressed yet (an ad covers the pad)
  // waits for a later frame.
  const std::string key = keys_.front();
  const auto pad = PadKeys();
  const auto it = pad.find(key);
  if (it != pad.end()) {
    if (TapKey(*it->second)) keys_.erase(keys_.begin());
    return;
  }
  // Taken off before the field is looked for, so the queue empties even when there is neither a
  // pad nor a field.
  keys_.erase(keys_.begin());
  // No number pad on this screen: type into the field as a keyboard would.
  UiInputField* field = math_ ? math_->playerAnswer.get() : nullptr;
  if (!field) return;
  if (key == "OK") {
    field->Submit();
  } else {
    field->AppendText(key);
  }
}

void AutoplayDriver::StepToHall() {
  if (WalkTo(hallSpot_, 0.5f)) {
    Say("standing still");
    SetPhase(Phase::Waiting, "standing still");
  }
}

// ---------------------------------------------------------------- exits

void AutoplayDriver::StepExits() {
  // Comes before the test for three entrances, so the third one is also logged and marked as
  // visited.
  if (exitTarget_ && gc_->exitsReached > exitsAtStart_) {
    Say("passed " + EntranceName(*exitTarget_) + " (" + std::to_string(gc_->exitsReached) + "/3)");
    visited_.push_back(exitTarget_);
    exitTarget_.reset();
  }
  if (gc_->exitsReached >= kExitsToPass) {
    Say("three entrances passed; heading for the way out");
    exitTarget_.reset();
    SetPhase(Phase::Leaving, "leaving");
    return;
  }
  if (!exitTarget_) {
    GameObject* best = nullptr;
    float bestLength = std::numeric_limits<float>::max();
    for (NearExitTriggerScript* near : engine().FindObjectsOfType<NearExitTriggerScript>()) {
      GameObject* object = &near->gameObject();
      if (std::find(visited_.begin(), visited_.end(), Ref<GameObject>(object)) != visited_.end())
        continue;
      bool complete = false;
      const float length = PathLength(PlayerPosition(), VolumeCenter(*object), complete);
      const float score = complete ? length : length + 10000;
      if (score < bestLength) {
        bestLength = score;
        best = object;
      }
    }
    if (!best) {
      Log::Warning("Autoplay: no entrance left to pass");
      SetPhase(Phase::Leaving, "leaving");
      return;
    }
    exitTarget_ = best;
    exitsAtStart_ = gc_->exitsReached;
    exitClock_ = 0;
    Say("heading for " + EntranceName(*best));
  }
  if (WalkTo(VolumeCenter(*exitTarget_), 0.5f)) {
    exitClock_ += time().deltaTime();
    // More than 2 s of game time at the middle without the count going up: the entrance is marked
    // as visited so that it is not picked again.
    if (exitClock_ > 2) {
      Log::Warning("Autoplay: " + exitTarget_->name() + " did not count");
      visited_.push_back(exitTarget_);
      exitTarget_.reset();
    }
  }
}

void AutoplayDriver::StepLeaving() {
  if (!exitTarget_) {
    // The way out is the exit whose entrance is open: looked for as a player would, by seeing
    // no wall between the entrance's near volume and its exit.
    GameObject* best = nullptr;
    float bestLength = std::numeric_limits<float>::max();
    for (ExitTriggerScript* exit : engine().FindObjectsOfType<ExitTriggerScript>()) {
      const Vec3 center = VolumeCenter(exit->gameObject());
      bool complete = false;
      const float length = PathLength(PlayerPosition(), center, complete);
      // Being shut weighs more than a partial path: an open exit with a partial path of 50 scores
      // 10050 and beats a shut one 20 units away, which scores 100020.
      const float score = (complete ? length : length + 10000) + (ExitOpen(*exit) ? 0 : 100000);
      if (score < bestLength) {
        bestLength = score;
        best = &exit->gameObject();
      }
    }
    if (!best) {
      Log::Warning("Autoplay: this school has no exit");
      SetPhase(Phase::Waiting, "waiting");
      return;
    }
    exitTarget_ = best;
    Say("walking out through " + EntranceName(*best));
  }
  if (WalkTo(VolumeCenter(*exitTarget_), 0.3f)) {
    // Inside the exit volume: keep walking the same way, the scene change ends the run.
    forward_ = 1;
  }
}

std::string AutoplayDriver::EntranceName(const GameObject& volume) {
  const GameObject* group = volume.parent();
  return group ? group->name() + " (" + volume.name() + ")" : volume.name();
}

bool AutoplayDriver::ExitOpen(const ExitTriggerScript& exit) const {
  PhysicsWorld* physics = engine().GetService<PhysicsWorld>();
  // Without physics, or without a near volume further down, nothing can show the exit to be shut,
  // so it counts as open.
  if (!physics) return true;
  const Vec3 out = VolumeCenter(exit.gameObject());
  const NearExitTriggerScript* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (const NearExitTriggerScript* near : engine().FindObjectsOfType<NearExitTriggerScript>()) {
    // Exits and near volumes are paired by straight distance, so each exit's own near volume has
    // to be the closest one to it.
    const float d = math::Distance(VolumeCenter(near->gameObject()), out);
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = near;
    }
  }
  if (!nearest) return true;
  Vec3 from = VolumeCenter(nearest->gameObject());
  Vec3 to = out;
  // Both ends are put at height 1, so the ray runs level whatever the heights of the two volumes.
  from.y = to.y = 1;
  RaycastHit hit;
  // Triggers are ignored, or the volumes themselves could block the view. The ray ends at the
  // exit's middle, so walls beyond it do not matter.
  return !physics->Raycast(from, to - from, hit, math::Distance(from, to), LayerMask::Everything(),
                           QueryTriggerInteraction::Ignore);
}

// ---------------------------------------------------------------- walking

Vec3 AutoplayDriver::PlayerPosition() const {
  return player_ ? player_->transform().position() : Vec3(0);
}

float AutoplayDriver::PathLength(Vec3 from, Vec3 to, bool& complete) {
  complete = false;
  NavigationWorld* nav = NavigationWorld::Find(engine());
  NavPath path;
  // No path at all: the straight distance still ranks such goals among themselves, and the 100000
  // puts them behind those with a path.
  if (!nav || !nav->CalculatePath(from, to, path)) return math::Distance(from, to) + 100000;
  complete = path.status == NavPathStatus::Complete;
  return path.length();
}

bool AutoplayDriver::WalkTo(Vec3 goal, float radius) {
  const Vec3 position = PlayerPosition();
  // True means arrived, and no steering is set, so the caller decides what to do there. Otherwise
  // the result is false and turn_, forward_ and strafe_ hold this frame's move. player_ must be
  // set.
  if (FlatDistance(position, goal) <= radius) return true;
  const float dt = time().deltaTime();

  if (unstickFor_ > 0) {
    unstickFor_ -= dt;
    forward_ = -0.6f;
    strafe_ = static_cast<float>(unstickSide_);
    return false;
  }
  if (DoorScript* door = ShutDoorAhead(position)) {
    // Waiting at a door is not being stuck, so the progress check starts anew.
    progressClock_ = 0;
    progressMark_ = position;
    OpenDoorAhead(*door);
    return false;
  }
  progressClock_ += dt;
  if (progressClock_ >= kStuckCheck) {
    const bool stuck = FlatDistance(position, progressMark_) < kStuckDistance;
    progressClock_ = 0;
    progressMark_ = position;
    if (stuck && dt > 0 && !AutoplayBullySweeper::Swept(*player_)) {
      unstickFor_ = kUnstickTime;
      // The side changes each time, so if backing off to one side did not help, the next try goes
      // to the other.
      unstickSide_ = -unstickSide_;
      replanIn_ = 0;
      return false;
    }
  }

  replanIn_ -= dt;
  // Planned anew every half second of game time, or at once when the goal has moved by more than
  // half a unit. If no path comes out, path_ has no corners and the player heads straight for the
  // goal.
  if (replanIn_ <= 0 || FlatDistance(goal, pathGoal_) > 0.5f) {
    path_.Clear();
    if (NavigationWorld* nav = NavigationWorld::Find(engine()))
      nav->CalculatePath(position, goal, path_);
    pathGoal_ = goal;
    replanIn_ = 0.5f;
  }
  Vec3 next = goal;
  for (size_t i = 1; i < path_.corners.size(); ++i) {
    if (FlatDistance(position, path_.corners[i]) > kCornerReached) {
      next = path_.corners[i];
      break;
    }
  }
  const float yaw = math::ToEuler(player_->playerRotation).y;
  const float delta = math::DeltaAngle(yaw, YawTo(position, next));
  turn_ = std::clamp(delta, -turnPerFrame, turnPerFrame);
  // Facing more than 40 degrees off, the player turns on the spot; walking at once would carry it
  // off the path, perhaps into a wall.
  forward_ = std::abs(delta) < kWalkCone ? 1.0f : 0.0f;
  return false;
}

DoorScript* AutoplayDriver::ShutDoorAhead(Vec3 position) const {
  for (DoorScript* door : engine().FindObjectsOfType<DoorScript>()) {
    // Locked doors are left out, since a press is not expected to open them; the walk then goes on
    // as if they were not there.
    if (door->bDoorOpen || door->bDoorLocked || !door->trigger) continue;
    if (FlatDistance(position, door->transform().position()) > kDoorReach) continue;
    Vec3 lo, hi;
    door->trigger->GetWorldBounds(lo, hi);
    Vec3 from = position;
    float walked = 0;
    // Uses the path WalkTo planned last, measured from where the player is now. The length is
    // tested before each stretch, so one that starts within the 6 units is checked to its end.
    for (size_t i = 1; i < path_.corners.size() && walked < kDoorLookAhead; ++i) {
      const Vec3 to = path_.corners[i];
      if (SegmentCrossesBox(from, to, lo, hi)) return door;
      walked += FlatDistance(from, to);
      from = to;
    }
  }
  return nullptr;
}

void AutoplayDriver::OpenDoorAhead(const DoorScript& door) {
  // WalkTo sets no steering while a shut door is ahead, so the player stands still during this
  // wait. If the door is still shut afterwards, it is pressed again.
  if (doorWait_ > 0) {
    doorWait_ -= time().unscaledDeltaTime();
    return;
  }
  if (!TurnToward(door.transform().position(), kAimCone)) return;
  Say("opening the door " + door.gameObject().transform().Path());
  Press("Action");
  doorWait_ = kDoorPressWait;
}

bool AutoplayDriver::TurnToward(Vec3 point, float degrees) {
  // Tells LateUpdate to let go of "Look Behind" in this same frame.
  aiming_ = true;
  const Camera* camera = Camera::Main(engine());
  const Vec3 eye = camera ? camera->transform().position() : PlayerPosition();
  const float wanted = YawTo(eye, point);
  const float yaw = math::ToEuler(player_->playerRotation).y;
  const float delta = math::DeltaAngle(yaw, wanted);
  turn_ = std::clamp(delta, -turnPerFrame, turnPerFrame);
  const Vec3 look = camera ? camera->transform().forward() : player_->transform().forward();
  const float lookYaw = std::atan2(look.x, look.z) * math::kRadToDeg;
  // Body and camera must both be in line. While the camera still looks behind, it is about 180
  // degrees off, so this stays false even if the body already faces the point.
  return std::abs(delta) <= degrees && std::abs(math::DeltaAngle(lookYaw, wanted)) <= degrees;
}

void AutoplayDriver::Stop() {
  turn_ = forward_ = strafe_ = 0;
}

// ---------------------------------------------------------------- output

void AutoplayDriver::ReleasePresses() {
  InputManager& input = InputManager::Instance(engine());
  for (const std::string& button : release_)
    input.SetButton(button, false);
  release_.clear();
}

void AutoplayDriver::Press(const std::string& button) {
  InputManager::Instance(engine()).SetButton(button, true);
  release_.push_back(button);
}

// Unlike Press, this keeps the button down over many frames, until it is called with false.
void AutoplayDriver::Hold(const std::string& button, bool held) {
  // Written only when it changes, like a finger that stays on a button.
  if (held == held_.contains(button)) return;
  if (held) {
    held_.insert(button);
  } else {
    held_.erase(button);
  }
  InputManager::Instance(engine()).SetButton(button, held);
}

void AutoplayDriver::Steer(float look, float forward, float strafe) {
  InputManager& input = InputManager::Instance(engine());
  // Written every frame, zeros too, so the player stops as soon as no step steers it.
  input.SetAxis("Mouse X", look);
  input.SetAxis("Vertical", forward);
  input.SetAxis("Horizontal", strafe);
}

bool AutoplayDriver::TapKey(UiButton& key) {
  key.Click();
  return true;
}

}  // namespace sn
