#pragma once
// DevelopmentMenuEntry: a menu entry that only a development build shows. In a release build
// its object deactivates itself when created; otherwise its "Open" message (a click on the
// entry's button) loads the scene `sceneName`.

#include <string>

#include "platform/scene/Component.h"

namespace sn {

class DevelopmentMenuEntry : public Component {
  SN_COMPONENT(DevelopmentMenuEntry, Component)

 public:
  std::string sceneName;

  static void Describe(TypeBuilder<DevelopmentMenuEntry>& t);

  void Awake() override;
  void Open();
};

}  // namespace sn
