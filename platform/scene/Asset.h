#pragma once
// Asset: the base of everything loaded from the assets folder by path (pictures, sounds, fonts,
// object templates). Loaded once per path and shared.

#include <string>

namespace sn {

class Asset {
 public:
  virtual ~Asset() = default;
  /// The path relative to the assets folder it was loaded from.
  const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }

 private:
  std::string path_;
};

}  // namespace sn
