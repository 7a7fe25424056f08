#pragma once
// AILocationSelectorScript: the wander marker. It sits on a scene object of its own, holds the
// school's candidate locations (hallway locations first) and, when asked, moves its own object
// onto one of them. Wandering characters call GetNewTarget (or GetNewTargetHallway) and then
// read the marker's position; several characters may share one selector because each copies
// the position at the moment it picks.
//
// The index is drawn as the game's random integer (a uniform real rounded half-to-even), so
// the two end indices of the range come up half as often as each inner one.

#include <vector>

#include "platform/scene/Engine.h"

namespace sn {

class AILocationSelectorScript : public Component {
  SN_COMPONENT(AILocationSelectorScript, Component)

 public:
  /// The number of empty slots a new selector starts with; the scene's list replaces them.
  static constexpr int kDefaultSlots = 29;

  /// Candidate locations, hallway locations first.
  std::vector<Ref<Transform>> newLocation = std::vector<Ref<Transform>>(kDefaultSlots);
  /// Index of the location chosen last.
  int id = 0;

  static void Describe(TypeBuilder<AILocationSelectorScript>& t);

  /// Chooses any location of the list and moves the marker onto it.
  void GetNewTarget();
  /// Chooses among the first newLocation.size() / 2 + 1 entries and moves the marker there.
  void GetNewTargetHallway();

 private:
  void PickUpTo(int last);
};

}  // namespace sn
