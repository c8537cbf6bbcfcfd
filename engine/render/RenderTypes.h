#pragma once
// Data shared by the interface, the scene renderers and the rendering
// backends. Everything here is plain CPU data; backends upload it and use
// `version` to upload only what changed.
#include <atomic>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// RGBA8 pixels, row 0 at the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  void Resize(int w, int h) {
    width = w;
    height = h;
    rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  }
  uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* Pixel(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + x) * 4];
  }
};

// Float pixels read back from a render target, row 0 at the top: `channels` floats a pixel
// (4 for colour, 1 for depth).
struct FloatImage {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<float> values;

  void Resize(int w, int h, int c) {
    width = w;
    height = h;
    channels = c;
    values.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(c), 0.0f);
  }
  float At(int x, int y, int channel = 0) const {
    return values[(static_cast<size_t>(y) * width + x) * channels + channel];
  }
};

// Which buffer of a render target a float read-back takes: its colour (RGBA) or its depth (the
// depth buffer's values, 0 at the near plane .. 1 at the far one).
enum class ReadBuffer : uint8_t { Color, Depth };

// A process-wide number naming one resource object (texture, mesh, material). A copy gets a
// number of its own, so a backend cache keyed by it never takes a new object at a reused
// address for an old one.
class ResourceId {
 public:
  ResourceId() : value_(Next()) {}
  ResourceId(const ResourceId&) : value_(Next()) {}
  ResourceId& operator=(const ResourceId&) { return *this; }
  uint64_t value() const { return value_; }

 private:
  static uint64_t Next() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
  }
  uint64_t value_;
};

enum class TextureFilter { Linear, Nearest };

// How a texture's pixels are laid out. RGBA8 pixels live in `Texture::image`; the others in
// `Texture::texels` (R8: one byte a pixel; RGBA32F: four floats a pixel), `image` then giving
// only the size.
enum class TextureFormat : uint8_t { RGBA8, R8, RGBA32F };

// A rectangle of pixels: x, y from the top-left, w × h. Empty when w or h is 0.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  // The smallest rectangle holding both.
  PixelRect United(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const int x0 = x < o.x ? x : o.x, y0 = y < o.y ? y : o.y;
    const int x1 = x + w > o.x + o.w ? x + w : o.x + o.w;
    const int y1 = y + h > o.y + o.h ? y + h : o.y + o.h;
    return {x0, y0, x1 - x0, y1 - y0};
  }
  bool operator==(const PixelRect&) const = default;
};

class Texture {
 public:
  std::string name;
  Image image;
  TextureFilter filter = TextureFilter::Linear;
  bool repeat = false;
  // Whether the single-channel coverage is in alpha (glyph atlases): drawn as
  // white with that alpha, tinted by the vertex colour.
  bool alphaOnly = false;
  TextureFormat format = TextureFormat::RGBA8;
  std::vector<uint8_t> texels;
  // Bumped by whoever edits `image`; a backend re-uploads when it changes.
  uint64_t version = 1;
  void MarkChanged() {
    ++version;
    editCount_ = 0;  // a change of unknown extent: the next upload is whole
    editsFrom_ = version;
    editsTo_ = version;
  }
  // A change confined to `r`: a backend that has `version - 1` (or any version the recent
  // edits reach back to) uploads only the union of the rectangles since.
  void MarkChanged(const PixelRect& r) {
    ++version;
    edits_[(editsFrom_ + editCount_) % kEditRing] = r;
    if (editCount_ < kEditRing)
      ++editCount_;
    else
      ++editsFrom_;
    editsTo_ = version;
  }
  // The part changed after version `since`: true with `out` set (empty when nothing changed)
  // when the recorded edits reach back that far, false when the whole texture must go.
  bool ChangedSince(uint64_t since, PixelRect& out) const {
    out = {};
    if (since == version) return true;
    // The edit ring holds the rectangles of versions editsFrom_+1 .. version.
    // (A version bumped by hand, not through MarkChanged, has no record: all of it goes.)
    if (version != editsTo_ || since > version || since < editsFrom_) return false;
    for (uint64_t v = since + 1; v <= version; ++v) out = out.United(edits_[(v - 1) % kEditRing]);
    return true;
  }
  // Names this object to the backends' caches.
  ResourceId uid;

 private:
  static constexpr uint64_t kEditRing = 32;
  // Rectangles of the last `editCount_` edits; the edit that made version v is at (v-1) % ring.
  PixelRect edits_[kEditRing];
  uint64_t editsFrom_ = 1;
  uint64_t editCount_ = 0;
  uint64_t editsTo_ = 1;
};

// A rectangle of a texture, with optional nine-slice borders.
struct Sprite {
  std::shared_ptr<Texture> texture;
  glm::vec4 uv{0, 0, 1, 1};      // u0, v0, u1, v1 (v0 at the top)
  glm::vec2 size{0, 0};          // in pixels of the source image
  glm::vec4 border{0, 0, 0, 0};  // left, bottom, right, top, in source pixels
  std::string name;
};

// Interface geometry in screen pixels (origin bottom-left, y up).
struct UIVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

struct UIDrawCommand {
  const Texture* texture = nullptr;  // null: plain colour
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clip = false;
  glm::vec4 clipRect{0, 0, 0, 0};  // x, y, width, height in screen pixels
};

struct UIDrawList {
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UIDrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

// Anything that contributes interface geometry drawn over the 3D scene, in
// ascending `order`.
class IUIDrawSource {
 public:
  virtual ~IUIDrawSource() = default;
  virtual void BuildUIDrawList(UIDrawList& out) = 0;
};

}  // namespace engine
