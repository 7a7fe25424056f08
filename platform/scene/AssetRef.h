#pragma once
// AssetRef<T>: a component field that names an asset by its path under the assets folder and
// holds it once loaded. An empty path means "none".

#include <memory>
#include <string>

namespace sn {

template <class T>
struct AssetRef {
  std::string path;
  std::shared_ptr<T> asset;

  T* get() const { return asset.get(); }
  T* operator->() const { return asset.get(); }
  explicit operator bool() const { return asset != nullptr; }
};

}  // namespace sn
