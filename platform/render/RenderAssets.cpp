#include "platform/render/RenderAssets.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ReadFile.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetCache.h"

namespace sn {

namespace {

// Limits on the files read: the largest picture allowed compresses to far less than this, and a
// material or animator is a few hundred bytes of JSON.
constexpr uint64_t kMaxPictureFileBytes = uint64_t{32} << 20;
constexpr uint64_t kMaxJsonFileBytes = uint64_t{1} << 20;

bool ReadBytes(const std::filesystem::path& file, uint64_t maxBytes, std::vector<uint8_t>& bytes,
               std::string& error) {
  auto read = ReadFileBytes(file, maxBytes, error);
  if (!read) return false;
  bytes = std::move(*read);
  return true;
}

bool ReadJson(const std::filesystem::path& file, nlohmann::json& json, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadBytes(file, kMaxJsonFileBytes, bytes, error)) return false;
  json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (json.is_discarded()) {
    error = "'" + file.filename().string() + "' is not valid JSON";
    return false;
  }
  return true;
}

}  // namespace

void RegisterRenderAssets(AssetCache& assets, PictureLoading pictures, PictureLoaded onLoaded) {
  // A picture file that exists but does not decode loads as the default picture (and a
  // warning), so the scene still shows where the picture belongs.
  assets.RegisterLoader<Texture>(
      [pictures, onLoaded = std::move(onLoaded)](const std::filesystem::path& file,
                                                 std::string& error) -> std::shared_ptr<Asset> {
        std::vector<uint8_t> bytes;
        if (!ReadBytes(file, kMaxPictureFileBytes, bytes, error)) return nullptr;
        auto texture = std::make_shared<Texture>();
        texture->SetPath(file.string());  // names the file in a decode warning
        if (pictures == PictureLoading::SizeOnly) {
          texture->LoadImageSize(bytes);
        } else {
          texture->LoadImage(bytes);
          texture->releasePixelsAfterUpload = pictures == PictureLoading::DecodeForUpload;
        }
        if (onLoaded) onLoaded(texture);
        return texture;
      });
  assets.RegisterLoader<Font>(
      [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
        return Font::FromFile(file, error);
      });
  assets.RegisterLoader<Mesh>(
      [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
        return Mesh::FromObjFile(file, error);
      });
  assets.RegisterLoader<Material>(
      [&assets](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
        nlohmann::json json;
        if (!ReadJson(file, json, error)) return nullptr;
        return Material::FromJson(json, &assets, error);
      });
  assets.RegisterLoader<AnimatorController>(
      [&assets](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
        nlohmann::json json;
        if (!ReadJson(file, json, error)) return nullptr;
        return AnimatorController::FromJson(json, &assets, error);
      });
}

}  // namespace sn
