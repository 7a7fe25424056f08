/*
 * Keeps callback, name and owner token in one immutable shared state, whose address is the
 * handler's identity.
 */
#include "interaction/EventHandler.h"

#include <utility>

namespace sn {

EventHandler::EventHandler(Callback callback, std::string name)
    : state_(
          std::make_shared<const State>(State{std::move(callback), std::move(name), {}, false})) {}

EventHandler::EventHandler(const Object& owner, Callback callback, std::string name)
    : state_(std::make_shared<const State>(
          State{std::move(callback), std::move(name), owner.lifeToken(), true})) {}

bool EventHandler::alive() const {
  // A handler made without an owner has an expired token too; the `owned` flag tells it from one
  // whose owner is gone.
  return state_ && (!state_->owned || !state_->owner.expired());
}

void EventHandler::operator()(const EventData& data) const {
  if (*this && alive()) state_->callback(data);
}

std::string EventHandler::ToText() const {
  if (!state_ || state_->name.empty()) return "EventHandler";
  return state_->name;
}

}  // namespace sn
