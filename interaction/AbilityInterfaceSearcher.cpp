/*
 * Turns the difference between successive physics sweeps into found and lost calls on the
 * abilities. Each step purges destroyed interfaces, then sweeps and announces newcomers, then
 * reports what the sweep missed. The order matters, because ReportLost compares `interfaces` with
 * the `foundInterfaces` that CollectHits has just rebuilt.
 */
#include "interaction/AbilityInterfaceSearcher.h"

#include <algorithm>

#include "interaction/Ability.h"
#include "interaction/AbilityInterface.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {
template <class T>
bool Listed(const std::vector<Ref<T>>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

void AbilityInterfaceSearcher::Describe(TypeBuilder<AbilityInterfaceSearcher>& t) {
  t.Field("abilitiesOwner", &AbilityInterfaceSearcher::abilitiesOwner)
      .Field("abilities", &AbilityInterfaceSearcher::abilities)
      .Field("interfaces", &AbilityInterfaceSearcher::interfaces)
      .Field("foundInterfaces", &AbilityInterfaceSearcher::foundInterfaces)
      .Field("length", &AbilityInterfaceSearcher::length)
      .Field("radius", &AbilityInterfaceSearcher::radius);
}

void AbilityInterfaceSearcher::Start() {
  std::vector<Ability*> owned;
  if (GameObject* owner = abilitiesOwner.get()) owned = owner->GetComponents<Ability>();
  Log::Info("Found " + std::to_string(owned.size()) + " abilities", ToText());
  for (Ability* ability : owned) {
    // Abilities already listed keep their place, so they are told before the ones added here.
    if (!Listed(abilities, ability)) abilities.emplace_back(ability);
  }
}

void AbilityInterfaceSearcher::FixedUpdate() {
  ForgetDestroyed();
  CollectHits();
  ReportLost();
}

void AbilityInterfaceSearcher::CollectHits() {
  const std::vector<RaycastHit> hits = Physics::SphereCastAll(
      engine(), transform().position(), radius, transform().forward(), length);
  foundInterfaces.clear();
  for (const RaycastHit& hit : hits) {
    GameObject* object = hit.gameObject();
    AbilityInterface* interf = object ? object->GetComponent<AbilityInterface>() : nullptr;
    if (!interf) continue;
    foundInterfaces.emplace_back(interf);
    // A second collider of the same interface stops here too, since the first hit has already
    // entered it in `interfaces`.
    if (Listed(interfaces, interf)) continue;
    interfaces.emplace_back(interf);
    for (const Ref<Ability>& ability : abilities) {
      if (Ability* a = ability.get()) a->OnInterfaceFound(*interf);
    }
  }
}

void AbilityInterfaceSearcher::ReportLost() {
  // Walking backwards keeps the indexes still to visit valid after an erase. With [A, B, C] and
  // only B hit, C goes at index 2, B stays, A goes at index 0, and [B] remains.
  for (size_t i = interfaces.size(); i-- > 0;) {
    AbilityInterface* interf = interfaces[i].get();
    if (!interf || Listed(foundInterfaces, interf)) continue;
    for (const Ref<Ability>& ability : abilities) {
      if (Ability* a = ability.get()) a->OnInterfaceLost(*interf);
    }
    interfaces.erase(interfaces.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// An interface destroyed while in view cannot be named any more: it leaves the lists quietly
// and each ability drops it, moving its focus on if it was the focused one.
void AbilityInterfaceSearcher::ForgetDestroyed() {
  // An empty reference matches those whose interface has been destroyed. When none is erased the
  // abilities have nothing to drop and are not called.
  if (std::erase(interfaces, Ref<AbilityInterface>()) == 0) return;
  for (const Ref<Ability>& ability : abilities) {
    if (Ability* a = ability.get()) a->ForgetDestroyed();
  }
}

}  // namespace sn
