#pragma once
// AdNetwork: the ad network SDK as the game sees it, a service found with
// engine.GetService<AdNetwork>(). Every call returns at once; results come back through the
// listeners (or the result callback) on the main thread, from the frame loop, never inside the
// call that asked. The network's state (initialised, loaded placements) lasts for the run.
//
// A phone build puts the vendor SDK behind this interface; the desktop build has one backend,
// TestAdNetwork (docs/ads.md).

#include <functional>
#include <memory>
#include <string>

#include "platform/adsdk/AdErrors.h"
#include "platform/adsdk/AdInitializationListener.h"
#include "platform/adsdk/AdLoadListener.h"
#include "platform/adsdk/AdShowListener.h"
#include "platform/scene/Service.h"

namespace sn {

class AdNetwork : public Service {
 public:
  using ShowResultCallback = std::function<void(AdShowResult)>;

  /// Starts the SDK; `listener` (may be null) hears how it ends.
  virtual void Initialize(const std::string& gameId, bool testMode,
                          AdInitializationListener* listener = nullptr) = 0;
  virtual bool isInitialized() const = 0;
  /// True where the SDK runs at all (false on a platform the vendor does not serve).
  virtual bool isSupported() const = 0;
  /// True while a shown ad covers the screen.
  virtual bool isShowing() const = 0;
  /// Fetches an ad for the placement.
  virtual void Load(const std::string& placementId, AdLoadListener* listener) = 0;
  /// Shows the placement's loaded ad.
  virtual void Show(const std::string& placementId, AdShowListener* listener) = 0;
  /// Shows the placement (blank: the default placement), reporting finished, skipped or failed.
  virtual void Show(const std::string& placementId, ShowResultCallback onResult) = 0;

  /// Lives as long as this network: state kept beside it (a class-wide flag) can tell a new run.
  std::weak_ptr<const bool> runToken() const { return run_; }

 private:
  std::shared_ptr<const bool> run_ = std::make_shared<const bool>(true);
};

}  // namespace sn
