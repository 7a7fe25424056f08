#pragma once
// AssetCache: loads assets by path under the assets folder, once per path and type, through
// loaders that the services register per asset type (pictures, sounds, fonts, templates).

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "platform/scene/Asset.h"

namespace sn {

class AssetCache {
 public:
  /// Reads the file at `fullPath`; on failure returns nullptr and sets `error`.
  using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& fullPath,
                                                      std::string& error)>;

  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& root() const { return root_; }

  template <class T>
  void RegisterLoader(Loader loader) {
    loaders_[std::type_index(typeid(T))] = std::move(loader);
  }
  bool HasLoader(std::type_index type) const { return loaders_.count(type) > 0; }

  /// The asset at `path` (relative to the root), loading it on first use. Returns nullptr and
  /// sets `error` for an unsafe path, a missing loader or a file that does not load.
  std::shared_ptr<Asset> Load(std::type_index type, const std::string& path, std::string& error);
  template <class T>
  std::shared_ptr<T> Load(const std::string& path, std::string& error) {
    return std::dynamic_pointer_cast<T>(Load(std::type_index(typeid(T)), path, error));
  }
  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    std::string error;
    return Load<T>(path, error);
  }
  /// The asset at `path` if it is loaded already, else nullptr; never reads a file.
  std::shared_ptr<Asset> Find(std::type_index type, const std::string& path) const;
  /// The full path of an asset path; empty when the path would leave the assets folder.
  std::filesystem::path Resolve(const std::string& path) const;
  void Clear() { cache_.clear(); }
  /// Forgets the assets nothing but the cache holds (those of the scenes left behind), so their
  /// memory goes; a later Load reads them again. Returns how many went.
  size_t ReleaseUnused();

  /// Calls `visit` with every loaded asset of type T (or derived from it), as a shared_ptr<T>.
  template <class T, class Visit>
  void ForEachLoaded(Visit&& visit) const {
    for (const auto& entry : cache_) {
      if (auto asset = std::dynamic_pointer_cast<T>(entry.second)) visit(asset);
    }
  }
  /// One line per asset kind loaded: how many and the CPU memory they hold, e.g.
  /// "sound 98 (11.8 MB), picture 124 (0.0 MB)".
  std::string MemoryReport() const;

 private:
  std::filesystem::path root_;
  std::map<std::type_index, Loader> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
};

}  // namespace sn
