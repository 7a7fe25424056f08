#pragma once
// NotebookScript: one of the seven notebooks. When "Action" goes down while the
// main camera's look ray hits an object named "Notebook" and the player stands
// strictly closer than openingDistance to this notebook, the notebook hides
// itself, the controller counts it and the math game opens. Every notebook runs
// the test on the same press: the name test looks at whatever the ray hit, the
// distance test at the notebook running it, so two notebooks within reach are
// both taken by one press aimed at either.
//
// The test runs in Update and the taking in LateUpdate: every notebook casts its
// ray while all of them are still in place, so the first one taken cannot hide
// the aimed notebook from the others and the result does not depend on the
// order in which the notebooks run.

#include "input/ButtonReader.h"
#include "platform/scene/Engine.h"

namespace sn {

class GameControllerScript;

class NotebookScript : public Component {
  SN_COMPONENT(NotebookScript, Component)

 public:
  float openingDistance = 10;  ///< units; the player must be strictly closer
  Ref<GameControllerScript> gc;
  Ref<Transform> player;
  Ref<GameObject> learningGame;  ///< the math game's object

  static void Describe(TypeBuilder<NotebookScript>& t);

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool AimedFromWithinReach() const;
  void Take();

  bool takenThisFrame_ = false;  ///< passed the test in this frame's Update
  ButtonReader action_{"Action"};
};

}  // namespace sn
