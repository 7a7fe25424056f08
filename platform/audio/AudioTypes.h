#pragma once
// Registration of the audio folder: its component classes by name for scene files, and the
// asset loader for sound clips.

namespace sn {

class AssetCache;
class TypeRegistry;

/// What sound files keep when they load.
enum class SoundLoading {
  Samples,     ///< the decoded samples, for a mixer that renders them
  LengthOnly,  ///< decoded to learn their length, then let go (runs that render no sound)
};

/// Registers AudioSource and AudioListener.
void RegisterAudioTypes(TypeRegistry& types);
/// Gives the asset cache its AudioClip loader (WAV and Ogg Vorbis files, recognised by their
/// header); a file that does not decode plays as silence, with a warning naming the file.
void RegisterAudioAssets(AssetCache& assets, SoundLoading sounds = SoundLoading::Samples);

}  // namespace sn
