/*
 * Chains tweens and delayed calls into button transitions, and moves a character from input. Each
 * stage of a transition is started by the callback of the one before, and tween callbacks hold a
 * Ref, since the component may be gone when they fire. Walking goes through Step alone, which
 * Update feeds from the keyboard, so it can also be driven with given numbers.
 */
#include "game/meta/islands/IslandExtras.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/Tweens.h"
#include "game/core/Vibration.h"

namespace game {
namespace {

void Punch(engine::Transform& t) {
  Vibration::Vibrate(Vib::Light);
  engine::Tweens::PunchScale(t, glm::vec3(0.2f), 0.2f, 1, 1.0f);
}

}  // namespace

float UIAnimation::ZoomFieldOfView(float t) {
  return 65.0f - 5.0f * std::clamp(t, 0.0f, 1.0f);
}

void UIAnimation::OnShootButtonAnimatioin() {
  if (NextIslandButton) NextIslandButton->SetActive(false);
  if (!ShootButton) return;
  // The other transitions leave this button shrunk to zero, so full scale is restored before the
  // punch.
  ShootButton->transform().SetLocalScale(glm::vec3(1.0f));
  Punch(ShootButton->transform());
  ShootButton->SetActive(true);
}

void UIAnimation::Zoom() {
  engine::Camera* cam = camera ? camera : engine::Camera::main();
  // At double speed t reaches 1 after half a second; a quarter of a second in, the field of view
  // is 62.5.
  zoomT_ += 2.0f * engine::Time::deltaTime();
  if (cam) cam->fieldOfView = ZoomFieldOfView(zoomT_);
  // The last step is taken with t past 1, so the zoom ends at exactly 60.
  if (zoomT_ <= 1.0f) AfterFrames(1, [this] { Zoom(); });
}

void UIAnimation::NextIslandAnimation() {
  if (!ShootButton) return;
  engine::Ref<UIAnimation> self(this);
  engine::Tweens::Scale(ShootButton->transform(), 0.0f, 0.25f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        UIAnimation* a = self.get();
        if (!a) return;
        a->zoomT_ = 0.0f;
        a->Zoom();
        a->After(0.1f, [a] {
          if (!a->NextIslandButton) return;
          a->NextIslandButton->SetActive(true);
          const auto& kids = a->NextIslandButton->transform().children();
          // The badge is shrunk away while the base punches, and returns 1.5 seconds later.
          if (kids.size() > 1) kids[1]->SetLocalScale(glm::vec3(0.0f));
          if (!kids.empty()) Punch(*kids[0]);
          a->After(1.5f, [a] {
            const auto& k = a->NextIslandButton->transform().children();
            if (k.size() < 2) return;
            k[1]->SetLocalScale(glm::vec3(1.0f));
            Punch(*k[1]);
          });
        });
      });
}

void UIAnimation::NextLevelButtonAnimation() {
  if (!ShootButton) return;
  Punch(ShootButton->transform());
  engine::Ref<UIAnimation> self(this);
  engine::Tweens::Scale(ShootButton->transform(), 0.0f, 0.25f).OnComplete([self] {
    if (UIAnimation* a = self.get())
      a->After(0.5f, [a] {
        if (a->PlayButton) a->PlayButton->SetActive(true);
      });
  });
}

float MoveController::JumpVelocity(float height, float g) {
  // From v² = 2gh: height 2 under -9.81 gives about 6.26. Gravity must be negative for a positive
  // height, or the root is NaN.
  return std::sqrt(height * -2.0f * g);
}

void MoveController::Awake() {
  characterController_ = GetComponent<engine::CharacterController>();
}

void MoveController::Update() {
  Step(engine::Time::deltaTime(), engine::Input::GetAxis("Horizontal"),
       engine::Input::GetAxis("Vertical"), engine::Input::GetButton("Jump"),
       engine::Input::GetKey(engine::Key::LeftShift));
}

void MoveController::Step(float dt, float h, float v, bool jump, bool run) {
  if (!characterController_) return;
  // A small downward speed instead of zero keeps the character pressed to the ground, and stops
  // gravity from piling up while it stands.
  if (characterController_->isGrounded() && velocity_.y < 0.0f) velocity_.y = -2.0f;
  const glm::vec3 right = transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 forward = transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 d = right * h + forward * v;
  characterController_->Move(d * movementSpeed * dt);
  velocity_.y += gravity * dt;
  characterController_->Move(velocity_ * dt);
  // Takes effect from the next frame's move.
  if (jump && characterController_->isGrounded()) velocity_.y = JumpVelocity(jumpSpeed, gravity);
  // Added on top of the walk: by default 3 + 2 = 5 units per second.
  if (run) characterController_->Move(d * dt * runMultiplier);
}

}  // namespace game
