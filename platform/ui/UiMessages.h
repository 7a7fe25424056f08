#pragma once
// Scene-file wiring of widget events. A widget declares two parallel list fields per event, the
// target objects and the message names ("clickTargets": [...], "clickMessages": ["Continue"]);
// when the event fires, entry i sends message i to object i through GameObject::SendMessage,
// after the run-time listeners of the event have run.

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/MessageArg.h"
#include "platform/scene/Ref.h"

namespace sn {

class Component;

/// Sends messages[i] with `arg` to targets[i] for every pair. A pair with a missing target or an
/// empty message is skipped; a message no component of the target answers logs a warning with
/// `sender` as context.
void SendUiMessages(const std::vector<Ref<GameObject>>& targets,
                    const std::vector<std::string>& messages, const MessageArg& arg,
                    const Component& sender);

/// Logs a warning (with `sender` as context) when the two lists of event `eventName` differ in
/// length; the pairs beyond the shorter list are then ignored.
void CheckUiMessages(const std::vector<Ref<GameObject>>& targets,
                     const std::vector<std::string>& messages, const char* eventName,
                     const Component& sender);

}  // namespace sn
