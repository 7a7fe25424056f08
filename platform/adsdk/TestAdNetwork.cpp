/*
 * Simulates an ad network by turning requests into functions queued in pending_, each with a due
 * time on clock_. BeginFrame advances that clock, runs what has come due and then moves the
 * playing ad forward. Initialisation gates the rest: loads asked for while it runs wait in
 * loadsAfterInit_, and shows are refused until it has succeeded. A finished load adds its
 * placement to loaded_, a show takes it out again, and show_ holds the one ad that can play at a
 * time.
 */
#include "platform/adsdk/TestAdNetwork.h"

#include <algorithm>
#include <utility>

#include "platform/adsdk/TestAdOverlay.h"
#include "platform/input/DeviceInput.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {
// Empty text counts as blank too, since the search then finds nothing.
bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}
}  // namespace

// State of one show. Either listener or onResult is filled in, depending on which Show was called;
// EndShow checks both.
struct TestAdNetwork::PlayingAd {
  std::string placementId;
  ListenerRef<AdShowListener> listener;
  ShowResultCallback onResult;
  float elapsed = 0;
  std::unique_ptr<TestAdOverlay> overlay;
};

TestAdNetwork::TestAdNetwork(Engine& engine, TestAdNetworkSettings settings)
    : engine_(engine), settings_(std::move(settings)) {}

// Defined here because deleting the PlayingAd held by show_ needs its complete type, which the
// header only declares.
TestAdNetwork::~TestAdNetwork() = default;

void TestAdNetwork::After(float seconds, std::function<void()> deliver) {
  const double due = clock_ + seconds;
  const auto at = std::upper_bound(pending_.begin(), pending_.end(), due,
                                   [](double d, const Pending& p) { return d < p.due; });
  pending_.insert(at, Pending{due, std::move(deliver)});
}

// ---------------------------------------------------------------- initialisation

void TestAdNetwork::Initialize(const std::string& gameId, bool testMode,
                               AdInitializationListener* listener) {
  const ListenerRef<AdInitializationListener> ref(listener);
  if (state_ == State::Initializing) {
    // Joins the initialisation in progress: this call's game id and test flag are not stored, and
    // its listener hears the outcome of the first call.
    initListeners_.push_back(ref);
    return;
  }
  if (state_ == State::Initialized) {
    After(0, [ref] {
      if (AdInitializationListener* l = ref.get()) l->OnInitializationComplete();
    });
    return;
  }
  // Reached from NotStarted and also from Failed, so a failed initialisation can be tried again.
  state_ = State::Initializing;
  gameId_ = gameId;
  testMode_ = testMode;
  initListeners_.push_back(ref);
  const bool fails = IsBlank(gameId) || settings_.mode == TestAdMode::InitFailure;
  After(fails ? settings_.failSeconds : settings_.initSeconds, [this] { FinishInitialization(); });
}

void TestAdNetwork::FinishInitialization() {
  AdInitializationError error = AdInitializationError::Unknown;
  std::string message;
  if (IsBlank(gameId_)) {
    error = AdInitializationError::InvalidArgument;
    message = "The game id is blank.";
  } else if (settings_.mode == TestAdMode::InitFailure) {
    error = AdInitializationError::InternalError;
    message = "The test network refused to start (mode init-failure).";
  }
  const bool failed = !message.empty();
  // Set before the listeners run, so one that calls Load from its completion callback already
  // finds the network initialised.
  state_ = failed ? State::Failed : State::Initialized;
  // The list is emptied before the loop, so a listener that calls Initialize again after a failure
  // joins a new list instead of changing the one being walked.
  const auto listeners = std::exchange(initListeners_, {});
  for (const auto& ref : listeners) {
    AdInitializationListener* l = ref.get();
    if (!l) continue;
    if (failed) {
      l->OnInitializationFailed(error, message);
    } else {
      l->OnInitializationComplete();
    }
  }
  // Waiting loads begin their own delay only now: with the default 0.5 s for each step, they fill
  // about 1 s after Initialize. After a failed initialisation StartLoad answers them with
  // InitializeFailed.
  for (auto& [placement, listener] : std::exchange(loadsAfterInit_, {}))
    StartLoad(placement, listener);
}

// ---------------------------------------------------------------- loading

void TestAdNetwork::Load(const std::string& placementId, AdLoadListener* listener) {
  // A blank placement is not held back; StartLoad can reject it without knowing how initialisation
  // ends.
  if (state_ == State::Initializing && !IsBlank(placementId)) {
    loadsAfterInit_.emplace_back(placementId, listener);
    return;
  }
  StartLoad(placementId, listener);
}

void TestAdNetwork::StartLoad(const std::string& placementId,
                              ListenerRef<AdLoadListener> listener) {
  AdLoadError error = AdLoadError::Unknown;
  std::string message;
  if (IsBlank(placementId)) {
    error = AdLoadError::InvalidArgument;
    message = "The placement id is blank.";
  } else if (state_ != State::Initialized) {
    error = AdLoadError::InitializeFailed;
    message = "The ad network is not initialized.";
  } else if (settings_.mode == TestAdMode::NoFill) {
    error = AdLoadError::NoFill;
    message = "No fill for placement " + placementId + ".";
  } else if (settings_.mode == TestAdMode::Offline) {
    error = AdLoadError::NetworkError;
    message = "The device is offline.";
  }
  if (!message.empty()) {
    After(settings_.failSeconds, [placementId, listener, error, message] {
      if (AdLoadListener* l = listener.get()) l->OnAdFailedToLoad(placementId, error, message);
    });
    return;
  }
  // The placement becomes loaded even if its listener has gone. As loaded_ is a set, loading a
  // placement twice before showing it still leaves a single entry, which one show uses up.
  After(settings_.loadSeconds, [this, placementId, listener] {
    loaded_.insert(placementId);
    if (AdLoadListener* l = listener.get()) l->OnAdLoaded(placementId);
  });
}

// ---------------------------------------------------------------- showing

std::string TestAdNetwork::PlacementOrDefault(const std::string& placementId) const {
  return IsBlank(placementId) ? settings_.defaultPlacement : placementId;
}

// Returns true after calling `fail` once, or false with nothing changed. The order of the checks
// decides the error: while an ad plays, the answer is AlreadyShowing even for a placement that is
// not loaded.
bool TestAdNetwork::RefuseShow(const std::string& placementId, bool autoCaching,
                               const std::function<void(AdShowError, const std::string&)>& fail) {
  const bool fills =
      settings_.mode == TestAdMode::Fill || settings_.mode == TestAdMode::ShowFailure;
  if (show_) {
    fail(AdShowError::AlreadyShowing, "Another ad is showing.");
  } else if (state_ != State::Initialized) {
    fail(AdShowError::NotInitialized, "The ad network is not initialized.");
  } else if (!loaded_.count(placementId) && !(autoCaching && fills)) {
    fail(AdShowError::NotReady, "Placement " + placementId + " is not ready.");
  } else if (settings_.mode == TestAdMode::ShowFailure) {
    // The failed attempt uses up the load, so a second listener show without a new Load gets
    // NotReady instead.
    loaded_.erase(placementId);
    fail(AdShowError::VideoPlayerError, "The test creative could not be played.");
  } else {
    return false;
  }
  return true;
}

void TestAdNetwork::Show(const std::string& placementId, AdShowListener* listener) {
  const std::string placement = PlacementOrDefault(placementId);
  const ListenerRef<AdShowListener> ref(listener);
  const bool refused = RefuseShow(placement, false, [&](AdShowError e, const std::string& m) {
    // The outer lambda may capture by reference because RefuseShow calls it before returning; this
    // inner one runs in a later BeginFrame and must own copies.
    After(0, [ref, placement, e, m] {
      if (AdShowListener* l = ref.get()) l->OnShowFailure(placement, e, m);
    });
  });
  if (refused) return;
  auto show = std::make_unique<PlayingAd>();
  show->listener = ref;
  StartShow(placement, std::move(show));
}

void TestAdNetwork::Show(const std::string& placementId, ShowResultCallback onResult) {
  const std::string placement = PlacementOrDefault(placementId);
  const bool refused = RefuseShow(placement, true, [&](AdShowError, const std::string&) {
    After(0, [onResult] {
      if (onResult) onResult(AdShowResult::Failed);
    });
  });
  if (refused) return;
  auto show = std::make_unique<PlayingAd>();
  show->onResult = std::move(onResult);
  StartShow(placement, std::move(show));
}

void TestAdNetwork::StartShow(const std::string& placementId, std::unique_ptr<PlayingAd> show) {
  loaded_.erase(placementId);
  show->placementId = placementId;
  show->overlay = std::make_unique<TestAdOverlay>(engine_, placementId);
  show->overlay->Refresh(settings_.adSeconds, settings_.closeAfterSeconds <= 0);
  // The queued start callback keeps its own reference, since the PlayingAd may already be gone
  // when it runs.
  const ListenerRef<AdShowListener> ref = show->listener;
  After(0, [ref, placementId] {
    if (AdShowListener* l = ref.get()) l->OnShowStart(placementId);
  });
  show_ = std::move(show);
  if (DeviceInput* input = engine_.GetService<DeviceInput>()) input->HoldCursorFree(true);
}

void TestAdNetwork::PressClose() {
  if (!show_) return;
  EndShow(show_->elapsed >= settings_.adSeconds ? AdShowCompletionState::Completed
                                                : AdShowCompletionState::Skipped);
}

void TestAdNetwork::UpdateShow() {
  if (!show_) return;
  PlayingAd& ad = *show_;
  ad.elapsed += engine_.time().unscaledDeltaTime();
  TestAdOverlay& overlay = *ad.overlay;
  if (overlay.TakeCreativeClick()) {
    if (AdShowListener* l = ad.listener.get()) l->OnShowClick(ad.placementId);
  }
  const bool closeShown = ad.elapsed >= settings_.closeAfterSeconds;
  const bool atEnd = ad.elapsed >= settings_.adSeconds;
  // TakeClosePress comes first so that a press made before the control is due is consumed, not
  // saved for later. With the defaults, closing at 4 s of 5 reports Skipped. An overlay that no
  // longer exists ends the show by the same rule.
  if ((overlay.TakeClosePress() && closeShown) || !overlay.exists()) {
    EndShow(atEnd ? AdShowCompletionState::Completed : AdShowCompletionState::Skipped);
  } else if (atEnd && settings_.endsOnItsOwn) {
    EndShow(AdShowCompletionState::Completed);
  } else {
    overlay.Refresh(settings_.adSeconds - ad.elapsed, closeShown);
  }
}

// Needs a playing ad; both callers check show_ first. Moving it out, removing the overlay and
// releasing the cursor all come before the callbacks, so a callback can start another show: it is
// not refused as AlreadyShowing, and its cursor hold is not undone here.
void TestAdNetwork::EndShow(AdShowCompletionState state) {
  std::unique_ptr<PlayingAd> ad = std::move(show_);
  ad->overlay.reset();
  if (DeviceInput* input = engine_.GetService<DeviceInput>()) input->HoldCursorFree(false);
  if (AdShowListener* l = ad->listener.get()) l->OnShowComplete(ad->placementId, state);
  if (ad->onResult) {
    ad->onResult(state == AdShowCompletionState::Completed ? AdShowResult::Finished
                                                           : AdShowResult::Skipped);
  }
}

// ---------------------------------------------------------------- the frame

void TestAdNetwork::BeginFrame() {
  clock_ += engine_.time().unscaledDeltaTime();
  std::vector<Pending> due;
  // The small tolerance keeps rounding in the summed frame times from delaying a callback by a
  // frame.
  while (!pending_.empty() && pending_.front().due <= clock_ + 1e-9) {
    due.push_back(std::move(pending_.front()));
    pending_.pop_front();
  }
  // Runs from a separate list, so callbacks can queue more work without disturbing the loop; even
  // work with zero delay then waits for the next BeginFrame.
  for (Pending& p : due)
    p.deliver();
  UpdateShow();
}

}  // namespace sn
