/*
 * Logs the stages of its life, counts button presses in Update and moves its object in
 * FixedUpdate, keeping the results in fields that Describe names.
 */
#include "app/demo/DemoProbe.h"

#include "input/InputManager.h"
#include "platform/core/Log.h"
#include "platform/core/TextForm.h"

namespace sn {

void DemoProbe::Describe(TypeBuilder<DemoProbe>& t) {
  t.Field("speed", &DemoProbe::speed)
      .Field("presses", &DemoProbe::presses)
      .Field("lastAxis", &DemoProbe::lastAxis);
}

void DemoProbe::Awake() {
  Log::Info("DemoProbe Awake", ToText());
}

void DemoProbe::Start() {
  Log::Info("DemoProbe Start at frame " + std::to_string(time().frameCount()));
}

void DemoProbe::Update() {
  if (InputManager::Instance(engine()).GetButtonDown("Action")) {
    ++presses;
    Log::Info("Action pressed at frame " + std::to_string(time().frameCount()));
  }
}

void DemoProbe::FixedUpdate() {
  lastAxis = InputManager::Instance(engine()).GetAxis("Horizontal");
  // Scaling by the time step makes speed a rate per second: axis 0.5, speed 2 and a 0.02 s step
  // move it 0.02 units along x.
  transform().Translate(Vec3(lastAxis * speed * time().deltaTime(), 0, 0));
}

void DemoProbe::OnDestroy() {
  Log::Info("DemoProbe OnDestroy at " + sn::ToText(transform().position()));
}

}  // namespace sn
