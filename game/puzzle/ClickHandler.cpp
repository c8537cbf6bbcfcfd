#include "game/puzzle/ClickHandler.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/puzzle/IClickable.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormCollider.h"
#include "game/puzzle/WormHitTest.h"

namespace game {

void ClickHandler::Start() {
  camera_ = engine::Camera::main();
  isMisclickTest_ = !ABTestManager::MisclickTest.IsControlGroup();
  layerMask_ = isMisclickTest_ ? (layerMask | MISCLICK_LAYER_BIT) : layerMask;
}

IClickable* ClickHandler::SelectedClickable() const {
  return selectedComponent_ ? selectedClickable_ : nullptr;
}

void ClickHandler::Update() {
  if (GameManager::State() != GameState::Playing) return;
  if (engine::Input::GetMouseButtonDown(0)) Press();
  // Tested in the same pass, so a press and a release in one frame make a tap.
  if (engine::Input::GetMouseButtonUp(0)) Release();
}

void ClickHandler::Press() {
  selectedClickable_ = nullptr;
  selectedComponent_.reset();
  if (Utils::IsPointerOverUI()) return;
  // The camera may have been replaced since the start (scene reload).
  if (!camera_) camera_ = engine::Camera::main();
  engine::Camera* camera = camera_.get();
  if (!camera) return;
  ray_ = camera->ScreenPointToRay(engine::Input::mousePosition());
  clickTime_ = engine::Time::time();
  const bool sphereHit =
      engine::Physics::Raycast(ray_.origin, ray_.direction, rayHit_, rayMaxDist, layerMask_);
  engine::Transform* parent =
      sphereHit ? rayHit_.collider->gameObject().transform().parent() : nullptr;
  // A worm is tapped where it is drawn: its spheres leave parts of the body
  // uncovered and stick out past it elsewhere. A sphere of anything else on
  // the tap layers (no worm's) still counts when it is nearer.
  GameManager* gm = GameManager::Instance();
  const Level* level = gm ? gm->CurrentLevel().get() : nullptr;
  float drawnDistance = 0.0f;
  Worm* drawn =
      level ? WormHitTest::PickDrawn(*level, ray_, rayMaxDist, layerMask_, drawnDistance) : nullptr;
  const bool sphereIsWorm = parent && parent->gameObject().GetComponent<Worm>();
  if (drawn && (!sphereHit || sphereIsWorm || drawnDistance <= rayHit_.distance)) {
    rayHitLayer_ = drawn->GetCollider()->gameObject().layer();
    selectedClickable_ = drawn;
    selectedComponent_ = drawn;
    return;
  }
  if (!sphereHit) return;
  rayHitLayer_ = rayHit_.collider->gameObject().layer();
  if (!parent) return;
  // The clickable sits on the collider object's parent (the worm).
  for (auto& c : parent->gameObject().components()) {
    if (c->isDestroying()) continue;
    if (auto* clickable = dynamic_cast<IClickable*>(c.get())) {
      selectedClickable_ = clickable;
      selectedComponent_ = c.get();
      return;
    }
  }
}

void ClickHandler::Release() {
  IClickable* clickable = SelectedClickable();
  if (!clickable) return;
  if (!(engine::Time::time() < clickTime_ + clickDelay)) return;
  if (isMisclickTest_ && rayHitLayer_ != MISCLICK_LAYER) return;
  clickable->OnClick();
}

}  // namespace game
