#pragma once
// TestAdNetwork: the project's own ad network, behaving as a vendor SDK does in test mode.
// - Initialize completes (or fails, by the mode) initSeconds later; a second call while it
//   runs only adds its listener; a call after it completed is answered at once (next frame).
// - Load fills the placement loadSeconds later; loads asked before the initialisation ends wait
//   for it. Failures (not initialised, blank placement, no fill, offline) come failSeconds later.
// - Show with a listener plays a loaded ad (the load is used up); without a loaded ad, while
//   another ad shows or before initialisation it fails, in the next frame. Show with a result
//   callback is the auto-caching form: once initialised it has a creative ready for every
//   placement unless the mode refuses fills.
// - A playing ad covers the screen (TestAdOverlay) for adSeconds: start, then a press on the
//   creative is a click, the close control (after closeAfterSeconds) ends it as skipped before
//   the end and as completed after; with endsOnItsOwn the ad closes itself at its end.
//   While it shows, the cursor is held free so the ad can be clicked; what the game asks of
//   the cursor meanwhile (in whatever scene is loaded by then) applies when the ad ends.
// Every callback runs in BeginFrame (after the UI's pointer events), on the main thread, using
// unscaled time: the game's time scale never stops an ad.

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/adsdk/AdNetwork.h"
#include "platform/adsdk/TestAdNetworkSettings.h"

namespace sn {

class Engine;
class TestAdOverlay;

class TestAdNetwork final : public AdNetwork {
 public:
  TestAdNetwork(Engine& engine, TestAdNetworkSettings settings);
  ~TestAdNetwork() override;

  void Initialize(const std::string& gameId, bool testMode,
                  AdInitializationListener* listener = nullptr) override;
  bool isInitialized() const override { return state_ == State::Initialized; }
  bool isSupported() const override { return true; }
  bool isShowing() const override { return static_cast<bool>(show_); }
  void Load(const std::string& placementId, AdLoadListener* listener) override;
  void Show(const std::string& placementId, AdShowListener* listener) override;
  void Show(const std::string& placementId, ShowResultCallback onResult) override;

  void BeginFrame() override;

  const TestAdNetworkSettings& settings() const { return settings_; }
  /// The game id and test flag of the last Initialize.
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  /// Placements loaded and not yet shown.
  const std::set<std::string>& loadedPlacements() const { return loaded_; }
  /// Ends the playing ad as a press of its close control would (tools and tests).
  void PressClose();

 private:
  enum class State { NotStarted, Initializing, Initialized, Failed };
  struct Pending {
    double due;
    std::function<void()> deliver;
  };
  struct PlayingAd;

  void After(float seconds, std::function<void()> deliver);
  void FinishInitialization();
  void StartLoad(const std::string& placementId, ListenerRef<AdLoadListener> listener);
  bool RefuseShow(const std::string& placementId, bool autoCaching,
                  const std::function<void(AdShowError, const std::string&)>& fail);
  void StartShow(const std::string& placementId, std::unique_ptr<PlayingAd> show);
  void UpdateShow();
  void EndShow(AdShowCompletionState state);
  std::string PlacementOrDefault(const std::string& placementId) const;

  Engine& engine_;
  TestAdNetworkSettings settings_;
  State state_ = State::NotStarted;
  std::string gameId_;
  bool testMode_ = false;
  double clock_ = 0;  ///< unscaled seconds seen by BeginFrame
  std::vector<ListenerRef<AdInitializationListener>> initListeners_;
  std::vector<std::pair<std::string, ListenerRef<AdLoadListener>>> loadsAfterInit_;
  std::set<std::string> loaded_;
  std::deque<Pending> pending_;
  std::unique_ptr<PlayingAd> show_;
};

}  // namespace sn
