#pragma once
// AdLoadListener: told when a placement's load completes or fails.

#include <string>

#include "platform/adsdk/AdErrors.h"
#include "platform/adsdk/AdListener.h"

namespace sn {

class AdLoadListener : public AdListener {
 public:
  virtual void OnAdLoaded(const std::string& placementId) = 0;
  virtual void OnAdFailedToLoad(const std::string& placementId, AdLoadError error,
                                const std::string& message) = 0;
};

}  // namespace sn
