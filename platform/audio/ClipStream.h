#pragma once
// ClipStream: the 16-bit samples of a long WAV file, read from the file a stretch at a time as
// they are played instead of held whole. The file's header was checked when its clip loaded; if
// the file cannot be read later (cut short or removed since), what is missing plays as silence,
// with one warning naming the file. Main thread only, like the mixer that reads it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

namespace sn {

class ClipStream {
 public:
  /// Frames read from the file at a time (about 0.4 s at 44.1 kHz), or more when asked for more.
  static constexpr size_t kChunkFrames = 16384;

  /// The samples of `frames` frames of `channels` interleaved 16-bit samples start at byte
  /// `dataOffset` of the file.
  ClipStream(std::filesystem::path path, size_t dataOffset, int channels, size_t frames);

  /// Frames [first, first + count), interleaved; frames past the file's end read as silence.
  std::span<const int16_t> Read(size_t first, size_t count);
  /// Bytes of samples held now.
  size_t heldBytes() const { return buffer_.capacity() * sizeof(int16_t); }

 private:
  void Fill(size_t first, size_t count);
  void Fail(const char* why);

  std::filesystem::path path_;
  size_t dataOffset_;
  size_t channels_;
  size_t frames_;
  std::ifstream file_;
  std::vector<int16_t> buffer_;  // frames [bufferFirst_, bufferFirst_ + bufferFrames_)
  size_t bufferFirst_ = 0;
  size_t bufferFrames_ = 0;
  bool failed_ = false;  // the file could not be read: silence from then on
};

}  // namespace sn
