#pragma once
// UiEventTrigger: a component that takes every pointer event on its object and runs the
// entries of matching type. Game code adds entries at run time:
//
//   auto& trigger = gameObject().AddComponent<sn::UiEventTrigger>();
//   trigger.AddListener(sn::UiEventTrigger::Type::PointerDown, *this,
//                       [this](const sn::PointerEventData&) { Down(); });
//
// Scene files wire entries through three parallel lists: triggerTypes[i] sends
// triggerMessages[i] (with no argument) to triggerTargets[i]. Run-time entries run first, in
// the order they were added. Like every pointer handler, a trigger takes the events of its
// object's raycast-target graphics and of children that do not handle them themselves.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/UiEvent.h"

namespace sn {

class UiEventTrigger final : public Component,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IPointerClickHandler,
                             public IDragHandler,
                             public IPointerEnterHandler,
                             public IPointerExitHandler {
  SN_COMPONENT(UiEventTrigger, Component)

 public:
  enum class Type {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5
  };
  struct Entry {
    Type eventId = Type::PointerClick;
    UiEvent<const PointerEventData&> callback;
  };

  /// Run-time entries, in the order they run.
  std::vector<Entry> triggers;
  std::vector<Type> triggerTypes;
  std::vector<Ref<GameObject>> triggerTargets;
  std::vector<std::string> triggerMessages;

  static void Describe(TypeBuilder<UiEventTrigger>& t);

  /// Adds an entry for `type` and returns it (add listeners to its callback).
  Entry& AddEntry(Type type);
  /// Adds an entry with one listener; with `owner`, the listener is dropped once it is deleted.
  void AddListener(Type type, std::function<void(const PointerEventData&)> listener);
  void AddListener(Type type, const Object& owner,
                   std::function<void(const PointerEventData&)> listener);

  void Awake() override;
  void OnPointerDown(const PointerEventData& event) override { Run(Type::PointerDown, event); }
  void OnPointerUp(const PointerEventData& event) override { Run(Type::PointerUp, event); }
  void OnPointerClick(const PointerEventData& event) override { Run(Type::PointerClick, event); }
  void OnDrag(const PointerEventData& event) override { Run(Type::Drag, event); }
  void OnPointerEnter(const PointerEventData& event) override { Run(Type::PointerEnter, event); }
  void OnPointerExit(const PointerEventData& event) override { Run(Type::PointerExit, event); }

 private:
  void Run(Type type, const PointerEventData& event);
};

}  // namespace sn
