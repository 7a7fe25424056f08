#pragma once
// GameControllerScript: runs one game in the school scene. It counts the notebooks and shows
// the counter ("0/7"), moves the school through its stages (calm start, chase mode, finale
// mode), pauses and resumes time on "Pause", leaves for "MainMenu" on "Quit" while paused,
// hands control to and back from the math game, shows the exhausted-stamina warning, runs the
// game-over sequence (half a second of buzz, the 3-2-1 countdown with its continue button, an
// ad, the return to scene index 0) and holds the inventory of three item slots.
//
// Each frame, in this order: controls, stamina warning, game over, finale sound. The global
// time scale is the pause switch: 0 while paused, while a math game is open and during the game
// over; the game-over clock counts unscaled time.
//
// The entrances (`entrance_0`..`entrance_3`) are reached through named messages ("Lower",
// "Raise"); a missing one is skipped. Ads go to the first interstitial of the loaded scenes
// (InterstitialAd::FindFirst); none means no ad.
//
// UpdateNotebookCount, DeactivateLearningGame, ExitReached, DespawnCrafters, SelectSlot and
// UseItem are virtual, for the keyboard School's reduced controller (KeyboardInventoryController).

#include <string>
#include <vector>

#include "input/ButtonReader.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectTemplate.h"

namespace sn {

class AudioSource;
class PlayerScript;
class UiImage;
class UiRect;
class UiText;
class VarnoScript;

class GameControllerScript : public Component {
  SN_COMPONENT(GameControllerScript, Component)

 public:
  GameControllerScript();

  Ref<PlayerScript> player;
  Ref<Transform> playerTransform;
  Ref<Transform> cameraTransform;
  Ref<GameObject> entrance_0, entrance_1, entrance_2, entrance_3;
  Ref<GameObject> varnoTutor;  ///< the friendly tutorial teacher
  Ref<GameObject> varno;       ///< the chasing teacher, inactive until chase mode
  Ref<VarnoScript> varnoScrpt;
  AssetRef<AudioClip> aud_Prize, aud_AllNotebooks;
  Ref<GameObject> principal, crafters, playtime, vodozErori, bully;
  Ref<GameObject> quarter;  ///< the first notebook's reward pickup, inactive at start
  Ref<AudioSource> tutorVarno;
  int notebooks = 0;
  bool spoopMode = false;
  bool finaleMode = false;
  bool debugMode = false;  ///< the teacher's touch does not end the game
  int exitsReached = 0;
  int itemSelected = 0;
  std::vector<int> item;                        ///< item identifier per slot (3)
  std::vector<Ref<UiImage>> itemSlot;           ///< slot pictures (3)
  std::vector<std::string> itemNames;           ///< display names by identifier (8)
  Ref<UiText> itemText;                         ///< the selected slot's item name
  std::vector<AssetRef<Texture>> itemTextures;  ///< picture per identifier (8)
  AssetRef<ObjectTemplate> rovivSpray;          ///< the soda spray cloud
  Ref<UiRect> itemSelect;                       ///< the selection frame
  std::vector<int> itemSelectOffset;            ///< frame x position per slot
  Ref<UiText> notebookCount;
  Ref<GameObject> pauseText;
  Ref<GameObject> warning;
  Ref<GameObject> reticle;  ///< optional aiming dot
  bool gamePaused = false;
  bool learningActive = false;
  float gameOverDelay = 0;  ///< seconds of unscaled time; see the game-over sequence
  Ref<AudioSource> audioDevice;
  AssetRef<AudioClip> aud_buzz, aud_Hang;
  AssetRef<AudioClip> aud_MachineStart, aud_MachineRev, aud_MachineLoop, aud_Switch;
  Ref<AudioSource> schoolMusic, learnMusic;
  Ref<GameObject> red;
  Ref<GameObject> gameOverPanel;
  Ref<GameObject> btnContinue;
  Ref<UiText> lblCounter;
  bool dontGameOver = false;  ///< true only while Continue runs
  bool dontShowAd = false;    ///< the game-over ad was shown in this run

  /// The look ray's reach for item uses, units from the player.
  static constexpr float kItemReach = 10;
  /// How long the door lock holds a swinging door, seconds.
  static constexpr float kDoorLockSeconds = 15;

  static void Describe(TypeBuilder<GameControllerScript>& t);

  void CollectNotebook();
  virtual void UpdateNotebookCount();
  void LockMouse();
  void UnlockMouse();
  void ActivateSpoopMode();
  void GetAngry(float value);
  void ActivateLearningGame();
  virtual void DeactivateLearningGame(GameObject& subject);
  virtual void ExitReached();
  virtual void DespawnCrafters();
  void Continue();

  // Inventory.
  void CollectItem(int itemId);
  void LoseItem(int slot);
  virtual void SelectSlot(int slot);
  void ResetItem();
  void UpdateItemName();
  virtual void UseItem();

  /// The three item slots: a scene list of another length is cut or padded with empty slots,
  /// and a selected slot outside them becomes slot 0.
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void PauseGame();
  void UnpauseGame();
  void ActivateFinaleMode();
  void DoContinue();
  void UpdateControls();
  void UpdateWarning();
  void UpdateGameOver();
  void UpdateFinaleSound();
  /// Asks the scene's interstitial-ad component to show an ad; nothing when there is none.
  void ShowInterstitialAd();
  void SetSlotPicture(int slot, int itemId);
  /// The vending machine's own sound, when it has one.
  static void PlayMachineSound(GameObject& machine);
  /// Plays the tape player or pay phone `machine`; false (and a warning) when it is none.
  bool PlayTape(GameObject& machine);
  /// The look ray from the main camera; true when it hit `name` within kItemReach of the player.
  bool LookTest(const std::string& name, GameObject** hit) const;

  ButtonReader pauseButton_{"Pause"};
  ButtonReader quitButton_{"Quit"};
  ButtonReader useButton_{"Use"};
};

}  // namespace sn
