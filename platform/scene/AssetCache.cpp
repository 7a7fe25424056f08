#include "platform/scene/AssetCache.h"

#include "platform/core/Paths.h"

namespace sn {

std::filesystem::path AssetCache::Resolve(const std::string& path) const {
  if (!Paths::IsSafeRelative(path)) return {};
  return root_ / path;
}

std::shared_ptr<Asset> AssetCache::Load(std::type_index type, const std::string& path,
                                        std::string& error) {
  const auto key = std::make_pair(type, path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) {
    error = "no loader for this kind of asset";
    return nullptr;
  }
  const std::filesystem::path full = Resolve(path);
  if (full.empty()) {
    error = "asset path '" + path + "' must be relative and stay inside the assets folder";
    return nullptr;
  }
  std::shared_ptr<Asset> asset = loader->second(full, error);
  if (!asset) {
    if (error.empty()) error = "cannot load '" + path + "'";
    return nullptr;
  }
  asset->SetPath(path);
  cache_[key] = asset;
  return asset;
}

}  // namespace sn
