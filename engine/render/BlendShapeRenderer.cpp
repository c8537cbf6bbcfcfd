/*
 * Mixes blend shapes into a private mesh on the CPU. Changing a weight only marks the renderer
 * dirty and puts it in a shared waiting list; the mixing happens later, in the system's flush or a
 * direct Apply, so several changes in one frame cost one rebuild. The shared mesh is only read,
 * and the deformed one goes to the object's MeshFilter once the renderer is awake. The list holds
 * plain pointers, so a renderer takes itself out when it is destroyed.
 */
#include "engine/render/BlendShapeRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {
namespace {

// Renderers with a changed weight, waiting for the next flush.
std::vector<BlendShapeRenderer*>& Waiting() {
  static std::vector<BlendShapeRenderer*> list;
  return list;
}

void Unqueue(BlendShapeRenderer* r) {
  auto& list = Waiting();
  list.erase(std::remove(list.begin(), list.end(), r), list.end());
}

// Installed when the first renderer wakes, so that it is in place before a
// weight first changes (a module added during a frame stage joins after it).
void InstallSystem() {
  // Without a current engine nothing is installed; Queue tries again at the next weight change.
  // The GetModule check keeps repeated calls from adding a second system.
  Engine* engine = Engine::TryCurrent();
  if (engine && !engine->GetModule<BlendShapeSystem>()) engine->AddModule<BlendShapeSystem>();
}

}  // namespace

BlendShapeRenderer::BlendShapeRenderer(std::shared_ptr<Mesh> sharedMesh) {
  SetSharedMesh(std::move(sharedMesh));
}

// The deformed mesh is duplicated, not shared, because each renderer writes its own weights into
// it. The awake flag is not carried over, so the copy attaches its mesh in its own Awake.
BlendShapeRenderer::BlendShapeRenderer(const BlendShapeRenderer& other)
    : Component(other),
      shared_(other.shared_),
      deformed_(other.deformed_ ? std::make_shared<Mesh>(*other.deformed_) : nullptr),
      weights_(other.weights_),
      baseVersion_(other.baseVersion_),
      copied_(other.copied_) {
  if (other.dirty_) Queue();
}

BlendShapeRenderer::~BlendShapeRenderer() {
  Unqueue(this);
}

void BlendShapeRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  shared_ = std::move(mesh);
  // Weights belong to shape indices of the old mesh, so they all restart at 0.
  weights_.assign(shared_ ? shared_->blendShapes().size() : 0, 0.0f);
  deformed_ = shared_ ? std::make_shared<Mesh>(shared_->name) : nullptr;
  copied_ = false;
  // Built at once, even with zero weights, so the filter receives a filled mesh. This also clears
  // the dirty flag; a renderer still in the waiting list is then passed over by the flush.
  Rebuild();
  if (awake_) Attach();
}

// Reuses a MeshFilter already on the object and replaces the mesh it held.
void BlendShapeRenderer::Attach() {
  if (!deformed_) return;
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter) filter = gameObject().AddComponent<MeshFilter>();
  filter->SetMesh(deformed_);
}

void BlendShapeRenderer::Awake() {
  awake_ = true;
  InstallSystem();
  Attach();
}

void BlendShapeRenderer::OnEnable() {
  if (dirty_) Queue();
}

int BlendShapeRenderer::blendShapeCount() const {
  return shared_ ? static_cast<int>(shared_->blendShapes().size()) : 0;
}

int BlendShapeRenderer::GetBlendShapeIndex(std::string_view name) const {
  return shared_ ? shared_->GetBlendShapeIndex(name) : -1;
}

float BlendShapeRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= weights_.size()) return 0.0f;
  return weights_[static_cast<size_t>(index)];
}

void BlendShapeRenderer::SetBlendShapeWeight(int index, float weight) {
  const size_t shapes = shared_ ? shared_->blendShapes().size() : 0;
  if (index < 0 || static_cast<size_t>(index) >= shapes) {
    log::Error("BlendShapeRenderer on '{}': no blend shape {} (the mesh has {})",
               awake_ ? gameObject().name() : std::string(), index, shapes);
    return;
  }
  // Without this the write below could run past the end, since the range check uses the mesh's
  // current shape count.
  if (weights_.size() < shapes) weights_.resize(shapes, 0.0f);  // shapes added since
  // NaN reads as 0.
  const float w = weight > 0.0f ? std::min(weight, 100.0f) : 0.0f;
  float& slot = weights_[static_cast<size_t>(index)];
  // Compared after clamping: at 100, a request for 150 changes nothing and queues no rebuild.
  if (slot == w) return;
  slot = w;
  dirty_ = true;
  Queue();
}

void BlendShapeRenderer::Apply() {
  if (dirty_) Rebuild();
}

void BlendShapeRenderer::Queue() {
  // One entry per renderer, however many weights change before the flush.
  if (std::find(Waiting().begin(), Waiting().end(), this) == Waiting().end())
    Waiting().push_back(this);
  InstallSystem();
}

void BlendShapeRenderer::Rebuild() {
  dirty_ = false;
  if (!shared_ || !deformed_) return;
  const MeshData& base = shared_->data;
  MeshData& out = deformed_->data;
  // Offsets never touch uvs, colours or indices, so they are copied again only when the shared
  // mesh's version has moved.
  if (!copied_ || baseVersion_ != base.version) {
    out.uvs = base.uvs;
    out.colors = base.colors;
    out.indices = base.indices;
    baseVersion_ = base.version;
    copied_ = true;
  }
  // Each rebuild starts from the undeformed base; adding to the previous result would pile the
  // offsets up.
  out.positions.assign(base.positions.begin(), base.positions.end());
  out.normals.assign(base.normals.begin(), base.normals.end());
  const size_t n = out.positions.size();
  const bool hasNormals = out.normals.size() == n;
  bool normalsMoved = false;
  const std::vector<BlendShape>& shapes = shared_->blendShapes();
  for (size_t k = 0; k < shapes.size() && k < weights_.size(); ++k) {
    const BlendShape& shape = shapes[k];
    // Percent to factor: weight 50 gives 0.5, so a delta of (0, 2, 0) lifts its vertex by 1.
    const float f = weights_[k] * 0.01f;
    // A shape that no longer fits (the mesh was rewritten since) is left out.
    if (f == 0.0f || shape.deltaPositions.size() != n) continue;
    glm::vec3* p = out.positions.data();
    const glm::vec3* d = shape.deltaPositions.data();
    for (size_t i = 0; i < n; ++i) p[i] += d[i] * f;
    if (hasNormals && shape.deltaNormals.size() == n) {
      glm::vec3* q = out.normals.data();
      const glm::vec3* dn = shape.deltaNormals.data();
      for (size_t i = 0; i < n; ++i) q[i] += dn[i] * f;
      normalsMoved = true;
    }
  }
  // Summed normals lose unit length. A sum of exactly zero has no direction and stays zero, which
  // avoids a division by zero.
  if (normalsMoved) {
    for (glm::vec3& v : out.normals) {
      const float len2 = glm::dot(v, v);
      if (len2 > 0.0f) v *= 1.0f / std::sqrt(len2);
    }
  }
  deformed_->MarkChanged();
  ++rebuilds_;
}

void BlendShapeSystem::OnRender() {
  Flush();
}

void BlendShapeSystem::Flush() {
  if (Waiting().empty()) return;
  std::vector<BlendShapeRenderer*> list;
  // Swapping empties the shared list before any work starts, so the loop walks a list that a Queue
  // call cannot change.
  list.swap(Waiting());
  for (BlendShapeRenderer* r : list) r->Apply();
}

}  // namespace engine
