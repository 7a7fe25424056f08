#include "platform/render/GlDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cctype>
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

// The world shader comes in variants, chosen when it is built (see WorldVariant): with or
// without cut-out pixels (`discard` keeps the GL from testing and writing depth before the
// shader runs), and with no fog or one of the three fog curves. Lighting is worked out per
// vertex: the School's surfaces are flat faces, whose normal is the same at every pixel.
const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec4 uTilingOffset;
uniform int uWorldUV;
uniform int uLightMode;  // 0 lit, 1 unlit, 2 ambient only
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunIntensity;
uniform vec3 uEye;
out vec2 vUv;
out vec3 vLight;
#if FOG
out vec3 vFromEye;
#endif
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vec3 normal = normalize(uNormalMat * aNormal);
  vec2 uv = aUv;
  if (uWorldUV == 1) {
    vec3 n = abs(normal);
    if (n.x >= n.y && n.x >= n.z) uv = vec2(w.z * sign(normal.x), w.y);
    else if (n.y >= n.z) uv = w.xz;
    else uv = vec2(-w.x * sign(normal.z), w.y);
  }
  vUv = uv * uTilingOffset.xy + uTilingOffset.zw;
  vec3 light = vec3(1.0);
  if (uLightMode == 0) {
    float lambert = max(dot(normal, -uSunDir), 0.0);
    light = uAmbient * ((1.0 - uSunIntensity) + uSunIntensity * lambert * uSunColor);
  } else if (uLightMode == 2) {
    light = uAmbient;
  }
  vLight = light;
#if FOG
  vFromEye = w.xyz - uEye;
#endif
  gl_Position = uViewProj * w;
}
)";

// FOG: 0 none, 1 linear, 2 exp, 3 exp2. uFog: linear: visible = d * x + y; exp, exp2: x is the
// density. Its float precision is put in front when it is built (FragmentPrecision).
const char* kWorldFragment = R"(
in vec2 vUv;
in vec3 vLight;
#if FOG
in vec3 vFromEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
#endif
uniform sampler2D uTex;
uniform vec4 uColor;
#if CUTOUT
uniform float uAlphaCut;
#endif
out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vUv) * uColor;
#if CUTOUT
  if (c.a < uAlphaCut) discard;
#endif
  vec3 rgb = c.rgb * vLight;
#if FOG
  float d = length(vFromEye);
#if FOG == 1
  float visible = d * uFog.x + uFog.y;
#elif FOG == 2
  float visible = exp(-uFog.x * d);
#else
  float visible = exp(-(uFog.x * d) * (uFog.x * d));
#endif
  rgb = mix(uFogColor, rgb, clamp(visible, 0.0, 1.0));
#endif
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

const char* kOverlayFragment = R"(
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

// A linked program of the two sources, or 0 (and `error`).
GLuint Link(const std::string& vertex, const std::string& fragment, std::string& error) {
  const GLuint v = Compile(GL_VERTEX_SHADER, vertex.c_str(), error);
  if (!v) return 0;
  const GLuint f = Compile(GL_FRAGMENT_SHADER, fragment.c_str(), error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, v);
  glAttachShader(program, f);
  glLinkProgram(program);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

std::string WorldSource(const char* body, bool cutout, int fog, const std::string& precision) {
  return std::string("#version 300 es\n#define CUTOUT ") + (cutout ? "1" : "0") + "\n#define FOG " +
         std::to_string(fog) + "\n" + precision + body;
}

// The world shader's fog variant: 0 none, 1 linear, 2 exp, 3 exp2. Linear fog whose end is
// not beyond its start leaves everything visible, as no fog does.
int FogVariant(const SceneLighting& l) {
  if (!l.fog) return 0;
  switch (l.fogMode) {
    case FogMode::Linear:
      return l.fogEnd > l.fogStart ? 1 : 0;
    case FogMode::Exponential:
      return 2;
    case FogMode::ExponentialSquared:
      return 3;
  }
  return 0;
}

// The lowest alpha of a picture's pixels, from 0 to 1: surfaces whose lowest alpha times their
// colour's alpha stays at or above the cut draw with the shader that never discards.
float LowestAlpha(const Texture& t) {
  uint8_t lowest = 255;
  const std::vector<uint8_t>& pixels = t.pixels();
  const size_t step = t.alphaOnly() ? 1 : 4;
  for (size_t i = step - 1; i < pixels.size() && lowest > 0; i += step)
    lowest = std::min(lowest, pixels[i]);
  return static_cast<float>(lowest) / 255.0f;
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
  const auto at = [w](int x, int y) {
    return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
  };
  std::vector<uint8_t> filled(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (size_t i = 0; i < filled.size(); ++i)
    filled[i] = in[i * 4 + 3] != 0;
  // Rows with a filled pixel at most one row away: the others have nothing to take.
  std::vector<uint8_t> rowHasFilled(static_cast<size_t>(h));
  // Per column of the row being filled: a filled pixel in that column within one row.
  std::vector<uint8_t> columnNear(static_cast<size_t>(w));
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < h; ++y) {
      const uint8_t* row = &filled[at(0, y)];
      rowHasFilled[static_cast<size_t>(y)] = std::find(row, row + w, 1) != row + w;
    }
    std::vector<uint8_t> next = filled;
    for (int y = 0; y < h; ++y) {
      const bool near = rowHasFilled[static_cast<size_t>(y)] ||
                        (y > 0 && rowHasFilled[static_cast<size_t>(y - 1)]) ||
                        (y + 1 < h && rowHasFilled[static_cast<size_t>(y + 1)]);
      if (!near) continue;
      const int top = std::max(y - 1, 0), bottom = std::min(y + 1, h - 1);
      std::fill(columnNear.begin(), columnNear.end(), uint8_t{0});
      for (int ny = top; ny <= bottom; ++ny) {
        const uint8_t* row = &filled[at(0, ny)];
        for (size_t x = 0; x < columnNear.size(); ++x)
          columnNear[x] |= row[x];
      }
      for (int x = 0; x < w; ++x) {
        const size_t i = at(x, y);
        if (filled[i]) continue;
        const int left = std::max(x - 1, 0), right = std::min(x + 1, w - 1);
        if (!(columnNear[static_cast<size_t>(left)] | columnNear[static_cast<size_t>(x)] |
              columnNear[static_cast<size_t>(right)]))
          continue;  // no filled neighbour: nothing to take
        int sum[3] = {0, 0, 0}, n = 0;
        for (int ny = top; ny <= bottom; ++ny) {
          for (int nx = left; nx <= right; ++nx) {
            const size_t j = at(nx, ny);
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

// The levels of a mip chain below level 0 (1 x 1 at the end).
int MipLevelsBelow(int width, int height) {
  int levels = 0;
  while (width > 1 || height > 1) {
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
    ++levels;
  }
  return levels;
}

// The next smaller mip level of a picture of `channels` bytes a pixel: each pixel the rounded
// mean of the 2 x 2 pixels it covers (of the 1 or 2 where a side is already 1), a box filter as
// the GL's own mip builder uses (its rounding differs by a level of 255 here and there).
template <size_t kChannels>
void HalveInto(const uint8_t* in, int width, int height, uint8_t* out) {
  const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
  const size_t dx = width > 1 ? kChannels : 0;
  const size_t rowBytes = static_cast<size_t>(width) * kChannels;
  const size_t dy = height > 1 ? rowBytes : 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* top = in + static_cast<size_t>(y) * 2 * rowBytes;
    uint8_t* o = out + static_cast<size_t>(y) * static_cast<size_t>(w) * kChannels;
    for (int x = 0; x < w; ++x, o += kChannels) {
      const uint8_t* p = top + static_cast<size_t>(x) * 2 * kChannels;
      for (size_t c = 0; c < kChannels; ++c) {
        const unsigned sum = unsigned{p[c]} + p[c + dx] + p[c + dy] + p[c + dx + dy];
        o[c] = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
}

std::vector<uint8_t> Halve(const std::vector<uint8_t>& in, int width, int height, size_t channels) {
  const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * channels);
  if (channels == 1)
    HalveInto<1>(in.data(), width, height, out.data());
  else
    HalveInto<4>(in.data(), width, height, out.data());
  return out;
}

// Fills the bound texture's `levels` levels: the picture (its alpha alone, or with its edges
// bled) and its mip chain. The chain is built here rather than by the GL: a software GL builds
// each level by drawing, which costs a shader and a pass per level.
void UploadLevels(const Texture& texture, int levels) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLenum format = texture.alphaOnly() ? GL_RED : GL_RGBA;
  const size_t channels = texture.alphaOnly() ? 1 : 4;
  std::vector<uint8_t> prepared;
  const bool bled = !texture.alphaOnly() && BleedIntoTransparent(texture, prepared);
  const std::vector<uint8_t>& base = bled ? prepared : texture.pixels();
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), format,
                  GL_UNSIGNED_BYTE, base.data());
  std::vector<uint8_t> level;
  int w = texture.width(), h = texture.height();
  for (int i = 1; i < levels; ++i) {
    level = Halve(i == 1 ? base : level, w, h, channels);
    w = std::max(w / 2, 1);
    h = std::max(h / 2, 1);
    glTexSubImage2D(GL_TEXTURE_2D, i, 0, 0, w, h, format, GL_UNSIGNED_BYTE, level.data());
  }
}

// The bound texture's filters and wraps, from the picture's settings.
void SetSampling(const Texture& texture) {
  const bool point = texture.filter == TextureFilter::Point;
  const bool mips = texture.mipmaps;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  point ? (mips ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST)
                        : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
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
  int width = 0, height = 0, levels = 0;  // the storage made for the picture, 0 none yet
  bool alphaOnly = false;
  float lowestAlpha = 1;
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

// The offscreen colour and depth buffers the 3D view is drawn into below full render scale.
struct GlDevice::SceneTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  /// Binds the target at this size, (re)making its buffers when the size changed. False when
  /// the GL cannot make a complete framebuffer of it.
  bool Bind(int w, int h) {
    if (w != width || h != height) {
      Release();
      glGenFramebuffers(1, &fbo);
      glGenRenderbuffers(1, &color);
      glGenRenderbuffers(1, &depth);
      glBindFramebuffer(GL_FRAMEBUFFER, fbo);
      glBindRenderbuffer(GL_RENDERBUFFER, color);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
      glBindRenderbuffer(GL_RENDERBUFFER, 0);
      width = w;
      height = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  void Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
    width = height = 0;
  }
  ~SceneTarget() { Release(); }
};

GlDevice::~GlDevice() {
  textures_.clear();
  meshes_.clear();
  batchBuffers_.clear();
  white_.reset();
  target_.reset();
  if (overlayIbo_) glDeleteBuffers(1, &overlayIbo_);
  if (overlayVbo_) glDeleteBuffers(1, &overlayVbo_);
  if (overlayVao_) glDeleteVertexArrays(1, &overlayVao_);
}

std::unique_ptr<GlDevice::Program> GlDevice::BuildProgram(const std::string& vertex,
                                                          const std::string& fragment,
                                                          std::string& error) {
  const GLuint id = Link(vertex, fragment, error);
  if (!id) return nullptr;
  auto program = std::make_unique<Program>();
  program->id = id;
  return program;
}

GlDevice::Program* GlDevice::BuildWorldProgram(bool cutout, int fog, std::string& error) {
  std::unique_ptr<Program>& slot = world_[static_cast<size_t>(fog * 2 + (cutout ? 1 : 0))];
  if (!slot) {
    slot = BuildProgram(WorldSource(kWorldVertex, cutout, fog, ""),
                        WorldSource(kWorldFragment, cutout, fog, fragmentPrecision_), error);
  }
  return slot.get();
}

GlDevice::Program* GlDevice::WorldProgram(bool cutout, int fog) {
  std::string error;
  Program* program = BuildWorldProgram(cutout, fog, error);
  if (!program) Log::Error("Renderer: world shader variant did not build: " + error);
  return program;
}

std::string GlDevice::FragmentPrecision(std::string_view renderer) {
  std::string name(renderer);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "software"}) {
    if (name.find(software) != std::string::npos) return "precision highp float;\n";
  }
  return "precision mediump float;\n";
}

bool GlDevice::Init(std::string& error) {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  fragmentPrecision_ = FragmentPrecision(renderer ? renderer : "");
  // The variants without fog are built here so that a shader fault shows at start; the others
  // when a scene first asks for their fog.
  if (!BuildWorldProgram(false, 0, error) || !BuildWorldProgram(true, 0, error)) return false;
  overlay_ =
      BuildProgram(kOverlayVertex,
                   std::string("#version 300 es\n") + fragmentPrecision_ + kOverlayFragment, error);
  if (!overlay_) return false;

  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = std::make_unique<TextureEntry>();
  glGenTextures(1, &white_->id);
  glBindTexture(GL_TEXTURE_2D, white_->id);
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

void GlDevice::SetRenderScale(float scale) {
  renderScale_ = std::clamp(scale, 0.01f, 1.0f);
}

unsigned GlDevice::TextureFor(const std::shared_ptr<const Texture>& texture) {
  return BindTexture(texture).id;
}

const GlDevice::TextureEntry& GlDevice::BindTexture(const std::shared_ptr<const Texture>& texture) {
  if (!texture) {
    glBindTexture(GL_TEXTURE_2D, white_->id);
    return *white_;
  }
  auto& slot = textures_[texture->id()];
  if (!slot) {
    slot = std::make_unique<TextureEntry>();
    glGenTextures(1, &slot->id);
    slot->source = texture;
  }
  glBindTexture(GL_TEXTURE_2D, slot->id);
  // A picture without pixels (let go after an upload) keeps what the GPU has.
  if (slot->revision != texture->revision() && texture->hasPixels()) {
    Upload(*texture, *slot);
    if (texture->releasePixelsAfterUpload) texture->ReleasePixels();
  }
  return *slot;
}

void GlDevice::Upload(const Texture& texture, TextureEntry& slot) {
  slot.revision = texture.revision();
  slot.lowestAlpha = LowestAlpha(texture);
  const int levels = 1 + (texture.mipmaps ? MipLevelsBelow(texture.width(), texture.height()) : 0);
  if (slot.width != texture.width() || slot.height != texture.height() || slot.levels != levels ||
      slot.alphaOnly != texture.alphaOnly()) {
    MakeStorage(texture, levels, slot);
  }
  UploadLevels(texture, levels);
  SetSampling(texture);
}

void GlDevice::MakeStorage(const Texture& texture, int levels, TextureEntry& slot) {
  // Storage of a fixed size holds the whole chain in one piece: the driver neither copies the
  // levels together at the first draw nor keeps a second copy of them.
  if (slot.levels) {
    glDeleteTextures(1, &slot.id);
    glGenTextures(1, &slot.id);
    glBindTexture(GL_TEXTURE_2D, slot.id);
  }
  glTexStorage2D(GL_TEXTURE_2D, levels, texture.alphaOnly() ? GL_R8 : GL_RGBA8, texture.width(),
                 texture.height());
  if (texture.alphaOnly()) {
    // One byte a pixel on the GPU, read back as white with that alpha.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  }
  slot.width = texture.width();
  slot.height = texture.height();
  slot.levels = levels;
  slot.alphaOnly = texture.alphaOnly();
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

void GlDevice::UseProgram(Program& program) {
  if (current_ == &program) return;
  current_ = &program;
  glUseProgram(program.id);
}

void GlDevice::SetViewUniforms(Program& p, const CameraView& view, const SceneLighting& l) {
  UseProgram(p);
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
  if (l.fogMode == FogMode::Linear) {
    // visible = (end - d) / (end - start), as d * x + y. A range too small for its reciprocal
    // is held to a slope of a million per unit, so that x and y never overflow into a NaN.
    const float range = l.fogEnd - l.fogStart;
    const float slope = range > 0 ? std::max(-1.0f / range, -1e6f) : 0.0f;
    glUniform2f(p["uFog"], slope, range > 0 ? -l.fogEnd * slope : 1.0f);
  } else {
    glUniform2f(p["uFog"], l.fogDensity, 0.0f);
  }
  glUniform1i(p["uTex"], 0);
}

void GlDevice::UseSurface(const Material& m, const std::shared_ptr<const Texture>& texture,
                          const Mat4& model, float alphaCut) {
  glActiveTexture(GL_TEXTURE0);
  const TextureEntry& bound = BindTexture(texture);
  // Only a surface that can have pixels below the cut pays for the shader that discards.
  const bool cuts = bound.lowestAlpha * m.color.a < alphaCut;
  Program& p = cuts ? *viewCutout_ : *viewOpaque_;
  UseProgram(p);
  if (cuts) glUniform1f(p["uAlphaCut"], alphaCut);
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

void GlDevice::DrawMesh(const MeshDraw& d, float alphaCut) {
  UseSurface(*d.material, d.material->texture, d.model, alphaCut);
  const MeshEntry& mesh = MeshFor(d.mesh);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, Offset(0));
  ++drawCalls_;
}

void GlDevice::DrawBatch(const BatchDraw& b, const StaticBatch& batch, float alphaCut) {
  const StaticBatchGroup& group = batch.groups()[b.group];
  UseSurface(*group.material, group.material->texture, Mat4(1), alphaCut);
  glBindVertexArray(batchBuffers_[b.group]->vao);
  for (const IndexRange& r : b.ranges) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.second), GL_UNSIGNED_INT,
                   Offset(static_cast<size_t>(r.first) * 4));
    ++drawCalls_;
  }
}

void GlDevice::DrawView(const CameraView& view, const RenderFrame& frame, const StaticBatch& batch,
                        int width, int height) {
  const int vx = static_cast<int>(std::lround(view.viewport.x * static_cast<float>(width)));
  const int vy = static_cast<int>(std::lround(view.viewport.y * static_cast<float>(height)));
  const int vw = static_cast<int>(std::lround(view.viewport.z * static_cast<float>(width)));
  const int vh = static_cast<int>(std::lround(view.viewport.w * static_cast<float>(height)));
  if (vw <= 0 || vh <= 0) return;
  const int fog = FogVariant(frame.lighting);
  viewOpaque_ = WorldProgram(false, fog);
  viewCutout_ = WorldProgram(true, fog);
  if (!viewOpaque_ || !viewCutout_) return;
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

  SetViewUniforms(*viewCutout_, view, frame.lighting);
  SetViewUniforms(*viewOpaque_, view, frame.lighting);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);  // our fronts wind clockwise on screen (y up, left-handed world)
  glCullFace(GL_BACK);

  // Opaque surfaces near to far, batch runs and single meshes interleaved, so that the depth
  // test turns away hidden pixels before they are shaded.
  constexpr float kOpaqueCut = 0.5f;
  size_t b = 0, m = 0;
  while (b < view.batches.size() || m < view.opaque.size()) {
    if (m == view.opaque.size() ||
        (b < view.batches.size() && !DrawsBefore(view.opaque[m], view.batches[b]))) {
      DrawBatch(view.batches[b++], batch, kOpaqueCut);
    } else {
      DrawMesh(view.opaque[m++], kOpaqueCut);
    }
  }

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const MeshDraw& d : view.transparentMeshes)
    DrawMesh(d, 0.01f);
  // Sprites: cut-out pixels write depth so overlapping figures sort themselves; soft edges
  // blend over what is behind them.
  glDepthMask(GL_TRUE);
  const MeshEntry& quad = MeshFor(Mesh::Quad());
  glBindVertexArray(quad.vao);
  Material spriteLook;
  spriteLook.doubleSided = true;
  for (const SpriteDraw& s : view.sprites) {
    spriteLook.color = s.color;
    UseSurface(spriteLook, s.texture, s.model, 0.1f);
    glUniform1i((*current_)["uLightMode"], 2);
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
  current_ = nullptr;
  SyncBatch(batch);
  const bool scaled = renderScale_ < 1 && BindSceneTarget(width, height);
  const int sceneWidth = scaled ? target_->width : width;
  const int sceneHeight = scaled ? target_->height : height;
  glViewport(0, 0, sceneWidth, sceneHeight);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  if (frame.views.empty() || frame.views.front().clear != CameraClear::SolidColor ||
      frame.views.front().viewport != Vec4(0, 0, 1, 1)) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const CameraView& view : frame.views)
    DrawView(view, frame, batch, sceneWidth, sceneHeight);
  if (scaled) {
    // Scaled up into the window, where the 2D overlay is drawn at full size.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  DrawOverlay(overlay, width, height);
  if (++frame_ % 120 == 0) Prune();
}

void GlDevice::Prepare(const RenderFrame& frame, const StaticBatch& batch,
                       const Overlay2D& overlay) {
  // Big enough that every view's viewport keeps at least a pixel.
  constexpr int kPrepareSide = 16;
  Draw(frame, batch, overlay, kPrepareSide, kPrepareSide);
  glFinish();
  DropWorldProgramsExcept(FogVariant(frame.lighting));
}

void GlDevice::DropWorldProgramsExcept(int fog) {
  for (size_t i = 0; i < world_.size(); ++i) {
    if (static_cast<int>(i / 2) != fog) world_[i].reset();
  }
  current_ = viewOpaque_ = viewCutout_ = nullptr;
}

bool GlDevice::BindSceneTarget(int width, int height) {
  if (targetFailed_) return false;
  if (!target_) target_ = std::make_unique<SceneTarget>();
  const auto scaledSide = [this](int side) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * renderScale_)));
  };
  if (target_->Bind(scaledSide(width), scaledSide(height))) return true;
  Log::Warning("Renderer: no offscreen target for the render scale; drawing at full size");
  target_.reset();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  targetFailed_ = true;
  return false;
}

}  // namespace sn
