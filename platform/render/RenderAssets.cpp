#include "platform/render/RenderAssets.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/AnimatorController.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetCache.h"

namespace sn {

namespace {

bool ReadBytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open '" + file.string() + "'";
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool ReadJson(const std::filesystem::path& file, nlohmann::json& json, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadBytes(file, bytes, error)) return false;
  json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (json.is_discarded()) {
    error = "'" + file.filename().string() + "' is not valid JSON";
    return false;
  }
  return true;
}

}  // namespace

void RegisterRenderAssets(AssetCache& assets) {
  // A picture file that exists but does not decode loads as the default picture (and a
  // warning), so the scene still shows where the picture belongs.
  assets.RegisterLoader<Texture>(
      [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
        std::vector<uint8_t> bytes;
        if (!ReadBytes(file, bytes, error)) return nullptr;
        auto texture = std::make_shared<Texture>();
        texture->SetPath(file.string());  // names the file in a decode warning
        texture->LoadImage(bytes);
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
