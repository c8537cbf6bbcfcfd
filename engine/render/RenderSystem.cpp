#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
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
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// Queues above this are drawn after the opaque pass, back to front.
constexpr int kTransparentFrom = 2500;

// Word-at-a-time mixing; a collision only costs one skipped redraw of a changed frame, and
// 64 bits make that practically never.
class Hasher {
 public:
  void Add(uint64_t v) {
    h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
    h_ *= 0xFF51AFD7ED558CCDull;
  }
  // Bulk data in four independent lanes, so long arrays (interface vertices) hash at memory
  // speed rather than one multiply chain.
  void Add(const void* data, size_t size) {
    if (size == 0) {
      Add(0x5A17ull);
      return;
    }
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t lane[4] = {h_, h_ ^ 0x632BE59BD9B4E019ull, h_ + 0x9E3779B97F4A7C15ull, ~h_};
    while (size >= 32) {
      uint64_t w[4];
      std::memcpy(w, p, 32);
      for (int i = 0; i < 4; ++i) lane[i] = std::rotl(lane[i] ^ w[i], 29) * 0x9FB21C651E98DF25ull;
      p += 32;
      size -= 32;
    }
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
    Add(tail ^ (static_cast<uint64_t>(size) << 56));
  }
  template <class T>
  void AddPod(const T& v) {
    Add(&v, sizeof(T));
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

void AddMaterial(Hasher& h, const Material* m) {
  if (!m) return;
  h.Add(m->uid());
  h.Add(m->version());
  m->ForEachTexture([&](const std::string&, const Texture& t) {
    h.Add(t.uid.value());
    h.Add(t.version);
  });
}

bool InMask(int layer, uint32_t mask) {
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

}  // namespace

struct RenderSystem::Item {
  const Mesh* mesh;
  const Material* material;
  const glm::mat4* model;  // the transform's cached matrix
  Bounds bounds;           // world space
  glm::vec3 centre;
  int layer;
  int sortingOrder;
  uint32_t index;
};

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
};

struct RenderSystem::ViewBuild {
  RenderView view;
  std::vector<MeshDraw> opaque;
  std::vector<MeshDraw> transparent;
  std::vector<OutlineDraw> outlines;
  std::vector<ParticleBatch> batches;
  std::vector<InstancedDraw> instanced;
  // Sort keys beside the draws.
  std::vector<std::pair<const Item*, float>> sortOpaque;
  std::vector<std::pair<const Item*, float>> sortTransparent;
};

RenderSystem::RenderSystem()
    : null_(std::make_unique<NullRenderer>()),
      defaultMaterial_(std::make_unique<Material>(ShaderKind::Lit, "Default")),
      defaultParticleMaterial_(std::make_unique<Material>(ShaderKind::Particles, "Particles")) {}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
  Engine* e = Engine::TryCurrent();
  return e ? e->GetModule<RenderSystem>() : nullptr;
}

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
  RemoveUIDrawSource(source);
  Source s{source, order, ++sourceSeq_};
  auto it = std::upper_bound(sources_.begin(), sources_.end(), s,
                             [](const Source& a, const Source& b) { return a.order < b.order; });
  sources_.insert(it, s);
}

void RenderSystem::RemoveUIDrawSource(IUIDrawSource* source) {
  std::erase_if(sources_, [&](const Source& s) { return s.source == source; });
}

void RenderSystem::SetBackgroundGradient(const glm::vec4& top, const glm::vec4& bottom) {
  gradient_ = true;
  gradientTop_ = top;
  gradientBottom_ = bottom;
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
    c.index = index++;
    if (cam->pixelWidth() <= 0 || cam->pixelHeight() <= 0) continue;  // an empty rect
    if (cam->targetTexture) {
      c.target = dynamic_cast<const RenderTexture*>(cam->targetTexture.get());
      if (!c.target) {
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
    out.push_back(c);
  }
  // Cameras drawing into textures first, so the screen's cameras can show what they made.
  std::stable_sort(out.begin(), out.end(), [](const CameraInfo& a, const CameraInfo& b) {
    return std::make_tuple(a.target == nullptr, a.depth, a.index) <
           std::make_tuple(b.target == nullptr, b.depth, b.index);
  });
}

void RenderSystem::GatherLights(LightSetup& out) const {
  out = LightSetup{};
  for (const Light* l : Light::Live()) {
    if (out.count >= LightSetup::kMaxLights) break;
    out.Add(l->direction(), l->color * l->intensity);
  }
  if (out.count == 0) out = LightSetup::Default();
  out.ambient = ambient_;
}

void RenderSystem::GatherItems() {
  items_.clear();
  uint32_t index = 0;
  for (MeshRenderer* r : MeshRenderer::Live()) {
    MeshFilter* f = r->filter();
    const Mesh* mesh = f ? f->mesh().get() : nullptr;
    if (!mesh || mesh->indexCount() == 0) continue;
    const Material* m = r->renderMaterial();
    const glm::mat4& model = r->transform().localToWorldMatrix();
    // Bounds wait for BuildViews: a frame found unchanged never needs them.
    items_.push_back(Item{mesh, m ? m : defaultMaterial_.get(), &model, Bounds{}, glm::vec3(0),
                          r->gameObject().layer(), r->sortingOrder, index++});
  }
  outlineItems_.clear();
  outlineLayers_.clear();
  for (Outline* o : Outline::Live()) {
    MeshRenderer* r = o->GetComponent<MeshRenderer>();
    if (!r || !r->isActiveAndEnabled()) continue;
    MeshFilter* f = r->filter();
    const Mesh* mesh = f ? f->mesh().get() : nullptr;
    if (!mesh || mesh->indexCount() == 0) continue;
    outlineItems_.push_back(
        OutlineDraw{mesh, r->transform().localToWorldMatrix(), o->color, o->width});
    outlineLayers_.push_back(r->gameObject().layer());
  }
}

void RenderSystem::GatherParticles() {
  particles_.clear();
  particleBatches_.clear();
  particleLayers_.clear();
  particleCentres_.clear();
  for (ParticleSystem* ps : ParticleSystem::Live()) {
    if (ps->particleCount() == 0) continue;
    auto first = static_cast<uint32_t>(particles_.size());
    ps->CollectBillboards(particles_);
    auto count = static_cast<uint32_t>(particles_.size()) - first;
    const Material* m = ps->material ? ps->material.get() : defaultParticleMaterial_.get();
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
    instancedItems_.push_back(InstancedDraw{mesh, m, r->transform().localToWorldMatrix(),
                                            r->instances(), r->uid(), r->version()});
    instancedLayers_.push_back(r->gameObject().layer());
    if (m->shader() == ShaderKind::Foliage && m->GetFloat("_WindStrength") != 0.0f)
      instancedMoves_ = true;
  }
}

void RenderSystem::BuildUI() {
  ui_.Clear();
  // A source may add or remove sources while it builds.
  std::vector<IUIDrawSource*> order;
  order.reserve(sources_.size());
  for (const Source& s : sources_) order.push_back(s.source);
  for (IUIDrawSource* source : order) {
    if (std::none_of(sources_.begin(), sources_.end(),
                     [&](const Source& s) { return s.source == source; }))
      continue;
    scratch_.Clear();
    source->BuildUIDrawList(scratch_);
    const auto vb = static_cast<uint32_t>(ui_.vertices.size());
    const auto ib = static_cast<uint32_t>(ui_.indices.size());
    ui_.vertices.insert(ui_.vertices.end(), scratch_.vertices.begin(), scratch_.vertices.end());
    for (uint32_t i : scratch_.indices) ui_.indices.push_back(i + vb);
    for (UIDrawCommand c : scratch_.commands) {
      c.firstIndex += ib;
      ui_.commands.push_back(c);
    }
  }
}

void RenderSystem::BuildViews() {
  const int screenW = Screen::width(), screenH = Screen::height();
  const size_t n = std::max<size_t>(cameras_.size(), 1);
  if (views_.size() < n) views_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    ViewBuild& b = views_[i];
    b.opaque.clear();
    b.transparent.clear();
    b.outlines.clear();
    b.batches.clear();
    b.instanced.clear();
    b.sortOpaque.clear();
    b.sortTransparent.clear();
  }
  if (cameras_.empty()) {
    // Nothing to look through: a cleared screen for the interface to sit on.
    RenderView& v = views_[0].view;
    v = RenderView{};
    v.viewport = {0, 0, screenW, screenH};
    v.clear = ViewClear::Color;
    v.clearColor = {0, 0, 0, 1};
    v.gradient = gradient_;
    v.gradientTop = gradientTop_;
    v.gradientBottom = gradientBottom_;
    v.lights = lights_;
    return;
  }

  for (Item& it : items_) {
    it.bounds = TransformBounds(*it.model, it.mesh->bounds());
    it.centre = it.bounds.center();
  }
  for (size_t i = 0; i < cameras_.size(); ++i) {
    const CameraInfo& c = cameras_[i];
    ViewBuild& b = views_[i];
    RenderView& v = b.view;
    v = RenderView{};
    v.view = c.view;
    v.projection = c.projection;
    v.cameraPosition = c.position;
    const int tw = c.target ? c.target->width : screenW;
    const int th = c.target ? c.target->height : screenH;
    int x0 = static_cast<int>(std::lround(std::clamp(c.rect.x, 0.0f, 1.0f) * tw));
    int y0 = static_cast<int>(std::lround(std::clamp(c.rect.y, 0.0f, 1.0f) * th));
    int x1 = static_cast<int>(std::lround(std::clamp(c.rect.x + c.rect.z, 0.0f, 1.0f) * tw));
    int y1 = static_cast<int>(std::lround(std::clamp(c.rect.y + c.rect.w, 0.0f, 1.0f) * th));
    v.viewport = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    v.clear = c.clear;
    v.clearColor = c.background;
    v.gradient = gradient_ && c.main && c.clear == ViewClear::Color;
    v.gradientTop = gradientTop_;
    v.gradientBottom = gradientBottom_;
    v.target = c.target;
    v.lights = lights_;
    v.time = static_cast<float>(Time::time());
    for (size_t k = 0; k < instancedItems_.size(); ++k)
      if (InMask(instancedLayers_[k], c.cullingMask)) b.instanced.push_back(instancedItems_[k]);

    const auto planes = GeometryUtility::CalculateFrustumPlanes(c.projection * c.view);
    for (const Item& it : items_) {
      if (!InMask(it.layer, c.cullingMask)) continue;
      if (!GeometryUtility::TestPlanesAABB(planes, it.bounds)) continue;
      float depth = -(c.view * glm::vec4(it.centre, 1.0f)).z;
      if (it.material->renderQueue() > kTransparentFrom)
        b.sortTransparent.emplace_back(&it, depth);
      else
        b.sortOpaque.emplace_back(&it, depth);
    }
    // Grouped so the backend changes shader and material as rarely as it can.
    std::sort(b.sortOpaque.begin(), b.sortOpaque.end(), [](const auto& a, const auto& bb) {
      const Item& x = *a.first;
      const Item& y = *bb.first;
      return std::make_tuple(x.material->renderQueue(), static_cast<int>(x.material->shader()),
                             x.material->uid(), x.mesh->uid(), x.index) <
             std::make_tuple(y.material->renderQueue(), static_cast<int>(y.material->shader()),
                             y.material->uid(), y.mesh->uid(), y.index);
    });
    std::sort(
        b.sortTransparent.begin(), b.sortTransparent.end(), [](const auto& a, const auto& bb) {
          const Item& x = *a.first;
          const Item& y = *bb.first;
          return std::make_tuple(x.material->renderQueue(), -a.second, x.sortingOrder, x.index) <
                 std::make_tuple(y.material->renderQueue(), -bb.second, y.sortingOrder, y.index);
        });
    for (auto& [it, depth] : b.sortOpaque)
      b.opaque.push_back(MeshDraw{it->mesh, it->material, *it->model, depth});
    for (auto& [it, depth] : b.sortTransparent)
      b.transparent.push_back(MeshDraw{it->mesh, it->material, *it->model, depth});
    for (size_t k = 0; k < outlineItems_.size(); ++k)
      if (InMask(outlineLayers_[k], c.cullingMask)) b.outlines.push_back(outlineItems_[k]);
    for (size_t k = 0; k < particleBatches_.size(); ++k) {
      if (!InMask(particleLayers_[k], c.cullingMask)) continue;
      ParticleBatch pb = particleBatches_[k];
      pb.depth = -(c.view * glm::vec4(particleCentres_[k], 1.0f)).z;
      b.batches.push_back(pb);
    }
    std::stable_sort(
        b.batches.begin(), b.batches.end(),
        [](const ParticleBatch& a, const ParticleBatch& bb) { return a.depth > bb.depth; });
  }
}

uint64_t RenderSystem::Signature() const {
  Hasher h;
  h.Add(static_cast<uint64_t>(Screen::width()));
  h.Add(static_cast<uint64_t>(Screen::height()));
  h.Add(reinterpret_cast<uintptr_t>(&renderer()));
  h.Add(gradient_);
  h.AddPod(gradientTop_);
  h.AddPod(gradientBottom_);
  h.AddPod(lights_);
  h.Add(cameras_.size());
  for (const CameraInfo& c : cameras_) {
    h.AddPod(c.view);
    h.AddPod(c.projection);
    h.AddPod(c.rect);
    h.AddPod(c.background);
    h.Add(c.cullingMask);
    h.Add(static_cast<uint64_t>(c.clear));
    h.Add(c.main);
    if (c.target) {
      h.Add(c.target->uid());
      h.Add(static_cast<uint64_t>(c.target->width));
      h.Add(static_cast<uint64_t>(c.target->height));
    }
  }
  h.Add(items_.size());
  for (const Item& it : items_) {
    h.Add(it.mesh->uid());
    h.Add(it.mesh->version());
    AddMaterial(h, it.material);
    h.AddPod(*it.model);
    h.Add(static_cast<uint64_t>(static_cast<uint32_t>(it.layer)));
    h.Add(static_cast<uint64_t>(static_cast<uint32_t>(it.sortingOrder)));
  }
  h.Add(outlineItems_.size());
  for (const OutlineDraw& o : outlineItems_) {
    h.Add(o.mesh->uid());
    h.Add(o.mesh->version());
    h.AddPod(o.model);
    h.AddPod(o.color);
    h.AddPod(o.width);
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
    h.Add(d.version);
    h.Add(static_cast<uint64_t>(static_cast<uint32_t>(instancedLayers_[k])));
  }
  if (instancedMoves_) h.AddPod(Time::time());
  h.Add(ui_.vertices.data(), ui_.vertices.size() * sizeof(UIVertex));
  h.Add(ui_.indices.data(), ui_.indices.size() * sizeof(uint32_t));
  for (const UIDrawCommand& c : ui_.commands) {
    if (c.texture) {
      h.Add(c.texture->uid.value());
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
  const size_t n = std::max<size_t>(cameras_.size(), 1);
  for (size_t i = 0; i < n; ++i) {
    const ViewBuild& b = views_[i];
    ViewDraw vd;
    vd.view = b.view;
    vd.opaque = b.opaque;
    vd.transparent = b.transparent;
    vd.outlines = b.outlines;
    vd.particles = particles_;
    vd.particleBatches = b.batches;
    vd.instanced = b.instanced;
    r.DrawView(vd);
  }
  if (!ui_.commands.empty()) r.DrawUI(ui_);
  r.EndFrame();
}

void RenderSystem::OnRender() {
  // The interface first: sources are user code, and may still move things.
  BuildUI();
  GatherCameras(cameras_);
  GatherLights(lights_);
  GatherItems();
  GatherParticles();
  GatherInstanced();
  const uint64_t signature = Signature();
  if (skipUnchanged_ && !redrawRequested_ && framesDrawn_ > 0 && signature == lastSignature_) {
    frameChanged_ = false;
    ++framesSkipped_;
    return;
  }
  BuildViews();
  Submit();
  lastSignature_ = signature;
  redrawRequested_ = false;
  frameChanged_ = true;
  ++framesDrawn_;
}

}  // namespace engine
