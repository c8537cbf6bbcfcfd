#pragma once
// A grey prop that is itself a shoot target: each worm that reaches it raises a colour line from
// its bottom to its top ("_CutoffHeight"), with a bounce and a percentage bar; when it is full it
// tells the islands, and the one whose last target it is completes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/GameEvent.h"
#include "game/meta/islands/IslandTargets.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

struct PaintableObjectConfig {
  float paintSpeed = 10.0f;
  glm::vec3 bouncePunch{0.12f, 0.2f, 0.12f};
  float bounceDuration = 0.25f;
  // 0..1 over a bounce: up and back.
  float BounceCurve(float t) const;
};

class PaintableObject : public engine::Component,
                        public IShootTarget,
                        public IMetaIslandLockObject {
 public:
  PaintableObject() = default;
  PaintableObject(const PaintableObject&) = delete;

  // From the scene.
  int targetWormCount = 100;
  engine::GameObject* progressBar = nullptr;
  // The bar's fill, a unit wide at full, growing from the bar's left end.
  engine::Transform* progressFill = nullptr;
  std::vector<engine::MeshRenderer*> meshRenderers;
  GameEvent<> onPainted;
  GameEvent<> onPaintedInstant;
  PaintableObjectConfig config;

  void Awake() override;
  void Start() override;
  void Update() override;

  glm::vec3 ShootPosition() const override;
  void OnShot(glm::vec3 position, int hitCount) override;
  int HitPoint() const override { return hitPoint_; }
  void SetHitPoint(int value) override { hitPoint_ = value; }
  bool IsFull() const override;
  std::vector<engine::MeshRenderer*> GetRenderers() const override { return meshRenderers; }

  int WormCount() const;
  const std::string& WormCountPrefKey() const;
  float MinHeight() const { return minHeight_; }
  float MaxHeight() const { return maxHeight_; }
  float CurrentPaintPercent() const { return currentPaintPercent_; }
  // The colour line's world height now.
  float CutoffHeight() const;
  // The bar's text: the floor of the shown percentage.
  std::string ProgressText() const;

  // The world heights the colour line runs between; always includes 0 (the line starts at
  // world height 0, where the props stand).
  void UpdateHeightsRange();
  void UpdateMaterials();
  // The bar rides up with the colour line and fills with it.
  void UpdateProgressBarPosition();

 private:
  void EnsureLoaded() const;
  void DoBounce(float dt);

  mutable int wormCount_ = 0;
  mutable bool loaded_ = false;
  int hitPoint_ = 0;
  float minHeight_ = 0.0f, maxHeight_ = 0.0f;
  float currentPaintPercent_ = 0.0f, targetPaintPercent_ = 0.0f;
  bool isLerping_ = false;
  glm::vec3 baseScale_{1.0f};
  float bounceTimer_ = 0.0f, bounceT_ = 0.0f;
  bool isBouncing_ = false;
  float initialBarHeight_ = 0.0f;
};

}  // namespace game
