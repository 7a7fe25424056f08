/*
 * Runs a cycle of waiting, standing and leaving around the flag active. Update counts waitTime
 * down, calls Activate and then counts activeTime; FixedUpdate adds one taunt per appearance; the
 * trigger callbacks settle the meeting with the player. Leaving goes through Reset, whether an
 * item, the pass button or a long stand causes it, and Reset draws the wait that leads to the next
 * appearance.
 */
#include "game/characters/BullyScript.h"

#include "ads/InterstitialAd.h"
#include "game/characters/AILocationSelectorScript.h"
#include "game/characters/SightRay.h"
#include "game/control/GameControllerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"

namespace sn {

namespace {
// The slot draw repeats while it lands on an empty slot; with one filled slot each draw finds
// it at least one time in four, so the cap is never reached in practice.
constexpr int kMaxSlotDraws = 1000;

bool IsPlayer(const Collider& other) {
  return other.transform().gameObject().CompareTag("Player");
}
}  // namespace

void BullyScript::Describe(TypeBuilder<BullyScript>& t) {
  t.Field("player", &BullyScript::player)
      .Field("gc", &BullyScript::gc)
      .Field("bullyRenderer", &BullyScript::bullyRenderer)
      .Field("wanderTarget", &BullyScript::wanderTarget)
      .Field("wanderer", &BullyScript::wanderer)
      .Field("waitTime", &BullyScript::waitTime)
      .Field("activeTime", &BullyScript::activeTime)
      .Field("active", &BullyScript::active)
      .Field("spoken", &BullyScript::spoken)
      .Field("audioDevice", &BullyScript::audioDevice)
      .Field("aud_Taunts", &BullyScript::aud_Taunts)
      .Field("aud_Thanks", &BullyScript::aud_Thanks)
      .Field("aud_Denied", &BullyScript::aud_Denied)
      .Field("btnPass", &BullyScript::btnPass)
      .Field("bullyAnimator", &BullyScript::bullyAnimator)
      .Field("playerContacts", &BullyScript::playerContacts)
      .Message("Activate", &BullyScript::Activate)
      .Message("Reset", &BullyScript::Reset)
      .Message("Pass", &BullyScript::Pass)
      .Message("DoPass", &BullyScript::DoPass);
}

void BullyScript::Start() {
  audioDevice = GetComponent<AudioSource>();
  waitTime = random().Range(kMinWait, kMaxWait);
}

void BullyScript::Update() {
  const float dt = time().deltaTime();
  if (waitTime > 0) {
    // The frame that uses up the wait does not place him; the next one does. With 0.01 s left and
    // a 0.02 s frame, waitTime becomes -0.01 and Activate runs one frame later.
    waitTime -= dt;
  } else if (!active) {
    Activate();
  }
  if (!active) return;
  activeTime += dt;
  // Both conditions must hold: after 90 seconds he still stays while the player is nearer than 30
  // units, so he does not vanish in front of them. Without a player this exit never applies.
  if (activeTime >= kStandTime && player &&
      math::Distance(transform().position(), player->position()) >= kFar) {
    Reset();
  }
}

void BullyScript::FixedUpdate() {
  if (!TauntDue()) return;
  Speak(OneOf(aud_Taunts));
  spoken = true;
}

bool BullyScript::TauntDue() const {
  if (!active || spoken || !player) return false;
  const Vec3 position = transform().position();
  const Vec3 target = player->position();
  if (math::Distance(position, target) > kFar) return false;
  if (!bullyRenderer || !bullyRenderer->isVisible()) return false;
  PhysicsWorld* physics = engine().GetService<PhysicsWorld>();
  RaycastHit hit;
  // The ray starts one unit above his position and runs parallel to the line between the two
  // positions, for the length of that line. What it hits must carry the player's tag, so a wall
  // found first holds the taunt back until a later physics step.
  if (!physics || !SightRay::Cast(*physics, position + math::kUp, target - position,
                                  math::Distance(position, target), hit)) {
    return false;
  }
  const GameObject* seen = hit.gameObject();
  return seen && seen->CompareTag("Player");
}

void BullyScript::OnTriggerEnter(Collider& other) {
  // The tag is tested first, so other objects never change the count. The player's first collider
  // makes it 1 and goes on; the second makes it 2 and stops here, so one meeting costs one item.
  if (!IsPlayer(other) || ++playerContacts > 1) return;
  const int slot = DrawFilledSlot();
  if (slot < 0) {
    Speak(aud_Denied);
    if (GameObject* button = btnPass.get()) button->SetActive(true);
    return;
  }
  // gc is set here: DrawFilledSlot answers -1 without a controller, and that case has returned
  // above.
  gc->LoseItem(slot);
  Speak(OneOf(aud_Thanks));
  Reset();
}

void BullyScript::OnTriggerExit(Collider& other) {
  // The test for zero comes before the decrement, so an exit with no counted entry cannot push the
  // count below zero.
  if (!IsPlayer(other) || playerContacts == 0 || --playerContacts > 0) return;
  if (GameObject* button = btnPass.get(); button && button->activeSelf()) button->SetActive(false);
}

void BullyScript::Activate() {
  transform().SetPosition(AppearanceSpot());
  active = true;
}

Vec3 BullyScript::AppearanceSpot() {
  if (!wanderer || !wanderTarget) {
    Log::Error("BullyScript: no wander selector; he appears where he stands", ToText());
    return transform().position();
  }
  // Without a player the distances are measured from his own position.
  const Vec3 from = player ? player->position() : transform().position();
  Vec3 farthest = transform().position();
  // Starting below any real distance lets the first draw replace his own position, even at
  // distance 0.
  float farthestDistance = -1;
  for (int draw = 0; draw < kPlacementDraws; ++draw) {
    // The selector answers by moving its marker, so wanderTarget must be that marker's transform
    // and has to be read after each draw.
    wanderer->GetNewTargetHallway();
    const Vec3 candidate = wanderTarget->position();
    const float distance = math::Distance(candidate, from);
    if (distance >= kFar) return candidate;
    if (distance > farthestDistance) {
      farthestDistance = distance;
      farthest = candidate;
    }
  }
  Log::Warning("BullyScript: no hallway draw is 30 units from the player; taking the farthest",
               ToText());
  return farthest;
}

// playerContacts is left alone, because the colliders' exits count it down. The drop is relative
// to where he stands, while Activate sets an absolute spot.
void BullyScript::Reset() {
  transform().SetPosition(transform().position() - math::kUp * kHideDepth);
  waitTime = random().Range(kMinWait, kMaxWait);
  active = false;
  spoken = false;
  activeTime = 0;
}

void BullyScript::Pass() {
  // The ad is optional: when none is found he still leaves.
  if (InterstitialAd* ad = InterstitialAd::FindFirst(engine())) ad->ShowAd();
  Reset();
}

void BullyScript::DoPass() {
  Reset();
}

void BullyScript::Speak(const AssetRef<AudioClip>& clip) {
  if (AudioSource* device = audioDevice.get(); device && clip) device->PlayOneShot(clip, 1.0f);
  // The animation trigger does not depend on the sound, so it is set even when the clip or the
  // source is absent.
  if (Animator* animator = bullyAnimator.get()) animator->SetTrigger("taunt");
}

AssetRef<AudioClip> BullyScript::OneOf(const std::vector<AssetRef<AudioClip>>& clips) {
  if (clips.empty()) return {};
  // The draw happens for a pair only, as a real in [0, 1] rounded half to even.
  if (clips.size() < 2) return clips[0];
  // A real of 0.3 gives index 0 and 0.7 gives index 1. Entries after the second are never chosen.
  return clips[static_cast<size_t>(random().RandomInteger(0.0f, 1.0f))];
}

int BullyScript::DrawFilledSlot() {
  const GameControllerScript* controller = gc.get();
  if (!controller) return -1;
  const std::vector<int>& slots = controller->item;
  // This scan proves that a filled slot exists before the random draws begin, and keeps one as the
  // answer should they run out.
  int firstFilled = -1;
  for (size_t s = 0; s < slots.size() && s < 3; ++s) {
    if (slots[s] != 0) {
      firstFilled = static_cast<int>(s);
      break;
    }
  }
  if (firstFilled < 0) return -1;
  for (int draw = 0; draw < kMaxSlotDraws; ++draw) {
    // Reals up to 0.5 round to 0, those between 0.5 and 1.5 to 1, and those from 1.5 to 2: chances
    // of a quarter, a half and a quarter. Landing on an empty slot draws again, so with slots 0
    // and 1 filled, slot 1 is taken two times in three.
    const auto slot = static_cast<size_t>(random().RandomInteger(0.0f, 2.0f));
    if (slot < slots.size() && slots[slot] != 0) return static_cast<int>(slot);
  }
  return firstFilled;
}

}  // namespace sn
