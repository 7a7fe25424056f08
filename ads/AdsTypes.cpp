#include "ads/AdsTypes.h"

#include "ads/AdsInitializer.h"
#include "ads/InterstitialAd.h"
#include "ads/OrvixAdsHelper.h"
#include "ads/ShowAdOnLoad.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

void RegisterAdsTypes(TypeRegistry& types) {
  types.Register<AdsInitializer>();
  types.Register<InterstitialAd>();
  types.Register<OrvixAdsHelper>();
  types.Register<ShowAdOnLoad>();
}

}  // namespace sn
