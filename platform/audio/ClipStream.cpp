/*
 * Serves samples through one buffered window of the file: Read returns a view into it and calls
 * Fill when the wanted stretch falls outside. Fill zeroes the window before reading, so frames
 * beyond the end stay silent.
 */
#include "platform/audio/ClipStream.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"

namespace sn {

ClipStream::ClipStream(std::filesystem::path path, size_t dataOffset, int channels, size_t frames)
    : path_(std::move(path)),
      dataOffset_(dataOffset),
      channels_(channels == 2 ? 2 : 1),
      frames_(frames) {}

std::span<const int16_t> ClipStream::Read(size_t first, size_t count) {
  if (first < bufferFirst_ || first + count > bufferFirst_ + bufferFrames_) Fill(first, count);
  // The view points into buffer_, so a later Read that refills the window invalidates it.
  return std::span<const int16_t>(buffer_).subspan((first - bufferFirst_) * channels_,
                                                   count * channels_);
}

void ClipStream::Fill(size_t first, size_t count) {
  const size_t frames = std::max(count, kChunkFrames);
  buffer_.assign(frames * channels_, 0);
  bufferFirst_ = first;
  bufferFrames_ = frames;
  // For a 20000-frame file read from frame 16384, 3616 frames come from the file and the other
  // 12768 stay zero.
  const size_t inFile = first < frames_ ? std::min(frames, frames_ - first) : 0;
  if (failed_ || inFile == 0) return;
  if (!file_.is_open()) {
    file_.open(path_, std::ios::binary);
    if (!file_) return Fail("cannot be opened");
  }
  const auto bytes = static_cast<std::streamsize>(inFile * channels_ * sizeof(int16_t));
  file_.seekg(static_cast<std::streamoff>(dataOffset_ + first * channels_ * sizeof(int16_t)));
  file_.read(reinterpret_cast<char*>(buffer_.data()), bytes);  // little-endian host
  if (file_.gcount() != bytes) Fail("is shorter than when it loaded");
}

void ClipStream::Fail(const char* why) {
  failed_ = true;
  file_.close();
  // Wipes a partial read too; failed_ then keeps Fill from trying the file again.
  std::fill(buffer_.begin(), buffer_.end(), int16_t{0});
  Log::Warning("AudioClip: sound file " + path_.string() + " " + why +
               "; the rest of it plays as silence");
}

}  // namespace sn
