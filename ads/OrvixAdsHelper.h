#pragma once
// OrvixAdsHelper: the ads singleton. It starts the ad network from the "OrvixAdsSettings"
// resource, watches until the network reports itself initialised, shows a placement by zone id
// and turns the outcome into one of three callbacks. Its state is class-wide and lasts for the
// run; the component lives on an object that survives scene loads, and a second one destroys
// itself with a warning.
//
// Callers that want the outcome set onFinished, onSkipped or onFailed just before ShowAd; the
// next HandleShowResult runs at most one of them and clears all three.
//
// The class-wide state belongs to one run of the ad network: when a new network (a new engine)
// is seen, the state starts afresh.

#include <functional>
#include <memory>
#include <string>

#include "platform/adsdk/AdErrors.h"
#include "platform/scene/Component.h"

namespace sn {

class AdNetwork;

class OrvixAdsHelper : public Component {
  SN_COMPONENT(OrvixAdsHelper, Component)

 public:
  static constexpr const char* kObjectName = "OrvixAdsHelper";
  static constexpr float kWatchInterval = 0.1f;  ///< seconds of scaled time

  static std::function<void()> onFinished;
  static std::function<void()> onSkipped;
  static std::function<void()> onFailed;

  static void Initialize(Engine& engine);
  /// The live helper, found on or added to the object "OrvixAdsHelper" (made if missing).
  static OrvixAdsHelper* GetInstance(Engine& engine);
  static bool isInitialized(const Engine& engine);
  static bool isSupported(const Engine& engine);
  static bool isShowing(const Engine& engine);
  /// True from Initialize until the network reports itself initialised or the attempt fails.
  static bool isInitializing(const Engine& engine);
  /// Shows the zone (trimmed; blank: the network's default placement).
  static void ShowAd(Engine& engine, const std::string& zoneId);
  static void HandleShowResult(AdShowResult result);
  static void ClearActions();

  void Awake() override;

 private:
  struct Shared;
  static Shared& shared(const Engine& engine);
  static AdNetwork* network(const Engine& engine);
  void DoInitialize();
  Routine LogWhenOrvixAdsIsInitialized();
};

}  // namespace sn
