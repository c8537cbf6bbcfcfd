#pragma once
// A paint ball and the parts that move and hold balls for the paints jar: PaintBall carries
// one element's colour and its number in the painting sequence and, shot, jumps onto its
// element and spreads its colour; PaintsJarBallMover flies handed-over balls into the jar's
// opening one after another; PaintsJarBallScaler sizes the balls in the jar by their number
// and, with BoxConstraint, keeps them inside its box.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/tween/Ease.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class PaintItem;
class PaintsJar;

class PaintBall : public engine::Component {
 public:
  float exitJarDuration = 0.75f;
  float jumpDuration = 1.5f;
  float jumpDistance = 10.0f;
  float jumpPower = 15.0f;
  engine::Ease jumpEase = engine::Ease::OutCubic;
  float paintDuration = 1.0f;
  engine::Ease paintEase = engine::Ease::InOutSine;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::ParticleSystem> splashParticle;
  engine::Ref<engine::ParticleSystem> popParticle;

  PaintBall() = default;
  PaintBall(const PaintBall& o);
  void OnCloned(const engine::CloneMap& map) override;

  // A glossy ball with its pop and splash particles, as an inactive template under `parent`.
  static PaintBall* CreateTemplate(engine::Transform* parent);

  void SetColor(const glm::vec4& color);
  glm::vec4 Color() const { return color_; }
  // Jumps onto the element of `item`, splashes and paints it (1.5 s jump, 1 s paint).
  void Shoot(PaintItem* item);
  void PlayPopParticle();
  void SetBallIndex(int index) { ballIndex_ = index; }
  int BallIndex() const { return ballIndex_; }
  void SetItemIndex(int index) { itemIndex_ = index; }
  int ItemIndex() const { return itemIndex_; }
  bool IsFinishedPainting() const { return isFinishedPainting_; }
  engine::MeshRenderer* Renderer() const { return meshRenderer.get(); }
  engine::Rigidbody* Rigidbody() const { return rigidbody.get(); }

 private:
  engine::Routine ShootRoutine(engine::Ref<PaintItem> item);
  glm::vec4 color_{1.0f};
  int ballIndex_ = 0;
  int itemIndex_ = 0;
  bool isFinishedPainting_ = false;
};

class BoxConstraint : public engine::Component {
 public:
  engine::Bounds bounds{glm::vec3(0.0f), glm::vec3(1.0f)};  // in the balls' parent's space
  // Each axis into [centre - extent + radius, centre + extent - radius]; a ball wider than
  // the box on an axis is held at the box's centre on that axis.
  glm::vec3 ClampPosition(glm::vec3 position, float radius) const;
  void Constraint(const std::vector<engine::Transform*>& balls, float radius) const;
};

class PaintsJarBallScaler : public engine::Component {
 public:
  engine::Ref<BoxConstraint> boxConstraint;
  float ballScaleSpeed = 2.0f;
  float maxScale = 1.5f;
  float minScale = 1.0f;
  int maxScaleCount = 3;
  int minScaleCount = 7;

  void AddBall(engine::Transform* ball);
  void RemoveBall(engine::Transform* ball);
  void Clear() { balls_.clear(); }
  void SetScaleReferenceCount(int count);
  glm::vec3 TargetScale() const { return scale_; }
  void LateUpdate() override;

 private:
  std::vector<engine::Transform*> balls_;
  std::vector<engine::Ref<engine::GameObject>> refs_;
  glm::vec3 scale_{1.5f};
};

class PaintsJarBallMover : public engine::Component {
 public:
  engine::Ref<PaintsJar> jar;
  float curveMultiplier = 4.0f;
  float ballsMinMoveDuration = 0.75f;
  float ballMoveInterval = 0.3f;
  float curveRotation = 30.0f;

  // Flies the balls to the jar's opening; the last arrives after 0.75 s, each earlier one
  // 0.3 s later than the one after it.
  void MoveBalls(const std::vector<PaintBall*>& balls);
  int MovingBallsCount() const { return movingBallsCount_; }

 private:
  struct BallMoveData {
    engine::Ref<PaintBall> paintBall;
    float moveDuration = 0.0f;
    glm::vec3 curveDirection{0.0f};
    glm::vec3 startPos{0.0f};
  };
  engine::Routine MoveRoutine(std::vector<BallMoveData> balls);
  int movingBallsCount_ = 0;
};

}  // namespace game
