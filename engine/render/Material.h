#pragma once
// How a surface is drawn: a shader kind plus named properties (colours, floats, textures) read
// by that shader, and a render queue. Properties the built-in shaders read:
//   "_Color"      tint, multiplied with the vertex colour (all shaders)
//   "_MainTex"    optional texture, multiplied in (all shaders)
//   "_Glossiness" 0..1, Blinn highlight sharpness and strength (lit)
//   "_Emission"   colour added after lighting (lit)
// and the meta games' surface effects (lit and foliage; docs/rendering.md has the details):
//   "_CutoffHeight"    world height: colour below, grey above (missing: colour everywhere)
//   "_IsLocked"        1 darkens and greys
//   "_BlendMap"        texture over the world x-z rectangle "_BlendRect" (minX, minZ, sizeX,
//                      sizeZ; missing: the unit square at the origin): its red is grey at 0,
//                      colour at 1; no map is colour
//   "_BlendColorValue" 0..1 lifts the blend toward colour everywhere
//   "_ZTest"           depth test as a compare function (2 less .. 8 always); 8 also moves a
//                      material without a queue of its own to the overlay queue, drawn last
//   "_WindStrength", "_WindSpeed"  foliage sway at the tip (radians) and its rate (radians/s)
// and the water kind's (docs/rendering.md):
//   "_ShallowColor", "_DeepColor"  water over a near bottom and over a far one (alpha is its
//                      opacity there); "_DepthDistance" the depth of water behind the surface,
//                      in world units, at which it is fully deep
//   "_FoamColor", "_FoamDistance"  the shore's foam, where the ground behind the surface is
//                      nearer than that
// Every change bumps `version()` so the render system can tell a frame changed.
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

enum class ShaderKind : uint8_t {
  Lit,               // warm key, cool fill, ambient
  Unlit,             // colour × texture
  UnlitTransparent,  // as Unlit, alpha blended, no depth write
  Particles,         // camera-facing billboards, alpha blended; a soft dot without a texture
  Foliage,           // instanced blades bent along a Bezier curve and swayed by wind; lit
  // Alpha blended; deepens with the scene depth behind it and foams at the shore. Reads the
  // camera's depth texture, so it is drawn after the opaque pass.
  Water,
};

// "_ZTest" values (a compare function, as the depth test reads it).
namespace ZTest {
inline constexpr int kLess = 2;
inline constexpr int kLessEqual = 4;
inline constexpr int kAlways = 8;
}  // namespace ZTest

const char* ShaderKindName(ShaderKind kind);
bool IsTransparent(ShaderKind kind);
// Whether the kind samples "_CameraDepthTexture" (drawn once the opaque pass has left it).
bool ReadsDepthTexture(ShaderKind kind);

namespace RenderQueue {
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace RenderQueue

class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Lit, std::string materialName = {});

  // A copy with its own identity, named "<name> (Instance)".
  std::shared_ptr<Material> Clone() const;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  ShaderKind shader() const { return shader_; }
  void SetShader(ShaderKind shader);
  bool transparent() const { return IsTransparent(shader_); }
  bool readsDepthTexture() const { return ReadsDepthTexture(shader_); }

  // The shader's queue (geometry or transparent) unless set explicitly; -1 returns to it. A
  // material whose "_ZTest" is 8 (always) and has no queue of its own is in the overlay queue.
  int renderQueue() const;
  void SetRenderQueue(int queue);

  void SetColor(std::string_view property, const glm::vec4& value);
  void SetFloat(std::string_view property, float value);
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  // A missing property reads as zero (or null); Has* tells them apart.
  glm::vec4 GetColor(std::string_view property) const;
  float GetFloat(std::string_view property) const;
  const std::shared_ptr<Texture>& GetTexture(std::string_view property) const;
  bool HasColor(std::string_view property) const;
  bool HasFloat(std::string_view property) const;
  bool HasTexture(std::string_view property) const;
  // "_ZTest" as a compare function 1..8; less-or-equal when it is missing or out of range.
  int zTest() const;

  // "_Color" and "_MainTex".
  glm::vec4 color() const { return GetColor("_Color"); }
  void SetColor(const glm::vec4& value) { SetColor("_Color", value); }
  const std::shared_ptr<Texture>& mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

  template <class F>
  void ForEachTexture(F&& f) const {
    for (auto& [n, t] : textures_)
      if (t) f(n, *t);
  }

  uint64_t version() const { return version_; }
  uint64_t uid() const { return uid_.value(); }

 private:
  template <class T>
  using Table = std::vector<std::pair<std::string, T>>;

  std::string name_;
  ShaderKind shader_;
  int queue_ = -1;
  Table<glm::vec4> colors_;
  Table<float> floats_;
  Table<std::shared_ptr<Texture>> textures_;
  uint64_t version_ = 1;
  ResourceId uid_;
};

}  // namespace engine
