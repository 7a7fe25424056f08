/*
 * Connects the audio classes to the scene side: component types go to the type registry, and a
 * loader for clips goes to the asset cache.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/AssetCache.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

void RegisterAudioTypes(TypeRegistry& types) {
  types.Register<AudioSource>();
  types.Register<AudioListener>();
}

void RegisterAudioAssets(AssetCache& assets, SoundLoading sounds) {
  // `sounds` is captured by value because the stored loader outlives this call.
  assets.RegisterLoader<AudioClip>([sounds](const std::filesystem::path& fullPath,
                                            std::string& error) -> std::shared_ptr<Asset> {
    auto clip = AudioClip::LoadFileOrSilence(fullPath, error);
    if (clip && sounds == SoundLoading::LengthOnly) clip->ReleaseSamples();
    return clip;
  });
}

}  // namespace sn
