#pragma once
// Updater: calls a callback every frame (period 0 or less) or once every `period` seconds of
// scaled time. Its object survives scene loads from its first frame on, so work it runs (the
// event manager's queue pump) keeps going across scenes.

#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace sn {

class Updater : public Component {
  SN_COMPONENT(Updater, Component)

 public:
  using UpdateMethod = std::function<void()>;

  UpdateMethod updateMethod;  ///< the work to run; nothing runs while it is empty
  float timer = 0;            ///< seconds until the next call (periodic updaters)
  float period = 0;           ///< 0 or less: every frame; otherwise seconds between calls

  static void Describe(TypeBuilder<Updater>& t);

  /// A new root object named `uName` ("Updater" when empty) carrying an updater for `method`.
  static Updater& CreateUpdater(Engine& engine, UpdateMethod method, const std::string& uName,
                                float period);

  float Period() const { return period; }
  /// Moves the next call by the change of period, so a shorter period comes due sooner.
  void SetPeriod(float newPeriod);
  void SetUpdateMethod(UpdateMethod method, float newPeriod);
  /// Calls the method at once, if there is one.
  void ExecuteNow();

  void Start() override;
  void Update() override;
};

}  // namespace sn
