#pragma once
// YouWonScript: the win screen of the "Results" scene. Ten seconds of scaled time after its
// first frame it quits the application (a headless run then ends with exit status 0); it never
// returns to the menu. With the time scale at 0 the countdown stands still.

#include "platform/scene/Engine.h"

namespace sn {

class YouWonScript : public Component {
  SN_COMPONENT(YouWonScript, Component)

 public:
  /// Seconds the win screen stays up.
  static constexpr float kShowTime = 10;

  float delay = 0;  ///< scaled seconds left before the application quits

  static void Describe(TypeBuilder<YouWonScript>& t);

  void Start() override;
  void Update() override;
};

}  // namespace sn
