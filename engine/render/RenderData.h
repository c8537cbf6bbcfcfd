#pragma once
// What the render system hands a backend for one camera: the view, its lights and the sorted
// draw lists. Plain data pointing at objects that outlive the frame.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>

#include "engine/render/LightSetup.h"

namespace engine {

class Mesh;
class Material;
class RenderTexture;
class Texture;

enum class ViewClear {
  Nothing,
  Depth,
  Color,  // colour and depth
};

// The part of a picture (u0, v0, u1, v1; v0 at the top) that covers a view of that size at one
// scale each way: the picture's middle, cropped on the sides or at the top and bottom.
inline glm::vec4 CoverUvRect(int pictureW, int pictureH, int viewW, int viewH) {
  if (pictureW <= 0 || pictureH <= 0 || viewW <= 0 || viewH <= 0) return {0, 0, 1, 1};
  const float pictureAspect = static_cast<float>(pictureW) / static_cast<float>(pictureH);
  const float viewAspect = static_cast<float>(viewW) / static_cast<float>(viewH);
  if (viewAspect > pictureAspect) {
    const float h = pictureAspect / viewAspect;
    return {0.0f, 0.5f - h * 0.5f, 1.0f, 0.5f + h * 0.5f};
  }
  const float w = viewAspect / pictureAspect;
  return {0.5f - w * 0.5f, 0.0f, 0.5f + w * 0.5f, 1.0f};
}

// The distance in front of the camera of a depth-buffer value `d` (0 near .. 1 far) seen
// through `projection` (perspective or orthographic, OpenGL clip space). The depth texture's
// readers (water) and a float read-back of a depth target turn depth into distance this way.
inline float LinearEyeDepth(float d, const glm::mat4& projection) {
  const float ndc = d * 2.0f - 1.0f;
  const float a = projection[2][2], b = projection[3][2];
  if (projection[2][3] == 0.0f) return (b - ndc) / a;  // orthographic: depth is linear
  return b / (ndc + a);
}

struct RenderView {
  glm::mat4 view{1.0f};        // OpenGL convention (the camera looks down -z)
  glm::mat4 projection{1.0f};  // to GL clip space
  glm::vec3 cameraPosition{0.0f};
  // x, y, width, height in pixels of the target, origin at the bottom-left; a zero size means
  // the whole target.
  glm::ivec4 viewport{0, 0, 0, 0};
  ViewClear clear = ViewClear::Color;
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  // A vertical gradient over the viewport, drawn after the clear and before the scene.
  bool gradient = false;
  glm::vec4 gradientTop{0.0f};
  glm::vec4 gradientBottom{0.0f};
  // A picture over the viewport, drawn after the clear (over the gradient) and before the
  // scene, scaled to cover it without distortion (cropped about its centre). Not owned.
  const Texture* backgroundPicture = nullptr;
  const RenderTexture* target = nullptr;  // null: the screen
  LightSetup lights;
  // The camera's depth-texture mode: its depth is also left in "_CameraDepthTexture".
  bool depthTexture = false;
  // Drawn over the view once it is rendered (null: none).
  const Material* postPass = nullptr;
  float time = 0.0f;  // seconds of game time, for shaders that move (foliage wind)
};

struct MeshDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  float depth = 0.0f;  // distance in front of the camera, for sorting
};

struct OutlineDraw {
  // Outline: the silhouette where it is seen; Hidden: where something nearer covers it; Fill:
  // the mesh itself in `color` over what was drawn (width unused).
  enum class Kind : uint8_t { Outline, Hidden, Fill };
  const Mesh* mesh = nullptr;
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  float width = 3.0f;  // screen pixels
  Kind kind = Kind::Outline;
};

struct BillboardParticle {
  glm::vec3 position{0.0f};  // world space
  float size = 1.0f;
  glm::vec4 color{1.0f};
  float rotation = 0.0f;  // radians, around the view axis
};

// One particle system's billboards: `count` entries from `first` in ViewDraw::particles.
struct ParticleBatch {
  const Material* material = nullptr;  // null: a soft round dot
  uint32_t first = 0;
  uint32_t count = 0;
  float depth = 0.0f;
};

// Consecutive draws of ViewDraw::opaque that a backend may send as one call: one material,
// models of one handedness, and either one mesh throughout (`instanced`: drawn once per model)
// or each draw a mesh of its own (merged into one buffer).
struct DrawBatch {
  uint32_t first = 0;
  uint32_t count = 0;
  bool instanced = false;
};

// One instance of an instanced draw: 40 bytes, copied to the GPU as they are.
struct InstanceRecord {
  glm::vec3 position{0.0f};      // in the drawing object's space
  float facing = 0.0f;           // radians about +y; 0 faces +z
  float height = 1.0f;           // scales the mesh's y
  float width = 1.0f;            // scales the mesh's x and z
  float tilt = 0.0f;             // radians the instance leans forward (toward its facing)
  float bend = 0.0f;             // foliage: how far the blade bows, 0 straight .. 1 strongly
  uint32_t color = 0xFFFFFFFFu;  // RGBA8, red in the lowest byte; multiplies the material's
  float windPhase = 0.0f;        // foliage: radians added to the wind's, so blades differ

  static uint32_t PackColor(const glm::vec4& c);
};
static_assert(sizeof(InstanceRecord) <= 48, "an instance record is at most 48 bytes");

// One mesh drawn once per record in one draw call. Drawn after the opaque meshes.
struct InstancedDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  std::span<const InstanceRecord> instances;
  uint64_t source = 0;   // names the record array to backend caches
  uint64_t version = 0;  // moves whenever the records change
};

struct ViewDraw {
  RenderView view;
  std::span<const MeshDraw> opaque;  // in draw order (grouped by shader and material)
  // Cover `opaque` in order; empty: one call per draw.
  std::span<const DrawBatch> opaqueBatches;
  std::span<const OutlineDraw> outlines;
  std::span<const MeshDraw> transparent;  // back to front
  std::span<const BillboardParticle> particles;
  std::span<const ParticleBatch> particleBatches;  // back to front, drawn after `transparent`
  std::span<const InstancedDraw> instanced;        // after `opaque`, in order
};

// Counts for one frame.
struct RenderStats {
  int views = 0;
  int drawCalls = 0;
  int meshUploads = 0;
  int textureUploads = 0;
  // Pixels those uploads carried (a painted texture sends only the rectangle it changed).
  int64_t texturePixelsUploaded = 0;
  int shaderSwitches = 0;
  int materialSwitches = 0;
  int triangles = 0;
  int particles = 0;
  int uiCommands = 0;
  int uiVertices = 0;
  // Instances drawn by instanced draws, and the bytes of records sent for them.
  int instances = 0;
  int64_t instanceBytesUploaded = 0;
};

inline uint32_t InstanceRecord::PackColor(const glm::vec4& c) {
  auto byte = [](float v) {
    v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;  // NaN reads as 0
    return static_cast<uint32_t>(v * 255.0f + 0.5f);
  };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

}  // namespace engine
