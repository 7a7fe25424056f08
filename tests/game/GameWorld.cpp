/*
 * Builds a small wired game in code: the floor and player come first, then the camera, the display
 * objects and last the controller, since later parts take pointers to earlier ones. The fixture's
 * raw pointers refer to objects in the engine's active scene, so each call replaces them all. No
 * frame runs here, which lets a test finish its own wiring before the first one.
 */
#include "GameWorld.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace sn {

void GameWorldFixture::BuildWorld() {
  // Both entries point at a small file of the assets folder; only their names matter here.
  engine->SetSceneList({{"School", "scenes/Demo.json"}, {"MainMenu", "scenes/Demo.json"}});
  NewScene();
  Engine& e = *engine;

  // A box 1 high centred at -0.5 has its top face at y = 0, the level of the player's feet.
  GameObject& floor = e.CreateObject("Floor");
  floor.transform().SetPosition(Vec3(0, -0.5f, 0));
  floor.AddComponent<BoxCollider>().SetSize(Vec3(200, 1, 200));

  playerObject = &e.CreateObject("Player");
  playerObject->SetTag("Player");
  Rigidbody& body = playerObject->AddComponent<Rigidbody>();
  // Without gravity and with height and rotation frozen, the body can neither sink nor tip over.
  body.useGravity = false;
  body.constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
  CapsuleCollider& capsule = playerObject->AddComponent<CapsuleCollider>();
  // Height 1.8 around y = 1 spans 0.1 to 1.9, so the capsule clears the floor by 0.1.
  capsule.SetCenter(Vec3(0, 1, 0));
  capsule.SetRadius(0.4f);
  capsule.SetHeight(1.8f);
  player = &playerObject->AddComponent<PlayerScript>();
  player->walkSpeed = 5;
  player->runSpeed = 8;
  player->slowSpeed = 2;
  player->maxStamina = 100;
  player->staminaRate = 20;
  GameObject& staminaBar = e.CreateObject("Stamina");
  staminaBar.AddComponent<UiRect>();
  UiSlider& slider = staminaBar.AddComponent<UiSlider>();
  slider.maxValue = 100;
  player->staminaBar = &slider;

  cameraObject = &e.CreateObject("Main Camera");
  cameraObject->transform().SetPosition(Vec3(0, 1.6f, 0));
  cameraObject->AddComponent<Camera>();
  cam = &cameraObject->AddComponent<CameraScript>();
  cam->player = playerObject;
  cam->ps = player;
  cam->initVelocity = 5;
  cam->gravity = 20;

  // These start hidden, so a test that finds one active knows that the game showed it.
  auto hudObject = [&](const char* name) {
    GameObject& o = e.CreateObject(name);
    o.SetActive(false);
    return &o;
  };
  pauseText = hudObject("Pause");
  warning = hudObject("Warning");
  reticle = hudObject("Reticle");
  gameOverPanel = hudObject("GameOver");
  btnContinue = &e.CreateObject("Continue");
  GameObject& counter = e.CreateObject("Counter");
  lblCounter = &counter.AddComponent<UiText>();
  notebookCount = &e.CreateObject("Notebooks").AddComponent<UiText>();

  GameObject& controller = e.CreateObject("GameController");
  AudioSource& source = controller.AddComponent<AudioSource>();
  (void)source;
  gc = &controller.AddComponent<GameControllerScript>();
  gc->player = player;
  gc->playerTransform = &playerObject->transform();
  gc->cameraTransform = &cameraObject->transform();
  gc->pauseText = pauseText;
  gc->warning = warning;
  gc->reticle = reticle;
  gc->gameOverPanel = gameOverPanel;
  gc->btnContinue = btnContinue;
  gc->lblCounter = lblCounter;
  gc->notebookCount = notebookCount;
  gc->aud_buzz.path = "sounds/ui/buzz.wav";
  gc->aud_buzz.asset = e.assets().Load<AudioClip>(gc->aud_buzz.path);
  // The player and controller point at each other, so this link has to wait until the controller
  // exists.
  player->gc = gc;
}

}  // namespace sn
