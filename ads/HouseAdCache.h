#pragma once
// HouseAdCache: the house-ad pictures kept between runs, one file per screen orientation
// ("horizontalImage.png", "verticalImage.png") in the folder "Data" of the persistent data
// folder, holding the bytes exactly as downloaded.
//
// A file is only ever replaced whole: the new bytes go to a temporary file that is then renamed
// over the old one, so a failed write leaves the old picture. Reading is bounded (a file larger
// than the cap is refused) and a file that does not decode as a picture gives none.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace sn {

class Texture;

class HouseAdCache {
 public:
  static constexpr const char* kHorizontalFile = "horizontalImage.png";
  static constexpr const char* kVerticalFile = "verticalImage.png";

  /// The cache under `dataFolder` (an empty folder: no cache, every store fails).
  explicit HouseAdCache(std::filesystem::path dataFolder);

  std::filesystem::path PathOf(const std::string& fileName) const;
  bool Has(const std::string& fileName) const;
  /// The cached picture, or nullptr with `error` set (missing, too large, not a picture).
  std::shared_ptr<Texture> Load(const std::string& fileName, uint64_t maxBytes,
                                std::string& error) const;
  /// Replaces the file with `bytes`; false with `error` set (the old file then stays).
  bool Store(const std::string& fileName, std::span<const uint8_t> bytes, std::string& error) const;

 private:
  std::filesystem::path dataFolder_;
};

}  // namespace sn
