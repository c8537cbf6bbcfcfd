/*
 * Turns the live cameras, lights, renderers, particles and interface into sorted draw lists once a
 * frame and passes them to the backend, or leaves the frame undrawn when it would look like the
 * last one. OnRender sets the order: the interface is built first, the scene is gathered, the
 * result is compared with the last drawn frame, and then BuildViews and Submit run. Renderer
 * records and opaque lists survive between frames. GatherItems notes what moved and SortItems
 * counts changes of order, and from these BuildViews decides whether to patch an opaque list or
 * rebuild it.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <limits>
#include <tuple>

#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/InstancedRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostRenderPass.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// Queues above this are drawn after the opaque pass, back to front.
constexpr int kTransparentFrom = 2500;

// Word-at-a-time mixing; a collision only costs one skipped redraw of a changed frame, and
// 64 bits make that practically never.
class Hasher {
 public:
  // The shifted copies of the state make the result depend on order: the same values added in
  // another sequence give another hash.
  void Add(uint64_t v) {
    h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
    h_ *= 0xFF51AFD7ED558CCDull;
  }
  // Bulk data in four independent lanes, so long arrays (interface vertices) hash at memory
  // speed rather than one multiply chain.
  void Add(const void* data, size_t size) {
    // An empty block still moves the state, so a list that became empty is told from one never
    // added. It also returns before the pointer is used, which may be null for an empty vector.
    if (size == 0) {
      Add(0x5A17ull);
      return;
    }
    const auto* p = static_cast<const unsigned char*>(data);
    // Each lane starts from a different variation of the state so far, so equal words in different
    // lanes do not end up alike and earlier input still counts.
    uint64_t lane[4] = {h_, h_ ^ 0x632BE59BD9B4E019ull, h_ + 0x9E3779B97F4A7C15ull, ~h_};
    while (size >= 32) {
      uint64_t w[4];
      std::memcpy(w, p, 32);
      // The words come through memcpy, so the data needs no particular alignment.
      for (int i = 0; i < 4; ++i) lane[i] = std::rotl(lane[i] ^ w[i], 29) * 0x9FB21C651E98DF25ull;
      p += 32;
      size -= 32;
    }
    // The lanes are folded in even when the block was too short to fill them. A block of 44 bytes
    // takes one round of 32, then one word of 8, then a tail of 4.
    for (uint64_t l : lane) Add(l ^ (l >> 29));
    while (size >= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      Add(w);
      p += 8;
      size -= 8;
    }
    uint64_t tail = 0;
    if (size > 0) std::memcpy(&tail, p, size);
    // The tail is at most 7 bytes, so the top byte is free to hold its length. Three zero bytes
    // and two zero bytes therefore hash differently.
    Add(tail ^ (static_cast<uint64_t>(size) << 56));
  }
  // Hashes the bytes as they lie in memory: T must be plain data, and padding or the sign of a
  // zero counts as a difference.
  template <class T>
  void AddPod(const T& v) {
    Add(&v, sizeof(T));
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

// The uid tells one material from another and the version tells an edit of the same one. Its
// textures are added too, since repainting one changes the picture. A null material adds nothing.
void AddMaterial(Hasher& h, const Material* m) {
  if (!m) return;
  h.Add(m->uid());
  h.Add(m->version());
  m->ForEachTexture([&](const std::string&, const Texture& t) {
    h.Add(t.uid.value());
    h.Add(t.version);
  });
}

// The range is tested first because shifting by a negative amount or by 32 and more is undefined.
// A layer outside 0 to 31 is in no mask; layer 5 is tested against bit value 32.
bool InMask(int layer, uint32_t mask) {
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Runs of one material and handedness, split where the meshes go from all different (merged)
// to one repeated (instanced) and back; the sort puts draws of one mesh side by side.
void BuildBatches(const std::vector<MeshDraw>& draws, std::vector<DrawBatch>& out) {
  out.clear();
  // Handedness of the batch now open; read only once there is one.
  bool mirrored = false;
  for (uint32_t i = 0; i < draws.size(); ++i) {
    const MeshDraw& d = draws[i];
    // A negative determinant means the model mirrors, which turns the winding of its triangles
    // round. Scale (-1, 1, 1) mirrors; (-1, -1, 1) does not.
    const bool mirror = glm::determinant(glm::mat3(d.model)) < 0.0f;
    if (!out.empty() && draws[out.back().first].material == d.material && mirror == mirrored) {
      DrawBatch& b = out.back();
      const bool sameMesh = draws[i - 1].mesh == d.mesh;
      // A batch of one draw has no kind yet: the second draw decides whether it is instanced or
      // merged.
      if (b.count == 1) {
        b.instanced = sameMesh;
        ++b.count;
        continue;
      }
      if (b.instanced == sameMesh) {
        ++b.count;
        continue;
      }
      if (sameMesh) {
        // The last draw of the merged run starts a run of its mesh.
        --b.count;
        // Meshes A B C C D of one material: A, B and the first C merge, the second C takes the
        // first one back and opens {2, 2, instanced}, and D starts a batch at 4. The merged run
        // had at least two draws, so it never becomes empty.
        out.push_back(DrawBatch{i - 1, 2, true});
        continue;
      }
    }
    // Reached by the first draw, by a change of material or handedness, and by a different mesh
    // after an instanced run.
    out.push_back(DrawBatch{i, 1, false});
    mirrored = mirror;
  }
}

}  // namespace

// What was last seen of the renderer at the same position in MeshRenderer::Live(). GatherItems
// compares the live state with it; sorting and view building then read the record alone.
struct RenderSystem::Item {
  // Compared, never followed: a renderer that left the live list is not read.
  const MeshRenderer* renderer = nullptr;
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  // Kept beside the pointers because a new mesh or material can be given the address of a freed
  // one.
  uint64_t meshUid = 0;
  uint64_t meshVersion = 0;
  uint64_t materialUid = 0;
  uint64_t materialStamp = 0;  // the material's and its textures' versions
  uint64_t transformStamp = 0;
  glm::mat4 model{1.0f};
  Bounds bounds;  // world space
  glm::vec3 centre{0.0f};
  int layer = 0;
  int sortingOrder = 0;
  int queue = 0;
  int shader = 0;
  uint32_t index = 0;  // among the drawable items, in live order
  bool drawable = false;
};

namespace {
// Transparent queues, and whatever samples the depth the opaque pass leaves (whatever its
// queue), draw in the later pass.
bool DrawnAfterOpaque(int queue, int shader) {
  // Queue 2500 itself still counts as opaque; 2501 is the first that does not.
  return queue > kTransparentFrom || ReadsDepthTexture(static_cast<ShaderKind>(shader));
}
}  // namespace

// A camera's settings copied for this frame, so that sorting, hashing and view building all work
// from the same values.
struct RenderSystem::CameraInfo {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec4 rect{0, 0, 1, 1};
  float depth = 0.0f;
  uint32_t cullingMask = ~0u;
  ViewClear clear = ViewClear::Color;
  glm::vec4 background{0, 0, 0, 1};
  const RenderTexture* target = nullptr;
  bool main = false;
  uint32_t index = 0;
  bool depthTexture = false;
  const Material* postPass = nullptr;
};

// The lists of one view, kept by the camera's place in the sorted order and not by the camera
// itself. Another camera may take the place next frame, which is why the matrices used for culling
// are stored and compared.
struct RenderSystem::ViewBuild {
  RenderView view;
  // Kept between frames: rebuilt when the order or the camera changed, or an item went in or
  // out of view; otherwise only the draws of the items that moved are rewritten.
  std::vector<MeshDraw> opaque;
  std::vector<int32_t> slot;  // per item: its place in `opaque`, -1 when not there
  // The orderSerial_ that `opaque` was built from; all bits set marks the list as stale.
  uint64_t orderSerial = ~uint64_t{0};
  glm::mat4 cullView{0.0f};
  glm::mat4 cullProjection{0.0f};
  uint32_t cullMask = 0;
  std::vector<MeshDraw> transparent;
  std::vector<OutlineDraw> outlines;
  std::vector<DrawBatch> opaqueBatches;
  std::vector<ParticleBatch> batches;
  std::vector<InstancedDraw> instanced;
  // Sort keys beside the draws.
  std::vector<std::pair<const Item*, float>> sortTransparent;
};

// The null renderer exists from the start so renderer() has something to return before a backend
// is set. The two materials stand in wherever a renderer or particle system has none.
RenderSystem::RenderSystem()
    : null_(std::make_unique<NullRenderer>()),
      defaultMaterial_(std::make_unique<Material>(ShaderKind::Lit, "Default")),
      defaultParticleMaterial_(std::make_unique<Material>(ShaderKind::Particles, "Particles")) {}

// Defined here because the item, camera and view structs are complete only in this source file,
// and destroying containers of them needs that.
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
  Engine* e = Engine::TryCurrent();
  return e ? e->GetModule<RenderSystem>() : nullptr;
}

// The renderer is not owned; null returns to the built-in one. The redraw is forced because a new
// backend has not drawn the current picture, even if it sits at the old one's address.
void RenderSystem::SetRenderer(Renderer* renderer) {
  renderer_ = renderer;
  redrawRequested_ = true;
}

Renderer& RenderSystem::renderer() const {
  return renderer_ ? *renderer_ : static_cast<Renderer&>(*null_);
}

NullRenderer& RenderSystem::nullRenderer() const {
  return *null_;
}

void RenderSystem::AddUIDrawSource(IUIDrawSource* source, int order) {
  if (!source) return;
  // Removing first means adding a source again moves it to the new order instead of building it
  // twice.
  RemoveUIDrawSource(source);
  Source s{source, order, ++sourceSeq_};
  // upper_bound places the source behind those of equal order: with orders 0, 10, 10, 20, a new 10
  // goes in just before the 20. Equal orders thus build in the order they were added.
  auto it = std::upper_bound(sources_.begin(), sources_.end(), s,
                             [](const Source& a, const Source& b) { return a.order < b.order; });
  sources_.insert(it, s);
}

void RenderSystem::RemoveUIDrawSource(IUIDrawSource* source) {
  std::erase_if(sources_, [&](const Source& s) { return s.source == source; });
}

// No redraw is requested: Signature includes the switch and both colours, so a change is noticed
// by itself.
void RenderSystem::SetBackgroundGradient(const glm::vec4& top, const glm::vec4& bottom) {
  gradient_ = true;
  gradientTop_ = top;
  gradientBottom_ = bottom;
}

// Ownership is shared because the views carry only a raw pointer to the picture.
void RenderSystem::SetBackgroundPicture(std::shared_ptr<Texture> picture) {
  picture_ = std::move(picture);
}

void RenderSystem::ClearBackgroundPicture() {
  picture_.reset();
}

void RenderSystem::ClearBackgroundGradient() {
  gradient_ = false;
}

void RenderSystem::OnDetach() {
  renderer_ = nullptr;
}

// --- gathering ---------------------------------------------------------------------------

void RenderSystem::GatherCameras(std::vector<CameraInfo>& out) {
  out.clear();
  const Camera* main = Camera::main();
  uint32_t index = 0;
  for (Camera* cam : Camera::allCameras()) {
    CameraInfo c;
    // Counted before any camera is skipped, so it is the place in the full camera list.
    c.index = index++;
    if (cam->pixelWidth() <= 0 || cam->pixelHeight() <= 0) continue;  // an empty rect
    if (cam->targetTexture) {
      c.target = dynamic_cast<const RenderTexture*>(cam->targetTexture.get());
      if (!c.target) {
        // The insert succeeds only the first time, which limits the warning to once per target and
        // not once per frame.
        if (warnedTargets_.insert(cam->targetTexture.get()).second)
          log::Warn("render: camera '{}' draws into a target that is not a RenderTexture; skipped",
                    cam->gameObject().name());
        continue;
      }
    }
    c.view = cam->viewMatrix();
    c.projection = cam->projectionMatrix();
    c.position = cam->transform().position();
    c.rect = cam->rect;
    c.depth = cam->depth;
    c.cullingMask = cam->cullingMask;
    switch (cam->clearFlags) {
      case CameraClearFlags::SolidColor:
        c.clear = ViewClear::Color;
        break;
      case CameraClearFlags::Depth:
        c.clear = ViewClear::Depth;
        break;
      case CameraClearFlags::Nothing:
        c.clear = ViewClear::Nothing;
        break;
    }
    c.background = cam->backgroundColor;
    c.main = cam == main;
    if (const auto* d = cam->GetComponent<CameraDepthTexture>(); d && d->isActiveAndEnabled())
      c.depthTexture = true;
    if (const auto* p = cam->GetComponent<FullScreenPass>(); p && p->isActiveAndEnabled())
      c.postPass = p->material.get();
    out.push_back(c);
  }
  // Cameras drawing into textures first, so the screen's cameras can show what they made.
  // The camera's index breaks ties, so this is stable without a stable sort's buffer.
  std::sort(out.begin(), out.end(), [](const CameraInfo& a, const CameraInfo& b) {
    // False sorts before true, so a camera with a target comes first whatever its depth: one at
    // depth 5 drawing into a texture precedes a screen camera at depth -1.
    return std::make_tuple(a.target == nullptr, a.depth, a.index) <
           std::make_tuple(b.target == nullptr, b.depth, b.index);
  });
}

void RenderSystem::GatherLights(LightSetup& out) const {
  out = LightSetup{};
  for (const Light* l : Light::Live()) {
    // Lights are taken in live order until the setup is full; later ones are left out.
    if (out.count >= LightSetup::kMaxLights) break;
    out.Add(l->direction(), l->color * l->intensity);
  }
  // The default applies only when no light is live. The ambient colour is set after it, since this
  // assignment replaces the whole setup.
  if (out.count == 0) out = LightSetup::Default();
  out.ambient = ambient_;
}

namespace {

// Texture uids are mixed in with the versions, so exchanging one texture for another shows even
// when both have the same version. Without textures the stamp is just the material's version.
uint64_t MaterialStamp(const Material& m) {
  uint64_t stamp = m.version();
  m.ForEachTexture([&](const std::string&, const Texture& t) {
    stamp = stamp * 0x9E3779B97F4A7C15ull + t.uid.value() * 31 + t.version;
  });
  return stamp;
}

}  // namespace

void RenderSystem::GatherItems() {
  const std::vector<MeshRenderer*>& live = MeshRenderer::Live();
  // Three kinds of change are kept apart: itemsChanged_ means the frame must be drawn, changed_
  // lists the items whose bounds or model were redone, and orderChanged_ asks for a new sort.
  itemsChanged_ = false;
  // Clearing this every frame loses nothing: an entry also sets itemsChanged_, so the frame is not
  // skipped and BuildViews reads the list before the next gathering.
  changed_.clear();
  if (items_.size() != live.size()) {
    items_.resize(live.size());
    orderChanged_ = true;
  }
  uint32_t index = 0;
  for (size_t i = 0; i < live.size(); ++i) {
    MeshRenderer* r = live[i];
    Item& it = items_[i];
    // The renderers are spread over the heap; asking for the ones a few steps ahead hides most
    // of the wait for memory.
    if (i + 8 < live.size()) {
      __builtin_prefetch(live[i + 8]);
      // This pointer is from an earlier frame and its mesh may be gone. A prefetch is only a hint
      // and does not fault on a bad address.
      if (const Mesh* ahead = items_[i + 8].mesh) __builtin_prefetch(ahead);
    }
    const bool fresh = it.renderer != r;
    if (fresh) {
      // Records are matched by position, so when a renderer leaves the list, any position that now
      // holds a different one starts from an empty record.
      it = Item{};
      it.renderer = r;
      orderChanged_ = true;
    }
    MeshFilter* f = r->filter();
    const Mesh* mesh = f ? f->mesh().get() : nullptr;
    const bool drawable = mesh && mesh->indexCount() > 0;
    if (drawable != it.drawable) {
      it.drawable = drawable;
      orderChanged_ = true;
    }
    // The old fields stay as they are and take no index. They are compared again once the renderer
    // can be drawn.
    if (!drawable) continue;
    const Material* m = r->renderMaterial();
    if (!m) m = defaultMaterial_.get();
    const int layer = r->gameObject().layer();
    // The index takes part because a renderer becoming drawable earlier in the list shifts those
    // behind it, and the index is part of the sort keys.
    if (it.mesh != mesh || it.meshUid != mesh->uid() || it.material != m ||
        it.materialUid != m->uid() || it.layer != layer || it.sortingOrder != r->sortingOrder ||
        it.index != index) {
      it.mesh = mesh;
      it.meshUid = mesh->uid();
      it.material = m;
      it.materialUid = m->uid();
      it.layer = layer;
      it.sortingOrder = r->sortingOrder;
      it.index = index;
      it.meshVersion = ~uint64_t{0};  // bounds again
      orderChanged_ = true;
    }
    ++index;
    bool moved = false;
    // Edited geometry may have other bounds, so it is handled like a move.
    if (it.meshVersion != mesh->version()) {
      it.meshVersion = mesh->version();
      moved = true;
    }
    if (const uint64_t stamp = MaterialStamp(*m); stamp != it.materialStamp) {
      it.materialStamp = stamp;
      // A changed material needs a redraw but no entry in changed_: the draws hold a pointer to
      // the material and nothing in them has to be rewritten.
      itemsChanged_ = true;
    }
    // Both values decide the pass and the place in the sort, so a change needs a new order and not
    // only a redraw.
    if (it.queue != m->renderQueue() || it.shader != static_cast<int>(m->shader())) {
      it.queue = m->renderQueue();
      it.shader = static_cast<int>(m->shader());
      orderChanged_ = true;
    }
    const Transform& t = r->transform();
    // A new record has stamp 0 and an identity model, which could happen to match the real ones,
    // so `fresh` forces the first read.
    if (fresh || t.changeStamp() != it.transformStamp) {
      // The stamp moves with every change of the pose; the matrix tells whether it really moved.
      it.transformStamp = t.changeStamp();
      const glm::mat4& model = t.localToWorldMatrix();
      if (fresh || model != it.model) {
        it.model = model;
        moved = true;
      }
    }
    if (moved) {
      // The world box is used to cull the item and its centre to measure depth; both depend on the
      // mesh and on the model.
      it.bounds = TransformBounds(it.model, mesh->bounds());
      it.centre = it.bounds.center();
      changed_.push_back(static_cast<uint32_t>(i));
      itemsChanged_ = true;
    }
  }
  if (orderChanged_) {
    // A renderer that merely left the end of the list moves nothing else, so this is where its
    // removal leads to a redraw.
    itemsChanged_ = true;
    SortItems();
  }
  outlineItems_.clear();
  outlineLayers_.clear();
  // Fills the draws and their layers side by side; BuildViews reads both with one index.
  Outline::CollectDraws(outlineItems_, outlineLayers_);
}

void RenderSystem::SortItems() {
  opaqueOrder_.clear();
  transparentItems_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    if (!it.drawable) continue;
    (DrawnAfterOpaque(it.queue, it.shader) ? transparentItems_ : opaqueOrder_)
        .push_back(static_cast<uint32_t>(i));
  }
  // Grouped so the backend changes shader and material as rarely as it can.
  std::sort(opaqueOrder_.begin(), opaqueOrder_.end(), [&](uint32_t a, uint32_t b) {
    const Item& x = items_[a];
    const Item& y = items_[b];
    // The mesh uid after the material puts repeated meshes next to each other, which BuildBatches
    // needs to find instanced runs. The index settles ties, so the order is the same from frame to
    // frame.
    return std::make_tuple(x.queue, x.shader, x.materialUid, x.meshUid, x.index) <
           std::make_tuple(y.queue, y.shader, y.materialUid, y.meshUid, y.index);
  });
  orderChanged_ = false;
  // Makes each kept opaque list stale, since the slots stored with it follow the old order.
  ++orderSerial_;
}

void RenderSystem::GatherParticles() {
  particles_.clear();
  particleBatches_.clear();
  particleLayers_.clear();
  // Batches, layers and centres are filled together and share one index.
  particleCentres_.clear();
  for (ParticleSystem* ps : ParticleSystem::Live()) {
    if (ps->particleCount() == 0) continue;
    auto first = static_cast<uint32_t>(particles_.size());
    ps->CollectBillboards(particles_);
    // The count is what the system appended: with 120 billboards before and 150 after, the batch
    // is 30 entries from 120.
    auto count = static_cast<uint32_t>(particles_.size()) - first;
    const Material* m = ps->material ? ps->material.get() : defaultParticleMaterial_.get();
    // Depth depends on the camera, so it stays 0 here and BuildViews sets it in a copy for each
    // view.
    particleBatches_.push_back(ParticleBatch{m, first, count, 0.0f});
    particleLayers_.push_back(ps->gameObject().layer());
    particleCentres_.push_back(ps->transform().position());
  }
}

void RenderSystem::GatherInstanced() {
  instancedItems_.clear();
  instancedLayers_.clear();
  instancedMoves_ = false;
  for (InstancedRenderer* r : InstancedRenderer::Live()) {
    const Mesh* mesh = r->mesh.get();
    if (!mesh || mesh->indexCount() == 0 || r->instanceCount() == 0) continue;
    const Material* m = r->material ? r->material.get() : defaultMaterial_.get();
    // The draw refers to the instance records through a span and does not copy them, so they must
    // stay in place until Submit is done.
    instancedItems_.push_back(InstancedDraw{mesh, m, r->transform().localToWorldMatrix(),
                                            r->instances(), r->uid(), r->version()});
    instancedLayers_.push_back(r->gameObject().layer());
    // Foliage in wind looks different at each moment though none of its data changes; the flag
    // makes Signature include the time.
    if (m->shader() == ShaderKind::Foliage && m->GetFloat("_WindStrength") != 0.0f)
      instancedMoves_ = true;
  }
}

void RenderSystem::BuildUI() {
  ui_.Clear();
  // A source may add or remove sources while it builds.
  std::vector<IUIDrawSource*>& order = uiOrder_;
  order.clear();
  // The loop runs over this copy, so changes to sources_ cannot disturb it. A source added
  // meanwhile waits for the next frame.
  for (const Source& s : sources_) order.push_back(s.source);
  for (IUIDrawSource* source : order) {
    // A source removed by an earlier one may already be destroyed, so it is looked up again before
    // it is called.
    if (std::none_of(sources_.begin(), sources_.end(),
                     [&](const Source& s) { return s.source == source; }))
      continue;
    scratch_.Clear();
    source->BuildUIDrawList(scratch_);
    const auto vb = static_cast<uint32_t>(ui_.vertices.size());
    const auto ib = static_cast<uint32_t>(ui_.indices.size());
    ui_.vertices.insert(ui_.vertices.end(), scratch_.vertices.begin(), scratch_.vertices.end());
    // Each source numbers its vertices from 0. With 8 vertices already in the joint list, its
    // index 2 becomes 10; the commands' first indices are shifted likewise.
    for (uint32_t i : scratch_.indices) ui_.indices.push_back(i + vb);
    for (UIDrawCommand c : scratch_.commands) {
      c.firstIndex += ib;
      ui_.commands.push_back(c);
    }
  }
}

bool RenderSystem::InterfaceCoversScreen() const {
  // The test leans towards false, which merely draws the scene as usual; a wrong true would make
  // it vanish.
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  for (const UIDrawCommand& c : ui_.commands) {
    // A texture may have see-through parts, so textured commands do not count. The sum is made in
    // size_t so that a large range cannot wrap past the check.
    if (c.texture || c.indexCount < 6 ||
        static_cast<size_t>(c.firstIndex) + c.indexCount > ui_.indices.size())
      continue;
    // A clip rectangle is x, y, width, height; it must contain the whole screen, or part of the
    // quad is cut away.
    if (c.clip && (c.clipRect.x > 0.0f || c.clipRect.y > 0.0f || c.clipRect.x + c.clipRect.z < w ||
                   c.clipRect.y + c.clipRect.w < h))
      continue;
    // Quads are two triangles over four vertices; one that spans the screen in a solid colour
    // hides everything drawn before it.
    for (uint32_t q = c.firstIndex; q + 6 <= c.firstIndex + c.indexCount; q += 6) {
      // Starting at the opposite extremes lets the first vertex set both corners.
      glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
      bool opaque = true, valid = true;
      for (uint32_t k = q; k < q + 6; ++k) {
        const uint32_t v = ui_.indices[k];
        if (v >= ui_.vertices.size()) {
          valid = false;
          break;
        }
        const UIVertex& vx = ui_.vertices[v];
        lo = glm::min(lo, vx.position);
        hi = glm::max(hi, vx.position);
        // All the vertices must be fully opaque, because colour is blended between them.
        opaque = opaque && vx.color.a >= 1.0f;
      }
      if (!valid || !opaque || lo.x > 0.0f || lo.y > 0.0f || hi.x < w || hi.y < h) continue;
      // The two triangles must fill their box: an axis-aligned quad's corners are its box's.
      const uint32_t* idx = &ui_.indices[q];
      int corners = 0;
      for (int k = 0; k < 6; ++k) {
        const glm::vec2 p = ui_.vertices[idx[k]].position;
        if ((p.x == lo.x || p.x == hi.x) && (p.y == lo.y || p.y == hi.y)) ++corners;
      }
      const bool twoTriangles = idx[0] != idx[1] && idx[3] != idx[4];
      if (corners == 6 && twoTriangles) {
        const glm::vec2 a = ui_.vertices[idx[0]].position, b = ui_.vertices[idx[1]].position,
                        cc = ui_.vertices[idx[2]].position;
        const glm::vec2 d = ui_.vertices[idx[3]].position, e = ui_.vertices[idx[4]].position,
                        f = ui_.vertices[idx[5]].position;
        auto area = [](glm::vec2 p0, glm::vec2 p1, glm::vec2 p2) {
          return std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
        };
        const float box = (hi.x - lo.x) * (hi.y - lo.y);
        // Each triangle of a full quad is half its box: at 1920 by 1080, 1036800 twice makes
        // 2073600. A triangle with its three points in line adds nothing and leaves the sum short.
        // The tolerance is a ten-thousandth of the box, for rounding.
        if (std::abs(area(a, b, cc) + area(d, e, f) - box) <= box * 1e-4f) return true;
      }
    }
  }
  return false;
}

void RenderSystem::BuildViews() {
  const int screenW = Screen::width(), screenH = Screen::height();
  // Without cameras there is still one view, which clears the screen; Submit counts the same way.
  const size_t n = std::max<size_t>(cameras_.size(), 1);
  // The list never shrinks, so views keep their buffers when cameras come and go.
  if (views_.size() < n) views_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    ViewBuild& b = views_[i];
    b.transparent.clear();
    b.outlines.clear();
    b.batches.clear();
    b.instanced.clear();
    b.sortTransparent.clear();
  }
  // A view not built this frame missed what moved in it.
  for (size_t i = cameras_.size(); i < views_.size(); ++i) views_[i].orderSerial = ~uint64_t{0};
  if (cameras_.empty()) {
    // Nothing to look through: a cleared screen for the interface to sit on.
    views_[0].opaque.clear();
    views_[0].opaqueBatches.clear();
    views_[0].orderSerial = ~uint64_t{0};
    RenderView& v = views_[0].view;
    v = RenderView{};
    v.viewport = {0, 0, screenW, screenH};
    v.clear = ViewClear::Color;
    v.clearColor = {0, 0, 0, 1};
    v.gradient = gradient_;
    v.gradientTop = gradientTop_;
    v.gradientBottom = gradientBottom_;
    v.backgroundPicture = picture_.get();
    v.lights = lights_;
    return;
  }

  for (size_t i = 0; i < cameras_.size(); ++i) {
    const CameraInfo& c = cameras_[i];
    ViewBuild& b = views_[i];
    RenderView& v = b.view;
    // Starting from defaults keeps last frame's settings from lingering, since some fields below
    // are set only for views that are drawn.
    v = RenderView{};
    v.view = c.view;
    v.projection = c.projection;
    v.cameraPosition = c.position;
    const int tw = c.target ? c.target->width : screenW;
    const int th = c.target ? c.target->height : screenH;
    // The edges are rounded, not the width, so neighbouring cameras meet without a gap. On 1001
    // pixels, halves at 0.5 both round the shared edge to 501 and get 501 and 500 pixels.
    int x0 = static_cast<int>(std::lround(std::clamp(c.rect.x, 0.0f, 1.0f) * tw));
    int y0 = static_cast<int>(std::lround(std::clamp(c.rect.y, 0.0f, 1.0f) * th));
    int x1 = static_cast<int>(std::lround(std::clamp(c.rect.x + c.rect.z, 0.0f, 1.0f) * tw));
    int y1 = static_cast<int>(std::lround(std::clamp(c.rect.y + c.rect.w, 0.0f, 1.0f) * th));
    v.viewport = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    v.clear = c.clear;
    v.clearColor = c.background;
    // Only the main camera, and only when it clears colour: otherwise the gradient would cover
    // what earlier cameras left on the target.
    v.gradient = gradient_ && c.main && c.clear == ViewClear::Color;
    v.gradientTop = gradientTop_;
    v.gradientBottom = gradientBottom_;
    v.backgroundPicture = c.main && c.clear == ViewClear::Color ? picture_.get() : nullptr;
    v.target = c.target;
    v.lights = lights_;
    // Cameras drawing into textures are still built, because the interface may be showing those
    // textures.
    if (!c.target && sceneCovered_) {
      // The interface hides the screen's scene (a loading screen): it is not drawn at all.
      v.gradient = false;
      v.backgroundPicture = nullptr;
      b.opaque.clear();
      b.opaqueBatches.clear();
      // While covered, the view does not follow the moves in changed_, so its list must be rebuilt
      // when the scene shows again.
      b.orderSerial = ~uint64_t{0};
      continue;
    }
    v.depthTexture = c.depthTexture;
    v.postPass = c.postPass;
    v.time = static_cast<float>(Time::time());
    // Instanced draws are chosen by layer alone; they are not tested against the frustum.
    for (size_t k = 0; k < instancedItems_.size(); ++k)
      if (InMask(instancedLayers_[k], c.cullingMask)) b.instanced.push_back(instancedItems_[k]);

    // Built from projection times view, the planes are in world space, as the items' bounds are.
    const auto planes = GeometryUtility::CalculateFrustumPlanes(c.projection * c.view);
    auto visible = [&](const Item& it) {
      return InMask(it.layer, c.cullingMask) && GeometryUtility::TestPlanesAABB(planes, it.bounds);
    };
    // The camera looks down -z, so the sign is turned: a centre at view z -12 has depth 12.
    auto depthOf = [&](const Item& it) { return -(c.view * glm::vec4(it.centre, 1.0f)).z; };
    // The opaque list as it was, with the draws of what moved rewritten, while nothing went in
    // or out of view.
    bool rebuild = b.orderSerial != orderSerial_ || b.slot.size() != items_.size() ||
                   b.cullMask != c.cullingMask || b.cullView != c.view ||
                   b.cullProjection != c.projection;
    if (!rebuild) {
      for (uint32_t k : changed_) {
        const Item& it = items_[k];
        // These items are collected anew below for each view and have no slot to patch.
        if (DrawnAfterOpaque(it.queue, it.shader)) continue;
        const bool in = visible(it);
        // An item entering or leaving would shift the slots behind it, so the list is built again.
        // Draws already patched in this loop do not matter, as the rebuild starts from empty.
        if (in != (b.slot[k] >= 0)) {
          rebuild = true;
          break;
        }
        if (!in) continue;
        MeshDraw& d = b.opaque[static_cast<size_t>(b.slot[k])];
        d.model = it.model;
        // Items that did not move keep a correct depth, because patching happens only while the
        // camera is unchanged.
        d.depth = depthOf(it);
      }
    }
    if (rebuild) {
      b.opaque.clear();
      b.slot.assign(items_.size(), -1);
      for (uint32_t k : opaqueOrder_) {
        const Item& it = items_[k];
        if (!visible(it)) continue;
        // Taken before the push, the size is the position the draw is about to get.
        b.slot[k] = static_cast<int32_t>(b.opaque.size());
        b.opaque.push_back(MeshDraw{it.mesh, it.material, it.model, depthOf(it)});
      }
      b.orderSerial = orderSerial_;
      b.cullMask = c.cullingMask;
      b.cullView = c.view;
      b.cullProjection = c.projection;
    }
    // Done even for a patched list: a moved item may have become mirrored, which splits its batch.
    BuildBatches(b.opaque, b.opaqueBatches);
    for (uint32_t k : transparentItems_) {
      const Item& it = items_[k];
      if (visible(it)) b.sortTransparent.emplace_back(&it, depthOf(it));
    }
    std::sort(b.sortTransparent.begin(), b.sortTransparent.end(),
              [](const auto& a, const auto& bb) {
                const Item& x = *a.first;
                const Item& y = *bb.first;
                // The negated depth puts the farther item first within a queue: depths 12 and 3
                // compare as -12 and -3. sortingOrder matters only between equal depths, and the
                // index after that.
                return std::make_tuple(x.queue, -a.second, x.sortingOrder, x.index) <
                       std::make_tuple(y.queue, -bb.second, y.sortingOrder, y.index);
              });
    for (auto& [it, depth] : b.sortTransparent)
      b.transparent.push_back(MeshDraw{it->mesh, it->material, it->model, depth});
    for (size_t k = 0; k < outlineItems_.size(); ++k)
      if (InMask(outlineLayers_[k], c.cullingMask)) b.outlines.push_back(outlineItems_[k]);
    for (size_t k = 0; k < particleBatches_.size(); ++k) {
      if (!InMask(particleLayers_[k], c.cullingMask)) continue;
      ParticleBatch pb = particleBatches_[k];
      // A system is sorted as a whole by its object's position, not by where its particles are.
      pb.depth = -(c.view * glm::vec4(particleCentres_[k], 1.0f)).z;
      b.batches.push_back(pb);
    }
    // Back to front, equal depths in order; an insertion sort needs no buffer for the few.
    for (size_t k = 1; k < b.batches.size(); ++k) {
      const ParticleBatch pb = b.batches[k];
      size_t at = k;
      // The strict comparison stops at an equal depth and so keeps their order. From 3, 12, 12,
      // the first 12 passes the 3 and the second stops behind the first.
      for (; at > 0 && b.batches[at - 1].depth < pb.depth; --at) b.batches[at] = b.batches[at - 1];
      b.batches[at] = pb;
    }
  }
}

uint64_t RenderSystem::Signature() const {
  Hasher h;
  h.Add(static_cast<uint64_t>(Screen::width()));
  h.Add(static_cast<uint64_t>(Screen::height()));
  h.Add(reinterpret_cast<uintptr_t>(&renderer()));
  h.Add(gradient_);
  h.Add(sceneCovered_);
  h.AddPod(gradientTop_);
  h.AddPod(gradientBottom_);
  h.Add(picture_ ? picture_->uid.value() : 0);
  h.Add(picture_ ? picture_->version : 0);
  h.AddPod(lights_);
  // The count goes in before the elements, so values moving from one list to the next are not
  // mistaken for the same frame.
  h.Add(cameras_.size());
  for (const CameraInfo& c : cameras_) {
    h.AddPod(c.view);
    h.AddPod(c.projection);
    h.AddPod(c.rect);
    h.AddPod(c.background);
    h.Add(c.cullingMask);
    h.Add(static_cast<uint64_t>(c.clear));
    h.Add(c.main);
    h.Add(c.depthTexture);
    AddMaterial(h, c.postPass);
    // A target adds its identity and size but not its contents.
    if (c.target) {
      h.Add(c.target->uid());
      h.Add(static_cast<uint64_t>(c.target->width));
      h.Add(static_cast<uint64_t>(c.target->height));
    }
  }
  // The renderers' part is told by GatherItems (itemsChanged_), which compares each with what
  // it drew last.
  h.Add(outlineItems_.size());
  for (const OutlineDraw& o : outlineItems_) {
    h.Add(o.mesh->uid());
    h.Add(o.mesh->version());
    h.AddPod(o.model);
    h.AddPod(o.color);
    h.AddPod(o.width);
    h.AddPod(o.kind);
  }
  for (size_t k = 0; k < particleBatches_.size(); ++k) {
    AddMaterial(h, particleBatches_[k].material);
    h.Add(static_cast<uint64_t>(static_cast<uint32_t>(particleLayers_[k])));
  }
  h.Add(particles_.data(), particles_.size() * sizeof(BillboardParticle));
  h.Add(instancedItems_.size());
  for (size_t k = 0; k < instancedItems_.size(); ++k) {
    const InstancedDraw& d = instancedItems_[k];
    h.Add(d.mesh->uid());
    h.Add(d.mesh->version());
    AddMaterial(h, d.material);
    h.AddPod(d.model);
    h.Add(d.source);
    // The source and version stand for the instance records, so a large array need not be hashed
    // each frame.
    h.Add(d.version);
    h.Add(static_cast<uint64_t>(static_cast<uint32_t>(instancedLayers_[k])));
  }
  // The time is added only while something sways; otherwise it would change every signature and no
  // still frame could be skipped.
  if (instancedMoves_) h.AddPod(Time::time());
  h.Add(ui_.vertices.data(), ui_.vertices.size() * sizeof(UIVertex));
  h.Add(ui_.indices.data(), ui_.indices.size() * sizeof(uint32_t));
  for (const UIDrawCommand& c : ui_.commands) {
    if (c.texture) {
      h.Add(c.texture->uid.value());
      // An interface texture painted anew leaves vertices and commands as they were; its version
      // reveals the change.
      h.Add(c.texture->version);
    }
    h.Add(c.firstIndex);
    h.Add(c.indexCount);
    h.Add(c.clip);
    h.AddPod(c.clipRect);
  }
  return h.value();
}

void RenderSystem::Submit() {
  Renderer& r = renderer();
  r.BeginFrame(Screen::width(), Screen::height());
  // Not views_.size(): the list may still hold views of cameras that are gone.
  const size_t n = std::max<size_t>(cameras_.size(), 1);
  for (size_t i = 0; i < n; ++i) {
    const ViewBuild& b = views_[i];
    ViewDraw vd;
    vd.view = b.view;
    // The lists are handed over as spans into the view's buffers, so nothing is copied and they
    // hold until the views are next built.
    vd.opaque = b.opaque;
    vd.opaqueBatches = b.opaqueBatches;
    vd.transparent = b.transparent;
    vd.outlines = b.outlines;
    // Each view gets the whole array; its batches pick out the ranges of the systems its camera
    // shows.
    vd.particles = particles_;
    vd.particleBatches = b.batches;
    vd.instanced = b.instanced;
    r.DrawView(vd);
  }
  // Drawn after all the views, so the interface lies over the scene.
  if (!ui_.commands.empty()) r.DrawUI(ui_);
  r.EndFrame();
}

void RenderSystem::OnRender() {
  // The interface first: sources are user code, and may still move things.
  BuildUI();
  sceneCovered_ = InterfaceCoversScreen();
  GatherCameras(cameras_);
  GatherLights(lights_);
  GatherItems();
  GatherParticles();
  GatherInstanced();
  // Taken after all the gathering, since it hashes the gathered lists; GatherItems must also have
  // set itemsChanged_ by now.
  const uint64_t signature = Signature();
  // Before the first drawn frame lastSignature_ means nothing, so framesDrawn_ is tested too. A
  // skipped frame makes no call to the backend and leaves the views as they were.
  if (skipUnchanged_ && !redrawRequested_ && framesDrawn_ > 0 && !itemsChanged_ &&
      signature == lastSignature_) {
    frameChanged_ = false;
    ++framesSkipped_;
    return;
  }
  BuildViews();
  Submit();
  // Stored only for frames that were drawn, so later ones are compared with what the backend last
  // received.
  lastSignature_ = signature;
  redrawRequested_ = false;
  frameChanged_ = true;
  ++framesDrawn_;
}

}  // namespace engine
