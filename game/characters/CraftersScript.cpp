/*
 * Drives the crafters through a calm state and a rush. FixedUpdate decides by a ray whether the
 * player is looking and sets gettingAngry; Update turns that flag into anger, and at the limit
 * BreakOut switches to the rush for good. While calm, Update only shows or hides the figure and
 * the trigger zones choose the destination. While angry, Rush chases the player until
 * OnTriggerEnter leads to Catch, which moves player and teacher and asks the controller to despawn
 * the crafters.
 */
#include "game/characters/CraftersScript.h"

#include "game/characters/SightRay.h"
#include "game/control/GameControllerScript.h"
#include "game/player/PlayerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace sn {

void CraftersScript::Describe(TypeBuilder<CraftersScript>& t) {
  t.Field("angry", &CraftersScript::angry)
      .Field("gettingAngry", &CraftersScript::gettingAngry)
      .Field("anger", &CraftersScript::anger)
      .Field("forceShowTime", &CraftersScript::forceShowTime)
      .Field("player", &CraftersScript::player)
      .Field("varno", &CraftersScript::varno)
      .Field("varnoAgent", &CraftersScript::varnoAgent)
      .Field("sprite", &CraftersScript::sprite)
      .Field("gc", &CraftersScript::gc)
      .Field("agent", &CraftersScript::agent)
      .Field("craftersRenderer", &CraftersScript::craftersRenderer)
      .Field("spriteImage", &CraftersScript::spriteImage)
      .Field("angrySprite", &CraftersScript::angrySprite)
      .Field("audioDevice", &CraftersScript::audioDevice)
      .Field("aud_Intro", &CraftersScript::aud_Intro)
      .Field("aud_Loop", &CraftersScript::aud_Loop)
      .Field("mask", &CraftersScript::mask)
      .Message("TargetPlayer", &CraftersScript::TargetPlayer);
}

bool CraftersScript::ShownWhenCalm(float toDestination, float toPlayer, float forceShowTime) {
  // At 15 units from the destination and 70 from the player they are drawn; at 50 from the player
  // they are hidden unless flee time is left.
  return (toDestination <= kNearDestination && toPlayer >= kFarFromPlayer) || forceShowTime > 0;
}

void CraftersScript::Start() {
  agent = GetComponent<NavMeshAgent>();
  audioDevice = GetComponent<AudioSource>();
  if (GameObject* figure = sprite.get()) figure->SetActive(false);
}

void CraftersScript::Update() {
  const float dt = time().deltaTime();
  if (forceShowTime > 0) forceShowTime -= dt;
  if (gettingAngry) {
    anger += dt;
    // anger goes on growing under a continued look, so the test of angry keeps the intro and the
    // sprite change to a single time.
    if (!angry && anger >= kAngerToRush) BreakOut();
  }
  if (angry) {
    Rush(dt);
    // Leaving here keeps the calm visibility rule from hiding a rushing figure.
    return;
  }
  GameObject* figure = sprite.get();
  if (!figure) return;
  const Vec3 position = transform().position();
  // Without an agent the destination is their own position, so they count as having arrived.
  const Vec3 destination = agent ? agent->destination() : position;
  // Without a player every distance counts as far.
  const float toPlayer = player ? math::Distance(position, player->position()) : kFarFromPlayer;
  const bool shown = ShownWhenCalm(math::Distance(position, destination), toPlayer, forceShowTime);
  if (figure->activeSelf() != shown) figure->SetActive(shown);
}

void CraftersScript::BreakOut() {
  angry = true;
  if (audioDevice && aud_Intro) audioDevice->PlayOneShot(aud_Intro, 1.0f);
  if (spriteImage && angrySprite) spriteImage->SetSprite(angrySprite);
  // A rush is always drawn: the calm rule may have hidden the figure since the look was tested.
  if (GameObject* figure = sprite.get()) figure->SetActive(true);
  Log::Info("The crafters are angry", ToText());
}

void CraftersScript::Rush(float dt) {
  // Scaling by the frame time makes the growth independent of the frame rate: half a second of
  // rushing adds 30 units per second.
  if (agent) agent->speed += kSpeedGrowth * dt;
  // The destination is a position, not a link to the player, so it is renewed every frame.
  TargetPlayer();
  // Intro and loop share one source, so the loop waits for the intro to end and then restarts
  // whenever the source falls silent.
  if (audioDevice && aud_Loop && !audioDevice->isPlaying()) {
    audioDevice->PlayOneShot(aud_Loop, 1.0f);
  }
}

void CraftersScript::FixedUpdate() {
  const GameControllerScript* controller = gc.get();
  // Below seven notebooks neither the flag nor the anger changes.
  if (!controller || controller->notebooks < kNotebooksToAnger) return;
  const GameObject* first = nullptr;
  if (!LookRay(first)) return;  // a ray into nothing leaves the anger as it is
  if (first && first->CompareTag("Player") && FigureInView()) {
    gettingAngry = true;
  } else {
    gettingAngry = false;
    // One second without the look takes away 0.1, so an anger of 0.5 needs five seconds to fade.
    // It may go below zero: at -1 the player must look for two seconds to start the rush.
    anger -= kCalmRate * time().fixedDeltaTime();
  }
}

bool CraftersScript::LookRay(const GameObject*& first) const {
  PhysicsWorld* physics = engine().GetService<PhysicsWorld>();
  if (!player || !physics) return false;
  const Vec3 position = transform().position();
  Vec3 toPlayer = player->position() - position;
  // Dropping the height difference keeps the ray level at eye height, and its length becomes the
  // horizontal distance to the player.
  toPlayer.y = 0;
  RaycastHit hit;
  if (!SightRay::Cast(*physics, position + math::kUp * kEyeHeight, toPlayer,
                      math::Magnitude(toPlayer), hit, mask, QueryTriggerInteraction::Ignore)) {
    return false;
  }
  first = hit.gameObject();
  return true;
}

bool CraftersScript::FigureInView() const {
  const GameObject* figure = sprite.get();
  // A hidden figure cannot be looked at, so while they are calm the drawing rule also limits when
  // anger can grow.
  return figure && figure->activeInHierarchy() && craftersRenderer && craftersRenderer->isVisible();
}

void CraftersScript::OnTriggerEnter(Collider& other) {
  // The player's body and its trigger may both enter in one step: the first catch ends it.
  if (!angry || !gameObject().activeInHierarchy() || !other.gameObject().CompareTag("Player")) {
    return;
  }
  Catch();
}

void CraftersScript::Catch() {
  if (player) {
    const Vec3 at = player->position();
    player->SetPosition({kCatchX, at.y, kPlayerCatchZ});
  }
  if (varno) {
    const Vec3 teacherAt{kCatchX, varno->position().y, kTeacherCatchZ};
    // Warp moves the agent together with its object. The transform is set directly only when there
    // is no agent or Warp reports failure.
    if (!varnoAgent || !varnoAgent->Warp(teacherAt)) varno->SetPosition(teacherAt);
  }
  // The turn is worked out from the two current positions, so it has to follow both moves.
  if (player && varno) FacePlayerToTeacher();
  Log::Info("The crafters caught the player", ToText());
  if (GameControllerScript* controller = gc.get()) controller->DespawnCrafters();
}

void CraftersScript::FacePlayerToTeacher() {
  const Vec3 at = player->position();
  Vec3 toTeacher = varno->position() - at;
  toTeacher.y = 0;
  // Two points at the same place give no direction to face. After a usual catch the difference is
  // 45 along z, well above this limit.
  if (math::Magnitude(toTeacher) < 1e-4f) return;
  const Quat facing = math::LookRotation(toTeacher);
  player->SetRotation(facing);
  // The player's script turns its body to its own heading every physics step; without this the
  // turn would be undone at once.
  if (auto* script = player->gameObject().GetComponent<PlayerScript>()) {
    script->playerRotation = facing;
  }
}

void CraftersScript::GiveLocation(Vec3 location, bool flee) {
  if (angry) return;
  if (agent) agent->SetDestination(location);
  // A new flee order sets the full three seconds again; it does not add to the time left.
  if (flee) forceShowTime = kFleeShowTime;
}

void CraftersScript::TargetPlayer() {
  if (agent && player) agent->SetDestination(player->position());
}

}  // namespace sn
