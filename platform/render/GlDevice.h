#pragma once
// GlDevice: draws RenderFrames and overlays with OpenGL ES 3.0 in the current context: the
// world shader (texture x colour x (ambient + sun), fog), the overlay shader, and the GPU
// copies of textures, meshes and the static batch, refreshed when their CPU side changes.
// Used by SdlWindowBackend only; needs a current GL ES 3.0 context for its whole life.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace sn {

class Mesh;
class Overlay2D;
class StaticBatch;
class Texture;
struct CameraView;
struct RenderFrame;
struct SceneLighting;
class Material;

class GlDevice {
 public:
  GlDevice();
  ~GlDevice();
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  /// False (and `error`) when the shaders did not build.
  bool Init(std::string& error);
  void Draw(const RenderFrame& frame, const StaticBatch& batch, const Overlay2D& overlay, int width,
            int height);
  int lastDrawCalls() const { return drawCalls_; }
  /// Puts a picture on the GPU now (while a scene loads) instead of at its first draw.
  void UploadTexture(const std::shared_ptr<const Texture>& texture);

 private:
  struct TextureEntry;
  struct MeshEntry;
  struct Program;
  unsigned TextureFor(const std::shared_ptr<const Texture>& texture);
  const MeshEntry& MeshFor(const std::shared_ptr<const Mesh>& mesh);
  void SyncBatch(const StaticBatch& batch);
  void DrawView(const CameraView& view, const RenderFrame& frame, const StaticBatch& batch,
                int width, int height);
  void UseMaterial(const Material& material, const Mat4& model);
  void DrawOverlay(const Overlay2D& overlay, int width, int height);
  void Prune();

  std::unique_ptr<Program> world_;
  std::unique_ptr<Program> overlay_;
  std::unordered_map<uint64_t, std::unique_ptr<TextureEntry>> textures_;
  std::unordered_map<const Mesh*, std::unique_ptr<MeshEntry>> meshes_;
  std::vector<std::unique_ptr<MeshEntry>> batchBuffers_;
  uint64_t batchRevision_ = 0;
  unsigned white_ = 0;
  unsigned overlayVao_ = 0, overlayVbo_ = 0, overlayIbo_ = 0;
  int drawCalls_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace sn
