#pragma once
// TouchAxes: the pair of registry axis handles a two-axis touch control owns, made for the axes
// it uses. Writes to an axis not in use are dropped.

#include <memory>
#include <string>

#include "input/InputManager.h"
#include "platform/core/Math.h"

namespace sn {

class TouchAxes {
 public:
  /// New handles (registering their names) for the axes in use; the old ones go.
  void Create(Engine& engine, bool useX, bool useY, const std::string& horizontalName,
              const std::string& verticalName);
  void SetHorizontal(float value) const;
  void SetVertical(float value) const;
  /// A swipe's movement scaled by `sensitivity`: a drag to the right turns the horizontal axis
  /// negative and a drag up the vertical axis positive, each sign flipped when inverted.
  void SetSwipe(Vec2 delta, float sensitivity, bool invertX, bool invertY) const;

 private:
  std::unique_ptr<InputManager::Axis> horizontal_;
  std::unique_ptr<InputManager::Axis> vertical_;
};

}  // namespace sn
