/*
 * Hook overrides append one "label.Hook" line to the journal, so recorders that share one vector
 * leave a single trace in call order, such as "x.Awake" and then "x.OnEnable".
 */
#pragma once
// A component that writes every lifecycle hook it receives into a shared journal.

#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace sn::testing {

class Recorder : public Component {
  SN_COMPONENT(Recorder, Component)

 public:
  std::string label = "r";
  // Not owned: the vector must outlive the component, because OnDisable and OnDestroy write to it
  // too. Null records nothing.
  std::vector<std::string>* journal = nullptr;

  static void Describe(TypeBuilder<Recorder>& t) { t.Field("label", &Recorder::label); }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(label + "." + hook);
  }
};

}  // namespace sn::testing
