// TrueType bytes: a font that loads is measured, laid out and baked; any other gives an error.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/render/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sn::fuzz::QuietLog();
  std::string error;
  auto font = sn::Font::FromBytes(std::vector<uint8_t>(data, data + size), error);
  if (!font) return 0;
  const char* text = "AVA Wo?\xC3\x80 x\xE2\x80\x94y";
  font->TextWidth(text, 16);
  font->Layout(text, {0, 0, 60, 40}, {});
  font->AtlasFor(12);
  return 0;
}
