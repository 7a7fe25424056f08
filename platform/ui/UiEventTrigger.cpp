/*
 * Runs whatever is attached to one type of pointer event. The handlers in the class all lead to
 * Run, which goes through the run-time entries first and the scene-wired lists second. Awake
 * merely warns about lists of unequal length; Run keeps to the shortest one.
 */
#include "platform/ui/UiEventTrigger.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/UiMessages.h"

namespace sn {

void UiEventTrigger::Describe(TypeBuilder<UiEventTrigger>& t) {
  t.Field("triggerTypes", &UiEventTrigger::triggerTypes)
      .Field("triggerTargets", &UiEventTrigger::triggerTargets)
      .Field("triggerMessages", &UiEventTrigger::triggerMessages);
}

void UiEventTrigger::Awake() {
  if (triggerTypes.size() != triggerTargets.size() ||
      triggerTypes.size() != triggerMessages.size()) {
    Log::Warning("UI event trigger lists differ in length (" + std::to_string(triggerTypes.size()) +
                     " types, " + std::to_string(triggerTargets.size()) + " targets, " +
                     std::to_string(triggerMessages.size()) +
                     " messages); the extra entries are ignored",
                 ToText());
  }
}

// The returned reference points into the triggers vector, so it can dangle as soon as another
// entry is added.
UiEventTrigger::Entry& UiEventTrigger::AddEntry(Type type) {
  triggers.push_back(Entry{type, {}});
  return triggers.back();
}

void UiEventTrigger::AddListener(Type type, std::function<void(const PointerEventData&)> listener) {
  AddEntry(type).callback.AddListener(std::move(listener));
}

void UiEventTrigger::AddListener(Type type, const Object& owner,
                                 std::function<void(const PointerEventData&)> listener) {
  AddEntry(type).callback.AddListener(owner, std::move(listener));
}

void UiEventTrigger::Run(Type type, const PointerEventData& event) {
  // By index, on a copy of each entry: a listener may add entries (which run from the next
  // event on) without invalidating this loop.
  const size_t count = triggers.size();
  // The size is read again on each pass because a listener may also remove entries.
  for (size_t i = 0; i < count && i < triggers.size(); ++i) {
    if (triggers[i].eventId != type) continue;
    UiEvent<const PointerEventData&> callback = triggers[i].callback;
    callback.Invoke(event);
  }
  // With 3 types, 2 targets and 3 messages, n is 2 and the third type is ignored.
  const size_t n = std::min({triggerTypes.size(), triggerTargets.size(), triggerMessages.size()});
  for (size_t i = 0; i < n; ++i) {
    if (triggerTypes[i] != type) continue;
    GameObject* target = triggerTargets[i].get();
    // A missing target or empty message is passed over silently; a message that nobody receives is
    // logged.
    if (!target || triggerMessages[i].empty()) continue;
    if (!target->SendMessage(triggerMessages[i])) {
      Log::Warning(
          "UI message \"" + triggerMessages[i] + "\" has no receiver on " + target->ToText(),
          ToText());
    }
  }
}

}  // namespace sn
