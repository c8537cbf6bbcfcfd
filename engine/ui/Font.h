#pragma once
// A TrueType face (read with stb_truetype) and its glyph atlas. Metrics are
// exact at any size; glyph images are baked on demand at a few fixed pixel
// sizes and drawn scaled down from the nearest larger one, so a handful of
// text sizes share one atlas. The atlas is an alphaOnly texture that grows
// taller when full; ASCII and Latin-1 are baked at load.
//
// A font file that is missing or damaged is reported with its path, and the
// font still measures and draws: every character becomes a hollow box.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/AtlasPacker.h"

namespace engine::ui {

struct BakedGlyph {
  glm::ivec4 rect{0};   // x, y, width, height in atlas pixels (y down)
  glm::vec2 offset{0};  // top-left of the image from the pen, at bakeSize, y down
  float bakeSize = 0;   // pixel size it was rendered at
};

class Font {
 public:
  // Never null. `name` is for logs and the atlas texture.
  static std::shared_ptr<Font> Load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // False for the placeholder made when the file could not be used.
  bool ok() const { return ok_; }
  const std::string& path() const { return path_; }

  // Metrics for an em size of `size` units; descent is negative.
  float Ascent(float size) const { return ascent_ * size; }
  float Descent(float size) const { return descent_ * size; }
  float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }
  float Advance(uint32_t codepoint, float size);
  float Kerning(uint32_t left, uint32_t right, float size);
  bool HasGlyph(uint32_t codepoint);

  // The image for `codepoint` drawn at about `pixelSize` screen pixels, baked
  // now if need be; null for blank characters (space).
  const BakedGlyph* Glyph(uint32_t codepoint, float pixelSize);
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }
  // Moves on when the atlas changed size (texture coordinates change with it).
  uint64_t atlasGeneration() const { return generation_; }
  // The bake size used for a requested pixel size.
  static float BucketFor(float pixelSize);

 private:
  Font() = default;
  struct Face;
  int GlyphIndex(uint32_t codepoint);
  const BakedGlyph* Bake(uint32_t codepoint, float bucket);
  bool Reserve(int w, int h, glm::ivec2* at);
  void BakeBox(BakedGlyph& g, float bucket);

  std::string path_;
  bool ok_ = false;
  std::vector<unsigned char> data_;
  std::unique_ptr<Face> face_;
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.0f;  // per em
  float emScale_ = 0.0f;                                    // font units to em
  std::unordered_map<uint32_t, int> glyphIndex_;
  std::unordered_map<uint32_t, float> advance_;     // per em
  std::unordered_map<uint64_t, float> kerning_;     // per em
  std::unordered_map<uint64_t, BakedGlyph> baked_;  // (bucket << 32) | codepoint
  std::unordered_map<uint64_t, bool> blank_;
  std::shared_ptr<Texture> atlas_;
  AtlasPacker packer_{1024, 512, 2};
  uint64_t generation_ = 1;
};

}  // namespace engine::ui
