/*
 * Delivers the scene-wired half of a widget event and reports lists of unequal length. The slider
 * and scrollbar run the check once from Awake, then send after their run-time listeners on each
 * notified change.
 */
#include "platform/ui/UiMessages.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"

namespace sn {

void SendUiMessages(const std::vector<Ref<GameObject>>& targets,
                    const std::vector<std::string>& messages, const MessageArg& arg,
                    const Component& sender) {
  // Stopping at the shorter list keeps both indexes in range: with 3 targets and 2 messages, the
  // third target gets nothing.
  const size_t n = std::min(targets.size(), messages.size());
  for (size_t i = 0; i < n; ++i) {
    GameObject* target = targets[i].get();
    if (!target || messages[i].empty()) continue;
    if (!target->SendMessage(messages[i], arg)) {
      Log::Warning("UI message \"" + messages[i] + "\" has no receiver on " + target->ToText(),
                   sender.ToText());
    }
  }
}

void CheckUiMessages(const std::vector<Ref<GameObject>>& targets,
                     const std::vector<std::string>& messages, const char* eventName,
                     const Component& sender) {
  if (targets.size() == messages.size()) return;
  Log::Warning(std::string("UI event ") + eventName + " has " + std::to_string(targets.size()) +
                   " targets but " + std::to_string(messages.size()) +
                   " messages; the extra entries are ignored",
               sender.ToText());
}

}  // namespace sn
