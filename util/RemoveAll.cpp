#include "util/RemoveAll.h"

#include "platform/physics/Collider.h"
#include "platform/ui/UiRect.h"

namespace sn {

void RemoveAll::Describe(TypeBuilder<RemoveAll>& t) {
  t.Message("Remove", &RemoveAll::Remove);
}

void RemoveAll::Remove() {
  // Collect first: destroying changes the component lists being walked.
  std::vector<Component*> doomed;
  for (Component* c : gameObject().GetComponentsInChildren<Component>()) {
    // A UI object's UiRect is its transform (its place and size on the screen): it stays too.
    if (dynamic_cast<Transform*>(c) || dynamic_cast<UiRect*>(c) || dynamic_cast<Collider*>(c)) {
      continue;
    }
    doomed.push_back(c);
  }
  Engine& e = engine();
  for (Component* c : doomed)
    e.DestroyImmediate(*c);
}

}  // namespace sn
