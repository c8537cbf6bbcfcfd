/*
 * Rebuilds the grass on the CPU in the shape of a compute dispatch: groups of 8 by 8 cells, each
 * cell adding at most one blade record. Start bakes the clump map and makes the mesh and renderer;
 * after that every LateUpdate fills a GrassKernelInput, runs the kernel into blades_ and copies
 * the result to the renderer. Random values are drawn from the seed and the cell number, so a
 * blade keeps its place and shape from frame to frame, even as its neighbours are culled.
 */
#include "game/meta/islands/Grass.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/InstancedRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/core/GameContext.h"
#include "game/meta/islands/IslandGroundMaps.h"
#include "game/meta/islands/IslandNoise.h"

namespace game {
namespace {

// Kept in the current GameContext's slot, so the count belongs to that context and not to the
// process.
struct GrassRunValues {
  int released = 0;
};

constexpr int kGroup = 8;

}  // namespace

const glm::vec4 GrassKernel::kGreen{0.36f, 0.72f, 0.25f, 1.0f};
const glm::vec4 GrassKernel::kGrey{0.62f, 0.62f, 0.60f, 1.0f};

// Rounds up so that a partly filled group still runs: resolution 20 gives (20 + 7) / 8 = 3 groups
// a side, covering 24 cells, of which RunGroup skips the last 4.
GrassDispatch GrassDispatch::For(int resolution) {
  const int g = resolution > 0 ? (resolution + kGroup - 1) / kGroup : 0;
  return {g, g, 1};
}

// Appends to out without clearing it; Run clears it once before the first group.
void GrassKernel::RunGroup(const GrassKernelInput& in, int gx, int gy,
                           std::vector<engine::InstanceRecord>& out) {
  for (int ty = 0; ty < kGroup; ++ty) {
    for (int tx = 0; tx < kGroup; ++tx) {
      const int cx = gx * kGroup + tx, cy = gy * kGroup + ty;
      // Threads past the grid write nothing.
      if (cx >= in.resolution || cy >= in.resolution) continue;
      const uint32_t cell = static_cast<uint32_t>(cy * in.resolution + cx);
      // Doubling the cell number gives x and z separate draws. With jitter 0 a blade stands at its
      // cell's centre: cell 3 at spacing 0.5 is 1.75 from the origin.
      const float jx = (IslandNoise::Unit(in.seed, cell * 2u) - 0.5f) * in.jitter;
      const float jz = (IslandNoise::Unit(in.seed, cell * 2u + 1u) - 0.5f) * in.jitter;
      const glm::vec3 p =
          in.origin + glm::vec3((static_cast<float>(cx) + 0.5f + jx) * in.spacing, 0.0f,
                                (static_cast<float>(cy) + 0.5f + jz) * in.spacing);
      glm::vec2 local(p.x - in.islandCentre.x, p.z - in.islandCentre.z);
      // Compares squares to spare a root per cell. A maxRadius of 0 or less lifts the limit, just
      // as a negative regionIndex lifts the region test below.
      if (in.maxRadius > 0.0f && glm::dot(local, local) > in.maxRadius * in.maxRadius) continue;
      if (in.maps && in.regionIndex >= 0 && in.maps->RegionAt(local) != in.regionIndex) continue;
      if (in.frustum) {
        // The box reaches one spacing to each side and 0.6 above the root, so a blade rooted just
        // outside the view is still kept when it may lean into it.
        const glm::vec3 lo = p - glm::vec3(in.spacing, 0.0f, in.spacing);
        const glm::vec3 hi = p + glm::vec3(in.spacing, 0.6f, in.spacing);
        if (!engine::GeometryUtility::TestPlanesAABB(*in.frustum, lo, hi)) continue;
      }
      int kind = 0;
      if (in.clumpMap) {
        const int u =
            static_cast<int>(static_cast<float>(cx) / in.resolution * in.clumpMap->width());
        const int v =
            static_cast<int>(static_cast<float>(cy) / in.resolution * in.clumpMap->height());
        const glm::vec4 c = in.clumpMap->Get(u, v);
        const int kinds = in.clumps ? static_cast<int>(in.clumps->size()) : 1;
        // Undoes the division made in BakeClumpMap: with 4 kinds a red value of 0.5 gives kind 2.
        kind = std::clamp(static_cast<int>(c.r * static_cast<float>(kinds)), 0, kinds - 1);
      }
      static const ClumpParameters kDefault{};
      const ClumpParameters& cp =
          in.clumps && !in.clumps->empty() ? (*in.clumps)[static_cast<size_t>(kind)] : kDefault;
      // Each k shifts the seed, so height, width, tilt and bend vary independently. The result is
      // centred: a draw of 0.5 leaves the base value unchanged.
      auto rnd = [&](uint32_t k) {
        return IslandNoise::Unit(in.seed + 31u * k, cell) * 2.0f - 1.0f;
      };
      engine::InstanceRecord r;
      r.position = p;
      // At pointInSameDirection 1 the random turn vanishes and the clump's blades all face angle
      // 0; at 0 the full turn remains.
      r.facing = (IslandNoise::Unit(in.seed + 7u, cell) * 2.0f - 1.0f) * 3.14159265f *
                 (1.0f - cp.pointInSameDirection);
      // The floor stops a large random part from giving a flat or inverted blade: base 0.1 with
      // random 0.2 could fall to -0.1 and becomes 0.05.
      r.height = std::max(0.05f, cp.baseHeight + cp.heightRandom * rnd(1));
      r.width = std::max(0.01f, cp.baseWidth + cp.widthRandom * rnd(2));
      r.tilt = cp.baseTilt + cp.tiltRandom * rnd(3);
      r.bend = std::clamp(cp.baseBend + cp.bendRandom * rnd(4), 0.0f, 1.0f);
      // Without maps the ground counts as painted, so the grass is green.
      const bool painted = !in.maps || in.maps->PaintedAt(local) > 0.5f;
      r.color = engine::InstanceRecord::PackColor(painted ? kGreen : kGrey);
      r.windPhase = IslandNoise::Unit(in.seed + 13u, cell) * 6.2831853f;
      out.push_back(r);
    }
  }
}

void GrassKernel::Run(const GrassKernelInput& in, std::vector<engine::InstanceRecord>& out) {
  out.clear();
  const GrassDispatch d = GrassDispatch::For(in.resolution);
  for (int gy = 0; gy < d.groupsY; ++gy)
    for (int gx = 0; gx < d.groupsX; ++gx) RunGroup(in, gx, gy, out);
}

// Gives each texel the nearest of a set of random sites, forming patches. Red holds the kind as a
// fraction, green and blue the site's position. Sites take kinds in turn: site 6 with 4 kinds is
// kind 2, stored as 0.5. Nearest filtering keeps neighbouring kinds from blending into a third.
std::unique_ptr<engine::PaintTexture> BakeClumpMap(int width, int height, int kinds, int sites,
                                                   uint32_t seed) {
  auto map = std::make_unique<engine::PaintTexture>(
      "ClumpTex", width, height, engine::TextureFormat::RGBA32F, engine::TextureFilter::Nearest);
  std::vector<glm::vec2> points(static_cast<size_t>(std::max(sites, 1)));
  for (size_t i = 0; i < points.size(); ++i)
    points[i] = {IslandNoise::Unit(seed, static_cast<uint32_t>(i * 2)),
                 IslandNoise::Unit(seed, static_cast<uint32_t>(i * 2 + 1))};
  for (int y = 0; y < map->height(); ++y)
    for (int x = 0; x < map->width(); ++x) {
      const glm::vec2 uv((x + 0.5f) / map->width(), (y + 0.5f) / map->height());
      size_t best = 0;
      float bestD = 1e9f;
      for (size_t i = 0; i < points.size(); ++i) {
        glm::vec2 d = glm::abs(uv - points[i]);
        // Takes the shorter way round the edge: 0.05 and 0.95 are 0.1 apart, not 0.9.
        d = glm::min(d, glm::vec2(1.0f) - d);  // the pattern tiles
        const float dd = glm::dot(d, d);
        if (dd < bestD) {
          bestD = dd;
          best = i;
        }
      }
      const float kind = static_cast<float>(best % static_cast<size_t>(std::max(kinds, 1))) /
                         static_cast<float>(std::max(kinds, 1));
      map->Set(x, y, {kind, points[best].x, points[best].y, 1.0f});
    }
  return map;
}

int Grass::ReleaseCount() {
  return GameContext::Current().Slot<GrassRunValues>().released;
}

Grass::~Grass() = default;

void Grass::Awake() {
  // The append buffer is made once, one record a cell.
  blades_.reserve(static_cast<size_t>(std::max(resolution, 0)) *
                  static_cast<size_t>(std::max(resolution, 0)));
}

void Grass::Start() {
  started_ = true;
  clumpMap_ = BakeClumpMap(clumpTexWidth, clumpTexHeight, static_cast<int>(clumpParameters.size()),
                           12, seed + 99u);
  bladeMesh_ = engine::MakeBladeMesh(3);
  // The instance count starts at 0 and is filled in by UpdateGPUParams.
  args_ = {static_cast<uint32_t>(bladeMesh_->indexCount()), 0u, 0u, 0u};
  auto material = std::make_shared<engine::Material>(engine::ShaderKind::Foliage, "Grass");
  material->SetFloat("_WindStrength", 0.25f);
  material->SetFloat("_WindSpeed", 1.6f);
  renderer_ = gameObject().AddComponent<engine::InstancedRenderer>(bladeMesh_, material);
}

void Grass::LateUpdate() {
  UpdateGPUParams();
}

void Grass::UpdateGPUParams() {
  // The clump map and renderer exist only after Start.
  if (!started_) return;
  engine::Camera* camera = cam ? cam : engine::Camera::main();
  std::array<engine::Plane, 6> planes;
  GrassKernelInput in;
  in.resolution = resolution;
  in.spacing = resolution > 0 ? size / static_cast<float>(resolution) : size;
  // The field is centred on the object, so the grid begins half a size back on x and z.
  in.origin = transform().position() - glm::vec3(size * 0.5f, 0.0f, size * 0.5f);
  in.jitter = jitterStrength;
  in.seed = seed;
  in.maps = maps;
  in.islandCentre = islandCentre ? islandCentre->position() : glm::vec3(0.0f);
  in.regionIndex = regionIndex;
  in.maxRadius = maxRadius;
  in.clumpMap = clumpMap_.get();
  in.clumps = &clumpParameters;
  if (camera) {
    planes = engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    // Points at a local array, so the input must not be kept beyond this call. Without a camera
    // the pointer stays null and nothing is culled by view.
    in.frustum = &planes;
  }
  GrassKernel::Run(in, blades_);
  args_.instanceCount = static_cast<uint32_t>(blades_.size());
  if (renderer_) {
    // Records are in the renderer object's space.
    const glm::vec3 at = transform().position();
    std::vector<engine::InstanceRecord>& dst = renderer_->EditInstances();
    dst.resize(blades_.size());
    for (size_t i = 0; i < blades_.size(); ++i) {
      dst[i] = blades_[i];
      // The kernel works in world positions; taking the object's position off keeps it from being
      // applied twice when drawn.
      dst[i].position -= at;
    }
  }
}

void Grass::OnDestroy() {
  // Only what Start made is released: a grass destroyed before it started holds nothing.
  if (!started_) return;
  ++GameContext::Current().Slot<GrassRunValues>().released;
  blades_.clear();
  // Clearing alone would keep the capacity reserved in Awake.
  blades_.shrink_to_fit();
  clumpMap_.reset();
  bladeMesh_.reset();
  // Makes a second call return early, so one grass is counted once.
  started_ = false;
}

}  // namespace game
