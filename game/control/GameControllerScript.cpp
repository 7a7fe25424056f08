/*
 * Runs the school game: its stages, pause, game over and inventory. Update reads the buttons first
 * and then settles the stamina warning, the game-over countdown and the finale sound. Notebooks,
 * mistakes and exits arrive through public methods that switch spoopMode, finaleMode and
 * exitsReached, and these flags steer the music, the entrance walls and the characters. The
 * inventory is a row of item numbers; UseItem acts on the selected one and empties its slot only
 * when the item was really used.
 */
#include "game/control/GameControllerScript.h"

#include <cmath>

#include "ads/InterstitialAd.h"
#include "game/characters/VarnoScript.h"
#include "game/control/TapePlayerScript.h"
#include "game/doors/DoorScript.h"
#include "game/doors/SwingingDoorScript.h"
#include "game/player/PlayerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/TextForm.h"
#include "platform/input/DeviceInput.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace sn {

namespace {

// An unset or vanished object is skipped, so callers need no check of their own.
void Show(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

// The receiver is found by the message's name, so the text must match one given to Message in its
// Describe, such as "Lower" in EntranceScript.
void Send(const Ref<GameObject>& object, const std::string& message, const MessageArg& arg = {}) {
  if (GameObject* o = object.get()) o->SendMessage(message, arg);
}

}  // namespace

// An item number is an index into both itemNames and itemTextures, so the two lists must keep the
// same order. Number 0 means an empty slot.
GameControllerScript::GameControllerScript()
    : item(3, 0),
      itemSlot(3),
      itemNames{"Nothing",
                "Energy flavored Didur Bar",
                "Yellow Door Lock",
                "Principal's Keys",
                "ROVIV",
                "Quarter",
                "Varno Anti Hearing and Disorienting Tape",
                "Alarm Clock"},
      itemTextures(8) {}

void GameControllerScript::Describe(TypeBuilder<GameControllerScript>& t) {
  using G = GameControllerScript;
  t.Field("player", &G::player)
      .Field("playerTransform", &G::playerTransform)
      .Field("cameraTransform", &G::cameraTransform)
      .Field("entrance_0", &G::entrance_0)
      .Field("entrance_1", &G::entrance_1)
      .Field("entrance_2", &G::entrance_2)
      .Field("entrance_3", &G::entrance_3)
      .Field("varnoTutor", &G::varnoTutor)
      .Field("varno", &G::varno)
      .Field("varnoScrpt", &G::varnoScrpt)
      .Field("aud_Prize", &G::aud_Prize)
      .Field("aud_AllNotebooks", &G::aud_AllNotebooks)
      .Field("principal", &G::principal)
      .Field("crafters", &G::crafters)
      .Field("playtime", &G::playtime)
      .Field("vodozErori", &G::vodozErori)
      .Field("bully", &G::bully)
      .Field("quarter", &G::quarter)
      .Field("tutorVarno", &G::tutorVarno)
      .Field("notebooks", &G::notebooks)
      .Field("spoopMode", &G::spoopMode)
      .Field("finaleMode", &G::finaleMode)
      .Field("debugMode", &G::debugMode)
      .Field("exitsReached", &G::exitsReached)
      .Field("itemSelected", &G::itemSelected)
      .Field("item", &G::item)
      .Field("itemSlot", &G::itemSlot)
      .Field("itemNames", &G::itemNames)
      .Field("itemText", &G::itemText)
      .Field("itemTextures", &G::itemTextures)
      .Field("rovivSpray", &G::rovivSpray)
      .Field("itemSelect", &G::itemSelect)
      .Field("itemSelectOffset", &G::itemSelectOffset)
      .Field("notebookCount", &G::notebookCount)
      .Field("pauseText", &G::pauseText)
      .Field("warning", &G::warning)
      .Field("reticle", &G::reticle)
      .Field("gamePaused", &G::gamePaused)
      .Field("learningActive", &G::learningActive)
      .Field("gameOverDelay", &G::gameOverDelay)
      .Field("audioDevice", &G::audioDevice)
      .Field("aud_buzz", &G::aud_buzz)
      .Field("aud_Hang", &G::aud_Hang)
      .Field("aud_MachineStart", &G::aud_MachineStart)
      .Field("aud_MachineRev", &G::aud_MachineRev)
      .Field("aud_MachineLoop", &G::aud_MachineLoop)
      .Field("aud_Switch", &G::aud_Switch)
      .Field("schoolMusic", &G::schoolMusic)
      .Field("learnMusic", &G::learnMusic)
      .Field("red", &G::red)
      .Field("gameOverPanel", &G::gameOverPanel)
      .Field("btnContinue", &G::btnContinue)
      .Field("lblCounter", &G::lblCounter)
      .Field("dontGameOver", &G::dontGameOver)
      .Field("dontShowAd", &G::dontShowAd)
      .Message("CollectNotebook", &G::CollectNotebook)
      .Message("ActivateSpoopMode", &G::ActivateSpoopMode)
      .Message("GetAngry", &G::GetAngry)
      .Message("ActivateLearningGame", &G::ActivateLearningGame)
      .Message("ExitReached", &G::ExitReached)
      .Message("DespawnCrafters", &G::DespawnCrafters)
      .Message("Continue", &G::Continue)
      .Message("CollectItem", &G::CollectItem)
      .Message("LoseItem", &G::LoseItem)
      .Message("SelectSlot", &G::SelectSlot)
      .Message("UseItem", &G::UseItem);
}

// ---------------------------------------------------------------- lifecycle

void GameControllerScript::Awake() {
  // CollectItem indexes slots 0 to 2 unchecked, so the size is settled here. A longer list loses
  // its tail, a shorter one is filled up with empty slots.
  if (item.size() != 3) {
    Log::Warning(
        "GameControllerScript: 'item' has " + std::to_string(item.size()) + " slots; using 3",
        ToText());
    item.resize(3, 0);
  }
  // UpdateItemName and UseItem index the list with itemSelected without a test, so it has to be a
  // valid slot from here on.
  if (itemSelected < 0 || itemSelected >= static_cast<int>(item.size())) {
    Log::Warning("GameControllerScript: 'itemSelected' " + std::to_string(itemSelected) +
                     " is no slot; using 0",
                 ToText());
    itemSelected = 0;
  }
}

void GameControllerScript::Start() {
  audioDevice = GetComponent<AudioSource>();
  if (AudioSource* music = schoolMusic.get()) music->Play();
  LockMouse();
  // Writes the first counter text, "0/7" for a new game.
  UpdateNotebookCount();
  itemSelected = 0;
  gameOverDelay = 0.5f;
}

void GameControllerScript::Update() {
  // The controls come first because they set the time scale back to 1 when nothing is paused;
  // UpdateGameOver then sets it to 0 again. In the other order the world would run on behind the
  // game-over screen.
  UpdateControls();
  UpdateWarning();
  UpdateGameOver();
  UpdateFinaleSound();
}

void GameControllerScript::UpdateControls() {
  Time& clock = time();
  if (learningActive) {
    if (clock.timeScale() != 0) clock.SetTimeScale(0);
    return;  // no button is read while a math game is open
  }
  if (pauseButton_.Down(engine())) {
    if (gamePaused) {
      UnpauseGame();
    } else {
      PauseGame();
    }
  }
  // Leaving works only while paused, which includes a pause begun a few lines above in this same
  // frame.
  if (quitButton_.Down(engine()) && gamePaused) engine().LoadScene("MainMenu");
  // This also restarts the world after a math game, since DeactivateLearningGame leaves the time
  // scale alone.
  if (!gamePaused && clock.timeScale() != 1) clock.SetTimeScale(1);
  if (useButton_.Down(engine())) UseItem();
}

void GameControllerScript::UpdateWarning() {
  const PlayerScript* p = player.get();
  GameObject* w = warning.get();
  if (!p || !w) return;
  // A stamina of exactly 0 changes nothing: the warning stays as it was. Testing activeSelf keeps
  // SetActive from being called again every frame.
  if (p->stamina < 0 && !w->activeSelf()) {
    w->SetActive(true);
  } else if (p->stamina > 0 && w->activeSelf()) {
    w->SetActive(false);
  }
}

void GameControllerScript::UpdateGameOver() {
  PlayerScript* p = player.get();
  if (!p || !p->gameOver) return;
  Time& clock = time();
  AudioSource* device = audioDevice.get();
  // One countdown drives both phases: from 0.5 to 0 the buzz, below 0 the numbers on the panel.
  if (gameOverDelay > 0) {
    clock.SetTimeScale(0);
    // The time scale is 0 here, so only the unscaled frame time still advances.
    gameOverDelay -= clock.unscaledDeltaTime();
    if (device) device->PlayOneShot(aud_buzz);  // a new one every frame: the buzzes overlap
    // The delay reaches 0 or less in just one frame of this branch, so the panel is opened once.
    if (gameOverDelay <= 0) Show(gameOverPanel, true);
    return;
  }
  // Cuts off the buzzes still sounding from the first phase.
  if (device) device->Stop();
  clock.SetTimeScale(0);
  gameOverDelay -= clock.unscaledDeltaTime();
  // Truncation goes toward zero: a delay of -0.4 shows 3, -1.2 shows 2, -2.5 shows 1, and at -3
  // the number becomes 0.
  const int number = static_cast<int>(std::trunc(gameOverDelay)) + 3;
  // Once dontShowAd is set, this branch is taken whatever the number, so the ad is requested only
  // once per countdown.
  if (number > 0 || dontShowAd) {
    if (UiText* label = lblCounter.get()) label->text = std::to_string(number);
  } else {
    if (UiText* label = lblCounter.get()) label->gameObject().SetActive(false);
    Show(btnContinue, false);
    dontShowAd = true;
    Log::Info("Show Ad");
    ShowInterstitialAd();
  }
  // The scene change follows about a second after the number reaches 0, unless Continue holds it
  // back with dontGameOver.
  if (!dontGameOver && gameOverDelay < -4) {
    clock.SetTimeScale(1);
    Log::Info("Load scene 0 " + sn::ToText(gameOverDelay) + " " + sn::ToText(dontGameOver) + " " +
              sn::ToText(dontShowAd));
    engine().LoadScene(0);
  }
}

void GameControllerScript::UpdateFinaleSound() {
  AudioSource* device = audioDevice.get();
  // Waits for the third exit's single sound to end. The loop started below then keeps isPlaying
  // true, so this does not restart it every frame.
  if (!finaleMode || !device || device->isPlaying() || exitsReached != 3) return;
  device->clip = aud_MachineLoop;
  device->loop = true;
  device->Play();
}

// ---------------------------------------------------------------- stages and screens

void GameControllerScript::CollectNotebook() {
  notebooks += 1;
  UpdateNotebookCount();
}

void GameControllerScript::UpdateNotebookCount() {
  if (UiText* counter = notebookCount.get()) counter->text = std::to_string(notebooks) + "/7";
  // Every call at exactly 7 raises the walls by another 10 units, so the counter should be
  // refreshed only when the count changes.
  if (notebooks == 7) ActivateFinaleMode();
}

void GameControllerScript::LockMouse() {
  if (learningActive) return;
  Show(reticle, true);
}

void GameControllerScript::UnlockMouse() {
  // Without an input service the cursor is left alone, but the reticle is still hidden.
  if (DeviceInput* device = engine().GetService<DeviceInput>()) {
    device->SetCursorLocked(false);
    device->SetCursorVisible(true);
  }
  Show(reticle, false);
}

void GameControllerScript::PauseGame() {
  time().SetTimeScale(0);
  gamePaused = true;
  Show(pauseText, true);
}

void GameControllerScript::UnpauseGame() {
  time().SetTimeScale(1);
  gamePaused = false;
  Show(pauseText, false);
}

void GameControllerScript::ActivateSpoopMode() {
  spoopMode = true;
  // With finaleMode still off, the walls come down without showing their map.
  for (const Ref<GameObject>* e : {&entrance_0, &entrance_1, &entrance_2, &entrance_3}) {
    Send(*e, "Lower");
  }
  Show(varnoTutor, false);
  for (const Ref<GameObject>* c : {&varno, &principal, &crafters, &playtime, &vodozErori, &bully}) {
    // The teacher begins to act only once its object is active; its Start then picks the first
    // wander target.
    Show(*c, true);
  }
  if (AudioSource* device = audioDevice.get()) device->PlayOneShot(aud_Hang);
  // Both tracks are stopped because a mistake can come in the middle of a math game. With
  // spoopMode set, opening or closing later games does not start them again.
  if (AudioSource* music = learnMusic.get()) music->Stop();
  if (AudioSource* music = schoolMusic.get()) music->Stop();
}

void GameControllerScript::GetAngry(float value) {
  // The first mistake only starts the chase, and its value is dropped. Later ones add anger: a
  // value of 1 at the default rate of 0.5 shortens the teacher's pause from 3 to 2.5 seconds.
  if (!spoopMode) {
    ActivateSpoopMode();
  } else {
    if (VarnoScript* teacher = varnoScrpt.get()) teacher->GetAngry(value);
  }
}

void GameControllerScript::ActivateFinaleMode() {
  // From now on a wall that is lowered again also shows its map.
  finaleMode = true;
  for (const Ref<GameObject>* e : {&entrance_0, &entrance_1, &entrance_2, &entrance_3}) {
    Send(*e, "Raise");
  }
}

void GameControllerScript::ActivateLearningGame() {
  ShowInterstitialAd();
  // UpdateControls sees this flag in the next frame, stops the world and ignores the buttons.
  learningActive = true;
  UnlockMouse();
  if (AudioSource* voice = tutorVarno.get()) voice->Stop();
  if (!spoopMode) {
    if (AudioSource* music = schoolMusic.get()) music->Stop();
    if (AudioSource* music = learnMusic.get()) music->Play();
  }
}

void GameControllerScript::DeactivateLearningGame(GameObject& subject) {
  ShowInterstitialAd();
  // Has to be cleared before LockMouse, which returns at once while a math game is open.
  learningActive = false;
  subject.SetActive(false);
  LockMouse();
  // Fills stamina up to 100 but leaves a higher value, such as one from an energy bar, untouched.
  if (PlayerScript* p = player.get(); p && p->stamina < 100) p->stamina = 100;
  if (!spoopMode) {
    if (AudioSource* music = schoolMusic.get()) music->Play();
    if (AudioSource* music = learnMusic.get()) music->Stop();
  }
  // The count must already include the notebook just solved, so CollectNotebook has to run before
  // this. The quarter is a reward only while no chase has begun.
  if (notebooks == 1 && !spoopMode) {
    Show(quarter, true);
    if (AudioSource* voice = tutorVarno.get()) voice->PlayOneShot(aud_Prize);
  } else if (notebooks == 7) {
    if (AudioSource* device = audioDevice.get()) device->PlayOneShot(aud_AllNotebooks, 0.8f);
  }
}

void GameControllerScript::ExitReached() {
  // The old count picks out the first exit; the tests further down use the new one.
  const int before = exitsReached;
  exitsReached += 1;
  AudioSource* device = audioDevice.get();
  if (before == 0) {
    Show(red, true);
    if (device) device->PlayOneShot(aud_Switch, 0.8f);
  }
  if (!device) return;
  if (exitsReached == 2) {
    device->volume = 0.8f;
    device->clip = aud_MachineStart;
    // Loops until the third exit replaces the clip.
    device->loop = true;
    device->Play();
  }
  if (exitsReached == 3) {
    device->clip = aud_MachineRev;
    // Played once, so that isPlaying falls to false and UpdateFinaleSound can bring in the lasting
    // loop.
    device->loop = false;
    device->Play();
  }
}

void GameControllerScript::DespawnCrafters() {
  Show(crafters, false);
}

void GameControllerScript::Continue() {
  // Keeps UpdateGameOver from loading the first scene until DoContinue has finished and clears the
  // flag.
  dontGameOver = true;
  ShowInterstitialAd();
  DoContinue();
}

void GameControllerScript::DoContinue() {
  Show(gameOverPanel, false);
  Show(btnContinue, false);
  if (UiText* label = lblCounter.get()) label->gameObject().SetActive(false);
  if (PlayerScript* p = player.get()) p->ClearGameOver();
  // Moves the teacher away before play resumes, as it may still stand beside the player, and takes
  // 0.2 off its anger.
  if (VarnoScript* teacher = varnoScrpt.get()) teacher->GoAway(0.2f);
  // Rearms the countdown, so the next catch begins with the buzz again.
  gameOverDelay = 0.5f;
  dontGameOver = false;
}

void GameControllerScript::ShowInterstitialAd() {
  if (InterstitialAd* ad = InterstitialAd::FindFirst(engine())) ad->ShowAd();
}

// ---------------------------------------------------------------- inventory

void GameControllerScript::SetSlotPicture(int slot, int itemId) {
  // The picture lists can be shorter than the item list, so a slot or item without an entry keeps
  // the picture it has.
  if (slot < 0 || slot >= static_cast<int>(itemSlot.size())) return;
  UiImage* image = itemSlot[static_cast<size_t>(slot)].get();
  if (!image || itemId < 0 || itemId >= static_cast<int>(itemTextures.size())) return;
  image->sprite = itemTextures[static_cast<size_t>(itemId)];
}

void GameControllerScript::CollectItem(int itemId) {
  // The first empty slot wins and the selected one is only the fallback. With items 1, 0, 3 the
  // new item goes into slot 1; with 1, 2, 3 it replaces the selected item, which is lost.
  int slot = itemSelected;
  for (int s = 0; s < 3; ++s) {
    if (item[static_cast<size_t>(s)] == 0) {
      slot = s;
      break;
    }
  }
  item[static_cast<size_t>(slot)] = itemId;
  SetSlotPicture(slot, itemId);
  UpdateItemName();
}

void GameControllerScript::LoseItem(int slot) {
  if (slot < 0 || slot >= static_cast<int>(item.size())) return;
  item[static_cast<size_t>(slot)] = 0;
  SetSlotPicture(slot, 0);
  UpdateItemName();
}

void GameControllerScript::SelectSlot(int slot) {
  if (slot < 0 || slot >= static_cast<int>(item.size())) return;
  itemSelected = slot;
  // The selection counts even when no frame offset exists for the slot; only the frame then stays
  // where it is.
  if (UiRect* frame = itemSelect.get(); frame && slot < static_cast<int>(itemSelectOffset.size())) {
    frame->anchoredPosition =
        Vec2(static_cast<float>(itemSelectOffset[static_cast<size_t>(slot)]), 0);
  }
  UpdateItemName();
}

void GameControllerScript::ResetItem() {
  LoseItem(itemSelected);
}

void GameControllerScript::UpdateItemName() {
  UiText* text = itemText.get();
  if (!text) return;
  // The text follows the selected slot, so a change in another slot writes the same name again. A
  // number outside the list gives an empty text.
  const int id = item[static_cast<size_t>(itemSelected)];
  text->text = id >= 0 && id < static_cast<int>(itemNames.size())
                   ? itemNames[static_cast<size_t>(id)]
                   : std::string();
}

void GameControllerScript::PlayMachineSound(GameObject& machine) {
  if (AudioSource* sound = machine.GetComponent<AudioSource>()) sound->Play();
}

// Returns whether a tape was started, so that the caller keeps the item when the machine has no
// player.
bool GameControllerScript::PlayTape(GameObject& machine) {
  TapePlayerScript* tape = machine.GetComponent<TapePlayerScript>();
  if (!tape) {
    Log::Warning("GameControllerScript: " + machine.name() + " has no TapePlayerScript", ToText());
    return false;
  }
  tape->Play();
  return true;
}

// Tests what the player looks at; an empty name accepts any object. The hit object is handed back
// only on success, so callers may use it only after a true result.
bool GameControllerScript::LookTest(const std::string& name, GameObject** hitObject) const {
  const Camera* camera = Camera::Main(engine());
  const Transform* body = playerTransform.get();
  if (!camera || !body) return false;
  const Transform& view = camera->transform();
  RaycastHit hit;
  if (!Physics::Raycast(engine(), view.position(), view.forward(), hit)) return false;
  GameObject* object = hit.gameObject();
  if (!object || (!name.empty() && object->name() != name)) return false;
  // The reach is measured from the player's body to the object's own position, not from the camera
  // or to the point hit. On a large object the two can differ by much.
  if (math::Distance(body->position(), hit.transform()->position()) > kItemReach) return false;
  if (hitObject) *hitObject = object;
  return true;
}

void GameControllerScript::UseItem() {
  PlayerScript* p = player.get();
  GameObject* hit = nullptr;
  // The cases are the item numbers, in the order of itemNames.
  switch (item[static_cast<size_t>(itemSelected)]) {
    case 1:  // energy bar
      if (!p) return;
      // Goes to double the maximum: 200 for a maximum of 100.
      p->stamina = 2 * p->maxStamina;
      ResetItem();
      // A guilt above 1 belongs to another offence and is kept, together with its type.
      if (p->guilt <= 1) {
        p->guiltType = "food";
        p->guilt = 1;
      }
      return;
    case 2:  // door lock, on a swinging door
      if (!LookTest("SwingingDoor", &hit)) return;
      // The ray may hit a child part of the door, so the script is looked up through the parents
      // too.
      if (SwingingDoorScript* door = hit->GetComponentInParent<SwingingDoorScript>()) {
        door->LockDoor(kDoorLockSeconds);
        ResetItem();
      }
      return;
    case 3:  // keys, on a locked classroom door; an unlocked one keeps them
      if (!LookTest("Door", &hit)) return;
      if (DoorScript* door = hit->GetComponentInParent<DoorScript>(); door && door->lockTime > 0) {
        door->bDoorLocked = false;
        door->OpenDoor();
        ResetItem();
      }
      return;
    case 4: {  // soda spray
      const Transform* body = playerTransform.get();
      const Transform* view = cameraTransform.get();
      if (!body || !view || !p) return;
      if (const ObjectTemplate* spray = rovivSpray.get()) {
        // The cloud starts 1.5 units above the body's position and one unit ahead along the view.
        // It takes the camera's rotation and flies along its own forward direction, so it goes
        // where the player looks, up or down included.
        engine().Instantiate(*spray, body->position() + Vec3(0, 1.5f, 0) + view->forward(),
                             view->rotation());
      }
      ResetItem();
      if (p->guilt <= 1) {
        p->guiltType = "drink";
        p->guilt = 1;
      }
      return;
    }
    case 5:  // quarter: a machine or the pay phone
      if (!LookTest("", &hit)) return;
      if (hit->name() == "ROVIVMachine") {
        // The quarter must go first, so that its slot is free for the purchase even in a full
        // inventory. The purchase takes the first empty slot, which may lie before the selected
        // one.
        ResetItem();
        CollectItem(4);
        PlayMachineSound(*hit);
      } else if (hit->name() == "DidurMachine") {
        ResetItem();
        CollectItem(1);
        PlayMachineSound(*hit);
      } else if (hit->name() == "PayPhone" && PlayTape(*hit)) {
        ResetItem();
      }
      return;
    case 6:  // tape, in the tape player
      // Looking elsewhere or at a machine without a tape keeps the item.
      if (LookTest("TapePlayer", &hit) && PlayTape(*hit)) ResetItem();
      return;
    default:  // nothing, the alarm clock
      return;
  }
}

}  // namespace sn
