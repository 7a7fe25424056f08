// Picture bytes: any input gives a decoded picture within the limits or the default picture.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/FuzzSupport.h"
#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sn::fuzz::QuietLog();
  auto texture = sn::Texture::Decode(std::span<const uint8_t>(data, size));
  if (texture->width() < 1 || texture->height() < 1) __builtin_trap();
  return 0;
}
