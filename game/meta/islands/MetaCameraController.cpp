/*
 * Hangs the camera under a pivot and moves the two separately: the pivot travels between islands
 * and sways, while Zoom moves the camera within the pivot's space. Focusing on an island raises
 * OnFocusedOnIsland, from which MetaIslandsManager takes its current index. While inTransition_ is
 * set, the sway pauses.
 */
#include "game/meta/islands/MetaCameraController.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/tween/Tweens.h"
#include "game/core/MetaServices.h"
#include "game/meta/islands/MetaIsland.h"

namespace game {

void MetaCameraController::Awake() {
  if (auto* services = MetaServices::Instance()) {
    services->RegisterService(this);
    services->RegisterService<IMetaCameraFocus>(this);
    activatedSub_ = services->OnIslandActivated.AddListener(
        [this](MetaIsland* i) { FocusToIsland(i, false); }, 0, this);
  }
  engine::GameObject* pivot = engine::GameObject::Create("Camera Pivot", transform().parent());
  pivot->transform().SetPosition(glm::vec3(0.0f));
  pivot_ = &pivot->transform();
  // Read before the reparenting and set again after it, so the camera stays where the scene put
  // it. With the pivot at the origin, this vector's length is also the distance to the pivot.
  const glm::vec3 world = transform().position();
  transform().SetParent(pivot_, true);
  transform().SetPosition(world);
  baseDistance_ = glm::length(world);
  baseDirection_ = -(transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
}

void MetaCameraController::OnDestroy() {
  activatedSub_.Reset();
}

void MetaCameraController::LateUpdate() {
  if (inTransition_ || !pivot_) return;
  // The phase stands still during a move, so the sway goes on from the same angle afterwards.
  orbitingValue_ += islandOrbitingSpeed * engine::Time::deltaTime();
  pivot_->SetRotation(engine::AngleAxis(islandOrbitingRange * std::sin(orbitingValue_),
                                        glm::vec3(0.0f, 1.0f, 0.0f)));
}

void MetaCameraController::FocusToIsland(MetaIsland* island, bool instant) {
  if (!island || !pivot_) return;
  auto* services = MetaServices::Instance();
  if (instant) {
    pivot_->SetPosition(island->transform().position());
    if (services) services->OnFocusedOnIsland.InvokeEvent(island);
    return;
  }
  transition_.Kill();
  inTransition_ = true;
  // If the island is destroyed during the move, the Ref gives null: no event is raised, but the
  // sway still resumes.
  engine::Ref<MetaIsland> target(island);
  transition_ =
      engine::Tweens::Move(*pivot_, island->transform().position(), islandTransitionDuration)
          .SetEase(engine::Ease::InOutSine)
          .OnComplete([this, target] {
            inTransition_ = false;
            MetaIsland* i = target.get();
            auto* s = MetaServices::Instance();
            if (i && s) s->OnFocusedOnIsland.InvokeEvent(i);
          });
}

// With a base distance of 10 and zoomOutDistance 2, the camera goes out to 12 and back to 10. The
// flag flips as the tween starts, so repeating a call does not restart it.
void MetaCameraController::Zoom(bool zoomIn) {
  if (zoomIn == isZoomedIn_) return;
  zoom_.Kill();
  const float distance = baseDistance_ + (zoomIn ? 0.0f : zoomOutDistance);
  zoom_ = engine::Tweens::LocalMove(transform(), baseDirection_ * distance, zoomDuration)
              .SetEase(engine::Ease::OutSine);
  isZoomedIn_ = zoomIn;
}

}  // namespace game
