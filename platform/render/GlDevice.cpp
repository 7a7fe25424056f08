#include "platform/render/GlDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Overlay2D.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/Texture.h"

namespace sn {

namespace {

const char* kWorldVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec4 uTilingOffset;
uniform int uWorldUV;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = normalize(uNormalMat * aNormal);
  vec2 uv = aUv;
  if (uWorldUV == 1) {
    vec3 n = abs(vNormal);
    if (n.x >= n.y && n.x >= n.z) uv = vec2(w.z * sign(vNormal.x), w.y);
    else if (n.y >= n.z) uv = w.xz;
    else uv = vec2(-w.x * sign(vNormal.z), w.y);
  }
  vUv = uv * uTilingOffset.xy + uTilingOffset.zw;
  gl_Position = uViewProj * w;
}
)";

const char* kWorldFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunIntensity;
uniform int uLightMode;  // 0 lit, 1 unlit, 2 ambient only
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec4 uFog;  // mode (-1 off, 0 linear, 1 exp, 2 exp2), start, end, density
uniform float uAlphaCut;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vUv) * uColor;
  if (c.a < uAlphaCut) discard;
  vec3 light = vec3(1.0);
  if (uLightMode == 0) {
    float lambert = max(dot(normalize(vNormal), -uSunDir), 0.0);
    light = uAmbient * ((1.0 - uSunIntensity) + uSunIntensity * lambert * uSunColor);
  } else if (uLightMode == 2) {
    light = uAmbient;
  }
  vec3 rgb = c.rgb * light;
  if (uFog.x >= 0.0) {
    float d = distance(vWorld, uEye);
    float visible = 1.0;
    if (uFog.x < 0.5) visible = uFog.z > uFog.y ? (uFog.z - d) / (uFog.z - uFog.y) : 1.0;
    else if (uFog.x < 1.5) visible = exp(-uFog.w * d);
    else visible = exp(-(uFog.w * d) * (uFog.w * d));
    rgb = mix(uFogColor, rgb, clamp(visible, 0.0, 1.0));
  }
  fragColor = vec4(rgb, c.a);
}
)";

const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

// Fully transparent pixels take the colour of their visible neighbours (two pixels deep), so
// filtering at a picture's edges blends toward the picture's own colours instead of toward
// whatever colour the transparent pixels happen to hold (usually black, a dark fringe).
// Returns false when the picture has no transparent pixel (nothing to do).
bool BleedIntoTransparent(const Texture& t, std::vector<uint8_t>& out) {
  const std::vector<uint8_t>& in = t.pixels();
  bool any = false;
  for (size_t i = 3; i < in.size() && !any; i += 4)
    any = in[i] == 0;
  if (!any) return false;
  out = in;
  const int w = t.width(), h = t.height();
  std::vector<uint8_t> filled(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (size_t i = 0; i < filled.size(); ++i)
    filled[i] = in[i * 4 + 3] != 0;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<uint8_t> next = filled;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y * w + x);
        if (filled[i]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const size_t j = static_cast<size_t>(ny * w + nx);
            if (!filled[j]) continue;
            for (size_t c = 0; c < 3; ++c)
              sum[c] += out[j * 4 + c];
            ++n;
          }
        }
        if (n == 0) continue;
        for (size_t c = 0; c < 3; ++c)
          out[i * 4 + c] = static_cast<uint8_t>(sum[c] / n);
        next[i] = 1;
      }
    }
    filled.swap(next);
  }
  return true;
}

}  // namespace

struct GlDevice::Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> uniforms;
  GLint operator[](const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    return uniforms[name] = glGetUniformLocation(id, name);
  }
  ~Program() {
    if (id) glDeleteProgram(id);
  }
};

struct GlDevice::TextureEntry {
  GLuint id = 0;
  uint64_t revision = 0;
  std::weak_ptr<const Texture> source;
  ~TextureEntry() {
    if (id) glDeleteTextures(1, &id);
  }
};

struct GlDevice::MeshEntry {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  std::weak_ptr<const Mesh> source;
  void Upload(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    indexCount = static_cast<GLsizei>(indices.size());
  }
  ~MeshEntry() {
    if (ibo) glDeleteBuffers(1, &ibo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
  }
};

GlDevice::GlDevice() = default;

void GlDevice::UploadTexture(const std::shared_ptr<const Texture>& texture) {
  TextureFor(texture);
}

GlDevice::~GlDevice() {
  textures_.clear();
  meshes_.clear();
  batchBuffers_.clear();
  if (white_) glDeleteTextures(1, &white_);
  if (overlayIbo_) glDeleteBuffers(1, &overlayIbo_);
  if (overlayVbo_) glDeleteBuffers(1, &overlayVbo_);
  if (overlayVao_) glDeleteVertexArrays(1, &overlayVao_);
}

bool GlDevice::Init(std::string& error) {
  auto link = [&](const char* vs, const char* fs) -> std::unique_ptr<Program> {
    const GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return nullptr;
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
      glDeleteShader(v);
      return nullptr;
    }
    auto p = std::make_unique<Program>();
    p->id = glCreateProgram();
    glAttachShader(p->id, v);
    glAttachShader(p->id, f);
    glLinkProgram(p->id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p->id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetProgramInfoLog(p->id, sizeof log, nullptr, log);
      error = std::string("shader link: ") + log;
      return nullptr;
    }
    return p;
  };
  world_ = link(kWorldVertex, kWorldFragment);
  if (!world_) return false;
  overlay_ = link(kOverlayVertex, kOverlayFragment);
  if (!overlay_) return false;

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(1, &overlayVbo_);
  glGenBuffers(1, &overlayIbo_);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), Offset(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(OverlayVertex), Offset(16));
  glBindVertexArray(0);
  return true;
}

unsigned GlDevice::TextureFor(const std::shared_ptr<const Texture>& texture) {
  if (!texture) return white_;
  auto& slot = textures_[texture->id()];
  if (!slot) {
    slot = std::make_unique<TextureEntry>();
    glGenTextures(1, &slot->id);
    slot->source = texture;
  }
  glBindTexture(GL_TEXTURE_2D, slot->id);
  // A picture without pixels (let go after an upload) keeps what the GPU has.
  if (slot->revision != texture->revision() && texture->hasPixels()) {
    slot->revision = texture->revision();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> bled;
    const bool useBled = BleedIntoTransparent(*texture, bled);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, useBled ? bled.data() : texture->pixels().data());
    const bool point = texture->filter == TextureFilter::Point;
    const bool mips = texture->mipmaps;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? (mips ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST)
                          : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }
  return slot->id;
}

const GlDevice::MeshEntry& GlDevice::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
  auto& slot = meshes_[mesh.get()];
  if (!slot || slot->source.expired()) {
    slot = std::make_unique<MeshEntry>();
    slot->Upload(mesh->vertices, mesh->indices);
    slot->source = mesh;
  }
  return *slot;
}

void GlDevice::SyncBatch(const StaticBatch& batch) {
  if (batchRevision_ == batch.revision() && batchBuffers_.size() == batch.groups().size()) return;
  batchRevision_ = batch.revision();
  batchBuffers_.clear();
  for (const StaticBatchGroup& group : batch.groups()) {
    auto entry = std::make_unique<MeshEntry>();
    entry->Upload(group.vertices, group.indices);
    batchBuffers_.push_back(std::move(entry));
  }
}

void GlDevice::Prune() {
  std::erase_if(textures_, [](const auto& kv) { return kv.second->source.expired(); });
  std::erase_if(meshes_, [](const auto& kv) { return kv.second->source.expired(); });
}

void GlDevice::UseMaterial(const Material& m, const Mat4& model) {
  Program& p = *world_;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureFor(m.texture));
  glUniformMatrix4fv(p["uModel"], 1, GL_FALSE, glm::value_ptr(model));
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix3fv(p["uNormalMat"], 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4f(p["uTilingOffset"], m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
  glUniform1i(p["uWorldUV"], m.worldUV ? 1 : 0);
  glUniform4f(p["uColor"], m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform1i(p["uLightMode"], m.unlit ? 1 : 0);
  if (m.doubleSided || m.transparent) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
}

void GlDevice::DrawView(const CameraView& view, const RenderFrame& frame, const StaticBatch& batch,
                        int width, int height) {
  const int vx = static_cast<int>(std::lround(view.viewport.x * static_cast<float>(width)));
  const int vy = static_cast<int>(std::lround(view.viewport.y * static_cast<float>(height)));
  const int vw = static_cast<int>(std::lround(view.viewport.z * static_cast<float>(width)));
  const int vh = static_cast<int>(std::lround(view.viewport.w * static_cast<float>(height)));
  if (vw <= 0 || vh <= 0) return;
  glViewport(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  if (view.clear == CameraClear::SolidColor) {
    glClearColor(view.background.r, view.background.g, view.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (view.clear == CameraClear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  Program& p = *world_;
  glUseProgram(p.id);
  const SceneLighting& l = frame.lighting;
  const Mat4 viewProj = view.projection * view.view;
  glUniformMatrix4fv(p["uViewProj"], 1, GL_FALSE, glm::value_ptr(viewProj));
  const Vec3 ambient = l.ambient();
  glUniform3f(p["uAmbient"], ambient.x, ambient.y, ambient.z);
  const Vec3 sun = math::Normalized(l.sunDirection);
  glUniform3f(p["uSunDir"], sun.x, sun.y, sun.z);
  glUniform3f(p["uSunColor"], l.sunColor.r, l.sunColor.g, l.sunColor.b);
  glUniform1f(p["uSunIntensity"], std::clamp(l.sunIntensity, 0.0f, 1.0f));
  glUniform3f(p["uEye"], view.position.x, view.position.y, view.position.z);
  glUniform3f(p["uFogColor"], l.fogColor.r, l.fogColor.g, l.fogColor.b);
  glUniform4f(p["uFog"], l.fog ? static_cast<float>(static_cast<int>(l.fogMode)) : -1.0f,
              l.fogStart, l.fogEnd, l.fogDensity);
  glUniform1i(p["uTex"], 0);
  glUniform1f(p["uAlphaCut"], 0.5f);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);  // our fronts wind clockwise on screen (y up, left-handed world)
  glCullFace(GL_BACK);

  for (const BatchDraw& b : view.batches) {
    const StaticBatchGroup& group = batch.groups()[b.group];
    UseMaterial(*group.material, Mat4(1));
    glBindVertexArray(batchBuffers_[b.group]->vao);
    for (const IndexRange& r : b.ranges) {
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.second), GL_UNSIGNED_INT,
                     Offset(static_cast<size_t>(r.first) * 4));
      ++drawCalls_;
    }
  }
  for (const MeshDraw& d : view.opaque) {
    UseMaterial(*d.material, d.model);
    const MeshEntry& mesh = MeshFor(d.mesh);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, Offset(0));
    ++drawCalls_;
  }

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUniform1f(p["uAlphaCut"], 0.01f);
  glDepthMask(GL_FALSE);
  for (const MeshDraw& d : view.transparentMeshes) {
    UseMaterial(*d.material, d.model);
    const MeshEntry& mesh = MeshFor(d.mesh);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, Offset(0));
    ++drawCalls_;
  }
  // Sprites: cut-out pixels write depth so overlapping figures sort themselves; soft edges
  // blend over what is behind them.
  glDepthMask(GL_TRUE);
  glUniform1f(p["uAlphaCut"], 0.1f);
  const MeshEntry& quad = MeshFor(Mesh::Quad());
  glBindVertexArray(quad.vao);
  Material spriteLook;
  for (const SpriteDraw& s : view.sprites) {
    spriteLook.color = s.color;
    UseMaterial(spriteLook, s.model);
    glDisable(GL_CULL_FACE);
    glUniform1i(p["uLightMode"], 2);
    glBindTexture(GL_TEXTURE_2D, TextureFor(s.texture));
    glDrawElements(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_INT, Offset(0));
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

void GlDevice::DrawOverlay(const Overlay2D& overlay, int width, int height) {
  if (overlay.batches().empty()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Program& p = *overlay_;
  glUseProgram(p.id);
  glUniform2f(p["uScreen"], static_cast<float>(width), static_cast<float>(height));
  glUniform1i(p["uTex"], 0);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(overlay.vertices().size() * sizeof(OverlayVertex)),
               overlay.vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.indices().size() * 4),
               overlay.indices().data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const OverlayBatch& b : overlay.batches()) {
    if (b.clipped) {
      const ScreenRect& c = b.clip;
      if (c.width <= 0 || c.height <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(c.x)), static_cast<GLint>(std::floor(c.y)),
                static_cast<GLsizei>(std::ceil(c.width)),
                static_cast<GLsizei>(std::ceil(c.height)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                   Offset(static_cast<size_t>(b.first) * 4));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void GlDevice::Draw(const RenderFrame& frame, const StaticBatch& batch, const Overlay2D& overlay,
                    int width, int height) {
  drawCalls_ = 0;
  SyncBatch(batch);
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  if (frame.views.empty() || frame.views.front().clear != CameraClear::SolidColor ||
      frame.views.front().viewport != Vec4(0, 0, 1, 1)) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const CameraView& view : frame.views)
    DrawView(view, frame, batch, width, height);
  DrawOverlay(overlay, width, height);
  if (++frame_ % 120 == 0) Prune();
}

}  // namespace sn
