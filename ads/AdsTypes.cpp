/*
 * Hands each advertising component type to the scene type registry, one Register call per type.
 * The base AdsProvider is registered in its own right beside the two derived from its idea, while
 * a plain helper class such as HouseAdCache, not being a component, has no entry.
 */
#include "ads/AdsTypes.h"

#include "ads/AdsInitializer.h"
#include "ads/AdsProvider.h"
#include "ads/ButtonExample.h"
#include "ads/ControlScript.h"
#include "ads/InGameManualAds.h"
#include "ads/InterstitialAd.h"
#include "ads/Logger.h"
#include "ads/OrvixAdsHelper.h"
#include "ads/OrvixAdsProvider.h"
#include "ads/OwnAdsProvider.h"
#include "ads/ShowAdOnLoad.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

void RegisterAdsTypes(TypeRegistry& types) {
  types.Register<AdsInitializer>();
  types.Register<InterstitialAd>();
  types.Register<OrvixAdsHelper>();
  types.Register<ShowAdOnLoad>();
  types.Register<AdsProvider>();
  types.Register<OwnAdsProvider>();
  types.Register<OrvixAdsProvider>();
  types.Register<Logger>();
  types.Register<ButtonExample>();
  types.Register<InGameManualAds>();
  types.Register<ControlScript>();
}

}  // namespace sn
