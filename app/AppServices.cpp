#include "app/AppServices.h"

#include "app/CommandLine.h"
#include "app/demo/DemoProbe.h"
#include "input/InputTypes.h"
#include "platform/input/DeviceInput.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"

#if SN_HAS_AUDIO
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#endif

namespace sn {

void AddAppServices(Engine& engine, const AppOptions& options,
                    const std::filesystem::path& dataFolder) {
  auto input = std::make_unique<DeviceInput>();
  input->SetMouseAsTouch(options.mouseTouch);
  engine.AddService(std::move(input));
  engine.AddService(std::make_unique<Preferences>(dataFolder));
#if SN_HAS_AUDIO
  engine.AddService(std::make_unique<AudioSystem>(
      engine, options.headless ? AudioSystem::Backend::Null : AudioSystem::Backend::Device));
#endif
}

void RegisterAppTypes(Engine& engine) {
  TypeRegistry& types = engine.types();
  RegisterInputTypes(types);
  types.Register<DemoProbe>();
#if SN_HAS_AUDIO
  RegisterAudioTypes(types);
  RegisterAudioAssets(engine.assets());
#endif
}

}  // namespace sn
