#include "game/puzzle/WormTube.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/spline/Spline.h"
#include "game/core/GameContext.h"
#include "game/puzzle/Worm.h"

namespace game {
namespace {

// Whether anything will draw this frame; asked once per frame for all worms.
// Kept per run, so a later engine never reads an earlier one's answer.
struct RendererPresence {
  uint64_t frame = ~uint64_t{0};
  const void* engineSeen = nullptr;
  bool present = false;
  bool standIns = false;  // the backend may draw a thin body's coarser tube
};

const RendererPresence& Presence() {
  RendererPresence& seen = GameContext::Current().Slot<RendererPresence>();
  const engine::Engine* e = engine::Engine::TryCurrent();
  if (e != seen.engineSeen || engine::Time::frameCount() != seen.frame) {
    seen.engineSeen = e;
    seen.frame = engine::Time::frameCount();
    const engine::RenderSystem* rs = engine::RenderSystem::Current();
    seen.present = rs != nullptr;
    seen.standIns = rs && rs->renderer().drawsStandIns();
  }
  return seen;
}

bool RendererPresent() {
  return Presence().present;
}

}  // namespace

WormTube::WormTube()
    : mesh_(std::make_shared<engine::Mesh>("WormBody")),
      coarse_(std::make_shared<engine::Mesh>("WormBody (coarse)")) {
  settings.caps = engine::TubeCap::Round;
  settings.sides = 16;
  settings.radius = 0.42f;
  settings.segmentsPerUnit = 4.0f;
  settings.roundCapRings = 4;
}

WormTube::WormTube(const WormTube& o)
    : Component(o),
      worm(o.worm),
      settings(o.settings),
      stripeShade(o.stripeShade),
      mesh_(std::make_shared<engine::Mesh>(o.mesh_ ? o.mesh_->name : std::string("WormBody"))),
      coarse_(std::make_shared<engine::Mesh>("WormBody (coarse)")),
      stripeCount_(o.stripeCount_) {}

WormTube::~WormTube() = default;

void WormTube::Awake() {
  if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(mesh_);
}

void WormTube::OnCloned(const engine::CloneMap& map) {
  map.Remap(worm);
}

void WormTube::SetClipRange(double from, double to) {
  const float f = static_cast<float>(from);
  const float t = static_cast<float>(to);
  if (f == settings.clipFrom && t == settings.clipTo) return;
  settings.clipFrom = f;
  settings.clipTo = t;
  dirty_ = true;
}

void WormTube::SetStripeCount(int count) {
  if (count == stripeCount_) return;
  stripeCount_ = count;
  dirty_ = true;
}

void WormTube::SetUvScale(float x, float y) {
  if (settings.uvScale.x == x && settings.uvScale.y == y) return;
  settings.uvScale = {x, y};
  dirty_ = true;
}

float WormTube::PathLength() const {
  const Worm* w = worm.get();
  return w ? w->LocalSpline().CalculateLength() : 0.0f;
}

void WormTube::RebuildIfNeeded() {
  const Worm* w = worm.get();
  if (!w) return;
  if (dirty_ || w->LocalSpline().version() != builtSplineVersion_) Build();
}

void WormTube::LateUpdate() {
  if (!dirty_) {
    const Worm* w = worm.get();
    if (!w) return;
    // A backend that draws stand-ins came (or went) since the body was built.
    if (w->LocalSpline().version() == builtSplineVersion_ &&
        (builds_ == 0 || Presence().standIns == builtStandIn_))
      return;
    if (w->LocalSpline().version() == builtSplineVersion_) dirty_ = true;
  }
  if (!RendererPresent()) return;
  RebuildIfNeeded();
}

void WormTube::Build() {
  const Worm* w = worm.get();
  if (!w) return;
  const engine::Spline& spline = w->LocalSpline();
  // Crawling only slides the clip range: the tube moves its body rings instead of building them.
  tube_.Update(spline, settings, mesh_->data);
  ApplyStripes(mesh_->data);
  // The stand-in for a thin tube on screen: sides enough that its outline strays at most half a
  // pixel from the full one's, r (1 - cos(pi / sides)) <= 0.5.
  engine::TubeSettings coarse = settings;
  coarse.sides = std::max(6, settings.sides * 5 / 8);
  coarse.roundCapRings = std::max(2, settings.roundCapRings / 2);
  mesh_->lods.clear();
  mesh_->lodDetail = 0.0f;
  builtStandIn_ = Presence().standIns;
  if (builtStandIn_ && coarse.sides < settings.sides && settings.radius > 0.0f) {
    coarseTube_.Update(spline, coarse, coarse_->data);
    ApplyStripes(coarse_->data);
    const float stray = 1.0f - std::cos(3.14159265f / static_cast<float>(coarse.sides));
    mesh_->lods.push_back(engine::Mesh::Lod{0.5f / stray, coarse_});
    mesh_->lodDetail = settings.radius;
  }
  builtSplineVersion_ = spline.version();
  dirty_ = false;
  ++builds_;
}

void WormTube::ApplyStripes(engine::MeshData& data) {
  if (stripeCount_ <= 0 || stripeShade <= 0.0f || settings.uvScale.y == 0.0f) return;
  const Worm* w = worm.get();
  const float length = PathLength();
  if (!w || length <= 0.0f) return;
  if (data.colors.size() != data.positions.size())
    data.colors.assign(data.positions.size(), {1, 1, 1, 1});
  // Bands are counted from the tail end of the body, so they crawl with it.
  const float period = length / static_cast<float>(stripeCount_);
  const float start = w->LocalSpline().DistanceAtPercent(settings.clipFrom);
  const float dark = 1.0f - stripeShade;
  for (size_t i = 0; i < data.positions.size() && i < data.uvs.size(); ++i) {
    const float along = data.uvs[i].y / settings.uvScale.y - start;
    const int band = static_cast<int>(std::floor(along / period));
    const float shade = (band & 1) ? dark : 1.0f;
    glm::vec4& c = data.colors[i];
    c = glm::vec4(shade, shade, shade, 1.0f);
  }
}

}  // namespace game
