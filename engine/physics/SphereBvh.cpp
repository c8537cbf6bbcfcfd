/*
 * Holds spheres in a bounding-volume tree that follows their movement without being rebuilt each
 * time. Insert queues new spheres in pending_, while Update and Remove act on the stored sphere
 * and leave the boxes stale. Commit then refits the touched leaves, places the queued spheres and
 * rebuilds if the tree has degraded. slotOf_ ties this together by mapping an id to a tree slot or
 * a pending index. Queries read only the committed nodes, so a queued sphere stays invisible until
 * Commit.
 */
#include "engine/physics/SphereBvh.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

constexpr int kBins = 16;
constexpr uint32_t kMaxLeaf = 4;
// Relative cost of visiting a node against testing one sphere.
constexpr float kTraversalCost = 1.0f;
// A tree this much worse than it was when built is rebuilt.
constexpr float kDegradation = 1.5f;

// glm's component-wise min/max go through a generic functor that does not always inline.
glm::vec3 Min(const glm::vec3& a, const glm::vec3& b) {
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
glm::vec3 Max(const glm::vec3& a, const glm::vec3& b) {
  return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

// Starts inverted, so the first Grow yields exactly the box given, and growing by an empty Box
// changes nothing. The bin sweeps in Subdivide rely on that for empty bins.
struct Box {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{-std::numeric_limits<float>::max()};
  void Grow(const glm::vec3& lo, const glm::vec3& hi) {
    min = Min(min, lo);
    max = Max(max, hi);
  }
  void Grow(const Box& b) { Grow(b.min, b.max); }
};

// Half the surface area is enough because costs are only compared or divided by each other: a 1 by
// 2 by 3 box gives 2 + 6 + 3 = 11. An inverted box counts as zero, where the bare products would
// be positive.
float HalfArea(const glm::vec3& lo, const glm::vec3& hi) {
  glm::vec3 e = hi - lo;
  if (e.x < 0.0f || e.y < 0.0f || e.z < 0.0f) return 0.0f;
  return e.x * e.y + e.y * e.z + e.z * e.x;
}

}  // namespace

float SphereBvh::NodeCost(const Node& n) const {
  return HalfArea(n.min, n.max) * static_cast<float>(n.count ? n.count : 1);
}

float SphereBvh::sahRatio() const {
  if (nodes_.empty()) return 1.0f;
  float root = HalfArea(nodes_[0].min, nodes_[0].max);
  return root > 0.0f ? static_cast<float>(sah_ / root) : 1.0f;
}

void SphereBvh::Clear() {
  nodes_.clear();
  parent_.clear();
  nodeDirty_.clear();
  prims_.clear();
  leafOfPrim_.clear();
  slotOf_.clear();
  pending_.clear();
  dirtyLeaves_.clear();
  dead_ = 0;
  sah_ = 0.0;
  buildRatio_ = 1.0f;
  maxDepth_ = 0;
}

void SphereBvh::Insert(uint32_t id, const glm::vec3& center, float radius, uint32_t layerBit,
                       bool trigger) {
  if (id == kNone) return;
  if (id >= slotOf_.size()) slotOf_.resize(static_cast<size_t>(id) + 1, kNone);
  // An id already known, queued or in the tree, is changed in place, so an id never has two
  // entries.
  if (slotOf_[id] != kNone) {
    Update(id, center, radius);
    SetFilter(id, layerBit, trigger);
    return;
  }
  slotOf_[id] = kPendingBit | static_cast<uint32_t>(pending_.size());
  pending_.push_back(Prim{center, radius, layerBit, id, trigger});
}

void SphereBvh::Remove(uint32_t id) {
  if (id >= slotOf_.size() || slotOf_[id] == kNone) return;
  uint32_t s = slotOf_[id];
  slotOf_[id] = kNone;
  // kNone has this bit set too, so the test means something only after the kNone check above.
  if (s & kPendingBit) {
    uint32_t i = s & ~kPendingBit;
    // The last entry fills the hole: removing index 1 of 4 moves entry 3 to 1 and rewrites its
    // id's slot. When the last entry itself goes, that rewrite must not happen, as it would revive
    // the removed id.
    if (i + 1 != pending_.size()) {
      pending_[i] = pending_.back();
      slotOf_[pending_[i].id] = kPendingBit | i;
    }
    pending_.pop_back();
    return;
  }
  // Its box stays in the tree until the next rebuild; nothing can hit it meanwhile.
  prims_[s].layerBit = 0;
  // Rebuild drops slots by this mark. The slot itself stays because leaves address contiguous
  // ranges of prims_.
  prims_[s].id = kNone;
  ++dead_;
}

void SphereBvh::Update(uint32_t id, const glm::vec3& center, float radius) {
  if (id >= slotOf_.size() || slotOf_[id] == kNone) return;
  uint32_t s = slotOf_[id];
  if (s & kPendingBit) {
    Prim& p = pending_[s & ~kPendingBit];
    p.center = center;
    p.radius = radius;
    return;
  }
  prims_[s].center = center;
  prims_[s].radius = radius;
  MarkLeafDirty(s);
}

void SphereBvh::SetFilter(uint32_t id, uint32_t layerBit, bool trigger) {
  if (id >= slotOf_.size() || slotOf_[id] == kNone) return;
  uint32_t s = slotOf_[id];
  Prim& p = (s & kPendingBit) ? pending_[s & ~kPendingBit] : prims_[s];
  p.layerBit = layerBit;
  p.trigger = trigger;
}

const SphereBvh::Prim* SphereBvh::Find(uint32_t id) const {
  if (id >= slotOf_.size() || slotOf_[id] == kNone) return nullptr;
  uint32_t s = slotOf_[id];
  return (s & kPendingBit) ? &pending_[s & ~kPendingBit] : &prims_[s];
}

void SphereBvh::MarkLeafDirty(uint32_t slot) {
  uint32_t leaf = leafOfPrim_[slot];
  if (nodeDirty_[leaf]) return;
  nodeDirty_[leaf] = 1;
  dirtyLeaves_.push_back(leaf);
}

void SphereBvh::Commit() {
  // Refitting comes first because InsertIncremental turns leaves into interior nodes; a dirty
  // index pointing at one would then have its bounds computed from zero spheres.
  RefitDirty();
  if (!pending_.empty()) {
    // With 100 live spheres, 12 newcomers are inserted singly (96) and 13 cause a rebuild (104).
    size_t live = prims_.size() - dead_;
    // Many newcomers at once (a level being built) are better served by a fresh build.
    if (nodes_.empty() || pending_.size() * 8 > live) {
      Rebuild();
      return;
    }
    for (const Prim& p : pending_) InsertIncremental(p);
    pending_.clear();
  }
  if (NeedsRebuild()) Rebuild();
}

// True when over a quarter of the slots are dead, when the depth passes 92, or when the cost ratio
// exceeds 1.5 times the one at build, say 12 after 8.
bool SphereBvh::NeedsRebuild() const {
  if (nodes_.empty()) return false;
  if (dead_ * 4 > prims_.size()) return true;
  if (maxDepth_ > kMaxDepth - 8) return true;
  return sahRatio() > buildRatio_ * kDegradation;
}

void SphereBvh::ComputeBounds(Node& n) const {
  Box b;
  for (uint32_t i = n.first, e = n.first + n.count; i < e; ++i) {
    const Prim& p = prims_[i];
    b.Grow(p.center - p.radius, p.center + p.radius);
  }
  n.min = b.min;
  n.max = b.max;
}

void SphereBvh::Rebuild() {
  ++rebuilds_;
  scratch_.clear();
  scratch_.reserve(prims_.size() - dead_ + pending_.size());
  for (const Prim& p : prims_)
    if (p.id != kNone) scratch_.push_back(p);
  for (const Prim& p : pending_) scratch_.push_back(p);
  prims_.swap(scratch_);
  pending_.clear();
  dirtyLeaves_.clear();
  dead_ = 0;
  maxDepth_ = 0;
  nodes_.clear();
  parent_.clear();
  std::fill(slotOf_.begin(), slotOf_.end(), kNone);

  const uint32_t n = static_cast<uint32_t>(prims_.size());
  leafOfPrim_.assign(n, kNone);
  if (n == 0) {
    nodeDirty_.clear();
    sah_ = 0.0;
    buildRatio_ = 1.0f;
    return;
  }
  nodes_.reserve(2 * static_cast<size_t>(n));
  parent_.reserve(2 * static_cast<size_t>(n));
  nodes_.push_back(Node{glm::vec3(0.0f), 0, glm::vec3(0.0f), n});
  parent_.push_back(kNone);
  Subdivide(0, 0);

  nodeDirty_.assign(nodes_.size(), 0);
  sah_ = 0.0;
  // Subdivide reorders prims_, so slots and leaf indices can be recorded only once it has
  // finished.
  for (uint32_t i = 0; i < nodes_.size(); ++i) {
    const Node& nd = nodes_[i];
    sah_ += NodeCost(nd);
    if (nd.count == 0) continue;
    for (uint32_t k = nd.first; k < nd.first + nd.count; ++k) {
      leafOfPrim_[k] = i;
      slotOf_[prims_[k].id] = k;
    }
  }
  buildRatio_ = std::max(sahRatio(), 1.0f);
}

void SphereBvh::Subdivide(uint32_t ni, int depth) {
  ComputeBounds(nodes_[ni]);
  maxDepth_ = std::max(maxDepth_, depth);
  const uint32_t first = nodes_[ni].first;
  const uint32_t count = nodes_[ni].count;
  if (count <= 1) return;

  Box centroids;
  for (uint32_t i = first; i < first + count; ++i)
    centroids.Grow(prims_[i].center, prims_[i].center);
  glm::vec3 extent = centroids.max - centroids.min;

  // Binned along the longest axis of the centres only: binning all three axes made builds about
  // twice as slow without making worm-field rays measurably faster.
  const int axis =
      extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
  uint32_t mid = 0;
  if (depth < kMedianDepth && extent[axis] > 0.0f) {
    // Small nodes get fewer bins: sweeping sixteen would dominate their cost.
    const int nb = std::clamp(static_cast<int>(count / 2), 4, kBins);
    // With centres from 0 to 8 and 4 bins the scale is 0.5: a centre at 5 falls in bin 2, and one
    // at 8 computes to 4 and is clamped to bin 3.
    const float lo = centroids.min[axis];
    const float scale = static_cast<float>(nb) / extent[axis];
    auto binOf = [&](const Prim& p) {
      return std::min(nb - 1, static_cast<int>((p.center[axis] - lo) * scale));
    };
    Box bins[kBins];
    uint32_t counts[kBins] = {};
    for (uint32_t i = first; i < first + count; ++i) {
      const Prim& p = prims_[i];
      int b = binOf(p);
      ++counts[b];
      bins[b].Grow(p.center - p.radius, p.center + p.radius);
    }
    float leftArea[kBins - 1];
    uint32_t leftCount[kBins - 1];
    Box acc;
    uint32_t sum = 0;
    // Prefix pass: entry i covers bins 0 to i, which is the left side of a split at i + 1.
    for (int i = 0; i < nb - 1; ++i) {
      acc.Grow(bins[i]);
      sum += counts[i];
      leftArea[i] = HalfArea(acc.min, acc.max);
      leftCount[i] = sum;
    }
    float bestCost = std::numeric_limits<float>::max();
    int bestSplit = 0;
    acc = Box{};
    sum = 0;
    for (int i = nb - 1; i > 0; --i) {
      acc.Grow(bins[i]);
      sum += counts[i];
      if (leftCount[i - 1] == 0 || sum == 0) continue;
      float cost = leftArea[i - 1] * static_cast<float>(leftCount[i - 1]) +
                   HalfArea(acc.min, acc.max) * static_cast<float>(sum);
      if (cost < bestCost) {
        bestCost = cost;
        bestSplit = i;
      }
    }
    const Node& nd = nodes_[ni];
    const float area = HalfArea(nd.min, nd.max);
    // Staying a leaf costs area times count; splitting costs both children plus one visit. With
    // area 10 and four spheres, children costing 24 lead to a split (34 against 40), children
    // costing 32 do not (42).
    if (count <= kMaxLeaf && area * static_cast<float>(count) <= bestCost + kTraversalCost * area)
      return;
    if (bestSplit > 0) {
      auto split = std::partition(prims_.begin() + first, prims_.begin() + first + count,
                                  [&](const Prim& p) { return binOf(p) < bestSplit; });
      mid = static_cast<uint32_t>(split - (prims_.begin() + first));
    }
  } else if (count <= kMaxLeaf) {
    return;
  }
  if (mid == 0 || mid == count) {
    // No useful SAH split (coincident centres, or too deep): halve by count.
    mid = count / 2;
    // From kMedianDepth on every split lands here, so the remaining depth grows only with the
    // logarithm of the count. A full sort is not needed, since only the side of mid matters.
    std::nth_element(
        prims_.begin() + first, prims_.begin() + first + mid, prims_.begin() + first + count,
        [axis](const Prim& a, const Prim& b) { return a.center[axis] < b.center[axis]; });
  }

  // Both children are appended together before either is subdivided. That keeps them adjacent, so
  // the right one is first + 1, and places them after their parent, as the backward pass in
  // RefitAll requires.
  uint32_t left = static_cast<uint32_t>(nodes_.size());
  nodes_.push_back(Node{glm::vec3(0.0f), first, glm::vec3(0.0f), mid});
  nodes_.push_back(Node{glm::vec3(0.0f), first + mid, glm::vec3(0.0f), count - mid});
  parent_.push_back(ni);
  parent_.push_back(ni);
  nodes_[ni].first = left;
  nodes_[ni].count = 0;
  Subdivide(left, depth + 1);
  Subdivide(left + 1, depth + 1);
}

void SphereBvh::RefitDirty() {
  if (dirtyLeaves_.empty()) return;
  if (dirtyLeaves_.size() * 8 > nodes_.size()) {
    RefitAll();
    return;
  }
  for (uint32_t leaf : dirtyLeaves_) {
    nodeDirty_[leaf] = 0;
    Node& n = nodes_[leaf];
    glm::vec3 oldMin = n.min, oldMax = n.max;
    float oldCost = NodeCost(n);
    ComputeBounds(n);
    if (n.min == oldMin && n.max == oldMax) continue;
    sah_ += NodeCost(n) - oldCost;
    for (uint32_t p = parent_[leaf]; p != kNone; p = parent_[p]) {
      Node& pn = nodes_[p];
      const Node& a = nodes_[pn.first];
      const Node& b = nodes_[pn.first + 1];
      glm::vec3 mn = Min(a.min, b.min), mx = Max(a.max, b.max);
      // An unchanged box here means the ancestors are unchanged too; leaves still waiting in the
      // list make their own walk.
      if (mn == pn.min && mx == pn.max) break;
      float before = NodeCost(pn);
      pn.min = mn;
      pn.max = mx;
      sah_ += NodeCost(pn) - before;
    }
  }
  dirtyLeaves_.clear();
}

void SphereBvh::RefitAll() {
  sah_ = 0.0;
  // Children have higher indices than their parent, so going backward finishes both before they
  // are merged.
  for (size_t i = nodes_.size(); i-- > 0;) {
    Node& n = nodes_[i];
    if (n.count) {
      ComputeBounds(n);
    } else {
      const Node& a = nodes_[n.first];
      const Node& b = nodes_[n.first + 1];
      n.min = Min(a.min, b.min);
      n.max = Max(a.max, b.max);
    }
    sah_ += NodeCost(n);
  }
  for (uint32_t leaf : dirtyLeaves_) nodeDirty_[leaf] = 0;
  dirtyLeaves_.clear();
}

void SphereBvh::InsertIncremental(const Prim& p) {
  const glm::vec3 lo = p.center - p.radius, hi = p.center + p.radius;
  // Walk down towards the child whose box grows least.
  uint32_t ni = 0;
  int depth = 0;
  while (nodes_[ni].count == 0) {
    const Node& a = nodes_[nodes_[ni].first];
    const Node& b = nodes_[nodes_[ni].first + 1];
    float areaA = HalfArea(a.min, a.max), areaB = HalfArea(b.min, b.max);
    float growA = HalfArea(Min(a.min, lo), Max(a.max, hi)) - areaA;
    float growB = HalfArea(Min(b.min, lo), Max(b.max, hi)) - areaB;
    bool pickA = growA < growB || (growA == growB && areaA <= areaB);
    ni = nodes_[ni].first + (pickA ? 0 : 1);
    ++depth;
  }

  // The leaf becomes an interior node over a copy of itself and a new one-sphere leaf.
  const uint32_t slot = static_cast<uint32_t>(prims_.size());
  prims_.push_back(p);
  leafOfPrim_.push_back(kNone);
  slotOf_[p.id] = slot;

  // A copy, since the push_backs below may reallocate nodes_.
  Node oldLeaf = nodes_[ni];
  const uint32_t a = static_cast<uint32_t>(nodes_.size());
  nodes_.push_back(oldLeaf);
  nodes_.push_back(Node{lo, slot, hi, 1});
  parent_.push_back(ni);
  parent_.push_back(ni);
  nodeDirty_.push_back(0);
  nodeDirty_.push_back(0);
  // These spheres keep their slots but their leaf is now node a; a stale entry would make
  // MarkLeafDirty list the interior node.
  for (uint32_t k = oldLeaf.first; k < oldLeaf.first + oldLeaf.count; ++k) leafOfPrim_[k] = a;
  leafOfPrim_[slot] = a + 1;

  sah_ -= NodeCost(oldLeaf);
  sah_ += NodeCost(nodes_[a]) + NodeCost(nodes_[a + 1]);
  for (uint32_t k = ni; k != kNone; k = parent_[k]) {
    Node& n = nodes_[k];
    // The old leaf's cost was already taken off above, so node ni starts from zero. A leaf of area
    // 10 with 3 spheres, joined by one of area 2 under a box of 14, changes the sum by -30 + 30 +
    // 2 + 14 = 16.
    float before = k == ni ? 0.0f : NodeCost(n);
    n.min = Min(n.min, lo);
    n.max = Max(n.max, hi);
    if (k == ni) {
      n.first = a;
      n.count = 0;
    }
    sah_ += NodeCost(n) - before;
  }
  maxDepth_ = std::max(maxDepth_, depth + 1);
}

// Each hit shrinks the search bound to its own distance. A sphere at exactly that distance is
// still accepted, so on a tie the later one visited wins; hit stays untouched when nothing is
// found.
bool SphereBvh::RaycastNearest(const glm::vec3& o, const glm::vec3& d, float maxDistance,
                               Filter filter, RayHit& hit) const {
  bool found = false;
  RaycastVisit(o, d, maxDistance, filter, [&](const Prim& p, float t) {
    found = true;
    hit.id = p.id;
    hit.distance = t;
    return t;  // from here on only nearer spheres matter
  });
  return found;
}

}  // namespace engine
