/*
 * Maps picture names to files under the persistent data folder and moves bytes between those files
 * and textures. Load goes from existence check to bounded read to decode, and Store makes the
 * folder before replacing the file. The object holds only the folder path, so every call looks at
 * the disk afresh.
 */
#include "ads/HouseAdCache.h"

#include <string_view>
#include <system_error>
#include <utility>

#include "platform/core/ReadFile.h"
#include "platform/core/WriteFile.h"
#include "platform/render/Texture.h"

namespace sn {

HouseAdCache::HouseAdCache(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

std::filesystem::path HouseAdCache::PathOf(const std::string& fileName) const {
  return dataFolder_ / "Data" / fileName;
}

bool HouseAdCache::Has(const std::string& fileName) const {
  std::error_code ec;
  // The error_code overload makes a file system error read as "not there" instead of throwing. A
  // directory of that name does not count either.
  return !dataFolder_.empty() && std::filesystem::is_regular_file(PathOf(fileName), ec);
}

std::shared_ptr<Texture> HouseAdCache::Load(const std::string& fileName, uint64_t maxBytes,
                                            std::string& error) const {
  if (!Has(fileName)) {
    error = "no cached picture " + fileName;
    return nullptr;
  }
  const auto bytes = ReadFileBytes(PathOf(fileName), maxBytes, error);
  if (!bytes) return nullptr;
  std::shared_ptr<Texture> picture = Texture::Decode(*bytes, &error);
  // A decode that yields the default picture is treated as no picture, so the placeholder is not
  // handed out as a cached ad.
  if (picture->isDefaultPicture()) return nullptr;
  return picture;
}

bool HouseAdCache::Store(const std::string& fileName, std::span<const uint8_t> bytes,
                         std::string& error) const {
  if (dataFolder_.empty()) {
    error = "no persistent data folder";
    return false;
  }
  std::error_code ec;
  // A folder that already exists is not an error here, so this can run on every store.
  std::filesystem::create_directories(dataFolder_ / "Data", ec);
  if (ec) {
    error = (dataFolder_ / "Data").string() + ": " + ec.message();
    return false;
  }
  // The view carries its length, so zero bytes inside the picture do not end it early.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return ReplaceFile(PathOf(fileName), {text}, error);
}

}  // namespace sn
