/*
 * Owns up to two axis handles, where an empty handle marks an axis not in use, and applies the
 * swipe sign rules before writing.
 */
#include "input/TouchAxes.h"

namespace sn {

void TouchAxes::Create(Engine& engine, bool useX, bool useY, const std::string& horizontalName,
                       const std::string& verticalName) {
  horizontal_.reset();
  vertical_.reset();
  if (useX) horizontal_ = std::make_unique<InputManager::Axis>(engine, horizontalName);
  if (useY) vertical_ = std::make_unique<InputManager::Axis>(engine, verticalName);
}

void TouchAxes::SetHorizontal(float value) const {
  if (horizontal_) horizontal_->Set(value);
}

void TouchAxes::SetVertical(float value) const {
  if (vertical_) vertical_->Set(value);
}

void TouchAxes::SetSwipe(Vec2 delta, float sensitivity, bool invertX, bool invertY) const {
  // A delta of (10, -5) at sensitivity 0.5 scales to (5, -2.5) and, with nothing inverted, writes
  // -5 horizontally and -2.5 vertically.
  const Vec2 v = delta * sensitivity;
  SetHorizontal(invertX ? v.x : -v.x);
  SetVertical(invertY ? -v.y : v.y);
}

}  // namespace sn
