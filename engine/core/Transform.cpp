/*
 * Stores each object's local pose and derives the world pose from the chain of parents. Setters
 * write local values and call MarkDirty, which stamps the transform, tells its watcher and spreads
 * the dirty flag down; localToWorldMatrix recomputes on the next read. World setters first convert
 * into the parent's space and then take the same path. The rule behind this is that everything
 * below a dirty transform is dirty too. SetParent also keeps child lists, root lists and scene
 * membership in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// One counter serves all transforms, so each change gets a higher stamp than every change before
// it.
uint64_t g_stamp = 0;

// Builds a rotation whose x, y and z axes are right, up and forward. A direction of nearly zero
// length gives the identity. If `up` is parallel to `f`, another axis stands in: for f = (0,1,0)
// and up = (0,1,0) it is (1,0,0), which gives right (0,0,1) and up (1,0,0).
glm::quat LookRotationBasis(glm::vec3 f, glm::vec3 up) {
  float len = glm::length(f);
  if (len < 1e-9f) return glm::quat(1, 0, 0, 0);
  f /= len;
  glm::vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    glm::vec3 alt = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    r = glm::cross(alt, f);
  }
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}
}  // namespace

// The stamp and the watcher call come before the early return, so a transform reports every change
// of its own even while dirty. Its descendants are only reached again once it has been made clean
// by a read of the world matrix.
void Transform::MarkDirty() {
  stamp_ = ++g_stamp;
  NotifyWatcher();
  // A watched transform below a dirty one has been reported since its world pose was last read.
  if (dirty_) return;  // descendants of a dirty transform are dirty already
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirtyBelow();
}

void Transform::MarkDirtyBelow() {
  stamp_ = ++g_stamp;
  NotifyWatcher();
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirtyBelow();
}

uint64_t Transform::changeStamp() const {
  return stamp_;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = q;
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  localPosition_ = p;
  localRotation_ = q;
  MarkDirty();
}

// The order means that a point is scaled first, then rotated, then moved. With scale 2, a quarter
// turn about z and position (1,0,0), the point (1,0,0) becomes (2,0,0), then (0,2,0), then
// (1,2,0).
glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

// The recursion cleans the parents before this transform, so no clean transform is left below a
// dirty one, which MarkDirty's early return relies on.
const glm::mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    world_ = parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
    dirty_ = false;
  }
  return world_;
}

// Inverted anew on each call, so keep the result when converting many points. A scale of 0 on this
// transform or a parent leaves no inverse.
glm::mat4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
  return glm::vec3(localToWorldMatrix()[3]);
}

// Multiplies the local rotations up the chain instead of taking the rotation out of the matrix,
// where scale would be mixed in. It doesn't use the cache and leaves the dirty flag as it is.
glm::quat Transform::rotation() const {
  glm::quat q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

// Multiplies scales axis by axis and ignores rotations between the levels. A child turned 90
// degrees about z under a parent of scale (2,1,1) reports (2,1,1), although it is stretched along
// its own y.
glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}

// World rotation is parent times local, so the local one is the parent's inverse times `q`.
// Normalizing keeps rounding errors from building up.
void Transform::SetRotation(const glm::quat& q) {
  SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}

// Writes both values before a single MarkDirty, so the watcher hears of one change instead of two.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  if (parent_) {
    localPosition_ = glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f));
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = q;
  }
  MarkDirty();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
  return rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
  return glm::inverse(rotation()) * d;
}
// The w of 0 leaves the translation out, where TransformPoint uses 1 to include it.
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(v, 0.0f));
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}

// In Self space the delta is turned by the object's rotation but not scaled, so its length is in
// world units either way.
void Transform::Translate(const glm::vec3& delta, Space space) {
  if (space == Space::World)
    SetPosition(position() + delta);
  else
    SetPosition(position() + TransformDirection(delta));
}

// Self multiplies on the right, so the axis is the object's own; World multiplies on the left. For
// an object turned 90 degrees about y, the Self axis (0,0,1) points along world +x. An axis of
// zero length becomes +y.
void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
  glm::vec3 a = glm::length(axis) > 0 ? glm::normalize(axis) : glm::vec3(0, 1, 0);
  glm::quat r = glm::angleAxis(glm::radians(degrees), a);
  if (space == Space::Self)
    SetLocalRotation(glm::normalize(localRotation_ * r));
  else
    SetRotation(glm::normalize(r * rotation()));
}

// Turns the offset from `point` and the object itself by the same rotation. From (3,0,0) around
// (1,0,0), 90 degrees about y turns the offset (2,0,0) into (0,0,-2), giving (1,0,-2).
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  glm::vec3 a = glm::length(axis) > 0 ? glm::normalize(axis) : glm::vec3(0, 1, 0);
  glm::quat r = glm::angleAxis(glm::radians(degrees), a);
  SetPositionAndRotation(point + r * (position() - point), glm::normalize(r * rotation()));
}

// A target at the object's own position gives no direction, and the world rotation becomes the
// identity.
void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  SetRotation(LookRotationBasis(worldTarget - position(), worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::RemoveChild(Transform* c) {
  children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

// The world pose is read before any link changes, as it depends on the old parent. With
// worldPositionStays false the local values stay and the world pose follows the new parent. The
// object becomes the new parent's last child; one that loses its parent becomes a root of the
// scene it was already in.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  GameObject& go = *owner_;
  glm::vec3 wp;
  glm::quat wr;
  glm::vec3 ws;
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  World* world = Engine::TryCurrent() ? &Engine::Current().world() : nullptr;
  if (parent_) {
    parent_->RemoveChild(this);
  } else if (world) {
    world->SetRootScene(go, nullptr);
  }
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    Scene* s = newParent->owner_->scene_;
    // The whole subtree follows its new root's scene.
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->owner_->scene_ = s;
      for (Transform* c : t->children_) stack.push_back(c);
    }
  } else if (world) {
    world->SetRootScene(go, go.scene_);
  }
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(wp, 1.0f));
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
      // Divides out the new parent's scale: world scale 6 under a parent of 2 gives local 3. An
      // axis where the parent's scale is 0 takes the world scale unchanged, which avoids a
      // division by zero.
      glm::vec3 ps = parent_->lossyScale();
      localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  dirty_ = false;  // force the walk below
  MarkDirty();
  if (world) world->PropagateActive(go);
}

// A root without a scene counts as its own only sibling, so SetAsLastSibling asks for index 0.
size_t Transform::SiblingCount() const {
  if (parent_) return parent_->children_.size();
  Scene* s = owner_->scene_;
  return s ? s->roots_.size() : 1;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
  if (list) {
    auto it = std::find(list->begin(), list->end(), this);
    return static_cast<int>(it - list->begin());
  }
  Scene* s = owner_->scene_;
  if (!s) return 0;
  auto it = std::find(s->roots_.begin(), s->roots_.end(), owner_);
  return static_cast<int>(it - s->roots_.begin());
}

// The item is taken out before the index is clamped, so the index is its final place: moving A to
// 2 in A, B, C leaves B, C and gives B, C, A. The pose doesn't depend on the order, so nothing is
// marked dirty.
void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    int i = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + i, item);
  };
  if (parent_) {
    move(parent_->children_, this);
  } else if (Scene* s = owner_->scene_) {
    move(s->roots_, owner_);
  }
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// Each part is matched against direct children, and the first match is taken without going back:
// with two children named "Panel", the path "Panel/Title" searches only the first. An empty path
// gives the transform itself, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::Depth() const {
  int d = 0;
  for (const Transform* t = parent_; t; t = t->parent_) ++d;
  return d;
}

}  // namespace engine
