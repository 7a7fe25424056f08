/*
 * Links a component to its object and, through it, to the engine. Routines and delayed calls pass
 * the component itself along, so the engine knows whose they are. These calls follow the object
 * pointer and need an attached component; ToText and SetEnabled also work without one.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Engine.h"

namespace sn {

Component::~Component() = default;

const TypeInfo& Component::StaticType() {
  static const TypeInfo info = TypeInfo::MakeRoot("Component");
  return info;
}

const TypeInfo& Component::type() const {
  return StaticType();
}

Engine& Component::engine() const {
  return gameObject_->engine();
}
Time& Component::time() const {
  return engine().time();
}
Random& Component::random() const {
  return engine().random();
}
const std::string& Component::name() const {
  return gameObject_->name();
}
const std::string& Component::tag() const {
  return gameObject_->tag();
}
bool Component::CompareTag(const std::string& t) const {
  return gameObject_->CompareTag(t);
}

std::string Component::ToText() const {
  return (gameObject_ ? gameObject_->name() : std::string("null")) + " (" + type().name() + ")";
}

void Component::SetEnabled(bool on) {
  // Setting the same value again must not notify the engine twice.
  if (enabled_ == on) return;
  enabled_ = on;
  // The switch is still remembered here, but an unattached or dead component has nothing to
  // announce.
  if (!gameObject_ || dead_) return;
  engine().NoteStructureChange();
  if (on) {
    engine().OnComponentEnabled(*this);
  } else {
    engine().OnComponentDisabled(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return engine().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
  engine().StopRoutine(*this, handle);
}
void Component::StopAllRoutines() {
  engine().StopAllRoutines(*this);
}
void Component::Invoke(std::function<void()> fn, float delay) {
  // The last argument chooses the clock: false for scaled time, true for unscaled.
  engine().Invoke(*this, std::move(fn), delay, false);
}
void Component::InvokeRealtime(std::function<void()> fn, float delay) {
  engine().Invoke(*this, std::move(fn), delay, true);
}
void Component::CancelInvokes() {
  engine().CancelInvokes(*this);
}

}  // namespace sn
