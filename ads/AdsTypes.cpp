#include "ads/AdsTypes.h"

#include "ads/AdsInitializer.h"
#include "ads/InterstitialAd.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

void RegisterAdsTypes(TypeRegistry& types) {
  types.Register<AdsInitializer>();
  types.Register<InterstitialAd>();
}

}  // namespace sn
