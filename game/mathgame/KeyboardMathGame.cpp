/*
 * Overrides the hooks of MathGameScript so the inherited question and speech flow runs on local
 * state. Start queues the introduction ahead of the first problem, and the inherited Update and
 * Check then call back into NewProblem, OnWrongAnswer and ExitGame.
 */
#include "game/mathgame/KeyboardMathGame.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/TextForm.h"
#include "platform/render/Animator.h"

namespace sn {

void KeyboardMathGame::Describe(TypeBuilder<KeyboardMathGame>& t) {
  t.Field("notebooks", &KeyboardMathGame::notebooks)
      .Field("spoopMode", &KeyboardMathGame::spoopMode)
      .State("exited", &KeyboardMathGame::exited);
}

void KeyboardMathGame::Start() {
  varnoAudio = GetComponent<AudioSource>();
  QueueAudio(vrn_intro);
  QueueAudio(vrn_howto);
  NewProblem();
}

void KeyboardMathGame::NewProblem() {
  AskNextProblem();
  if (problem <= 3) return;
  // AskNextProblem has just stored the base class's delay, so this must come after it to take
  // effect.
  endDelay = kKeyboardEndDelay;
  Log::Error("spoopMode");
}

void KeyboardMathGame::OnWrongAnswer() {
  if (!spoopMode) {
    if (varnoFeed) varnoFeed->SetTrigger("angry");
    spoopMode = true;
  }
  Log::Info("Varno angry " + sn::ToText(problem));
  ClearAudioQueue();
  if (varnoAudio) varnoAudio->Stop();
}

void KeyboardMathGame::ExitGame() {
  // The screen stays open, so the delay stays run out: say it once, not every frame.
  if (exited_) return;
  exited_ = true;
  Log::Info("ExitGame");
}

}  // namespace sn
