#include "util/RemoveAll.h"

#include "platform/physics/Collider.h"

namespace sn {

void RemoveAll::Describe(TypeBuilder<RemoveAll>& t) {
  t.Message("Remove", &RemoveAll::Remove);
}

void RemoveAll::Remove() {
  // Collect first: destroying changes the component lists being walked.
  std::vector<Component*> doomed;
  for (Component* c : gameObject().GetComponentsInChildren<Component>()) {
    if (dynamic_cast<Transform*>(c) || dynamic_cast<Collider*>(c)) continue;
    doomed.push_back(c);
  }
  Engine& e = engine();
  for (Component* c : doomed)
    e.DestroyImmediate(*c);
}

}  // namespace sn
