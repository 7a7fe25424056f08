/*
 * Runs a round of three problems with a spoken queue beside the written text. StartGame resets the
 * round and asks the first problem; Check judges an answer, marks it and moves on through
 * NewProblem, and Update plays queued clips and counts down the closing delay. problem drives it
 * all: 1 to 3 while a question is open, 4 once the round is over. The virtual hooks let a variant
 * replace the controller's part in this.
 */
#include "game/mathgame/MathGameScript.h"

#include <algorithm>

#include "game/characters/VarnoScript.h"
#include "game/control/DataBase.h"
#include "game/control/GameControllerScript.h"
#include "game/mathgame/MathText.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace sn {

void MathGameScript::Describe(TypeBuilder<MathGameScript>& t) {
  t.Field("gc", &MathGameScript::gc)
      .Field("varnoScript", &MathGameScript::varnoScript)
      .Field("mathGame", &MathGameScript::mathGame)
      .Field("results", &MathGameScript::results)
      .Field("correct", &MathGameScript::correct)
      .Field("incorrect", &MathGameScript::incorrect)
      .Field("playerAnswer", &MathGameScript::playerAnswer)
      .Field("questionText", &MathGameScript::questionText)
      .Field("questionText2", &MathGameScript::questionText2)
      .Field("questionText3", &MathGameScript::questionText3)
      .Field("varnoFeed", &MathGameScript::varnoFeed)
      .Field("varnoFeedTransform", &MathGameScript::varnoFeedTransform)
      .Field("vrn_plus", &MathGameScript::vrn_plus)
      .Field("vrn_minus", &MathGameScript::vrn_minus)
      .Field("vrn_times", &MathGameScript::vrn_times)
      .Field("vrn_divided", &MathGameScript::vrn_divided)
      .Field("vrn_equals", &MathGameScript::vrn_equals)
      .Field("vrn_howto", &MathGameScript::vrn_howto)
      .Field("vrn_intro", &MathGameScript::vrn_intro)
      .Field("vrn_screech", &MathGameScript::vrn_screech)
      .Field("vrn_numbers", &MathGameScript::vrn_numbers)
      .Field("vrn_praises", &MathGameScript::vrn_praises)
      .Field("vrn_problems", &MathGameScript::vrn_problems)
      .Field("endDelay", &MathGameScript::endDelay)
      .Field("problem", &MathGameScript::problem)
      .Field("audioInQueue", &MathGameScript::audioInQueue)
      .Field("num1", &MathGameScript::num1)
      .Field("num2", &MathGameScript::num2)
      .Field("num3", &MathGameScript::num3)
      .Field("sign", &MathGameScript::sign)
      .Field("solution", &MathGameScript::solution)
      .Field("hintText", &MathGameScript::hintText)
      .Field("questionInProgress", &MathGameScript::questionInProgress)
      .Field("impossibleMode", &MathGameScript::impossibleMode)
      .Field("audioQueue", &MathGameScript::audioQueue)
      .Field("varnoAudio", &MathGameScript::varnoAudio)
      .Message("Check", &MathGameScript::Check);
}

// The queue and its count are fields open to scene data, so they are brought into range before
// anything is queued.
void MathGameScript::Awake() {
  KeepQueueInBounds();
}

void MathGameScript::OnEnable() {
  StartGame();
}

void MathGameScript::Start() {
  if (DataBase::instance) {
    gc = DataBase::instance->gameController;
    varnoScript = DataBase::instance->varno;
  }
}

void MathGameScript::StartGame() {
  for (int i = 0; i < static_cast<int>(results.size()); ++i)
    SetResult(i, nullptr);
  problem = 0;
  impossibleMode = false;
  SetText(questionText, "");
  SetText(questionText2, "");
  SetText(questionText3, "");
  if (playerAnswer) playerAnswer->SetText("");
  varnoAudio = GetComponent<AudioSource>();
  if (gc) gc->ActivateLearningGame();
  // audioInQueue is left as it is: a praise the previous game never played stays in front.
  QueueAudio(vrn_intro);
  QueueAudio(vrn_howto);
  NewProblem();
  // This is decided once, when the round starts. If chase mode begins during the round, the face
  // stays where it is.
  if (ChaseMode() && varnoFeedTransform) {
    // Out of sight. A picture on the screen is placed by its UI rectangle, so that moves too.
    varnoFeedTransform->SetPosition({-1000, -1000, 0});
    if (auto* rect = varnoFeedTransform->GetComponent<UiRect>())
      rect->SetWorldPosition({-1000, -1000});
  }
}

void MathGameScript::Update() {
  // Sampled before PlayQueue, so a clip started in this frame reaches the animator as talking in
  // the next one.
  const bool talking = varnoAudio && varnoAudio->isPlaying();
  // Clips play one at a time, each waiting for the last to finish. In chase mode they stay queued
  // but unspoken.
  if (!talking && !ChaseMode() && audioInQueue > 0) PlayQueue();
  if (varnoFeed) varnoFeed->SetBool("talking", talking);
  if (problem >= 4) {
    // Unscaled time lets the delay run out even while the game's time stands still. Once it has,
    // ExitGame is called every frame for as long as this component is updated, so overrides must
    // bear repeated calls.
    endDelay -= time().unscaledDeltaTime();
    if (endDelay <= 0) ExitGame();
  }
}

void MathGameScript::Check() {
  if (!questionInProgress) return;
  // The flag must fall before CheckAnswer, because that asks the next problem and raises it again;
  // clearing it afterwards would make the new question ignore its answer. After the third answer
  // it stays down, so further submits do nothing.
  questionInProgress = false;
  CheckAnswer();
}

void MathGameScript::QueueAudio(const AssetRef<AudioClip>& sound) {
  KeepQueueInBounds();
  if (audioInQueue >= kQueuePlaces) {
    Log::Warning("MathGameScript: the speech queue is full; a clip is dropped", ToText());
    return;
  }
  audioQueue[static_cast<size_t>(audioInQueue)] = sound;
  ++audioInQueue;
}

void MathGameScript::PlayQueue() {
  KeepQueueInBounds();
  if (audioInQueue <= 0) return;
  // An empty entry plays nothing but is still removed below, so it cannot hold up the clips behind
  // it.
  if (varnoAudio && audioQueue[0]) varnoAudio->PlayOneShot(audioQueue[0]);
  UnqueueAudio();
}

void MathGameScript::UnqueueAudio() {
  KeepQueueInBounds();
  if (audioInQueue <= 0) return;
  // Moves the rest one place forward. With A, B, C queued, the places become B, C, C and the count
  // 2, so the leftover C is no longer part of the queue.
  for (int i = 1; i < audioInQueue; ++i) {
    audioQueue[static_cast<size_t>(i - 1)] = audioQueue[static_cast<size_t>(i)];
  }
  --audioInQueue;
}

// Only the count is reset. The old clips stay in their places until QueueAudio overwrites them.
void MathGameScript::ClearAudioQueue() {
  audioInQueue = 0;
}

// Every queue operation that indexes audioQueue calls this first. The size is put right before the
// count, so afterwards the count is between 0 and kQueuePlaces and each place below it exists; a
// count of -2, for example, becomes 0.
void MathGameScript::KeepQueueInBounds() {
  if (audioQueue.size() != kQueuePlaces) {
    Log::Warning("MathGameScript: the speech queue has " + std::to_string(audioQueue.size()) +
                     " places; using " + std::to_string(kQueuePlaces),
                 ToText());
    audioQueue.resize(kQueuePlaces);
  }
  if (audioInQueue < 0 || audioInQueue > kQueuePlaces) {
    Log::Warning("MathGameScript: " + std::to_string(audioInQueue) +
                     " clips said to be queued; keeping the queue within its places",
                 ToText());
    audioInQueue = std::clamp(audioInQueue, 0, kQueuePlaces);
  }
}

// A clip list that is too short costs one spoken word and a warning, and the question carries on.
void MathGameScript::QueueEntry(const std::vector<AssetRef<AudioClip>>& list, const char* listName,
                                int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    Log::Warning(std::string("MathGameScript: '") + listName + "' has no clip " +
                     std::to_string(index) + " (it holds " + std::to_string(list.size()) +
                     "); that clip is skipped",
                 ToText());
    return;
  }
  QueueAudio(list[static_cast<size_t>(index)]);
}

void MathGameScript::ExitGame() {
  if (gc && mathGame) gc->DeactivateLearningGame(*mathGame);
}

void MathGameScript::NewProblem() {
  Log::Info("New problem " + std::to_string(problem));
  AskNextProblem();
}

void MathGameScript::AskNextProblem() {
  if (playerAnswer) playerAnswer->SetText("");
  // Raised before use, so the first call after StartGame asks problem 1 and takes entry 0 of
  // vrn_problems. The call after the third answer makes it 4 and ends the round.
  ++problem;

  if (problem > 3) {
    endDelay = kEndDelay;
    if (!ChaseMode()) {
      SetText(questionText, "WOW! YOU EXIST!");
    } else {
      const int hint = random().RandomInteger(0.0f, 1.0f);
      SetText(questionText, hint < static_cast<int>(hintText.size()) ? hintText[hint] : "");
      SetText(questionText2, "");
      SetText(questionText3, "");
    }
    // Leaves without raising questionInProgress, so no answer is accepted on the closing screen.
    return;
  }

  QueueEntry(vrn_problems, "vrn_problems", problem - 1);
  // Problems 1 and 2 can always be solved; only the third asks UnsolvableThirdProblem.
  const bool ordinary = problem < 3 || !UnsolvableThirdProblem();
  if (ordinary) {
    num1 = static_cast<float>(random().RandomInteger(0.0f, 9.0f));
    num2 = static_cast<float>(random().RandomInteger(0.0f, 9.0f));
    sign = random().RandomInteger(0.0f, 1.0f);
    // The clips are queued in reading order. For 3 - 7 that is the problem's announcement, three,
    // minus, seven and equals, and solution becomes -4.
    QueueEntry(vrn_numbers, "vrn_numbers", static_cast<int>(num1));
    std::string op;
    if (sign == 0) {
      solution = num1 + num2;
      op = "+";
      QueueAudio(vrn_plus);
    } else {
      solution = num1 - num2;
      op = "-";
      QueueAudio(vrn_minus);
    }
    SetText(questionText, MathText::Ordinary(problem, num1, op, num2));
    QueueEntry(vrn_numbers, "vrn_numbers", static_cast<int>(num2));
  } else {
    impossibleMode = true;
    // Only the first line is spoken. Each call draws new values into num1, num2, num3 and sign, so
    // afterwards they describe the third line.
    MakeGarbledLine(questionText, true);
    MakeGarbledLine(questionText2, false);
    MakeGarbledLine(questionText3, false);
  }
  QueueAudio(vrn_equals);
  questionInProgress = true;
}

void MathGameScript::MakeGarbledLine(const Ref<UiText>& line, bool speak) {
  num1 = random().Range(1.0f, 9999.0f);
  num2 = random().Range(1.0f, 9999.0f);
  num3 = random().Range(1.0f, 9999.0f);
  sign = random().RandomInteger(0.0f, 1.0f);
  if (speak) QueueAudio(vrn_screech);
  SetText(line, MathText::Garbled(problem, sign, num1, num2, num3));
  if (!speak) return;
  // Together with the screech queued above, the first line is spoken as screech, plus, screech,
  // times, screech, or as screech, divided, screech, plus, screech. Screeches stand in for the
  // numbers.
  if (sign == 0) {
    QueueAudio(vrn_plus);
    QueueAudio(vrn_screech);
    QueueAudio(vrn_times);
    QueueAudio(vrn_screech);
  } else {
    QueueAudio(vrn_divided);
    QueueAudio(vrn_screech);
    QueueAudio(vrn_plus);
    QueueAudio(vrn_screech);
  }
}

void MathGameScript::CheckAnswer() {
  const std::string answer = playerAnswer ? playerAnswer->text() : std::string();
  // Garbled lines leave solution at the value of the previous problem, so without the
  // impossibleMode test that old answer would count as right. The comparison is between texts, so
  // extra characters such as a leading zero or a space make an answer wrong.
  const bool right = !impossibleMode && answer == MathText::Number(solution);
  // problem still counts the question just answered, because NewProblem has not run yet; answering
  // the first one marks results[0].
  const int index = problem - 1;
  if (right) {
    SetResult(index, &correct);
    if (varnoAudio) varnoAudio->Stop();
    // What is left of the old question is dropped before the praise is queued, so the praise comes
    // next and the following problem's clips line up behind it.
    ClearAudioQueue();
    QueueEntry(vrn_praises, "vrn_praises", random().RandomInteger(0.0f, 4.0f));
  } else {
    SetResult(index, &incorrect);
    OnWrongAnswer();
  }
  // Has to follow the branches above: OnWrongAnswer empties the queue and would otherwise erase
  // the new question's speech. After the third answer this also lets the closing text see a chase
  // mode that the answer set off.
  NewProblem();
}

void MathGameScript::OnWrongAnswer() {
  if (!ChaseMode()) {
    Log::Warning("Get Angry");
    if (varnoFeed) varnoFeed->SetTrigger("angry");
    if (gc) gc->ActivateSpoopMode();
  }
  // Called for each wrong answer, in chase mode or not, with the number of the failed problem, so
  // a mistake in problem 3 passes 3.
  if (varnoScript) varnoScript->GetAngry(static_cast<float>(problem));
  ClearAudioQueue();
  if (varnoAudio) varnoAudio->Stop();
}

// Without a controller this and UnsolvableThirdProblem return false, which gives a calm round with
// three solvable problems.
bool MathGameScript::ChaseMode() const {
  return gc && gc->spoopMode;
}

bool MathGameScript::UnsolvableThirdProblem() const {
  return gc && gc->notebooks > 1;
}

void MathGameScript::SetText(const Ref<UiText>& text, const std::string& value) {
  if (text) text->text = value;
}

// A null mark clears the place. An index outside results or an empty reference is ignored, so a
// screen with fewer than three mark images still works.
void MathGameScript::SetResult(int index, const AssetRef<Texture>* mark) {
  if (index < 0 || index >= static_cast<int>(results.size()) || !results[index]) return;
  UiImage& image = *results[static_cast<size_t>(index)];
  // An image without a picture would draw a plain box, so a cleared place is hidden instead.
  if (mark) {
    image.sprite = *mark;
    image.SetEnabled(true);
  } else {
    image.sprite = {};
    image.SetEnabled(false);
  }
}

}  // namespace sn
