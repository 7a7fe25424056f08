#pragma once
// AdInitializationListener: told once when the ad network's initialisation completes or fails.

#include <string>

#include "platform/adsdk/AdErrors.h"
#include "platform/adsdk/AdListener.h"

namespace sn {

class AdInitializationListener : public AdListener {
 public:
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(AdInitializationError error, const std::string& message) = 0;
};

}  // namespace sn
