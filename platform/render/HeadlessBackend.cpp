#include "platform/render/HeadlessBackend.h"

namespace sn {

bool HeadlessBackend::ReadPixels(Texture&, std::string& error) {
  error = "there is no window to read (headless run)";
  return false;
}

}  // namespace sn
