#pragma once
// UiSlider: a value between minValue and maxValue, set by a pointer that goes down on the slider
// or drags it. The value follows the pointer along the track: the rectangle that holds the
// handle (the handle's parent), else the fill's parent, else the slider's own rectangle. A
// pointer that goes down on the handle keeps its offset from the handle's centre, so the handle
// does not jump. The fill's anchors stretch from the track's start to the value; the handle's
// anchors sit at the value (along the slider's direction; the other axis is left as set).
// Every change of the value runs onValueChanged, then the scene-wired messages (with the value
// as a float argument).

#include <string>
#include <vector>

#include "platform/ui/IDragHandler.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSelectable.h"

namespace sn {

class UiSlider final : public UiSelectable, public IDragHandler {
  SN_COMPONENT(UiSlider, UiSelectable)

 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;  ///< values are rounded to whole numbers (halves to even)
  UiEvent<float> onValueChanged;
  std::vector<Ref<GameObject>> valueChangedTargets;
  std::vector<std::string> valueChangedMessages;

  static void Describe(TypeBuilder<UiSlider>& t);

  /// The value, clamped to the current range.
  float value() const { return ClampValue(value_); }
  /// Sets the value (clamped, rounded with wholeNumbers); a change runs the listeners.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// The value as a fraction of the range, in [0, 1] (0 for an empty range).
  float normalizedValue() const;
  void SetNormalizedValue(float t);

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
