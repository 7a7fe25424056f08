/*
 * Resolves a button name to a registry slot and reads the down flag by that slot, repeating the
 * search only when the cached answer may be stale.
 */
#include "input/ButtonReader.h"

#include <utility>

namespace sn {

ButtonReader::ButtonReader(std::string name) : name_(std::move(name)) {}

bool ButtonReader::Down(Engine& engine) const {
  InputManager& registry = InputManager::Instance(engine);
  return registry.GetButtonDown(Slot(registry));
}

int ButtonReader::Slot(InputManager& registry) const {
  const bool sameRegistry = registry_.get() == &registry;
  // A cached -1 also counts as an answer: an equal name count means nothing was added that could
  // match.
  if (sameRegistry && (slot_ >= 0 || registry.buttons.size() == namesSearched_)) return slot_;
  registry_ = &registry;
  slot_ = registry.GetButtonId(name_);
  namesSearched_ = registry.buttons.size();
  return slot_;
}

}  // namespace sn
