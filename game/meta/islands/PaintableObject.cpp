/*
 * Turns worm hits into a saved count, and that count into a rising colour line, a progress bar and
 * a bounce. OnShot updates the count and the target percentage at once; Update then eases the
 * shown percentage towards it and refreshes the materials. Awake must come before Start and the
 * first bounce, as it records the resting scale and the height range.
 */
#include "game/meta/islands/PaintableObject.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/meta/islands/IslandEvents.h"
#include "game/meta/islands/IslandKeys.h"
#include "game/meta/islands/MetaParticleProvider.h"

namespace game {
namespace {

// World-space vertical extent of a renderer's mesh.
bool WorldHeights(const engine::MeshRenderer& r, float& bottom, float& top) {
  const engine::MeshFilter* f = r.filter();
  if (!f || !f->mesh()) return false;
  const engine::Bounds& b = f->mesh()->bounds();
  const glm::mat4& m = r.transform().localToWorldMatrix();
  bottom = INFINITY;
  top = -INFINITY;
  // Bits 0, 1 and 2 of i pick the sign on x, y and z, so i = 5 is (+, -, +). All eight corners are
  // tried because rotation can make any of them the lowest or highest.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 c =
        b.center() + b.extents() * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const float y = (m * glm::vec4(c, 1.0f)).y;
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
  return true;
}

}  // namespace

float PaintableObjectConfig::BounceCurve(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  return std::sin(t * 3.14159265f);
}

// The object's name is the save key, so it must be unique and stay the same for progress to be
// found again.
const std::string& PaintableObject::WormCountPrefKey() const {
  return gameObject().name();
}

// Lets WormCount and IsFull give the saved count even before Awake, which is why the cached fields
// are mutable.
void PaintableObject::EnsureLoaded() const {
  if (loaded_) return;
  loaded_ = true;
  wormCount_ =
      IslandKeys::Read("PaintableObject", WormCountPrefKey(), std::max(targetWormCount, 0));
}

int PaintableObject::WormCount() const {
  EnsureLoaded();
  return wormCount_;
}

bool PaintableObject::IsFull() const {
  return WormCount() >= targetWormCount;
}

void PaintableObject::Awake() {
  EnsureLoaded();
  // Worms still needed: a target of 100 with 40 saved gives 60. OnShot doesn't change it;
  // SetHitPoint does.
  hitPoint_ = targetWormCount - wormCount_;
  baseScale_ = transform().localScale();
  UpdateHeightsRange();
}

void PaintableObject::Start() {
  currentPaintPercent_ =
      targetWormCount > 0 ? static_cast<float>(WormCount()) / targetWormCount : 1.0f;
  targetPaintPercent_ = currentPaintPercent_;
  if (progressBar) {
    progressBar->SetActive(false);
    initialBarHeight_ = progressBar->transform().position().y;
  }
  UpdateMaterials();
  // A prop loaded full raises this instead of onPainted, so listeners can skip the celebration.
  if (WormCount() >= targetWormCount) onPaintedInstant.InvokeEvent();
}

glm::vec3 PaintableObject::ShootPosition() const {
  return transform().position();
}

void PaintableObject::UpdateHeightsRange() {
  minHeight_ = 0.0f;
  maxHeight_ = 0.0f;
  for (engine::MeshRenderer* r : meshRenderers) {
    float bottom = 0.0f, top = 0.0f;
    if (!r || !WorldHeights(*r, bottom, top)) continue;
    minHeight_ = std::min(minHeight_, bottom);
    maxHeight_ = std::max(maxHeight_, top);
  }
  // The margin puts the line clear of the mesh at both ends: heights 0 to 2 become -0.1 to 2.1.
  minHeight_ -= 0.1f;
  maxHeight_ += 0.1f;
}

float PaintableObject::CutoffHeight() const {
  const float f = std::clamp(currentPaintPercent_, 0.0f, 1.0f);
  // Follows the bounce's stretch. Half painted between -0.1 and 2.1 gives 1.0, and at 1.2 times
  // the resting height the line moves to 1.2.
  const float sy = baseScale_.y != 0.0f ? transform().localScale().y / baseScale_.y : 1.0f;
  return (minHeight_ + (maxHeight_ - minHeight_) * f) * sy;
}

void PaintableObject::UpdateMaterials() {
  const float h = CutoffHeight();
  for (engine::MeshRenderer* r : meshRenderers)
    if (r) r->SetFloat("_CutoffHeight", h);
}

void PaintableObject::UpdateProgressBarPosition() {
  if (!progressBar) return;
  engine::Transform& bar = progressBar->transform();
  const glm::vec3 p = bar.position();
  bar.SetPosition({p.x, initialBarHeight_ + currentPaintPercent_ * maxHeight_, p.z});
  if (progressFill) {
    const float f = std::clamp(currentPaintPercent_, 0.0f, 1.0f);
    progressFill->SetLocalScale({f, 1.0f, 1.0f});
    // At f = 0.5 the centre is at -0.25, so the left edge stays at -0.5.
    progressFill->SetLocalPosition({-0.5f + 0.5f * f, 0.0f, -0.01f});
  }
}

std::string PaintableObject::ProgressText() const {
  return std::to_string(static_cast<int>(std::floor(currentPaintPercent_ * 100.0f))) + "%";
}

void PaintableObject::OnShot(glm::vec3 /*position*/, int hitCount) {
  EnsureLoaded();
  // Makes completion fire once, and keeps a target of 0 from reaching the division below.
  if (wormCount_ >= targetWormCount) return;
  wormCount_ += hitCount;
  targetPaintPercent_ = static_cast<float>(wormCount_) / targetWormCount;
  isLerping_ = true;
  if (progressBar) progressBar->SetActive(true);
  IslandKeys::Write(WormCountPrefKey(), wormCount_);
  // A hit past 40% of a swing earns another. With 0.25 s swings, a hit at 0.125 s leaves 0.125 s
  // on the timer when the swing ends, so one more runs; an earlier hit just joins the current
  // swing.
  if (bounceT_ > config.bounceDuration * 0.4f) bounceTimer_ = config.bounceDuration;
  isBouncing_ = true;
  if (wormCount_ >= targetWormCount) {
    onPainted.InvokeEvent();
    IslandEvents::Current().objectPainted.InvokeEvent(this);
    if (auto* particles = MetaParticleProvider::Instance())
      particles->SpawnParticle(
          MetaParticleProvider::ParticleType::OnPaintableObjectPainted,
          transform().position() + glm::vec3(0.0f, (maxHeight_ - minHeight_) * 0.4f, 0.0f));
  }
}

void PaintableObject::DoBounce(float dt) {
  bounceTimer_ -= dt;
  bounceT_ += dt;
  if (bounceT_ > config.bounceDuration) {
    bounceT_ = 0.0f;
    if (bounceTimer_ < 0.0f) isBouncing_ = false;
  }
  const float k = config.bounceDuration > 0.0f
                      ? std::clamp(config.BounceCurve(bounceT_ / config.bounceDuration), 0.0f, 1.0f)
                      : 0.0f;
  transform().SetLocalScale(baseScale_ + config.bouncePunch * k);
}

void PaintableObject::Update() {
  const float dt = engine::Time::deltaTime();
  // Runs first so that the cutoff below uses this frame's scale.
  if (isBouncing_) DoBounce(dt);
  if (isLerping_) {
    // At speed 10 and a 0.02 s frame this closes a fifth of the gap; the clamp stops a long frame
    // from overshooting.
    currentPaintPercent_ += (targetPaintPercent_ - currentPaintPercent_) *
                            std::clamp(config.paintSpeed * dt, 0.0f, 1.0f);
    UpdateMaterials();
    UpdateProgressBarPosition();
    if (targetPaintPercent_ >= 1.0f && progressBar) progressBar->SetActive(false);
    if (std::abs(targetPaintPercent_ - currentPaintPercent_) < 0.001f) isLerping_ = false;
  } else if (isBouncing_) {
    // The cutoff depends on the scale, so a bounce moves it even when the percentage is still.
    UpdateMaterials();
  }
}

}  // namespace game
