/*
 * Keeps one shared object per asset type and path. Load tries the cache first, then needs a
 * registered loader, a path that resolves and a regular file before it runs the loader, and stores
 * only what succeeded. ReleaseUnused judges by reference counts, so holding the returned pointer
 * is what keeps an asset cached.
 */
#include "platform/scene/AssetCache.h"

#include <cstdio>
#include <exception>
#include <system_error>

#include "platform/core/Paths.h"

namespace sn {

std::filesystem::path AssetCache::Resolve(const std::string& path) const {
  if (!Paths::IsSafeRelative(path)) return {};
  return root_ / path;
}

std::shared_ptr<Asset> AssetCache::Load(std::type_index type, const std::string& path,
                                        std::string& error) {
  // The type is part of the key, so one path loaded as two types makes two entries.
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
  // With an error code these calls report trouble as false instead of throwing outside the try
  // block.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) {
    error = path + (std::filesystem::exists(full, ec) ? ": not a regular file" : ": no such file");
    return nullptr;
  }
  // The loaders read hostile files; whatever one throws is that asset's error, not an abort.
  std::shared_ptr<Asset> asset;
  try {
    asset = loader->second(full, error);
  } catch (const std::exception& e) {
    error = path + ": cannot be loaded (" + e.what() + ")";
    asset = nullptr;
  }
  if (!asset) {
    // A loader's own message is kept; this one only fills a blank.
    if (error.empty()) error = "cannot load '" + path + "'";
    return nullptr;
  }
  asset->SetPath(path);
  // Failures never get here, so the next Load of that path tries again.
  cache_[key] = asset;
  return asset;
}

std::shared_ptr<Asset> AssetCache::Find(std::type_index type, const std::string& path) const {
  const auto it = cache_.find(std::make_pair(type, path));
  return it == cache_.end() ? nullptr : it->second;
}

size_t AssetCache::ReleaseUnused() {
  // A count of 1 is the cache's own pointer.
  auto unheld = [](const auto& entry) { return entry.second.use_count() == 1; };
  size_t released = 0;
  // Letting one go may leave others that only it held (a material's pictures): until none go.
  while (const size_t round = std::erase_if(cache_, unheld))
    released += round;
  return released;
}

std::string AssetCache::MemoryReport() const {
  struct Total {
    size_t count = 0;
    size_t bytes = 0;
  };
  // Ordered by kind, so the report's order does not depend on paths.
  std::map<std::string, Total> totals;
  for (const auto& entry : cache_) {
    if (!entry.second) continue;
    Total& t = totals[entry.second->kind()];
    ++t.count;
    t.bytes += entry.second->heldBytes();
  }
  std::string report;
  for (const auto& [kind, t] : totals) {
    char megabytes[32];
    std::snprintf(megabytes, sizeof megabytes, "%.1f", static_cast<double>(t.bytes) / 1e6);
    if (!report.empty()) report += ", ";
    report += kind + " " + std::to_string(t.count) + " (" + megabytes + " MB)";
  }
  return report.empty() ? "no assets" : report;
}

}  // namespace sn
