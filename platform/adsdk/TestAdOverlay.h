#pragma once
// TestAdOverlay: the test creative on the screen: a canvas above every other (sort order
// kSortOrder) in the survivors' scene, so a scene load under the ad leaves it up. A full-screen
// backdrop takes every pointer, so nothing of the game under it is pressed; on it the creative
// picture (ui/test_ad.png; a press counts as a click on the ad), the "Test ad" label, the
// seconds left, and the close control "TestAdClose", which appears after a few seconds.

#include <memory>
#include <string>

#include "platform/scene/Ref.h"

namespace sn {

class Engine;
class GameObject;
class UiText;

class TestAdOverlay {
 public:
  static constexpr int kSortOrder = 30000;
  static constexpr const char* kCloseName = "TestAdClose";

  TestAdOverlay(Engine& engine, const std::string& placementId);
  ~TestAdOverlay();
  TestAdOverlay(const TestAdOverlay&) = delete;
  TestAdOverlay& operator=(const TestAdOverlay&) = delete;

  /// Shows the seconds left and, once `closeShown`, the close control.
  void Refresh(float secondsLeft, bool closeShown);
  /// True once since the last call for each press of the close control or of the creative.
  bool TakeClosePress();
  bool TakeCreativeClick();
  /// False when something outside destroyed the overlay's objects.
  bool exists() const { return static_cast<bool>(root_); }

 private:
  struct Presses {
    bool close = false;
    bool creative = false;
  };
  void Build(const std::string& placementId);

  Engine& engine_;
  Ref<GameObject> root_;
  Ref<GameObject> close_;
  Ref<UiText> countdown_;
  std::shared_ptr<Presses> presses_ = std::make_shared<Presses>();
};

}  // namespace sn
