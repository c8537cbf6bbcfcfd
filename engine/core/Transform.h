#pragma once
// Position, rotation and scale of a game object, relative to its parent.
// World values are cached and recomputed lazily; `changeStamp()` moves on
// every change of the world pose, so systems (physics) can spot moved objects
// with one comparison.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class Space { Self, World };

// Hears of a watched transform's changes as they happen, so that a system (physics) touches only
// what moved instead of scanning everything each step. `slot` is the watcher's own number for
// the transform. TransformChanged may run for a transform already reported; it must be cheap.
class TransformWatcher {
 public:
  virtual void TransformChanged(uint32_t slot) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local pose.
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  // World pose.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::mat4 localMatrix() const;

  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  // Rotation only.
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
  // Rotation and scale.
  glm::vec3 TransformVector(const glm::vec3& v) const;
  glm::vec3 InverseTransformVector(const glm::vec3& v) const;

  glm::vec3 forward() const;  // +z
  glm::vec3 up() const;       // +y
  glm::vec3 right() const;    // +x

  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  // Turns +z towards the target, +y towards `worldUp`.
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform* root();
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
  bool IsChildOf(const Transform* other) const;  // true for itself, as engines do
  // Finds a descendant by a slash-separated path of names ("Panel/Title").
  Transform* Find(std::string_view path) const;
  // Depth in the hierarchy, 0 for roots.
  int Depth() const;

  uint64_t changeStamp() const;

  // One watcher per transform (null to stop); it hears every change of the world pose and of
  // the object's layer. The physics world holds it on transforms that carry colliders.
  void SetWatcher(TransformWatcher* watcher, uint32_t slot) {
    watcher_ = watcher;
    watchSlot_ = slot;
  }
  TransformWatcher* watcher() const { return watcher_; }
  uint32_t watchSlot() const { return watchSlot_; }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void MarkDirtyBelow();
  void NotifyWatcher() {
    if (watcher_) watcher_->TransformChanged(watchSlot_);
  }
  size_t SiblingCount() const;
  void RemoveChild(Transform* c);

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // A change of the local pose writes these together with the pose (and tells the watcher).
  uint64_t stamp_ = 0;
  mutable bool dirty_ = true;
  uint32_t watchSlot_ = 0;
  TransformWatcher* watcher_ = nullptr;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
};

}  // namespace engine
