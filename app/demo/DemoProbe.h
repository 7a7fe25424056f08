#pragma once
// DemoProbe: the demo scene's one component. It logs its lifecycle, moves along the virtual
// "Horizontal" axis and counts presses of the virtual "Action" button, so a headless run with
// an input script shows the whole path from script to registry to component to log and dump.

#include "platform/scene/Engine.h"

namespace sn {

class DemoProbe : public Component {
  SN_COMPONENT(DemoProbe, Component)

 public:
  float speed = 2;  ///< units per second at full axis
  int presses = 0;  ///< "Action" presses seen
  float lastAxis = 0;

  static void Describe(TypeBuilder<DemoProbe>& t);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
};

}  // namespace sn
