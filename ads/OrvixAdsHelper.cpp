/*
 * Drives the ad network for the whole program through static functions, with one component
 * instance to run the waiting routine. Initialize checks the state and support, DoInitialize reads
 * the settings and starts the network, and the routine clears the initialising flag once the
 * network is ready. ShowAd is a separate path: its result arrives in HandleShowResult, which picks
 * one of the static callbacks. The instance and the flag are reached through shared(), which first
 * checks that they still belong to the current network.
 */
#include "ads/OrvixAdsHelper.h"

#include <utility>

#include "ads/OrvixAdsSettings.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {
// Text made up only of blanks gives an empty string, which is what the game id check relies on.
std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
}  // namespace

struct OrvixAdsHelper::Shared {
  Ref<OrvixAdsHelper> instance;
  bool isInitializing = false;
  // A weak pointer identifies the run without keeping the network's token alive.
  std::weak_ptr<const bool> run;  ///< the network these fields belong to
  // Tells "no network seen yet" from "the network seen is gone", which an expired `run` alone
  // could not.
  bool hasNetwork = false;
};

std::function<void()> OrvixAdsHelper::onFinished;
std::function<void()> OrvixAdsHelper::onSkipped;
std::function<void()> OrvixAdsHelper::onFailed;

// Every access goes through this check, so a reference taken from it is current. The first call
// that sees a network also counts as a new run and clears the three callbacks.
OrvixAdsHelper::Shared& OrvixAdsHelper::shared(const Engine& engine) {
  static Shared state;
  const AdNetwork* sdk = network(engine);
  bool newRun = state.hasNetwork && !sdk;  // the last run's network is gone
  if (sdk) {
    const std::weak_ptr<const bool> run = sdk->runToken();
    // Two weak pointers share an owner when neither is ordered before the other. This also works
    // for an expired token, where a comparison of addresses could be misled by reused memory.
    newRun = !state.hasNetwork || state.run.owner_before(run) || run.owner_before(state.run);
  }
  if (newRun) {
    state = Shared{};
    if (sdk) state.run = sdk->runToken();
    state.hasNetwork = sdk != nullptr;
    ClearActions();
  }
  return state;
}

AdNetwork* OrvixAdsHelper::network(const Engine& engine) {
  return engine.GetService<AdNetwork>();
}

bool OrvixAdsHelper::isInitialized(const Engine& engine) {
  const AdNetwork* sdk = network(engine);
  return sdk && sdk->isInitialized();
}

bool OrvixAdsHelper::isSupported(const Engine& engine) {
  const AdNetwork* sdk = network(engine);
  return sdk && sdk->isSupported();
}

bool OrvixAdsHelper::isShowing(const Engine& engine) {
  const AdNetwork* sdk = network(engine);
  return sdk && sdk->isShowing();
}

bool OrvixAdsHelper::isInitializing(const Engine& engine) {
  return shared(engine).isInitializing;
}

void OrvixAdsHelper::Awake() {
  Shared& state = shared(engine());
  // The first live helper keeps the role. A duplicate leaves before it can touch the instance,
  // start the network or mark its object as persistent.
  if (OrvixAdsHelper* live = state.instance.get(); live && live != this) {
    Log::Warning("An instance of OrvixAdsHelper already exists. Duplicate will be destroyed.");
    engine().Destroy(*this);
    return;
  }
  // The instance is recorded before Initialize, which calls GetInstance and so gets this very
  // component back.
  state.instance = this;
  if (!isInitialized(engine()) && !state.isInitializing) Initialize(engine());
  engine().DontDestroyOnLoad(gameObject());
}

// Tries the cheapest source first: the recorded instance, then an object of the expected name,
// then a new one. The component is added only if that object lacks it.
OrvixAdsHelper* OrvixAdsHelper::GetInstance(Engine& engine) {
  Shared& state = shared(engine);
  if (OrvixAdsHelper* live = state.instance.get()) return live;
  GameObject* holder = engine.Find(kObjectName);
  if (!holder) holder = &engine.CreateObject(kObjectName);
  OrvixAdsHelper* helper = holder->GetComponent<OrvixAdsHelper>();
  if (!helper) helper = &holder->AddComponent<OrvixAdsHelper>();
  state.instance = helper;
  return state.instance.get();
}

void OrvixAdsHelper::Initialize(Engine& engine) {
  Shared& state = shared(engine);
  if (state.isInitializing) {
    Log::Warning("Orvix Ads is already being initialized.");
    return;
  }
  // The flag goes up before GetInstance may create a helper, so an Awake run during that creation
  // does not start a second initialisation.
  state.isInitializing = true;
  if (isInitialized(engine)) {
    Log::Warning("Orvix Ads is already initialized.");
  } else if (isSupported(engine)) {
    if (OrvixAdsHelper* helper = GetInstance(engine)) {
      helper->DoInitialize();
      // This path leaves the flag set, because from here DoInitialize and its routine are
      // responsible for clearing it. The other branches fall through to the reset below.
      return;
    }
    Log::Error("Failed to initialize the OrvixAdsHelper. Instance not found.");
  } else {
    Log::Warning("Orvix Ads is not supported on the current runtime platform.");
  }
  state.isInitializing = false;
}

void OrvixAdsHelper::DoInitialize() {
  Shared& state = shared(engine());
  const std::optional<OrvixAdsSettings> settings = OrvixAdsSettings::Load(engine().assets());
  if (!settings) {
    Log::Error("Failed to initialize Orvix Ads. Settings file not found.");
    // Each early exit lowers the flag, so that a later Initialize can try again instead of being
    // turned away as already running.
    state.isInitializing = false;
    return;
  }
  const std::string gameId = Trim(settings->androidGameId);
  if (gameId.empty()) {
    Log::Error("Failed to initialize Orvix Ads. A valid game ID is required.");
    state.isInitializing = false;
    return;
  }
  const bool development = BuildInfo::Get().developmentBuild();
  // Test mode needs both the setting and a development build. With the setting on in a release
  // build, the network is still started, only with test mode off.
  if (settings->enableTestMode && !development) {
    Log::Warning(
        "Development Build must be enabled in Build Settings to enable Test Mode for Orvix Ads.");
  }
  // The network is used without a null check: Initialize gets here only after isSupported has
  // found one.
  network(engine())->Initialize(gameId, development && settings->enableTestMode);
  StartRoutine(LogWhenOrvixAdsIsInitialized());
}

// Polls instead of taking a callback. The wait comes first, so the flag stays up for at least one
// interval even if the network is ready at once.
Routine OrvixAdsHelper::LogWhenOrvixAdsIsInitialized() {
  while (true) {
    co_await WaitSeconds{kWatchInterval};
    if (isInitialized(engine())) {
      shared(engine()).isInitializing = false;
      co_return;
    }
  }
}

void OrvixAdsHelper::ShowAd(Engine& engine, const std::string& zoneId) {
  AdNetwork* sdk = network(engine);
  if (!sdk) return;
  // The callback captures nothing and calls a static function, so the result can be handled even
  // if the component that asked for the ad is gone.
  sdk->Show(Trim(zoneId), [](AdShowResult result) { HandleShowResult(result); });
}

void OrvixAdsHelper::HandleShowResult(AdShowResult result) {
  std::function<void()> callback;
  switch (result) {
    case AdShowResult::Finished:
      Log::Info("The ad was successfully shown.");
      callback = onFinished;
      break;
    case AdShowResult::Skipped:
      Log::Warning("The ad was skipped before reaching the end.");
      callback = onSkipped;
      break;
    case AdShowResult::Failed:
      Log::Error("The ad failed to be shown.");
      callback = onFailed;
      break;
  }
  // The chosen callback was copied out above, so clearing the slots does not lose it. Clearing
  // before the call lets the callback set new actions and show another ad without having them
  // wiped afterwards.
  ClearActions();
  if (callback) callback();
}

void OrvixAdsHelper::ClearActions() {
  onFinished = nullptr;
  onSkipped = nullptr;
  onFailed = nullptr;
}

}  // namespace sn
