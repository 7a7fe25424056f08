#pragma once
// SceneAssets: the assets a freshly built scene names, not loaded yet. The scene loader builds
// a scene's objects first and leaves its asset fields waiting here, so that the engine can let
// the scene it leaves go (and the assets only that one held) before the new scene's assets load.

#include <memory>
#include <string>
#include <vector>

namespace sn {

class Asset;
class AssetCache;
struct FieldType;

class SceneAssets {
 public:
  /// An asset field of the new scene waits for the asset at `path` (`where` names the field).
  void Add(void* field, const FieldType& type, std::string path, std::string where);
  /// An asset the build used (a template) stays loaded until the fields have theirs.
  void Keep(std::shared_ptr<Asset> asset);
  /// Holds the named assets the cache has already loaded, so that they outlive the scene left
  /// behind and are not read again.
  void HoldLoaded(const AssetCache& cache);
  /// Loads every named asset into its field; one that does not load leaves its field empty and
  /// a warning naming `fileLabel` and the field. Lets go of what it held.
  void Load(AssetCache& cache, const std::string& fileLabel);
  bool empty() const { return fields_.empty(); }

 private:
  struct Field {
    void* storage;
    const FieldType* type;
    std::string path;
    std::string where;
  };
  std::vector<Field> fields_;
  std::vector<std::shared_ptr<Asset>> held_;
};

}  // namespace sn
