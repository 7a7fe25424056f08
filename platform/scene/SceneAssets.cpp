#include "platform/scene/SceneAssets.h"

#include "platform/core/Log.h"
#include "platform/scene/AssetCache.h"
#include "platform/scene/FieldType.h"

namespace sn {

void SceneAssets::Add(void* field, const FieldType& type, std::string path, std::string where) {
  fields_.push_back({field, &type, std::move(path), std::move(where)});
}

void SceneAssets::Keep(std::shared_ptr<Asset> asset) {
  if (asset) held_.push_back(std::move(asset));
}

void SceneAssets::HoldLoaded(const AssetCache& cache) {
  for (const Field& f : fields_) {
    if (auto asset = cache.Find(f.type->assetType(), f.path)) held_.push_back(std::move(asset));
  }
}

void SceneAssets::Load(AssetCache& cache, const std::string& fileLabel) {
  for (const Field& f : fields_) {
    std::string error;
    auto asset = cache.Load(f.type->assetType(), f.path, error);
    if (!asset) {
      // A bad asset (missing, a folder, damaged) leaves its field empty: the scene still
      // loads, without that picture or sound, and the log names the file.
      Log::Warning(fileLabel + ": " + f.where + ": " + error + "; left empty");
      continue;
    }
    f.type->setAsset(f.storage, f.path, std::move(asset));
  }
  fields_.clear();
  held_.clear();
}

}  // namespace sn
