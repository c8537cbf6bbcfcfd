#pragma once
// A region's grass, worked out on the CPU the way a compute kernel would: the region's square is
// a resolution × resolution grid of cells; the kernel runs in groups of 8 × 8 cells
// (ceil(resolution / 8)² groups; threads at or past the resolution write nothing) and appends one
// blade record per cell that lies in the region and in view. The appended count goes into the
// draw's argument record (index count, instance count, 0, 0) and the records to the instanced
// foliage renderer. A blade is grey or green as the ground's final map is at its root.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Plane.h"
#include "engine/render/PaintTexture.h"
#include "engine/render/RenderData.h"

namespace engine {
class Camera;
class InstancedRenderer;
class Mesh;
}  // namespace engine

namespace game {

class IslandGroundMaps;

struct GrassDispatch {
  int groupsX = 0, groupsY = 0, groupsZ = 1;
  static GrassDispatch For(int resolution);
};

// The indirect draw's record: vertices per instance, instances, start vertex, start instance.
struct GrassArgs {
  uint32_t indexCount = 0, instanceCount = 0, startVertex = 0, startInstance = 0;
};

struct ClumpParameters {
  float pullToCentre = 0.3f, pointInSameDirection = 0.5f;
  float baseHeight = 0.32f, heightRandom = 0.12f;
  float baseWidth = 0.06f, widthRandom = 0.02f;
  float baseTilt = 0.25f, tiltRandom = 0.2f;
  float baseBend = 0.3f, bendRandom = 0.2f;
};

struct GrassKernelInput {
  int resolution = 10;
  float spacing = 0.1f;    // cell size, world units
  glm::vec3 origin{0.0f};  // world position of the grid's (0, 0) corner
  float jitter = 0.4f;     // of a cell
  uint32_t seed = 1;
  // Where grass grows and how coloured it is, by island-local point (null: everywhere, green).
  const IslandGroundMaps* maps = nullptr;
  glm::vec3 islandCentre{0.0f};  // world position of the maps' centre
  int regionIndex = -1;          // only this region's cells (-1: all)
  float maxRadius = 0.0f;        // above 0: only within this distance of the maps' centre
  const engine::PaintTexture* clumpMap = nullptr;
  const std::vector<ClumpParameters>* clumps = nullptr;
  // Frustum culling when set; a cell is kept when its box is in view.
  const std::array<engine::Plane, 6>* frustum = nullptr;
};

class GrassKernel {
 public:
  // Runs the whole dispatch; appends to `out` (which is cleared first, as the counter is).
  static void Run(const GrassKernelInput& in, std::vector<engine::InstanceRecord>& out);
  // One 8 × 8 group: the cells (8 gx .. 8 gx + 7, 8 gy .. 8 gy + 7) below the resolution.
  static void RunGroup(const GrassKernelInput& in, int gx, int gy,
                       std::vector<engine::InstanceRecord>& out);
  static const glm::vec4 kGreen, kGrey;
};

// Bakes the clump map: each pixel holds (clump kind / kinds, centre u, centre v) of its nearest
// seeded Voronoi site.
std::unique_ptr<engine::PaintTexture> BakeClumpMap(int width, int height, int kinds, int sites,
                                                   uint32_t seed);

class Grass : public engine::Component {
 public:
  Grass() = default;
  Grass(const Grass&) = delete;
  ~Grass() override;

  int resolution = 10;
  float size = 4.0f;  // the square's side, world units, centred on the object
  float jitterStrength = 0.4f;
  uint32_t seed = 1;
  int regionIndex = -1;
  float maxRadius = 0.0f;  // above 0: the grass keeps to the grass top, off the beach
  const IslandGroundMaps* maps = nullptr;
  engine::Transform* islandCentre = nullptr;
  engine::Camera* cam = nullptr;  // null: the main camera
  std::vector<ClumpParameters> clumpParameters{
      ClumpParameters{},
      ClumpParameters{0.6f, 0.8f, 0.45f, 0.1f, 0.05f, 0.02f, 0.15f, 0.1f, 0.5f, 0.2f}};
  int clumpTexWidth = 32, clumpTexHeight = 32;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // One frame's kernel and the hand-over to the renderer.
  void UpdateGPUParams();
  const GrassArgs& Args() const { return args_; }
  const std::vector<engine::InstanceRecord>& Blades() const { return blades_; }
  engine::InstancedRenderer* Renderer() const { return renderer_; }
  // How many times grass buffers were released in this run (for the lifecycle's tests).
  static int ReleaseCount();

 private:
  std::vector<engine::InstanceRecord> blades_;  // the append buffer, resolution² long
  GrassArgs args_;
  std::unique_ptr<engine::PaintTexture> clumpMap_;
  std::shared_ptr<engine::Mesh> bladeMesh_;
  engine::InstancedRenderer* renderer_ = nullptr;
  bool started_ = false;
};

}  // namespace game
