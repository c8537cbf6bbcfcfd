/*
 * Builds the island scene's meshes in code from flat-coloured boxes, frustums, balls and
 * triangles. Each builder fills its own LowPolyKit and returns what Finish gives; CornStalk then
 * adds a blend shape to that mesh. Variation in shape and shade is drawn from IslandNoise with the
 * island's or the prop's seed. GroundTop and Shore are separate meshes that have to meet along one
 * edge, so they share EdgeRadius and GroundHeight and use the same number of sectors.
 */
#include "game/meta/islands/IslandMeshes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "game/meta/islands/IslandNoise.h"
#include "game/meta/islands/LowPolyKit.h"

namespace game {
namespace {

constexpr float kTau = 6.2831853f;
constexpr glm::vec4 kGrass{0.42f, 0.74f, 0.30f, 1.0f};
constexpr glm::vec4 kSand{0.93f, 0.84f, 0.58f, 1.0f};
constexpr glm::vec4 kRock{0.52f, 0.50f, 0.48f, 1.0f};
constexpr glm::vec4 kWhite{0.95f, 0.94f, 0.90f, 1.0f};
constexpr glm::vec4 kWood{0.55f, 0.36f, 0.20f, 1.0f};
constexpr glm::vec4 kRed{0.80f, 0.24f, 0.20f, 1.0f};
constexpr glm::vec4 kBlue{0.26f, 0.45f, 0.78f, 1.0f};
constexpr glm::vec4 kStone{0.66f, 0.66f, 0.64f, 1.0f};

// Scales the colour only; alpha is left as it is.
glm::vec4 Shade(glm::vec4 c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

// Noise of 0.5 on a radius of 10 gives 10 * 1.04 = 10.4. The last sector ends at kTau and not at
// 0, so Angular has to give the same value for both angles or the outline would not close.
float IslandMeshes::EdgeRadius(const IslandRecipe& island, float angle) {
  return island.radius * (1.0f + 0.08f * IslandNoise::Angular(island.seed, angle));
}

// Takes island-local x and z, with the island's centre at 0. The grass and the shore both ask for
// it along their common edge, which keeps the two at one height there.
float IslandMeshes::GroundHeight(const IslandRecipe& island, float x, float z) {
  // Gentle: props stand at 0, and the hills stay below their feet's thickness.
  return 0.06f * IslandNoise::Value(island.seed + 17u, x * 0.6f, z * 0.6f);
}

std::shared_ptr<engine::Mesh> IslandMeshes::GroundTop(const IslandRecipe& island) {
  LowPolyKit kit(island.name + "_GroundTop");
  const int rings = 6, sectors = 36;
  // The grass ends at 0.9 of the edge radius, where Shore's first profile point begins. Changing
  // one without the other opens a gap or an overlap.
  const float top = 0.9f;
  auto point = [&](int ring, int s) {
    const float a = kTau * static_cast<float>(s) / sectors;
    // Rings are evenly spaced: ring 3 of 6 lies at 0.45 of the edge radius.
    const float r = EdgeRadius(island, a) * top * static_cast<float>(ring) / rings;
    const float x = std::cos(a) * r, z = std::sin(a) * r;
    return glm::vec3(x, GroundHeight(island, x, z), z);
  };
  for (int ring = 0; ring < rings; ++ring)
    for (int s = 0; s < sectors; ++s) {
      // 97 is more than the 36 sectors, so no two cells share a noise key. Noise of 0.5 gives a
      // shade of 0.97.
      const float k =
          0.94f + 0.06f * IslandNoise::Unit(island.seed, static_cast<uint32_t>(ring * 97 + s));
      const glm::vec4 c = Shade(kGrass, k);
      const glm::vec3 a = point(ring, s), b = point(ring, s + 1);
      const glm::vec3 c1 = point(ring + 1, s), d = point(ring + 1, s + 1);
      // Ring 0 has no radius, so a and b are the same point there and the second triangle would
      // have no area.
      if (ring == 0) {
        kit.Tri(a, d, c1, c);
      } else {
        kit.Tri(a, d, c1, c);
        kit.Tri(a, b, d, c);
      }
    }
  return kit.Finish();
}

std::shared_ptr<engine::Mesh> IslandMeshes::Shore(const IslandRecipe& island) {
  LowPolyKit kit(island.name + "_Shore");
  const int sectors = 36;
  // From the grass's edge: beach down to the water line, then rock to the sea floor.
  const float radii[4] = {0.9f, 1.0f, 1.1f, 1.16f};
  // Pairs with radii, four points making three bands. At an edge radius of 10 the profile runs
  // through 9, 10, 11 and 11.6, falling to -1.6. The first height is not used, since p takes the
  // ground's height there to join the grass.
  const float heights[4] = {0.0f, -0.12f, -0.5f, -1.6f};
  for (int s = 0; s < sectors; ++s) {
    const float a0 = kTau * static_cast<float>(s) / sectors;
    const float a1 = kTau * static_cast<float>(s + 1) / sectors;
    for (int band = 0; band < 3; ++band) {
      auto p = [&](float a, int i) {
        const float r = EdgeRadius(island, a) * radii[i];
        const float x = std::cos(a) * r, z = std::sin(a) * r;
        const float y = i == 0 ? GroundHeight(island, x, z) : heights[i];
        return glm::vec3(x, y, z);
      };
      const float k =
          0.9f + 0.1f * IslandNoise::Unit(island.seed + 5u, static_cast<uint32_t>(s * 7 + band));
      const glm::vec4 c = band < 2 ? Shade(kSand, k) : Shade(kRock, k);
      kit.Quad(p(a0, band), p(a1, band), p(a1, band + 1), p(a0, band + 1), c);
    }
  }
  // A few rocks on the beach.
  for (uint32_t i = 0; i < 5; ++i) {
    // Keys from 900 and from 950 keep a rock's angle and size apart, and clear of GroundTop's cell
    // keys, which end at 520 on the same seed. At 1.04 of the edge radius the rocks sit on the
    // second sand band.
    const float a = kTau * IslandNoise::Unit(island.seed, 900u + i);
    const float r = EdgeRadius(island, a) * 1.04f;
    kit.Ball({std::cos(a) * r, -0.05f, std::sin(a) * r},
             0.2f + 0.2f * IslandNoise::Unit(island.seed, 950u + i), Shade(kRock, 0.9f));
  }
  return kit.Finish();
}

// The seed changes only the shade of the white walls; the shape depends on the kind alone. There
// is no default case, so a new kind needs its own or its mesh comes out with nothing in it.
std::shared_ptr<engine::Mesh> IslandMeshes::Paintable(PaintableKind kind, uint32_t seed) {
  LowPolyKit kit(PaintableKindName(kind));
  const float k = 0.92f + 0.08f * IslandNoise::Unit(seed, 1u);
  switch (kind) {
    case PaintableKind::House:
      kit.Box({0.0f, 0.0f, 0.0f}, {1.4f, 1.0f, 1.1f}, Shade(kWhite, k));
      kit.Prism({0.0f, 1.0f, 0.0f}, {1.6f, 0.7f, 1.3f}, kRed);
      // The front is towards -z: the wall ends at -0.55 and the door lies just outside it, so the
      // two faces do not coincide. The windmill's blades are on the same side.
      kit.Box({0.0f, 0.0f, -0.56f}, {0.3f, 0.6f, 0.02f}, kWood);
      kit.Box({0.45f, 1.2f, 0.2f}, {0.2f, 0.5f, 0.2f}, kRock);
      break;
    case PaintableKind::Windmill:
      kit.Frustum({0.0f, 0.0f, 0.0f}, 0.6f, 0.35f, 2.2f, 8, Shade(kWhite, k));
      kit.Frustum({0.0f, 2.2f, 0.0f}, 0.42f, 0.0f, 0.5f, 8, kRed);
      for (int i = 0; i < 4; ++i) {
        // Four blades a quarter turn apart, tilted by 0.4 radians. Each widens from 0.12 at the
        // hub to 0.36 at the tip, and the hub's z of -0.45 clears the cap's radius of 0.42.
        const float a = kTau * static_cast<float>(i) / 4.0f + 0.4f;
        const glm::vec3 hub(0.0f, 2.0f, -0.45f);
        const glm::vec3 dir(std::cos(a), std::sin(a), 0.0f), side(-dir.y, dir.x, 0.0f);
        const glm::vec3 tip = hub + dir * 1.3f;
        kit.Quad(hub + side * 0.06f, tip + side * 0.18f, tip - side * 0.18f, hub - side * 0.06f,
                 kWood);
        // The same corners in reverse order, so that the blade also has a face towards the back.
        kit.Quad(hub - side * 0.06f, tip - side * 0.18f, tip + side * 0.18f, hub + side * 0.06f,
                 kWood);
      }
      break;
    case PaintableKind::Lighthouse:
      for (int i = 0; i < 4; ++i) {
        const float y = 0.7f * static_cast<float>(i);
        // Each section's top radius equals the next one's bottom: section 0 ends at 0.49 and
        // section 1 starts at 0.55 - 0.06. Four sections of 0.7 end at 2.8, where the lamp begins.
        kit.Frustum({0.0f, y, 0.0f}, 0.55f - 0.06f * i, 0.49f - 0.06f * i, 0.7f, 10,
                    i % 2 ? kRed : Shade(kWhite, k));
      }
      kit.Frustum({0.0f, 2.8f, 0.0f}, 0.36f, 0.36f, 0.4f, 10, {1.0f, 0.9f, 0.5f, 1.0f});
      kit.Frustum({0.0f, 3.2f, 0.0f}, 0.42f, 0.0f, 0.4f, 10, kRed);
      break;
  }
  return kit.Finish();
}

std::shared_ptr<engine::Mesh> IslandMeshes::TreeTrunk(uint32_t seed) {
  LowPolyKit kit("TreeTrunk");
  // Paintable, TreeTrunk, LeafCluster and CrackPiece use keys 1 to 4, so props with one seed do
  // not share a noise value. Noise of 0.5 makes the trunk 1.25 high.
  const float h = 1.1f + 0.3f * IslandNoise::Unit(seed, 2u);
  kit.Frustum({0.0f, 0.0f, 0.0f}, 0.16f, 0.1f, h, 6, kWood);
  return kit.Finish();
}

// The ball is centred on the mesh's own origin, so the height above a trunk has to come from
// whoever places it.
std::shared_ptr<engine::Mesh> IslandMeshes::LeafCluster(uint32_t seed) {
  LowPolyKit kit("Leaves");
  const float g = 0.85f + 0.15f * IslandNoise::Unit(seed, 3u);
  kit.Ball({0.0f, 0.0f, 0.0f}, 0.45f, Shade({0.30f, 0.62f, 0.26f, 1.0f}, g));
  return kit.Finish();
}

std::shared_ptr<engine::Mesh> IslandMeshes::Lantern() {
  LowPolyKit kit("Lantern");
  kit.Box({0.0f, 0.0f, 0.0f}, {0.26f, 0.34f, 0.26f}, {1.0f, 0.78f, 0.32f, 1.0f});
  kit.Frustum({0.0f, 0.34f, 0.0f}, 0.2f, 0.0f, 0.14f, 4, kRed);
  return kit.Finish();
}

std::shared_ptr<engine::Mesh> IslandMeshes::CornStalk() {
  LowPolyKit kit("CornStalk");
  kit.Frustum({0.0f, 0.0f, 0.0f}, 0.05f, 0.03f, 0.9f, 5, {0.55f, 0.78f, 0.30f, 1.0f});
  kit.Frustum({0.06f, 0.55f, 0.0f}, 0.07f, 0.02f, 0.3f, 5, {0.98f, 0.85f, 0.30f, 1.0f});
  std::shared_ptr<engine::Mesh> mesh = kit.Finish();
  // Shape 0 is the unripe sprout the stalk grows out of: a thin, short stem whose cob sits
  // tucked against it. At weight 100 the stalk is the sprout; at 0 it is fully grown.
  engine::BlendShape sprout;
  sprout.name = kCornGrowShape;
  // The deltas are taken from the finished mesh, one for each vertex and in the same order, so the
  // vertices must not change after this.
  sprout.deltaPositions.reserve(mesh->vertexCount());
  for (const glm::vec3& v : mesh->data.positions) {
    // A vertex at (0.1, 0.9, 0) goes to (0.035, 0.495, 0), which is stored as the offset (-0.065,
    // -0.405, 0).
    const glm::vec3 target{v.x * 0.35f, v.y * 0.55f, v.z * 0.35f};
    sprout.deltaPositions.push_back(target - v);
  }
  mesh->AddBlendShape(std::move(sprout));
  return mesh;
}

std::shared_ptr<engine::Mesh> IslandMeshes::Flower() {
  LowPolyKit kit("Flower");
  kit.Frustum({0.0f, 0.0f, 0.0f}, 0.02f, 0.02f, 0.3f, 4, {0.35f, 0.65f, 0.25f, 1.0f});
  // The bloom reaches down to 0.25, below the stem's top at 0.3, so no gap shows between them.
  kit.Ball({0.0f, 0.34f, 0.0f}, 0.09f, kWhite);
  return kit.Finish();
}

std::shared_ptr<engine::Mesh> IslandMeshes::StoneFigure(bool dog) {
  LowPolyKit kit(dog ? "Dog" : "Girl");
  if (dog) {
    // The body starts at 0.25, the height of the legs, and the head is set forward towards +z.
    kit.Box({0.0f, 0.25f, 0.0f}, {0.35f, 0.3f, 0.7f}, kWood);
    for (float x : {-0.12f, 0.12f})
      for (float z : {-0.25f, 0.25f}) kit.Box({x, 0.0f, z}, {0.08f, 0.25f, 0.08f}, kWood);
    kit.Box({0.0f, 0.45f, 0.42f}, {0.26f, 0.24f, 0.26f}, kWood);
  } else {
    kit.Frustum({0.0f, 0.0f, 0.0f}, 0.3f, 0.14f, 0.8f, 8, kBlue);
    kit.Ball({0.0f, 1.0f, 0.0f}, 0.2f, {0.96f, 0.80f, 0.66f, 1.0f});
    kit.Frustum({0.0f, 1.05f, 0.0f}, 0.22f, 0.0f, 0.3f, 6, kWood);
  }
  return kit.Finish();
}

std::shared_ptr<engine::Mesh> IslandMeshes::CrackPiece(uint32_t seed) {
  LowPolyKit kit("Crack");
  const float s = 0.14f + 0.08f * IslandNoise::Unit(seed, 4u);
  // Noise of 0.5 gives s = 0.18 and a block of 0.18 by 0.144 by 0.216.
  kit.Box({0.0f, 0.0f, 0.0f}, {s, s * 0.8f, s * 1.2f}, kStone);
  return kit.Finish();
}

// Stacked from the feet up: legs to 0.5, body to 0.9, then a head whose lowest point is also at
// 0.9. The hat starts at 1.12, inside the head, so it sits over it.
std::shared_ptr<engine::Mesh> IslandMeshes::Farmer() {
  LowPolyKit kit("Farmer");
  kit.Box({0.0f, 0.0f, 0.0f}, {0.32f, 0.5f, 0.2f}, kBlue);
  kit.Box({0.0f, 0.5f, 0.0f}, {0.38f, 0.4f, 0.24f}, kRed);
  kit.Ball({0.0f, 1.05f, 0.0f}, 0.15f, {0.96f, 0.80f, 0.66f, 1.0f});
  kit.Frustum({0.0f, 1.12f, 0.0f}, 0.3f, 0.0f, 0.22f, 8, {0.95f, 0.85f, 0.45f, 1.0f});
  return kit.Finish();
}

// Kind 0 is the longer boat with mast and sail; other values give the plain one. The bow points to
// +z: at length 1.6 the stern is at -0.8 and the bow at 0.992.
std::shared_ptr<engine::Mesh> IslandMeshes::Boat(int kind) {
  LowPolyKit kit(kind == 0 ? "Sailboat" : "Rowboat");
  const float len = kind == 0 ? 1.6f : 1.1f;
  const glm::vec3 b0(-0.18f, 0.0f, -len * 0.5f), b1(0.18f, 0.0f, -len * 0.5f);
  const glm::vec3 b2(0.18f, 0.0f, len * 0.4f), b3(-0.18f, 0.0f, len * 0.4f);
  const glm::vec3 t0(-0.38f, 0.3f, -len * 0.5f), t1(0.38f, 0.3f, -len * 0.5f);
  const glm::vec3 t2(0.38f, 0.3f, len * 0.3f), t3(-0.38f, 0.3f, len * 0.3f);
  const glm::vec3 bow(0.0f, 0.32f, len * 0.62f);
  kit.Quad(b0, b1, b2, b3, kWood);
  kit.Quad(b1, t1, t2, b2, kWood);
  kit.Quad(b3, t3, t0, b0, kWood);
  kit.Quad(b0, t0, t1, b1, kWood);
  kit.Tri(b2, t2, bow, kWood);
  kit.Tri(t3, b3, bow, kWood);
  kit.Tri(b3, b2, bow, kWood);
  if (kind == 0) {
    kit.Frustum({0.0f, 0.0f, 0.0f}, 0.04f, 0.03f, 1.6f, 4, kWood);
    kit.Tri({0.0f, 0.35f, -0.05f}, {0.0f, 1.55f, -0.05f}, {0.0f, 0.35f, -0.7f}, kWhite);
    // The sail is one flat triangle, built twice with opposite winding so that it has a face on
    // both sides.
    kit.Tri({0.0f, 0.35f, -0.05f}, {0.0f, 0.35f, -0.7f}, {0.0f, 1.55f, -0.05f}, kWhite);
  }
  return kit.Finish();
}

// Eight triangles join the nose and the tail to four points around the middle, and the tail fin is
// built once for each side. The nose is at +z: kind 0 runs from 0.35 back to -0.21, before the
// fin.
std::shared_ptr<engine::Mesh> IslandMeshes::Fish(int kind) {
  LowPolyKit kit(kind == 0 ? "FishOrange" : "FishBlue");
  const glm::vec4 c =
      kind == 0 ? glm::vec4(1.0f, 0.55f, 0.2f, 1.0f) : glm::vec4(0.3f, 0.6f, 0.9f, 1.0f);
  const float l = kind == 0 ? 0.35f : 0.5f;
  const glm::vec3 nose(0.0f, 0.0f, l), tail(0.0f, 0.0f, -l * 0.6f);
  const glm::vec3 up(0.0f, 0.12f, 0.0f), down(0.0f, -0.12f, 0.0f);
  const glm::vec3 l0(-0.08f, 0.0f, 0.0f), r0(0.08f, 0.0f, 0.0f);
  kit.Tri(nose, up, r0, c);
  kit.Tri(nose, l0, up, c);
  kit.Tri(nose, r0, down, c);
  kit.Tri(nose, down, l0, c);
  kit.Tri(tail, r0, up, c);
  kit.Tri(tail, up, l0, c);
  kit.Tri(tail, down, r0, c);
  kit.Tri(tail, l0, down, c);
  kit.Tri(tail, tail + glm::vec3(0.0f, 0.14f, -0.15f), tail + glm::vec3(0.0f, -0.14f, -0.15f), c);
  kit.Tri(tail, tail + glm::vec3(0.0f, -0.14f, -0.15f), tail + glm::vec3(0.0f, 0.14f, -0.15f), c);
  return kit.Finish();
}

std::shared_ptr<engine::Mesh> IslandMeshes::Sea(float size) {
  LowPolyKit kit("Sea");
  const int n = 24;
  // Centred on the origin: a size of 48 gives steps of 2, with the first quad starting at -24 and
  // the last one ending at 24.
  const float step = size / n, h = size * 0.5f;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const float x0 = -h + i * step, z0 = -h + j * step;
      kit.Quad({x0, 0.0f, z0}, {x0, 0.0f, z0 + step}, {x0 + step, 0.0f, z0 + step},
               {x0 + step, 0.0f, z0}, glm::vec4(1.0f));
    }
  return kit.Finish();
}

std::shared_ptr<engine::Mesh> IslandMeshes::Sky(float radius) {
  LowPolyKit kit("Sky");
  const glm::vec4 horizon{0.86f, 0.93f, 0.98f, 1.0f}, zenith{0.36f, 0.62f, 0.92f, 1.0f};
  const int rings = 6, sectors = 24;
  auto p = [&](int ring, int s) {
    // Begins 0.15 radians below the horizon, so the dome's lower edge lies beneath the origin:
    // about -14.9 for a radius of 100.
    const float e = 1.5707963f * static_cast<float>(ring) / rings - 0.15f;
    const float a = kTau * static_cast<float>(s) / sectors;
    return glm::vec3(std::cos(a) * std::cos(e), std::sin(e), std::sin(a) * std::cos(e)) * radius;
  };
  for (int ring = 0; ring < rings; ++ring) {
    // One flat colour per ring, from the horizon colour at t = 0 up to t = 5/6 in the last ring, a
    // little short of the zenith colour.
    const float t = static_cast<float>(ring) / rings;
    const glm::vec4 c = horizon + (zenith - horizon) * t;
    for (int s = 0; s < sectors; ++s)  // wound to face inwards
      kit.Quad(p(ring, s), p(ring + 1, s), p(ring + 1, s + 1), p(ring, s + 1), c);
  }
  return kit.Finish();
}

}  // namespace game
