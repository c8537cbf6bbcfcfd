#pragma once
// The red frame that pulses while a challenge is close to being lost: every
// image among its object's children fades from 0 to 1 and back every two
// cycles. The modes start and stop it; a start while it pulses changes nothing.
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine::ui {
class Image;
}

namespace game {

class ChallengeWarning : public Singleton<ChallengeWarning> {
 public:
  float cycle = 1.0f;
  std::vector<engine::Ref<engine::ui::Image>> gradientImages;

  void Start() override;
  void Update() override;
  void StartChallengeWarning();
  void StopChallengeWarning();
  void FadeOut(bool active);
  bool IsStarted() const { return isStart_; }
  float Current() const { return current_; }

 private:
  float current_ = 0.0f;
  bool isStart_ = false;
};

}  // namespace game
