/*
 * Runs a stored callback every frame or once per period, on an object created for it.
 */
#include "interaction/Updater.h"

#include <utility>

#include "platform/scene/Engine.h"

namespace sn {

void Updater::Describe(TypeBuilder<Updater>& t) {
  t.Field("timer", &Updater::timer).Field("period", &Updater::period);
}

Updater& Updater::CreateUpdater(Engine& engine, UpdateMethod method, const std::string& uName,
                                float period) {
  GameObject& object = engine.CreateObject(uName.empty() ? "Updater" : uName);
  Updater& updater = object.AddComponent<Updater>();
  updater.SetUpdateMethod(std::move(method), period);
  return updater;
}

void Updater::SetPeriod(float newPeriod) {
  // Shifting the timer by the difference keeps the time already waited: with 0.5 of 2 seconds
  // left, a new period of 5 leaves 3.5.
  timer += newPeriod - period;
  period = newPeriod;
}

void Updater::SetUpdateMethod(UpdateMethod method, float newPeriod) {
  updateMethod = std::move(method);
  SetPeriod(newPeriod);
}

void Updater::ExecuteNow() {
  // A copy, so a method that replaces itself keeps running to its end.
  if (UpdateMethod method = updateMethod) method();
}

void Updater::Start() {
  // Only objects without a parent are kept across scene loads here.
  if (!gameObject().parent()) engine().DontDestroyOnLoad(gameObject());
}

void Updater::Update() {
  if (!updateMethod) return;
  if (period <= 0) {
    ExecuteNow();
    return;
  }
  timer -= time().deltaTime();
  if (timer <= 0) {
    // Reset before the call, so that a callback changing the period adjusts the fresh countdown.
    timer = period;
    ExecuteNow();
  }
}

}  // namespace sn
