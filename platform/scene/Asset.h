#pragma once
// Asset: the base of everything loaded from the assets folder by path (pictures, sounds, fonts,
// object templates). Loaded once per path and shared.

#include <cstddef>
#include <string>

namespace sn {

class Asset {
 public:
  virtual ~Asset() = default;
  /// What kind of asset this is, for the memory report ("sound", "picture", ...).
  virtual const char* kind() const { return "other"; }
  /// Bytes of CPU memory the asset's data holds now (samples, pixels, vertices); 0 when the
  /// kind does not count them.
  virtual size_t heldBytes() const { return 0; }
  /// The path relative to the assets folder it was loaded from.
  const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }

 private:
  std::string path_;
};

}  // namespace sn
