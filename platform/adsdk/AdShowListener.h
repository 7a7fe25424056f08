#pragma once
// AdShowListener: follows one shown placement: a failure, or start, clicks and completion.

#include <string>

#include "platform/adsdk/AdErrors.h"
#include "platform/adsdk/AdListener.h"

namespace sn {

class AdShowListener : public AdListener {
 public:
  virtual void OnShowFailure(const std::string& placementId, AdShowError error,
                             const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placementId) = 0;
  virtual void OnShowClick(const std::string& placementId) = 0;
  virtual void OnShowComplete(const std::string& placementId, AdShowCompletionState state) = 0;
};

}  // namespace sn
