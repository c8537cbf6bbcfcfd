/*
 * Answers ray, sphere and bounds queries for a box that may be turned and unevenly scaled, and
 * enters or leaves the physics world as the component is enabled or disabled. The queries take a
 * pose, so the same code serves the pose the world holds and one built from the transform now.
 * Rays are clipped in local space against the box's three pairs of faces, while sphere contacts
 * are measured in world lengths along its axes. Both matrices of a pose must be inverses of each
 * other.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

// Inverts the matrix at each call, so a caller with several queries should take the pose once and
// pass it on.
ColliderPose Collider::CurrentPose() const {
  ColliderPose p;
  p.toWorld = transform().localToWorldMatrix();
  p.toLocal = glm::inverse(p.toWorld);
  return p;
}

namespace {

// Normals go through the transposed inverse, which keeps them perpendicular to the face under
// uneven scale. toLocal already is that inverse, so a transpose is enough.
glm::vec3 WorldNormal(const ColliderPose& pose, const glm::vec3& local) {
  glm::vec3 n = glm::transpose(glm::mat3(pose.toLocal)) * local;
  float len = glm::length(n);
  return len > 0.0f ? n / len : local;
}

}  // namespace

BoxCollider::~BoxCollider() {
  if (world_) world_->UnregisterShape(*this);
}

void BoxCollider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->RegisterShape(*this);
}

void BoxCollider::OnDisable() {
  // Leaves through world_ and not PhysicsWorld::Current(), since another world may be current by
  // now.
  if (world_) world_->UnregisterShape(*this);
}

// Each world half extent adds up what the three box axes contribute to it: a cube of size 2 turned
// 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x. A negative size counts as its absolute
// value.
Bounds BoxCollider::BoundsAt(const ColliderPose& pose) const {
  glm::vec3 h = glm::abs(size) * 0.5f;
  glm::vec3 c = glm::vec3(pose.toWorld * glm::vec4(center, 1.0f));
  glm::mat3 m(pose.toWorld);
  glm::vec3 e = glm::abs(m[0]) * h.x + glm::abs(m[1]) * h.y + glm::abs(m[2]) * h.z;
  return Bounds(c, e * 2.0f);
}

Bounds BoxCollider::worldBounds() const {
  return BoundsAt(CurrentPose());
}

bool BoxCollider::RaycastAt(const ColliderPose& pose, const glm::vec3& o, const glm::vec3& d,
                            float maxDistance, float& t, glm::vec3& normal) const {
  // In the box's own frame the ray's parameter stays the world distance (an affine map).
  glm::vec3 lo = glm::vec3(pose.toLocal * glm::vec4(o, 1.0f)) - center;
  // w = 0 keeps the translation out. The result must not be normalised: at scale 2 its length is
  // 0.5, which is what makes t count world units.
  glm::vec3 ld = glm::vec3(pose.toLocal * glm::vec4(d, 0.0f));
  glm::vec3 h = glm::abs(size) * 0.5f;
  // A ray starting strictly inside reports no hit; one starting on a face goes on to the tests
  // below.
  if (std::abs(lo.x) < h.x && std::abs(lo.y) < h.y && std::abs(lo.z) < h.z) return false;
  float tn = -kInfinity, tf = maxDistance;
  int axis = -1;
  float side = 0.0f;
  for (int k = 0; k < 3; ++k) {
    // Parallel to this pair of faces: outside them it can never hit, between them they set no
    // limit.
    if (ld[k] == 0.0f) {
      if (lo[k] < -h[k] || lo[k] > h[k]) return false;
      continue;
    }
    float inv = 1.0f / ld[k];
    float t1 = (-h[k] - lo[k]) * inv, t2 = (h[k] - lo[k]) * inv;
    float s = -1.0f;  // entering through the face facing -axis
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.0f;
    }
    // The box is entered at the last of the three entries, and that axis gives the normal. From
    // (-5,0,0) along +x, a box of size 2 at the origin gives t1 = 4, t2 = 6 and normal -x.
    if (t1 > tn) {
      tn = t1;
      axis = k;
      side = s;
    }
    tf = std::min(tf, t2);
    if (tn > tf) return false;
  }
  // A negative entry means the box lies behind the start, or the ray leaves from its surface.
  if (axis < 0 || tn < 0.0f) return false;
  glm::vec3 ln(0.0f);
  ln[axis] = side;
  t = tn;
  normal = WorldNormal(pose, ln);
  return true;
}

bool BoxCollider::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                          float maxDistance) const {
  return shape::RaycastAtCurrentPose(const_cast<BoxCollider&>(*this), origin, direction, hit,
                                     maxDistance);
}

void BoxCollider::ContactsAt(const ColliderPose& pose, const glm::vec3& c, float r,
                             std::vector<ShapeContact>& out) const {
  // Worked in the world along the box's own axes, so that a scaled box keeps true distances.
  glm::mat3 m(pose.toWorld);
  glm::vec3 axes[3];
  glm::vec3 h;
  for (int k = 0; k < 3; ++k) {
    // Column lengths are the scale along each axis. An axis scaled to zero gets a zero vector and
    // no thickness.
    float len = glm::length(m[k]);
    axes[k] = len > 0.0f ? m[k] / len : glm::vec3(0.0f);
    h[k] = std::abs(size[k]) * 0.5f * len;
  }
  glm::vec3 wc = glm::vec3(pose.toWorld * glm::vec4(center, 1.0f));
  glm::vec3 rel = c - wc;
  glm::vec3 local(glm::dot(rel, axes[0]), glm::dot(rel, axes[1]), glm::dot(rel, axes[2]));
  // Clamping gives the box point nearest the centre; if it changes nothing, the centre is inside
  // or on the surface.
  glm::vec3 q = glm::clamp(local, -h, h);
  ShapeContact contact;
  if (q == local) {
    // The centre is inside: out through the nearest face.
    int best = 0;
    float gap = h[0] - std::abs(local[0]);
    for (int k = 1; k < 3; ++k)
      if (h[k] - std::abs(local[k]) < gap) {
        gap = h[k] - std::abs(local[k]);
        best = k;
      }
    float s = local[best] >= 0.0f ? 1.0f : -1.0f;
    q[best] = h[best] * s;
    contact.normal = axes[best] * s;
    // The sphere must clear the face by its whole radius: half size 1, centre at 0.8 and r = 0.5
    // give 0.2 + 0.5 = 0.7.
    contact.depth = r + gap;
    contact.face = contact.normal;
  } else {
    glm::vec3 wq = wc + axes[0] * q.x + axes[1] * q.y + axes[2] * q.z;
    if (!shape::SphereAgainstPoint(c, r, wq, glm::vec3(0, 1, 0), contact.normal, contact.depth))
      return;
    // Of the faces meeting at the point, the most upward one.
    float up = -2.0f;
    for (int k = 0; k < 3; ++k) {
      // Just the faces the centre lies beyond are candidates. Past the +x and +y faces of an
      // upright box, +y wins.
      if (local[k] >= -h[k] && local[k] <= h[k]) continue;
      glm::vec3 f = local[k] > h[k] ? axes[k] : -axes[k];
      if (f.y > up) {
        up = f.y;
        contact.face = f;
      }
    }
  }
  contact.point = wc + axes[0] * q.x + axes[1] * q.y + axes[2] * q.z;
  out.push_back(contact);
}

}  // namespace engine
