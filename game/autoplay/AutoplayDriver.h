#pragma once
// AutoplayDriver: plays a whole game in the school the way a player would, through the virtual
// input registry: it walks the navigation mesh to each notebook by writing "Vertical" and
// "Mouse X", opens the shut classroom doors in its way with "Action" as a player would, aims
// the camera at the notebook and presses "Action", reads the problems off the
// math screen and types the answers on its number pad (all right, or the run's first one
// wrong), and once all seven notebooks are held passes three entrances and walks out through
// the fourth. It writes each step of its progress to the log ("Autoplay: ..."), so a run can
// be watched in the window or followed in a headless log; it is also the end-to-end test of
// the game.
//
// It writes the registry in LateUpdate just after the desktop controls (execution order
// kOrder) and every frame, so its axes are the ones the player reads in the next frame. With
// debugMode it sets the controller's debugMode, so the teacher's touch cannot end the run.
// Once caught it stops and leaves the game-over sequence to run. Its output goes through the
// protected hooks below; AutoplayTouchDriver plays the same decisions as touches instead.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/autoplay/AutoplayBullySweeper.h"
#include "game/autoplay/AutoplayCraftersAvoider.h"
#include "game/autoplay/AutoplayDetention.h"
#include "game/autoplay/AutoplayJumpRope.h"
#include "game/autoplay/AutoplayOptions.h"
#include "platform/nav/NavPath.h"
#include "platform/scene/Engine.h"

namespace sn {

class DoorScript;
class ExitTriggerScript;
class GameControllerScript;
class InputManager;
class MathGameScript;
class NotebookScript;
class PlayerScript;
class UiButton;

class AutoplayDriver : public Component {
  SN_COMPONENT(AutoplayDriver, Component)

 public:
  /// After the desktop controls (which write at (1 << 30) - 16), before the registry.
  static constexpr int kOrder = (1 << 30) - 8;

  bool allRight = true;
  bool firstWrong = false;
  bool debugMode = false;
  bool standStill = false;  ///< in chase mode, walk to the nearest hallway spot and wait there
  float turnPerFrame = 10;  ///< most degrees of turn asked for in one frame
  float thinkTime = 0.3f;   ///< unscaled seconds between a problem showing and typing
  std::string phase;        ///< what it is doing, for the dump and the log
  int answers = 0;          ///< answers typed in this run

  static void Describe(TypeBuilder<AutoplayDriver>& t);

  void ApplyOptions(const AutoplayOptions& options);

  void Start() override;
  void LateUpdate() override;

  /// The answer the driver types for a problem line of the math screen: the sum or difference
  /// of an ordinary problem ("SOLVE MATH Q1: \n \n7-9=" gives "-2"), or "0" for anything it
  /// cannot read (the unsolvable problem).
  static std::string AnswerFor(const std::string& questionLine);

 protected:
  // What the driver does with its decisions; this class writes them into the virtual registry.
  /// Lets go of the buttons pressed in the last frame (first thing in every frame).
  virtual void ReleasePresses();
  /// Presses a button for one frame.
  virtual void Press(const std::string& button);
  /// Holds a button down or lets it go.
  virtual void Hold(const std::string& button, bool held);
  /// This frame's "Mouse X" (already divided by the look sensitivity), "Vertical", "Horizontal".
  virtual void Steer(float look, float forward, float strafe);
  /// Presses a key of the math screen's number pad; false when it cannot be pressed now.
  virtual bool TapKey(UiButton& key);
  /// Whether a math screen waits for answers: the controller's hand-off is under way.
  virtual bool MathScreenOpen() const;

 private:
  enum class Phase { Start, Notebooks, Math, Exits, Leaving, ToHall, Waiting, Caught };

  void SetPhase(Phase next, const std::string& name);
  void StepNotebooks();
  void StepMath();
  void StepExits();
  void StepLeaving();
  void StepToHall();

  /// Steers along a path toward `goal`; true once within `radius` (flat distance).
  bool WalkTo(Vec3 goal, float radius);
  /// A shut, unlocked classroom door within reach that the next few units of the path cross.
  DoorScript* ShutDoorAhead(Vec3 position) const;
  /// Stops, turns to the door and presses "Action" once aimed (then waits for the press).
  void OpenDoorAhead(const DoorScript& door);
  /// Turns toward `point`; true once the camera looks at it within `degrees`.
  bool TurnToward(Vec3 point, float degrees);
  void Stop();
  bool LookingAtNotebook(float reach) const;
  NotebookScript* NearestNotebook();
  float PathLength(Vec3 from, Vec3 to, bool& complete);
  Vec3 PlayerPosition() const;
  /// "South Entrance (Near Exit Trigger)": a volume named with its entrance.
  static std::string EntranceName(const GameObject& volume);
  /// No solid wall between the exit's entrance (its nearest near-exit volume) and the exit.
  bool ExitOpen(const ExitTriggerScript& exit) const;
  void TypeAnswer();
  std::map<std::string, UiButton*> PadKeys() const;

  Phase state_ = Phase::Start;
  Ref<GameControllerScript> gc_;
  Ref<PlayerScript> player_;
  Ref<MathGameScript> math_;
  Ref<NotebookScript> notebook_;
  AutoplayJumpRope jumpRope_;         // plays the rope game while it holds the player
  AutoplayCraftersAvoider crafters_;  // looks away from the crafters with seven notebooks
  AutoplayBullySweeper hallway_;      // passes the bully empty-handed, rides the sweeper
  AutoplayDetention detention_;       // stands still while held in the office
  bool aiming_ = false;               // the camera must look ahead this frame (TurnToward)
  std::vector<std::string> release_;  // buttons pressed last frame, released this frame
  std::set<std::string> held_;        // buttons held down (Hold)
  float turn_ = 0;                    // "Mouse X" to write this frame
  float forward_ = 0;                 // "Vertical" to write this frame
  float strafe_ = 0;                  // "Horizontal" to write this frame

  // Walking.
  NavPath path_;
  Vec3 pathGoal_{0};
  float replanIn_ = 0;
  Vec3 progressMark_{0};
  float progressClock_ = 0;
  float unstickFor_ = 0;
  int unstickSide_ = 1;
  float doorWait_ = 0;  // unscaled seconds until a door press has had its effect

  // Notebooks.
  float pressWait_ = 0;
  float approach_ = 0;  // how close to walk before aiming

  // Math.
  int answeredProblem_ = 0;
  int shownProblem_ = 0;
  float think_ = 0;
  std::vector<std::string> keys_;  // keys still to press for the current answer

  // Standing still.
  Vec3 hallSpot_{0};

  // Exits.
  std::vector<Ref<GameObject>> visited_;
  Ref<GameObject> exitTarget_;
  int exitsAtStart_ = 0;
  float exitClock_ = 0;
};

}  // namespace sn
