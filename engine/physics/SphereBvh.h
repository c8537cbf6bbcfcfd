#pragma once
// Bounding-volume hierarchy over spheres: the physics world's query structure.
//
// A full build uses binned SAH. Afterwards the tree is kept up to date in place, at Commit():
// moved spheres refit their leaf and the boxes above it, new spheres are hung beside the leaf
// that grows least, removed ones are only switched off (layer bit 0). The tree rebuilds itself
// when it has become clearly worse than a fresh build (SAH cost relative to the root), when
// removed spheres pile up, or when it gets deep. Queries never allocate.
//
// Nodes are 32 bytes; the two children of a node sit side by side and always after their parent,
// so a full refit is one backward pass.
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class SphereBvh {
 public:
  static constexpr uint32_t kNone = 0xffffffffu;

  struct Prim {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    uint32_t layerBit = 0;  // 0: removed or unhittable
    uint32_t id = kNone;
    bool trigger = false;
  };

  // Which spheres a query sees.
  struct Filter {
    uint32_t layerMask = 0xffffffffu;
    bool triggers = true;
    bool Accepts(const Prim& p) const {
      return (p.layerBit & layerMask) && (triggers || !p.trigger);
    }
  };

  struct RayHit {
    uint32_t id = kNone;
    float distance = 0.0f;
  };

  // Distance along the unit direction `d` to where the ray enters the sphere. False when it
  // misses, when the sphere lies behind, or when the origin is inside it (a ray never reports a
  // sphere that contains its origin). The perpendicular offset is taken directly, not as
  // |l|^2 - b^2, so grazing rays stay exact when the origin is far away.
  static bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r,
                        float& t) {
    glm::vec3 l = c - o;
    float ll = glm::dot(l, l);
    float r2 = r * r;
    if (ll < r2) return false;
    float b = glm::dot(l, d);
    if (b < 0.0f) return false;
    glm::vec3 perp = l - b * d;
    float h2 = r2 - glm::dot(perp, perp);
    if (h2 < 0.0f) return false;
    t = b - std::sqrt(h2);
    if (t < 0.0f) t = 0.0f;
    return true;
  }

  // Ids are the caller's small integers (dense, reused). Insertions wait for Commit(); the
  // other calls act at once on the stored sphere (boxes catch up at Commit()).
  void Insert(uint32_t id, const glm::vec3& center, float radius, uint32_t layerBit, bool trigger);
  void Remove(uint32_t id);
  void Update(uint32_t id, const glm::vec3& center, float radius);
  void SetFilter(uint32_t id, uint32_t layerBit, bool trigger);
  // The stored sphere, or null when the id is not in the tree (nor waiting to go in).
  const Prim* Find(uint32_t id) const;

  void Commit();
  void Rebuild();
  void Clear();

  size_t size() const { return prims_.size() - dead_ + pending_.size(); }
  size_t nodeCount() const { return nodes_.size(); }
  int depth() const { return maxDepth_; }
  int rebuildCount() const { return rebuilds_; }
  // Cost of a ray through the tree, relative to one through the root box alone.
  float sahRatio() const;

  // Nearest accepted sphere within maxDistance; `d` must be unit length.
  bool RaycastNearest(const glm::vec3& o, const glm::vec3& d, float maxDistance, Filter filter,
                      RayHit& hit) const;
  // Calls visit(const Prim&, float distance) for every accepted sphere on the ray, roughly
  // nearest first. The visitor returns the distance beyond which it wants nothing more (return
  // the same bound to see everything, a negative number to stop).
  template <class Visit>
  void RaycastVisit(const glm::vec3& o, const glm::vec3& d, float maxDistance, Filter filter,
                    Visit&& visit) const;
  // Calls visit(const Prim&) for every accepted sphere sharing volume with the query sphere
  // (touching is not overlapping); returning false stops.
  template <class Visit>
  void OverlapVisit(const glm::vec3& center, float radius, Filter filter, Visit&& visit) const;

 private:
  struct Node {
    glm::vec3 min{0.0f};
    uint32_t first = 0;  // leaf: first prim; interior: left child (right is first + 1)
    glm::vec3 max{0.0f};
    uint32_t count = 0;  // prims in a leaf; 0 for an interior node
  };
  static constexpr uint32_t kPendingBit = 0x80000000u;
  static constexpr int kStackSize = 128;
  static constexpr int kMaxDepth = 100;
  static constexpr int kMedianDepth = 40;

  // Slab test against a node's box. A ray with a zero direction component stays in one plane
  // of that axis: it meets the box's slab (both faces included) or never, so that whether a
  // ray lying on a face reaches the spheres there depends on the spheres, not on the boxes.
  struct RayBox {
    glm::vec3 o;
    glm::vec3 inv;
    bool flat[3];
    bool anyFlat;
    RayBox(const glm::vec3& origin, const glm::vec3& d) : o(origin) {
      for (int k = 0; k < 3; ++k) {
        flat[k] = d[k] == 0.0f;
        inv[k] = flat[k] ? 1.0f : 1.0f / d[k];
      }
      anyFlat = flat[0] || flat[1] || flat[2];
    }
    // Plain comparisons (not std::fmin/fmax, which need not inline) keep this a handful of
    // min/max instructions; no NaN can reach it.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    [[gnu::always_inline]] bool Hit(const Node& n, float tmax, float& tEntry) const {
      float x1 = (n.min.x - o.x) * inv.x, x2 = (n.max.x - o.x) * inv.x;
      float y1 = (n.min.y - o.y) * inv.y, y2 = (n.max.y - o.y) * inv.y;
      float z1 = (n.min.z - o.z) * inv.z, z2 = (n.max.z - o.z) * inv.z;
      if (anyFlat) {
        constexpr float kOpen = 3.0e38f;
        // A flat axis is an open slab when the origin lies within it, else the box is missed.
        auto openOrMiss = [](bool isFlat, float lo, float hi, float at, float& a, float& b) {
          if (!isFlat) return true;
          a = -kOpen;
          b = kOpen;
          return lo <= at && at <= hi;
        };
        if (!openOrMiss(flat[0], n.min.x, n.max.x, o.x, x1, x2) ||
            !openOrMiss(flat[1], n.min.y, n.max.y, o.y, y1, y2) ||
            !openOrMiss(flat[2], n.min.z, n.max.z, o.z, z1, z2)) {
          tEntry = tmax;
          return false;
        }
      }
      float tn = Max(Max(Min(x1, x2), Min(y1, y2)), Max(Min(z1, z2), 0.0f));
      float tf = Min(Min(Max(x1, x2), Max(y1, y2)), Min(Max(z1, z2), tmax));
      tEntry = tn;
      return tn <= tf;
    }
  };

  void Subdivide(uint32_t node, int depth);
  void ComputeBounds(Node& n) const;
  void InsertIncremental(const Prim& p);
  void MarkLeafDirty(uint32_t slot);
  void RefitDirty();
  void RefitAll();
  float NodeCost(const Node& n) const;
  bool NeedsRebuild() const;

  std::vector<Node> nodes_;
  std::vector<uint32_t> parent_;      // per node
  std::vector<uint8_t> nodeDirty_;    // per node
  std::vector<Prim> prims_;           // in leaf order
  std::vector<uint32_t> leafOfPrim_;  // per prim slot
  std::vector<uint32_t> slotOf_;      // per id: prim slot, kPendingBit | pending index, or kNone
  std::vector<Prim> pending_;
  std::vector<uint32_t> dirtyLeaves_;
  std::vector<Prim> scratch_;
  size_t dead_ = 0;
  double sah_ = 0.0;  // sum of node costs (area, times prim count for leaves)
  float buildRatio_ = 1.0f;
  int maxDepth_ = 0;
  int rebuilds_ = 0;
};

template <class Visit>
void SphereBvh::RaycastVisit(const glm::vec3& o, const glm::vec3& d, float maxDistance,
                             Filter filter, Visit&& visit) const {
  if (nodes_.empty()) return;
  RayBox rb(o, d);
  float bound = maxDistance;
  struct Entry {
    uint32_t node;
    float t;
  };
  Entry stack[kStackSize];
  int sp = 0;
  float t0;
  if (!rb.Hit(nodes_[0], bound, t0)) return;
  uint32_t ni = 0;
  for (;;) {
    const Node& n = nodes_[ni];
    if (n.count) {
      for (uint32_t i = n.first, e = n.first + n.count; i < e; ++i) {
        const Prim& p = prims_[i];
        float t;
        if (!filter.Accepts(p) || !RaySphere(o, d, p.center, p.radius, t) || t > bound) continue;
        bound = visit(p, t);
        if (bound < 0.0f) return;
      }
    } else {
      float ta, tb;
      bool ha = rb.Hit(nodes_[n.first], bound, ta);
      bool hb = rb.Hit(nodes_[n.first + 1], bound, tb);
      if (ha && hb) {
        bool swap = tb < ta;
        stack[sp++] = swap ? Entry{n.first, ta} : Entry{n.first + 1, tb};
        ni = swap ? n.first + 1 : n.first;
        continue;
      }
      if (ha || hb) {
        ni = ha ? n.first : n.first + 1;
        continue;
      }
    }
    for (;;) {
      if (sp == 0) return;
      const Entry& e = stack[--sp];
      if (e.t <= bound) {
        ni = e.node;
        break;
      }
    }
  }
}

template <class Visit>
void SphereBvh::OverlapVisit(const glm::vec3& center, float radius, Filter filter,
                             Visit&& visit) const {
  if (nodes_.empty()) return;
  uint32_t stack[kStackSize];
  int sp = 0;
  stack[sp++] = 0;
  while (sp > 0) {
    const Node& n = nodes_[stack[--sp]];
    float d2 = 0.0f;
    for (int k = 0; k < 3; ++k) {
      float e = center[k] < n.min[k] ? n.min[k] - center[k]
                                     : (center[k] > n.max[k] ? center[k] - n.max[k] : 0.0f);
      d2 += e * e;
    }
    if (d2 > radius * radius) continue;
    if (n.count == 0) {
      stack[sp++] = n.first;
      stack[sp++] = n.first + 1;
      continue;
    }
    for (uint32_t i = n.first, e = n.first + n.count; i < e; ++i) {
      const Prim& p = prims_[i];
      if (!filter.Accepts(p)) continue;
      glm::vec3 l = p.center - center;
      float reach = p.radius + radius;
      if (glm::dot(l, l) < reach * reach && !visit(p)) return;
    }
  }
}

}  // namespace engine
