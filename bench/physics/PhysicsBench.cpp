// Ray queries against worm-like fields of spheres, through the public Physics façade, with a
// brute-force loop over the same spheres in the same run for comparison. Allocations inside the
// timed loops are counted by the shared counter (tests/support/AllocationCounter.h); the
// "allocs/ray" counter must read 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereBvh.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/AllocationCounter.h"

namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::SphereBvh;

// Both fields store normalised directions, so a distance along a ray is in world units and can be
// compared between rays.
struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;
};

// The transforms are borrowed: they belong to objects made for the field, so a Worm must not
// outlive its WormField.
struct Worm {
  std::vector<engine::Transform*> segments;  // head first
};

// Worms as random unit-step walks of 5-40 radius-0.5 spheres on the unit grid, filling a cube to
// about 60% of its cells, each worm an object with one child per sphere.
class WormField {
 public:
  // The generator is seeded with the count, so a given size always yields the same worms and rays.
  explicit WormField(int count) : count_(count), engine_(engine::EngineConfig{1.0 / 60.0}) {
    std::mt19937 rng(static_cast<uint32_t>(count));
    // The cube's side is rounded up, so the fill lands a little under 60%. For 1000 spheres,
    // cbrt(1666.7) is about 11.9, giving a side of 12 and 1000 of 1728 cells, or 58%.
    side_ = static_cast<int>(std::ceil(std::cbrt(count / 0.6)));
    std::vector<uint8_t> used(static_cast<size_t>(side_) * side_ * side_, 0);
    // Returns a reference, so the same lambda both tests and marks a cell. It checks no bounds: a
    // stepped cell has to pass inside() first. With a side of 12, cell (1, 2, 3) is at (3 * 12 +
    // 2) * 12 + 1 = 457.
    auto cell = [&](const glm::ivec3& c) -> uint8_t& {
      return used[(static_cast<size_t>(c.z) * side_ + c.y) * side_ + c.x];
    };
    auto inside = [&](const glm::ivec3& c) {
      return c.x >= 0 && c.y >= 0 && c.z >= 0 && c.x < side_ && c.y < side_ && c.z < side_;
    };
    const glm::ivec3 steps[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                 {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    std::uniform_int_distribution<int> coord(0, side_ - 1), length(5, 40), dir(0, 5);
    // Moves the grid so that the field sits around the origin; for a side of 12 the sphere centres
    // run from -6 to 5 on each axis.
    const glm::vec3 offset(static_cast<float>(side_) * 0.5f);

    int placed = 0;
    while (placed < count) {
      glm::ivec3 c{coord(rng), coord(rng), coord(rng)};
      // A taken start cell just draws again. The loop ends because the grid has more cells than
      // spheres to place.
      if (cell(c)) continue;
      // The last worm is cut to what is left, so the field holds exactly count spheres, even if
      // that worm has fewer than 5.
      int want = std::min(length(rng), count - placed);
      engine::GameObject* worm = engine::GameObject::Create("worm");
      Worm w;
      for (int i = 0; i < want; ++i) {
        cell(c) = 1;
        engine::GameObject* seg = engine::GameObject::Create("segment", &worm->transform());
        glm::vec3 p = glm::vec3(c) - offset;
        seg->transform().SetPosition(p);
        seg->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        // The brute-force list has to mirror the collider just made, position and radius alike, or
        // Agrees() will report a mismatch.
        spheres_.push_back(glm::vec4(p, 0.5f));
        w.segments.push_back(&seg->transform());
        ++placed;
        glm::ivec3 next = c;
        bool found = false;
        // Directions are drawn with repeats, so twelve tries can miss a free neighbour. The worm
        // then ends early, possibly with a single segment, and the outer loop starts another one
        // for the spheres still owed.
        for (int tries = 0; tries < 12 && !found; ++tries) {
          next = c + steps[dir(rng)];
          found = inside(next) && !cell(next);
        }
        if (!found) break;
        c = next;
      }
      worms_.push_back(std::move(w));
    }
    engine::Physics::SyncTransforms();

    // From outside towards the middle, and from worm heads along their forward axis.
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // The cube's corners are about 0.87 sides from the middle, so a distance of 1.5 sides puts
    // each inward ray's origin outside all the spheres.
    const float far = static_cast<float>(side_) * 1.5f;
    for (int i = 0; i < 1024; ++i) {
      glm::vec3 o;
      // Points outside the unit ball are rejected so that directions are spread evenly instead of
      // bunching towards the cube's corners. Points within 0.1 of the centre are rejected too,
      // which keeps the normalisation away from zero length.
      do o = glm::vec3(unit(rng), unit(rng), unit(rng));
      while (glm::dot(o, o) > 1.0f || glm::dot(o, o) < 0.01f);
      o = glm::normalize(o) * far;
      // Targets fall in the middle half of the cube, up to a quarter of the side from the centre
      // on each axis.
      glm::vec3 target =
          glm::vec3(unit(rng), unit(rng), unit(rng)) * (static_cast<float>(side_) * 0.25f);
      inward_.push_back(Ray{o, glm::normalize(target - o)});
    }
    for (size_t i = 0; outward_.size() < 1024 && i < worms_.size() * 4; ++i) {
      const Worm& w = worms_[i % worms_.size()];
      // A single sphere has no second segment to give it a forward direction.
      if (w.segments.size() < 2) continue;
      glm::vec3 head = w.segments[0]->position();
      // Points from the second segment to the head, so the ray leaves the worm along a grid axis,
      // away from its own neck.
      glm::vec3 fwd = glm::normalize(head - w.segments[1]->position());
      outward_.push_back(Ray{head, fwd});
    }
  }

  int count() const { return count_; }
  const std::vector<glm::vec4>& spheres() const { return spheres_; }
  const std::vector<Ray>& rays(bool inward) const { return inward ? inward_ : outward_; }
  std::vector<Worm>& worms() { return worms_; }

 private:
  int count_;
  int side_ = 0;
  engine::Engine engine_;
  std::vector<glm::vec4> spheres_;
  std::vector<Worm> worms_;
  std::vector<Ray> inward_, outward_;
};

// One engine lives at a time: the worm field of the size asked for, or the hills.
std::unique_ptr<WormField> g_field;

// The reference stays valid until a call with another count, or until Hills() or BM_BallsInAJar
// drops the field.
WormField& Field(int count) {
  if (!g_field || g_field->count() != count) {
    // The old field goes first: assigning over it would construct the new one while the old engine
    // was still alive.
    g_field.reset();
    g_field = std::make_unique<WormField>(count);
  }
  return *g_field;
}

// Without a hit, best stays infinite and the result is false. Of equal distances the first
// sphere's is kept.
bool BruteNearest(const std::vector<glm::vec4>& spheres, const Ray& r, float& best) {
  best = std::numeric_limits<float>::infinity();
  bool found = false;
  for (const glm::vec4& s : spheres) {
    float t;
    if (SphereBvh::RaySphere(r.origin, r.direction, glm::vec3(s), s.w, t) && t < best) {
      best = t;
      found = true;
    }
  }
  return found;
}

// Keeps the cap nearest distances in ascending order by insertion and returns how many there are.
// cap must be at least 1, since a full buffer is compared at cap - 1.
int BruteAll(const std::vector<glm::vec4>& spheres, const Ray& r, float* buffer, int cap) {
  int count = 0;
  for (const glm::vec4& s : spheres) {
    float t;
    if (!SphereBvh::RaySphere(r.origin, r.direction, glm::vec3(s), s.w, t)) continue;
    if (count == cap) {
      // A full buffer gives up its farthest entry only to a nearer one. With cap 3 and 2, 5, 9
      // held, t = 4 lowers count to 2, shifts 5 over the 9 and leaves 2, 4, 5.
      if (t >= buffer[cap - 1]) continue;
      --count;
    }
    int i = count;
    for (; i > 0 && buffer[i - 1] > t; --i) buffer[i] = buffer[i - 1];
    buffer[i] = t;
    ++count;
  }
  return count;
}

// The index and the brute force must agree before either is timed.
bool Agrees(WormField& f, bool inward) {
  for (const Ray& r : f.rays(inward)) {
    float brute;
    bool b = BruteNearest(f.spheres(), r, brute);
    RaycastHit hit;
    bool h = Physics::Raycast(r.origin, r.direction, hit);
    // Distances are compared only when both hit, as a miss leaves brute infinite. The sphere that
    // was hit is not compared.
    if (b != h || (b && std::abs(brute - hit.distance) > 1e-4f)) return false;
  }
  return true;
}

// Call it straight after the timed loop. The count is read before the counters are touched,
// because adding a named counter can itself allocate. One allocation in the whole run is enough to
// fail it.
void ReportAllocations(benchmark::State& state, uint64_t before) {
  double perRay = static_cast<double>(testsupport::AllocationCount() - before) /
                  static_cast<double>(state.iterations());
  state.counters["allocs/ray"] = perRay;
  if (perRay > 0.0) state.SkipWithError("allocation inside the ray loop");
}

void BM_Nearest(benchmark::State& state, bool inward) {
  WormField& f = Field(static_cast<int>(state.range(0)));
  if (!Agrees(f, inward)) {
    state.SkipWithError("index and brute force disagree");
    return;
  }
  const auto& rays = f.rays(inward);
  size_t i = 0, hits = 0;
  // Taken after the field is built and checked, so neither counts against the loop.
  const uint64_t before = testsupport::AllocationCount();
  for (auto _ : state) {
    const Ray& r = rays[i++ & 1023];
    RaycastHit hit;
    hits += Physics::Raycast(r.origin, r.direction, hit);
    benchmark::DoNotOptimize(hit);
  }
  ReportAllocations(state, before);
  state.counters["hit%"] =
      100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// Uses the same field and rays as BM_Nearest, so the two times can be set side by side.
void BM_NearestBrute(benchmark::State& state, bool inward) {
  WormField& f = Field(static_cast<int>(state.range(0)));
  const auto& rays = f.rays(inward);
  size_t i = 0;
  for (auto _ : state) {
    float best;
    benchmark::DoNotOptimize(BruteNearest(f.spheres(), rays[i++ & 1023], best));
    benchmark::DoNotOptimize(best);
  }
}

void BM_All(benchmark::State& state, bool inward) {
  WormField& f = Field(static_cast<int>(state.range(0)));
  const auto& rays = f.rays(inward);
  // One array on the stack serves all the rays, so collecting hits needs no memory from the
  // caller's side.
  RaycastHit buffer[64];
  size_t i = 0, hits = 0;
  const uint64_t before = testsupport::AllocationCount();
  for (auto _ : state) {
    const Ray& r = rays[i++ & 1023];
    hits += static_cast<size_t>(
        Physics::RaycastAll(r.origin, r.direction, Physics::kInfinity, engine::kAllLayers, buffer));
    benchmark::DoNotOptimize(buffer);
  }
  ReportAllocations(state, before);
  state.counters["hits/ray"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_AllBrute(benchmark::State& state, bool inward) {
  WormField& f = Field(static_cast<int>(state.range(0)));
  const auto& rays = f.rays(inward);
  // The same capacity as in BM_All, so both keep up to 64 hits.
  float buffer[64];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(BruteAll(f.spheres(), rays[i++ & 1023], buffer, 64));
    benchmark::DoNotOptimize(buffer);
  }
}

// One worm crawls a unit per step; the step's catch-up: only the 5-40 colliders that reported a
// move are looked at and their leaves refit, whatever the number of spheres.
void BM_SyncOneWormMoving(benchmark::State& state) {
  WormField& f = Field(static_cast<int>(state.range(0)));
  Worm& w = f.worms().front();
  float dz = 1.0f;
  for (auto _ : state) {
    for (engine::Transform* t : w.segments) t->SetPosition(t->position() + glm::vec3(0, 0, dz));
    // Turning round after each step keeps the worm within one unit of its start, however many
    // iterations run.
    dz = -dz;
    Physics::SyncTransforms();
  }
  state.counters["spheres moved"] = static_cast<double>(w.segments.size());
}

// The same through the colliders' centres, as the game's worms move their spheres.
void BM_SyncOneWormCentres(benchmark::State& state) {
  WormField& f = Field(static_cast<int>(state.range(0)));
  // Looked up before the loop, so that the component search is not timed.
  std::vector<engine::SphereCollider*> colliders;
  for (engine::Transform* t : f.worms().front().segments)
    colliders.push_back(t->gameObject().GetComponent<engine::SphereCollider>());
  float dz = 1.0f;
  for (auto _ : state) {
    // Only the collider's local centre changes; the transforms stay where they are.
    for (engine::SphereCollider* c : colliders) c->center += glm::vec3(0, 0, dz);
    dz = -dz;
    Physics::SyncTransforms();
  }
  state.counters["spheres moved"] = static_cast<double>(colliders.size());
}

// Nothing moved: what a step's catch-up costs on a still level.
void BM_SyncNothingMoving(benchmark::State& state) {
  // Called only to have a field of this size alive; the result is not needed.
  Field(static_cast<int>(state.range(0)));
  for (auto _ : state) Physics::SyncTransforms();
}

// A root object made and destroyed beside the field's N worm roots (the root list is not
// searched on the way in).
void BM_CreateRootObject(benchmark::State& state) {
  Field(static_cast<int>(state.range(0)));
  // Destruction happens with the clock stopped. Creating 256 objects per iteration spreads the
  // cost of pausing and resuming over many of them.
  constexpr int kBatch = 256;
  engine::GameObject* made[kBatch];
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) made[i] = engine::GameObject::Create("probe");
    benchmark::DoNotOptimize(made);
    state.PauseTiming();
    for (int i = kBatch; i-- > 0;) engine::DestroyImmediate(made[i]);
    state.ResumeTiming();
  }
  // An iteration's time covers 256 objects; the item rate gives the figure per object.
  state.SetItemsProcessed(state.iterations() * kBatch);
}

// A full rebuild of the index over the field (what adding a whole level costs once).
void BM_Rebuild(benchmark::State& state) {
  WormField& f = Field(static_cast<int>(state.range(0)));
  // A separate index filled from the sphere list, so rebuilding it leaves the engine's own physics
  // world alone.
  SphereBvh bvh;
  uint32_t id = 0;
  for (const glm::vec4& s : f.spheres()) bvh.Insert(id++, glm::vec3(s), s.w, 1u, false);
  bvh.Commit();
  for (auto _ : state) bvh.Rebuild();
  state.counters["nodes"] = static_cast<double>(bvh.nodeCount());
  state.counters["depth"] = bvh.depth();
}

// Rolling hills of 100 x 100 cells, two triangles each: 20,000 triangles.
class HillField {
 public:
  static constexpr int kCells = 100;
  HillField() : engine_(engine::EngineConfig{1.0 / 60.0}) {
    std::vector<glm::vec3> v;
    std::vector<uint32_t> idx;
    for (int z = 0; z <= kCells; ++z)
      for (int x = 0; x <= kCells; ++x)
        v.push_back({static_cast<float>(x), Height(static_cast<float>(x), static_cast<float>(z)),
                     static_cast<float>(z)});
    // Each row has kCells + 1 vertices, one more than its cells, so at(0, 1) is 101.
    auto at = [](int x, int z) { return static_cast<uint32_t>(z * (kCells + 1) + x); };
    // Both triangles of a cell list their corners so that the right-hand normal points up.
    for (int z = 0; z < kCells; ++z)
      for (int x = 0; x < kCells; ++x)
        idx.insert(idx.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1),
                               at(x + 1, z + 1)});
    mesh_ = engine::GameObject::Create("hills")->AddComponent<engine::MeshCollider>();
    mesh_->SetTriangles(v, idx);
    Physics::SyncTransforms();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int i = 0; i < 1024; ++i) {
      // Half from above, half skimming low over the hills, where a ray passes many cells.
      glm::vec3 o(u(rng) * kCells, 8.0f, u(rng) * kCells);
      glm::vec3 d = glm::normalize(glm::vec3(u(rng) - 0.5f, -1.0f, u(rng) - 0.5f));
      if (i % 2) {
        // The hills never rise above 1.8, so this start is clear of every crest. The shallow slope
        // lets a ray cross many cells, and it can leave the field without a hit.
        o.y = 2.5f;
        d = glm::normalize(glm::vec3(u(rng) - 0.5f, -0.02f - 0.05f * u(rng), u(rng) - 0.5f));
      }
      rays_.push_back(Ray{o, d});
    }
  }
  // The two waves add up to at most 1.5 + 0.3 = 1.8 either way.
  static float Height(float x, float z) {
    return 1.5f * std::sin(x * 0.21f) * std::cos(z * 0.17f) + 0.3f * std::sin(x * 1.3f + z);
  }
  engine::MeshCollider& mesh() { return *mesh_; }
  const std::vector<Ray>& rays() const { return rays_; }

 private:
  engine::Engine engine_;
  engine::MeshCollider* mesh_ = nullptr;
  std::vector<Ray> rays_;
};

std::unique_ptr<HillField> g_hills;

HillField& Hills() {
  if (!g_hills) {
    // The worm field holds an engine of its own, which has to go before the hills create theirs.
    g_field.reset();
    g_hills = std::make_unique<HillField>();
  }
  return *g_hills;
}

// With world set, the ray goes through the Physics façade, otherwise straight to the collider. The
// rays are the same, so the difference is what the façade and its world add.
void BM_MeshRay(benchmark::State& state, bool world) {
  HillField& h = Hills();
  size_t i = 0, hits = 0;
  const uint64_t before = testsupport::AllocationCount();
  for (auto _ : state) {
    // The hills hold exactly 1024 rays, so the mask wraps from the last back to the first.
    const Ray& r = h.rays()[i++ & 1023];
    RaycastHit hit;
    hits += world ? Physics::Raycast(r.origin, r.direction, hit)
                  : h.mesh().Raycast(r.origin, r.direction, hit);
    benchmark::DoNotOptimize(hit);
  }
  ReportAllocations(state, before);
  state.counters["hit%"] =
      100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["triangles"] = static_cast<double>(h.mesh().triangleCount());
}

// A walker going round in a circle over the hills, one frame's move (with gravity) a call.
void BM_CharacterMove(benchmark::State& state) {
  HillField& h = Hills();
  engine::GameObject* go = engine::GameObject::Create("walker");
  go->transform().SetPosition({50, 5, 50});
  auto* c = go->AddComponent<engine::CharacterController>();
  // Lowers the walker to the ground before timing starts. The limit of 100 moves ends the loop
  // even if it never lands.
  for (int i = 0; i < 100 && !c->isGrounded(); ++i) c->Move({0, -0.2f, 0});
  float angle = 0.0f;
  int grounded = 0;
  for (auto _ : state) {
    // Steps of 0.1 turning by 0.01 radians trace a circle of radius 10, about 628 moves a lap.
    // Starting from the middle, that stays well inside the 100 x 100 field.
    angle += 0.01f;
    c->Move({std::cos(angle) * 0.1f, -0.2f, std::sin(angle) * 0.1f});
    grounded += c->isGrounded();
  }
  state.counters["grounded%"] =
      100.0 * static_cast<double>(grounded) / static_cast<double>(state.iterations());
  state.counters["triangles"] = static_cast<double>(h.mesh().triangleCount());
  // The hills are kept for later calls, so a walker left behind would still be standing there in
  // the next run.
  engine::DestroyImmediate(go);
}

// One physics step of N balls tumbling in a jar of five boxes (contacts with the walls and with
// each other), after they have had two seconds to fall in.
void BM_BallsInAJar(benchmark::State& state) {
  // Both cached fields are dropped because this benchmark runs an engine of its own, which ends
  // with the function.
  g_field.reset();
  g_hills.reset();
  engine::Engine engine(engine::EngineConfig{1.0 / 60.0});
  auto box = [](const glm::vec3& c, const glm::vec3& size) {
    auto* b = engine::GameObject::Create("wall")->AddComponent<engine::BoxCollider>();
    b->size = size;
    b->transform().SetPosition(c);
  };
  // The floor's top is at y = 0 and the walls' inner faces are at 4 units from the middle, leaving
  // an open-topped space 8 units wide and 6 high.
  box({0, -0.5f, 0}, {9, 1, 9});
  box({4.25f, 3, 0}, {0.5f, 6, 9});
  box({-4.25f, 3, 0}, {0.5f, 6, 9});
  box({0, 3, 4.25f}, {9, 6, 0.5f});
  box({0, 3, -4.25f}, {9, 6, 0.5f});
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = engine::GameObject::Create("ball");
    // Layers of 6 x 6 balls, 1.1 apart for a diameter of 1, so none overlap at the start. Ball 40
    // is in the second layer, at x = 4 * 1.1 - 3 = 1.4, y = 2.1, z = -3.
    go->transform().SetPosition({static_cast<float>(i % 6) * 1.1f - 3.0f,
                                 1.0f + static_cast<float>(i / 36) * 1.1f,
                                 static_cast<float>((i / 6) % 6) * 1.1f - 3.0f});
    go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    go->AddComponent<engine::Rigidbody>()->bounciness = 0.3f;
  }
  engine::PhysicsWorld& world = *engine::PhysicsWorld::Current();
  // The world is stepped directly, 100 times 0.02 s, so the timed loop measures physics alone and
  // not a whole frame.
  for (int i = 0; i < 100; ++i) world.OnFixedStep(0.02f);
  for (auto _ : state) world.OnFixedStep(0.02f);
  state.counters["balls"] = n;
}

// Registered size by size so that each field is built once.
const bool g_registered = [] {
  // Order within a size matters as well: the sync benchmarks move colliders without updating the
  // brute-force list, so they come after those that compare the two.
  for (int n : {1000, 10000, 100000}) {
    benchmark::RegisterBenchmark("Nearest/inward", BM_Nearest, true)->Arg(n);
    benchmark::RegisterBenchmark("Nearest/inward/brute", BM_NearestBrute, true)->Arg(n);
    benchmark::RegisterBenchmark("Nearest/from_heads", BM_Nearest, false)->Arg(n);
    benchmark::RegisterBenchmark("Nearest/from_heads/brute", BM_NearestBrute, false)->Arg(n);
    benchmark::RegisterBenchmark("All/inward", BM_All, true)->Arg(n);
    benchmark::RegisterBenchmark("All/inward/brute", BM_AllBrute, true)->Arg(n);
    benchmark::RegisterBenchmark("All/from_heads", BM_All, false)->Arg(n);
    benchmark::RegisterBenchmark("All/from_heads/brute", BM_AllBrute, false)->Arg(n);
    benchmark::RegisterBenchmark("SyncOneWormMoving", BM_SyncOneWormMoving)->Arg(n);
    benchmark::RegisterBenchmark("SyncOneWormCentres", BM_SyncOneWormCentres)->Arg(n);
    benchmark::RegisterBenchmark("SyncNothingMoving", BM_SyncNothingMoving)->Arg(n);
    benchmark::RegisterBenchmark("CreateRootObject", BM_CreateRootObject)->Arg(n);
    benchmark::RegisterBenchmark("Rebuild", BM_Rebuild)->Arg(n)->Unit(benchmark::kMillisecond);
  }
  // The hills follow all the worm sizes, since the first call to Hills() discards the worm field.
  benchmark::RegisterBenchmark("MeshRay/collider", BM_MeshRay, false);
  benchmark::RegisterBenchmark("MeshRay/world", BM_MeshRay, true);
  benchmark::RegisterBenchmark("CharacterMove/hills", BM_CharacterMove);
  benchmark::RegisterBenchmark("BallsInAJar", BM_BallsInAJar)->Arg(64);
  return true;
}();

}  // namespace
