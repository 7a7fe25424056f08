#pragma once
// MathGameScript: the notebook's math screen. Each activation of its object starts a game of
// three problems read aloud by the teacher through a speech queue; the player types each answer
// and confirms it (Check). A right answer earns a tick and a praise; a wrong one a cross, the
// teacher's anger and, the first time, chase mode. From the second notebook on the third
// problem is an unsolvable garble that no answer matches. After the third answer the screen
// shows a closing line for two seconds of unscaled time (the controller holds the time scale
// at 0 while the screen is open) and hands itself back to the controller.
//
// Speech: clips wait in audioQueue (20 places) and play one after another on the object's own
// audio source, the next starting in the first frame that finds the source silent. In chase
// mode the queue is never played.
//
// Answers match exactly: the typed text must equal the solution's text form character for
// character ("7" matches 7; "07", " 7" and "" do not; -7 needs its minus sign).
//
// Scene data is checked where it is used: a number, praise or announcement list too short for
// the drawn value skips that clip with a warning, and a saved queue of another size or a queue
// length outside it is brought back to the 20 places with a warning.

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"

namespace sn {

class Animator;
class AudioSource;
class GameControllerScript;
class UiImage;
class UiInputField;
class UiText;
class VarnoScript;

class MathGameScript : public Component {
  SN_COMPONENT(MathGameScript, Component)

 public:
  static constexpr int kQueuePlaces = 20;
  static constexpr float kEndDelay = 2;

  Ref<GameControllerScript> gc;
  Ref<VarnoScript> varnoScript;
  Ref<GameObject> mathGame;  ///< the screen's root object, handed to the controller at the end
  std::vector<Ref<UiImage>> results = std::vector<Ref<UiImage>>(3);  ///< tick/cross places
  AssetRef<Texture> correct;
  AssetRef<Texture> incorrect;
  Ref<UiInputField> playerAnswer;
  Ref<UiText> questionText;
  Ref<UiText> questionText2;  ///< used by the unsolvable problem only
  Ref<UiText> questionText3;  ///< used by the unsolvable problem only
  Ref<Animator> varnoFeed;    ///< the teacher's face: bool "talking", trigger "angry"
  Ref<Transform> varnoFeedTransform;
  AssetRef<AudioClip> vrn_plus;
  AssetRef<AudioClip> vrn_minus;
  AssetRef<AudioClip> vrn_times;
  AssetRef<AudioClip> vrn_divided;
  AssetRef<AudioClip> vrn_equals;
  AssetRef<AudioClip> vrn_howto;
  AssetRef<AudioClip> vrn_intro;
  AssetRef<AudioClip> vrn_screech;
  std::vector<AssetRef<AudioClip>> vrn_numbers = std::vector<AssetRef<AudioClip>>(10);
  std::vector<AssetRef<AudioClip>> vrn_praises = std::vector<AssetRef<AudioClip>>(5);
  std::vector<AssetRef<AudioClip>> vrn_problems = std::vector<AssetRef<AudioClip>>(3);
  float endDelay = 0;  ///< unscaled seconds left before the screen closes
  int problem = 0;     ///< 1 to 3 while asking; 4 once all are answered; 0 before the first
  int audioInQueue = 0;
  float num1 = 0;
  float num2 = 0;
  float num3 = 0;
  int sign = 0;
  float solution = 0;
  std::vector<std::string> hintText = {"I GET ANGRIER FOR EVERY PROBLEM YOU GET WRONG",
                                       "I HEAR EVERY DOOR YOU OPEN"};
  bool questionInProgress = false;
  bool impossibleMode = false;
  std::vector<AssetRef<AudioClip>> audioQueue = std::vector<AssetRef<AudioClip>>(kQueuePlaces);
  Ref<AudioSource> varnoAudio;

  static void Describe(TypeBuilder<MathGameScript>& t);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  /// The answer confirmation (wired to the submit control): judges the typed answer if a
  /// problem is waiting for one, else does nothing.
  void Check();
  /// Appends a clip to the speech queue (dropped with a warning when the queue is full).
  void QueueAudio(const AssetRef<AudioClip>& sound);
  /// Plays the first queued clip once, then removes it from the queue.
  void PlayQueue();
  /// Removes the first queued clip.
  void UnqueueAudio();
  void ClearAudioQueue();
  /// Hands the screen back to the controller, which hides it.
  virtual void ExitGame();

 protected:
  // What a variant of the screen decides for itself.
  /// Logs the next problem and asks it (or shows the closing line after the third).
  virtual void NewProblem();
  /// Asks the next problem, or after the third answer sets endDelay and shows the closing line.
  void AskNextProblem();
  /// The wrong answer's consequences, after its cross is shown.
  virtual void OnWrongAnswer();
  /// Chase mode: the queue stays silent and the closing line is a hint.
  virtual bool ChaseMode() const;
  /// Whether the third problem is the unsolvable garble.
  virtual bool UnsolvableThirdProblem() const;

 private:
  void StartGame();
  void CheckAnswer();
  void MakeGarbledLine(const Ref<UiText>& line, bool speak);
  /// Queues entry `index` of a clip list, or warns and skips it when the list has no such entry.
  void QueueEntry(const std::vector<AssetRef<AudioClip>>& list, const char* listName, int index);
  /// Gives the queue its 20 places and keeps audioInQueue within them.
  void KeepQueueInBounds();
  void SetText(const Ref<UiText>& text, const std::string& value);
  void SetResult(int index, const AssetRef<Texture>* mark);
};

}  // namespace sn
