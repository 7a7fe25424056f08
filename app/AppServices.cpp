#include "app/AppServices.h"

#include "app/CommandLine.h"
#include "app/SceneMemoryService.h"
#include "app/demo/DemoProbe.h"
#include "input/InputTypes.h"
#include "platform/adsdk/TestAdNetwork.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/net/UrlOpener.h"
#include "platform/net/WebDownloader.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"

#if SN_HAS_AUDIO
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#endif
#if SN_HAS_PHYSICS
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#endif
#if SN_HAS_NAV
#include "platform/nav/NavTypes.h"
#include "platform/nav/NavigationWorld.h"
#endif
#if SN_HAS_RENDER
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"
#endif
#if SN_HAS_UI
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#endif
#include "app/GameTypes.h"
#if SN_HAS_AUTOPLAY
#include "game/autoplay/AutoplayService.h"
#endif
#if SN_HAS_SCREENS
#include "screens/MasterVolume.h"
#endif
#if SN_HAS_UTIL
#include "util/LogConsoleService.h"
#endif

namespace sn {

namespace {
// The test ad network, after the UI so that a press on its close control is seen in the same
// frame: its settings file, the mode from the command line over it.
void AddTestAdNetwork(Engine& engine, const AppOptions& options) {
  std::string warning;
  TestAdNetworkSettings settings =
      TestAdNetworkSettings::Read(engine.assets().Resolve("settings/TestAdNetwork.json"), warning);
  if (!warning.empty()) Log::Warning("Test ad network settings: " + warning);
  if (const auto mode = TestAdNetworkSettings::ParseMode(options.adsMode)) settings.mode = *mode;
  settings.endsOnItsOwn = options.headless;
  engine.AddService(std::make_unique<TestAdNetwork>(engine, std::move(settings)));
}
}  // namespace

void AddAppServices(Engine& engine, const AppOptions& options,
                    const std::filesystem::path& dataFolder) {
  // Frame order: device input, then the UI's pointer events, physics, navigation, audio and
  // preferences; the renderer last, so that it draws what every other service finished.
  auto input = std::make_unique<DeviceInput>();
  input->SetMouseAsTouch(options.mouseTouch);
  engine.AddService(std::move(input));
#if SN_HAS_UI
  UiSystem& ui = engine.AddService(std::make_unique<UiSystem>(engine));
#endif
#if SN_HAS_PHYSICS
  engine.AddService(std::make_unique<PhysicsWorld>());
#endif
#if SN_HAS_NAV
  auto nav = std::make_unique<NavigationWorld>();
  nav->SetCacheFolder(dataFolder / "navcache");
  nav->SetWorkerThreads(options.workerThreads);
  engine.AddService(std::move(nav));
#endif
#if SN_HAS_AUDIO
  engine.AddService(std::make_unique<AudioSystem>(
      engine, options.headless ? AudioSystem::Backend::Null : AudioSystem::Backend::Device));
#endif
  engine.AddService(std::make_unique<Preferences>(dataFolder));
  BuildInfo::Get().SetPersistentDataPath(dataFolder);
  engine.AddService(std::make_unique<WebDownloader>());
  engine.AddService(std::make_unique<UrlOpener>(!options.headless));
#if SN_HAS_SCREENS && SN_HAS_AUDIO
  // The player's master volume holds from the first sound of the launch scene on.
  MasterVolume::ApplyStored(engine);
#endif
  AddTestAdNetwork(engine, options);
#if SN_HAS_UTIL
  // The log console of development builds, in every scene of a window (a headless run has no
  // screen to show it on, and its dump stays free of the log's timings).
  if (BuildInfo::Get().developmentBuild() && !options.headless) {
    engine.AddService(std::make_unique<LogConsoleService>(engine));
  }
#endif
#if SN_HAS_AUTOPLAY
  if (options.autoplay) {
    // Puts the autoplay driver into every School scene that loads.
    AutoplayOptions autoplay;
    autoplay.firstWrong = options.autoplayFirstWrong;
    autoplay.allRight = !options.autoplayFirstWrong;
    autoplay.debugMode = options.autoplayDebug;
    autoplay.touch = options.autoplayTouch;
    engine.AddService(std::make_unique<AutoplayService>(engine, autoplay));
  }
#endif
#if SN_HAS_RENDER
  RenderSettings settings;
  settings.window = !options.headless;
  settings.fullscreen = options.fullscreen;
  settings.width = options.windowWidth;
  settings.height = options.windowHeight;
  settings.renderScale = options.renderScale;
  settings.vsync = options.vsync;
  RenderService& render = engine.AddService(std::make_unique<RenderService>(engine, settings));
#if SN_HAS_UI
  // Without a window nothing draws the list; the widgets still take their end-of-frame state.
  render.AddOverlayPainter([&ui, &render](DrawList2D& list) {
    if (render.hasWindow()) {
      ui.FillDrawList(list);
    } else {
      ui.RefreshForDrawing();
    }
  });
#endif
#endif
  // Last, so that it frees what the scene left behind after every other service is done with it.
  engine.AddService(std::make_unique<SceneMemoryService>(engine));
}

#if SN_HAS_RENDER
namespace {

// A window needs the pixels until it has uploaded them; a run that draws nothing only the size.
PictureLoading PicturesFor(const RenderService* render) {
  if (!render) return PictureLoading::Decode;
  return render->hasWindow() ? PictureLoading::DecodeForUpload : PictureLoading::SizeOnly;
}

}  // namespace
#endif

void RegisterAppTypes(Engine& engine) {
  TypeRegistry& types = engine.types();
  RegisterInputTypes(types);
  types.Register<DemoProbe>();
#if SN_HAS_AUDIO
  RegisterAudioTypes(types);
  const auto* audio = engine.GetService<AudioSystem>();
  RegisterAudioAssets(engine.assets(), audio ? audio->soundLoading() : SoundLoading::Samples);
#endif
#if SN_HAS_PHYSICS
  RegisterPhysicsTypes(types);
#endif
#if SN_HAS_NAV
  RegisterNavTypes(types);
#endif
#if SN_HAS_RENDER
  RegisterRenderTypes(types);
  RegisterRenderAssets(engine.assets(), PicturesFor(engine.GetService<RenderService>()),
                       [&engine](const std::shared_ptr<const Texture>& texture) {
                         if (auto* render = engine.GetService<RenderService>())
                           render->UploadPicture(texture);
                       });
#endif
#if SN_HAS_UI
  RegisterUiTypes(types);
#endif
  RegisterGameTypes(types);
}

}  // namespace sn
