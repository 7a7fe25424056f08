#pragma once
// Registration of the audio folder: its component classes by name for scene files, and the
// asset loader for sound clips.

namespace sn {

class AssetCache;
class TypeRegistry;

/// Registers AudioSource and AudioListener.
void RegisterAudioTypes(TypeRegistry& types);
/// Gives the asset cache its AudioClip loader (WAV and Ogg Vorbis files, recognised by their
/// header); a file that does not decode is a load error naming the file and the reason.
void RegisterAudioAssets(AssetCache& assets);

}  // namespace sn
