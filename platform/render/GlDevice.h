#pragma once
// GlDevice: draws RenderFrames and overlays with OpenGL ES 3.0 in the current context: the
// world shader (texture x colour x (ambient + sun), fog) in variants with and without cut-out
// pixels and per fog curve, the overlay shader, and the GPU copies of textures, meshes and the
// static batch, refreshed when their CPU side changes. Below full render scale the 3D view is
// drawn into an offscreen target and scaled up; the overlay is always drawn at full size.
// Used by SdlWindowBackend only; needs a current GL ES 3.0 context for its whole life.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace sn {

class Mesh;
class Overlay2D;
class StaticBatch;
class Texture;
struct BatchDraw;
struct CameraView;
struct MeshDraw;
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
  /// The fragment shaders' float precision for the GL named `renderer` (GL_RENDERER): mediump,
  /// which a phone's GPU works out faster, except on a software GL, which honours mediump by
  /// converting values at a cost above that of the shading itself.
  static std::string FragmentPrecision(std::string_view renderer);
  /// The 3D view is drawn at this fraction of the drawable's size, then scaled up to it.
  void SetRenderScale(float scale);
  void Draw(const RenderFrame& frame, const StaticBatch& batch, const Overlay2D& overlay, int width,
            int height);
  int lastDrawCalls() const { return drawCalls_; }
  /// Puts a picture on the GPU now (while a scene loads) instead of at its first draw.
  void UploadTexture(const std::shared_ptr<const Texture>& texture);
  /// Draws the frame into a corner of a few pixels that the next frame clears, and waits for
  /// the GL: the shader variants its draws need are built (a software GL builds them at the
  /// first draw that uses them), its meshes and batches uploaded. Called while a scene loads.
  /// The world shader's variants for other fog curves go (the scene before may have used them;
  /// a software GL holds about a megabyte for each).
  void Prepare(const RenderFrame& frame, const StaticBatch& batch, const Overlay2D& overlay);
  /// Lets go of the GPU copies of pictures and meshes that no longer exist.
  void Prune();

 private:
  struct TextureEntry;
  struct MeshEntry;
  struct Program;
  struct SceneTarget;
  static constexpr size_t kWorldVariants = 8;  // with and without cut-out, four fog curves

  static std::unique_ptr<Program> BuildProgram(const std::string& vertex,
                                               const std::string& fragment, std::string& error);
  Program* BuildWorldProgram(bool cutout, int fog, std::string& error);
  /// The world shader variant, built on first use; null (and an error logged) when it fails.
  Program* WorldProgram(bool cutout, int fog);
  void DropWorldProgramsExcept(int fog);
  void UseProgram(Program& program);
  unsigned TextureFor(const std::shared_ptr<const Texture>& texture);
  const TextureEntry& BindTexture(const std::shared_ptr<const Texture>& texture);
  /// Puts the picture's pixels (and its mip chain) into the bound texture object.
  static void Upload(const Texture& texture, TextureEntry& slot);
  /// Gives the bound texture object (made anew if it had storage) storage for the picture.
  static void MakeStorage(const Texture& texture, int levels, TextureEntry& slot);
  const MeshEntry& MeshFor(const std::shared_ptr<const Mesh>& mesh);
  void SyncBatch(const StaticBatch& batch);
  void DrawView(const CameraView& view, const RenderFrame& frame, const StaticBatch& batch,
                int width, int height);
  void SetViewUniforms(Program& program, const CameraView& view, const SceneLighting& lighting);
  /// Binds the texture and the view's opaque or cut-out shader, and sets the surface's values.
  void UseSurface(const Material& material, const std::shared_ptr<const Texture>& texture,
                  const Mat4& model, float alphaCut);
  void DrawMesh(const MeshDraw& draw, float alphaCut);
  void DrawBatch(const BatchDraw& draw, const StaticBatch& batch, float alphaCut);
  /// Binds the offscreen target at the scaled size; false when there is none to draw into.
  bool BindSceneTarget(int width, int height);
  void DrawOverlay(const Overlay2D& overlay, int width, int height);

  std::array<std::unique_ptr<Program>, kWorldVariants> world_;
  std::unique_ptr<Program> overlay_;
  Program* current_ = nullptr;  // the program in use
  Program* viewOpaque_ = nullptr;
  Program* viewCutout_ = nullptr;
  float renderScale_ = 1;
  std::unique_ptr<SceneTarget> target_;
  bool targetFailed_ = false;
  std::unordered_map<uint64_t, std::unique_ptr<TextureEntry>> textures_;
  std::unordered_map<const Mesh*, std::unique_ptr<MeshEntry>> meshes_;
  std::vector<std::unique_ptr<MeshEntry>> batchBuffers_;
  uint64_t batchRevision_ = 0;
  std::unique_ptr<TextureEntry> white_;
  unsigned overlayVao_ = 0, overlayVbo_ = 0, overlayIbo_ = 0;
  int drawCalls_ = 0;
  std::string fragmentPrecision_ = FragmentPrecision("");
  uint64_t frame_ = 0;
};

}  // namespace sn
