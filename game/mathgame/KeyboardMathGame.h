#pragma once
// KeyboardMathGame: the desktop school's self-contained twin of the math screen. It asks and
// judges the same problems, speaks them through the same queue and shows the same ticks and
// crosses as MathGameScript, but answers to no game controller and no teacher:
// - Its own `notebooks` picks the unsolvable third problem (2 or more) and its own `spoopMode`
//   is the chase mode that silences the queue and picks the closing hint.
// - One game runs, started before the object's first frame (not on every activation); it does
//   not clear the marks or texts of the screen, nor tell a controller it opened.
// - "New problem" is not logged. After the third answer the closing line shows for 5 seconds
//   of unscaled time and the error "spoopMode" is logged.
// - A wrong answer fires "angry" on the face and sets spoopMode the first time, then logs
//   "Varno angry <problem>", empties the queue and stops the voice. No teacher grows angrier.
// - When the closing delay runs out, "ExitGame" is logged once and the screen stays open.

#include "game/mathgame/MathGameScript.h"

namespace sn {

class KeyboardMathGame : public MathGameScript {
  SN_COMPONENT(KeyboardMathGame, MathGameScript)

 public:
  static constexpr float kKeyboardEndDelay = 5;

  int notebooks = 0;
  bool spoopMode = false;

  static void Describe(TypeBuilder<KeyboardMathGame>& t);

  void OnEnable() override {}
  void Start() override;
  void ExitGame() override;

  /// Whether the game is over and its closing delay has run out.
  bool exited() const { return exited_; }

 protected:
  void NewProblem() override;
  void OnWrongAnswer() override;
  bool ChaseMode() const override { return spoopMode; }
  bool UnsolvableThirdProblem() const override { return notebooks >= 2; }

 private:
  bool exited_ = false;
};

}  // namespace sn
