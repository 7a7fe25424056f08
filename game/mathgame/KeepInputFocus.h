#pragma once
// KeepInputFocus: keeps the answer field of the math screen ready for the keyboard. Every frame
// in which its field is shown but not focused (a tap on the number pad or a submit ends
// editing), it gives the field the focus again, so typing never needs a click first.

#include "platform/scene/Engine.h"

namespace sn {

class UiInputField;

class KeepInputFocus : public Component {
  SN_COMPONENT(KeepInputFocus, Component)

 public:
  Ref<UiInputField> field;  ///< the first UiInputField on this object when left empty

  static void Describe(TypeBuilder<KeepInputFocus>& t);

  void Start() override;
  void Update() override;
};

}  // namespace sn
