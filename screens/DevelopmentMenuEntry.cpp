/*
 * Hides a menu entry outside development builds and loads its scene when opened.
 */
#include "screens/DevelopmentMenuEntry.h"

#include "platform/core/BuildInfo.h"
#include "platform/scene/Engine.h"

namespace sn {

void DevelopmentMenuEntry::Describe(TypeBuilder<DevelopmentMenuEntry>& t) {
  t.Field("sceneName", &DevelopmentMenuEntry::sceneName)
      .Message("Open", &DevelopmentMenuEntry::Open);
}

void DevelopmentMenuEntry::Awake() {
  if (!BuildInfo::Get().developmentBuild()) gameObject().SetActive(false);
}

void DevelopmentMenuEntry::Open() {
  // An empty scene name makes the entry do nothing instead of requesting a load.
  if (!sceneName.empty()) engine().LoadScene(sceneName);
}

}  // namespace sn
