/*
 * Keeps a cloud flying straight ahead and destroys its object when its time runs out.
 */
#include "game/characters/RovivSparyScript.h"

#include "platform/physics/Rigidbody.h"

namespace sn {

void RovivSparyScript::Describe(TypeBuilder<RovivSparyScript>& t) {
  t.Field("speed", &RovivSparyScript::speed)
      .Field("lifeSpan", &RovivSparyScript::lifeSpan)
      .Field("rb", &RovivSparyScript::rb);
}

void RovivSparyScript::Awake() {
  rb = GetComponent<Rigidbody>();
  // Flying already here gives the body its velocity before the first Update.
  Fly();
  lifeSpan = kLifeSpan;
}

void RovivSparyScript::Update() {
  Fly();
  lifeSpan -= time().deltaTime();
  if (lifeSpan < 0) engine().Destroy(gameObject());
}

void RovivSparyScript::Fly() {
  if (rb) rb->SetVelocity(transform().forward() * speed);
}

}  // namespace sn
