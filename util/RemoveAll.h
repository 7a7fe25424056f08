#pragma once
// RemoveAll: strips its object and its active children down to their transforms and colliders.
// Remove() destroys at once every other component there, this one included. A UI object's
// UiRect counts as part of its transform and stays. Wired in scenes through the message
// "Remove".

#include "platform/scene/Engine.h"

namespace sn {

class RemoveAll : public Component {
  SN_COMPONENT(RemoveAll, Component)

 public:
  static void Describe(TypeBuilder<RemoveAll>& t);

  void Remove();
};

}  // namespace sn
