#include "platform/render/RenderAssets.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/Font.h"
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

}  // namespace

void RegisterRenderAssets(AssetCache& assets) {
  // A picture file that exists but does not decode loads as the default picture (and a
  // warning), so the scene still shows where the picture belongs.
  assets.RegisterLoader<Texture>(
      [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
        std::vector<uint8_t> bytes;
        if (!ReadBytes(file, bytes, error)) return nullptr;
        auto texture = std::make_shared<Texture>();
        texture->SetPath(file.filename().string());
        texture->LoadImage(bytes);
        return texture;
      });
  assets.RegisterLoader<Font>(
      [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
        return Font::FromFile(file, error);
      });
}

}  // namespace sn
