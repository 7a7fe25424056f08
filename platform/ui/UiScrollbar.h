#pragma once
// UiScrollbar: a handle of `size` (a fraction of the track) that slides along a track; value 0
// puts it at the start, 1 at the end. The track is the handle's parent rectangle (else the
// scrollbar's own). Dragging moves the handle with the pointer; a pointer that goes down on the
// track outside the handle centres the handle on the pointer. numberOfSteps above 1 snaps the
// value to that many evenly spaced positions. Every change runs onValueChanged, then the
// scene-wired messages (with the value as a float argument).

#include <string>
#include <vector>

#include "platform/ui/IDragHandler.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSelectable.h"

namespace sn {

class UiScrollbar final : public UiSelectable, public IDragHandler {
  SN_COMPONENT(UiScrollbar, UiSelectable)

 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Ref<UiRect> handleRect;
  Direction direction = Direction::LeftToRight;
  float size = 0.2f;      ///< handle length as a fraction of the track, in [0, 1]
  int numberOfSteps = 0;  ///< 0 or 1: continuous
  UiEvent<float> onValueChanged;
  std::vector<Ref<GameObject>> valueChangedTargets;
  std::vector<std::string> valueChangedMessages;

  static void Describe(TypeBuilder<UiScrollbar>& t);

  /// The value in [0, 1], snapped to the steps.
  float value() const { return ClampValue(value_); }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

  void RefreshVisuals() override;
  void Awake() override;
  void OnEnable() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void FollowPointer(Vec2 screen);
  UiRect* trackRect() const;
  int axis() const;
  bool reversed() const;

  float value_ = 0;
  Vec2 offset_{0};
};

}  // namespace sn
