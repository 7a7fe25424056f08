#pragma once
// ButtonReader: reads one named button of the input registry in use, for a component that asks
// every frame. It keeps the slot it found instead of searching the registry's names at each
// read: a slot holds its name for the registry's life, so the slot is searched again only when
// another registry is in use (a scene loaded anew brings its own) or, while the name is
// missing, when the registry's names have grown. Reading registers nothing.

#include <string>

#include "input/InputManager.h"

namespace sn {

class ButtonReader {
 public:
  explicit ButtonReader(std::string name);

  /// Whether the button went down at the registry's last after-frame step.
  bool Down(Engine& engine) const;

 private:
  int Slot(InputManager& registry) const;

  std::string name_;
  // The slot found, in which registry, and how many names it had then: a cache of the search.
  mutable Ref<InputManager> registry_;
  mutable int slot_ = -1;
  mutable size_t namesSearched_ = 0;
};

}  // namespace sn
