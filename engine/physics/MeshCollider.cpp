/*
 * Holds a triangle mesh as scenery and answers ray, sphere and bounds queries through a tree of
 * boxes over its triangles. SetTriangles filters the input and Build makes the tree, reordering
 * the triangles so that each leaf owns one unbroken run of them. Rays walk the tree in local
 * space, nearest box first, while sphere contacts pick candidates there and measure them in the
 * world. Moving the object therefore needs no rebuild, but changing the vertices or triangles
 * does, since the tree and local bounds are derived from them.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMath.h"

namespace engine {
namespace {

constexpr uint32_t kLeafSize = 4;
// Bounds the stack in RaycastAt, whose 96 entries cover two for each of 40 levels; raise the two
// together.
constexpr int kMaxDepth = 40;  // the traversal stack holds two entries per level

glm::vec3 Min3(const glm::vec3& a, const glm::vec3& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
glm::vec3 Max3(const glm::vec3& a, const glm::vec3& b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

}  // namespace

// The tree refers to nodes and triangles by index, so a plain copy of the arrays is valid. world_
// is left out: the copy does not take over the registration.
MeshCollider::MeshCollider(const MeshCollider& o)
    : Collider(o),
      verts_(o.verts_),
      tris_(o.tris_),
      nodes_(o.nodes_),
      localBounds_(o.localBounds_) {}

MeshCollider::~MeshCollider() {
  if (world_) world_->UnregisterShape(*this);
}

void MeshCollider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->RegisterShape(*this);
}

void MeshCollider::OnDisable() {
  // The world it was registered with is the one to leave, whichever is current.
  if (world_) world_->UnregisterShape(*this);
}

// Replaces the whole mesh and returns how many triangles were kept. Vertices are copied
// unfiltered, so that the indices still fit.
size_t MeshCollider::SetTriangles(std::span<const glm::vec3> positions,
                                  std::span<const uint32_t> indices) {
  verts_.assign(positions.begin(), positions.end());
  tris_.clear();
  size_t skipped = 0;
  const size_t n = verts_.size();
  // Adding to i avoids the unsigned wrap that `size() - 2` would have on a short list. One or two
  // indices left at the end are ignored and not counted as skipped.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Tri t{indices[i], indices[i + 1], indices[i + 2]};
    // The range tests come first because the vertices are read just below.
    bool ok = t.a < n && t.b < n && t.c < n && t.a != t.b && t.b != t.c && t.a != t.c;
    if (ok) {
      const glm::vec3 &a = verts_[t.a], &b = verts_[t.b], &c = verts_[t.c];
      glm::vec3 cr = glm::cross(b - a, c - a);
      // cr is twice the triangle's area long, so this drops slivers whose normal could not be
      // normalised later.
      ok = shape::Finite(a) && shape::Finite(b) && shape::Finite(c) && glm::dot(cr, cr) > 1e-20f;
    }
    if (ok)
      tris_.push_back(t);
    else
      ++skipped;
  }
  if (skipped)
    log::Warn("MeshCollider on '{}': skipped {} degenerate triangle(s) of {}", name(), skipped,
              indices.size() / 3);
  Build();
  // Comes after Build, so the world finds the new tree and bounds if it asks for them.
  if (world_) world_->ShapeReshaped(*this);
  return tris_.size();
}

void MeshCollider::Build() {
  // An empty mesh keeps no nodes at all, which is what RaycastAt tests for.
  nodes_.clear();
  if (tris_.empty()) {
    localBounds_ = Bounds();
    return;
  }
  // Runs parallel to tris_; Subdivide must reorder both alike.
  std::vector<glm::vec3> centroids(tris_.size());
  for (size_t i = 0; i < tris_.size(); ++i)
    centroids[i] = (verts_[tris_[i].a] + verts_[tris_[i].b] + verts_[tris_[i].c]) / 3.0f;
  // An estimate, not a limit: 100 triangles reserve 52 nodes but halve into 63.
  nodes_.reserve(2 * tris_.size() / kLeafSize + 2);
  nodes_.push_back(Node{glm::vec3(0.0f), 0, glm::vec3(0.0f), static_cast<uint32_t>(tris_.size())});
  Subdivide(0, centroids, 0);
  localBounds_ = Bounds::FromMinMax(nodes_[0].min, nodes_[0].max);
}

// Sets the node's box, then splits its run in two and recurses. In a leaf, first and count give a
// run of tris_; in an inner node count is 0 and first is the left child, with the right one next
// to it. Nodes are reached by index throughout because push_back may move the array.
void MeshCollider::Subdivide(uint32_t ni, std::vector<glm::vec3>& centroids, int depth) {
  const uint32_t first = nodes_[ni].first, count = nodes_[ni].count;
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  // A second box around the centres alone picks the split axis, so that one large triangle does
  // not sway it.
  glm::vec3 clo = lo, chi = hi;
  for (uint32_t i = first; i < first + count; ++i) {
    const Tri& t = tris_[i];
    lo = Min3(lo, Min3(verts_[t.a], Min3(verts_[t.b], verts_[t.c])));
    hi = Max3(hi, Max3(verts_[t.a], Max3(verts_[t.b], verts_[t.c])));
    clo = Min3(clo, centroids[i]);
    chi = Max3(chi, centroids[i]);
  }
  // Stored before the early return, since leaves need their box too.
  nodes_[ni].min = lo;
  nodes_[ni].max = hi;
  if (count <= kLeafSize || depth >= kMaxDepth) return;
  // Halved by count along the longest spread of the centres: meshes here are height fields and
  // shells, where this is as good as a cost-driven split and builds in one pass per level.
  glm::vec3 ext = chi - clo;
  int axis = ext.x >= ext.y && ext.x >= ext.z ? 0 : (ext.y >= ext.z ? 1 : 2);
  uint32_t mid = count / 2;
  std::vector<uint32_t> order(count);
  for (uint32_t i = 0; i < count; ++i) order[i] = first + i;
  // Puts the lower half before mid without a full sort. Halving by count also works when all
  // centres coincide: 5 triangles split into 2 and 3.
  std::nth_element(order.begin(), order.begin() + mid, order.end(),
                   [&](uint32_t a, uint32_t b) { return centroids[a][axis] < centroids[b][axis]; });
  // Gathered in temporaries first, because order points into the very range that is about to be
  // overwritten.
  std::vector<Tri> tris(count);
  std::vector<glm::vec3> cents(count);
  for (uint32_t i = 0; i < count; ++i) {
    tris[i] = tris_[order[i]];
    cents[i] = centroids[order[i]];
  }
  std::copy(tris.begin(), tris.end(), tris_.begin() + first);
  std::copy(cents.begin(), cents.end(), centroids.begin() + first);
  // Both children are added before either is subdivided, which is what keeps them side by side.
  uint32_t left = static_cast<uint32_t>(nodes_.size());
  nodes_.push_back(Node{glm::vec3(0.0f), first, glm::vec3(0.0f), mid});
  nodes_.push_back(Node{glm::vec3(0.0f), first + mid, glm::vec3(0.0f), count - mid});
  nodes_[ni].first = left;
  nodes_[ni].count = 0;
  Subdivide(left, centroids, depth + 1);
  Subdivide(left + 1, centroids, depth + 1);
}

Bounds MeshCollider::BoundsAt(const ColliderPose& pose) const {
  // An empty mesh is a point at the object's origin.
  if (tris_.empty()) return Bounds(glm::vec3(pose.toWorld[3]), glm::vec3(0.0f));
  glm::vec3 c = glm::vec3(pose.toWorld * glm::vec4(localBounds_.center(), 1.0f));
  glm::mat3 m(pose.toWorld);
  glm::vec3 h = localBounds_.extents();
  // Encloses the turned local box, so it can be looser than the triangles themselves.
  glm::vec3 e = glm::abs(m[0]) * h.x + glm::abs(m[1]) * h.y + glm::abs(m[2]) * h.z;
  return Bounds(c, e * 2.0f);
}

Bounds MeshCollider::worldBounds() const {
  return BoundsAt(CurrentPose());
}

bool MeshCollider::RaycastAt(const ColliderPose& pose, const glm::vec3& o, const glm::vec3& d,
                             float maxDistance, float& tOut, glm::vec3& normal) const {
  if (nodes_.empty()) return false;
  // In local space the ray's parameter stays the world distance (an affine map).
  const glm::vec3 lo = glm::vec3(pose.toLocal * glm::vec4(o, 1.0f));
  const glm::vec3 ld = glm::vec3(pose.toLocal * glm::vec4(d, 0.0f));
  // Negative when the scale mirrors an odd number of axes, as (-1,1,1) does; this reverses the
  // winding of the triangles in the world.
  const float sign = glm::determinant(glm::mat3(pose.toWorld)) < 0.0f ? -1.0f : 1.0f;
  glm::vec3 inv;
  // A large finite number stands in for infinity, since a start exactly on a box plane would give
  // 0 * infinity = NaN.
  for (int k = 0; k < 3; ++k) inv[k] = ld[k] != 0.0f ? 1.0f / ld[k] : 1e30f;
  // Entry is held at 0 or more, so a ray starting inside a box still visits it. Passing the best
  // hit so far as bound rejects boxes that begin beyond it.
  auto boxHit = [&](const Node& n, float bound, float& entry) {
    glm::vec3 t1 = (n.min - lo) * inv, t2 = (n.max - lo) * inv;
    glm::vec3 a = Min3(t1, t2), b = Max3(t1, t2);
    float tn = std::max(std::max(a.x, a.y), std::max(a.z, 0.0f));
    float tf = std::min(std::min(b.x, b.y), std::min(b.z, bound));
    entry = tn;
    return tn <= tf;
  };
  // Starts at the range limit and shrinks with each hit, so one variable serves both as range and
  // as nearest hit.
  float best = maxDistance;
  int bestTri = -1;
  struct Entry {
    uint32_t node;
    float t;
  } stack[96];
  int sp = 0;
  float t0;
  if (!boxHit(nodes_[0], best, t0)) return false;
  stack[sp++] = Entry{0, t0};
  while (sp > 0) {
    Entry e = stack[--sp];
    // A nearer hit may have been found since this entry was pushed.
    if (e.t > best) continue;
    const Node& n = nodes_[e.node];
    if (n.count) {
      for (uint32_t i = n.first; i < n.first + n.count; ++i) {
        const Tri& tr = tris_[i];
        float t;
        if (shape::RayTriangle(lo, ld, verts_[tr.a], verts_[tr.b], verts_[tr.c], sign, t) &&
            t <= best) {
          best = t;
          bestTri = static_cast<int>(i);
        }
      }
      continue;
    }
    float ta, tb;
    bool ha = boxHit(nodes_[n.first], best, ta), hb = boxHit(nodes_[n.first + 1], best, tb);
    // The nearer child goes on top.
    if (ha && hb) {
      // Searching the nearer child first tends to shrink best early, so the farther one can often
      // be dropped unopened.
      if (ta < tb) {
        stack[sp++] = Entry{n.first + 1, tb};
        stack[sp++] = Entry{n.first, ta};
      } else {
        stack[sp++] = Entry{n.first, ta};
        stack[sp++] = Entry{n.first + 1, tb};
      }
    } else if (ha) {
      stack[sp++] = Entry{n.first, ta};
    } else if (hb) {
      stack[sp++] = Entry{n.first + 1, tb};
    }
  }
  if (bestTri < 0) return false;
  const Tri& tr = tris_[static_cast<uint32_t>(bestTri)];
  // Worked out once, for the winning triangle. It cannot be zero, as SetTriangles dropped the
  // slivers.
  glm::vec3 ln = glm::cross(verts_[tr.b] - verts_[tr.a], verts_[tr.c] - verts_[tr.a]);
  glm::vec3 n = glm::transpose(glm::mat3(pose.toLocal)) * ln * sign;
  normal = glm::normalize(n);
  tOut = best;
  return true;
}

bool MeshCollider::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance) const {
  return shape::RaycastAtCurrentPose(const_cast<MeshCollider&>(*this), origin, direction, hit,
                                     maxDistance);
}

// Appends one contact per triangle reached, so a sphere resting across a shared edge reports two.
// The list is not cleared, which lets a caller gather several colliders in it.
void MeshCollider::ContactsAt(const ColliderPose& pose, const glm::vec3& c, float r,
                              std::vector<ShapeContact>& out) const {
  // The sphere's world box, taken into local space, picks the candidates; distances are then
  // worked in the world so that a scaled mesh keeps true ones.
  glm::vec3 lc = glm::vec3(pose.toLocal * glm::vec4(c, 1.0f));
  glm::mat3 m(pose.toLocal);
  // Half size of the local box holding the sphere's world box: at scale 2 the columns are 0.5
  // long, so r = 1 gives 0.5. It may admit triangles out of reach, which the distance test below
  // rejects.
  glm::vec3 e = (glm::abs(m[0]) + glm::abs(m[1]) + glm::abs(m[2])) * r;
  const float sign = glm::determinant(glm::mat3(pose.toWorld)) < 0.0f ? -1.0f : 1.0f;
  VisitTriangles(lc - e, lc + e, [&](uint32_t i) {
    const Tri& t = tris_[i];
    glm::vec3 a = glm::vec3(pose.toWorld * glm::vec4(verts_[t.a], 1.0f));
    glm::vec3 b = glm::vec3(pose.toWorld * glm::vec4(verts_[t.b], 1.0f));
    glm::vec3 cc = glm::vec3(pose.toWorld * glm::vec4(verts_[t.c], 1.0f));
    glm::vec3 q = shape::ClosestOnTriangle(c, a, b, cc);
    glm::vec3 face = glm::normalize(glm::cross(b - a, cc - a)) * sign;
    ShapeContact contact;
    if (!shape::SphereAgainstPoint(c, r, q, face, contact.normal, contact.depth)) return;
    contact.point = q;
    // Turned to the side the centre is on, so a triangle can be touched from both sides.
    contact.face = glm::dot(face, c - q) < 0.0f ? -face : face;
    out.push_back(contact);
  });
}

}  // namespace engine
