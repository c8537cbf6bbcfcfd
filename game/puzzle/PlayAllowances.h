#pragma once
// The misclick variant's counter and intro pop-up, and the "stars" variant's
// star bar. In the control groups in force at start-up all three hide
// themselves.
//
// MisclickCountText shows the misclicks left ("0" once more were made than
// allowed) and plays a minus-one clip at each bump while within the allowance.
// MisclickIntroPopUp explains the misclicks once from player level 6; any
// stored "misclick_intro" other than 0 counts as confirmed. StarProgressBar
// fills towards the level's star value with three star marks.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class ClipPlayer;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class InfoPopUp;
class Level;

class MisclickCountText : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> misclickLeftText;
  // Its object is shown and the clip `minusOneClip` played at a counted bump.
  engine::Ref<engine::ClipPlayer> minusOneAnimation;
  std::string minusOneClip = "MinusOne";

  void OnCloned(const engine::CloneMap& map) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Refresh();

 private:
  void OnBump();

  engine::Subscription bumped_;
  engine::Subscription stateChanged_;
};

class MisclickIntroPopUp : public engine::Component {
 public:
  static constexpr const char* PREF_KEY = "misclick_intro";
  static constexpr int SHOW_FROM_LEVEL = 6;

  engine::Ref<InfoPopUp> infoPopUp;

  void OnCloned(const engine::CloneMap& map) override;
  // Bound to the entry of play.
  void OnEnterGameplay();
  // Bound to the pop-up's button.
  void OnButton();
  static bool IsConfirmed();
};

class StarProgressBar : public engine::Component {
 public:
  float fillSmoothTime = 0.3f;
  engine::Ref<engine::ui::Image> fillImg;
  engine::Ref<engine::ui::RectTransform> rectTransform;
  // One per entry of GameSettings::STARS_PERCENTS; each mark's second child
  // is shown once the bar passes it.
  std::vector<engine::Ref<engine::ui::RectTransform>> stars;

  void OnCloned(const engine::CloneMap& map) override;
  void Update() override;
  void OnDestroy() override;
  // Bound to the entry of play.
  void OnEnterGameplayState();

  float CurrentProgress() const { return currentProgress_; }
  float TargetProgress() const { return targetProgress_; }

 private:
  void Initialize();
  void Show();
  void OnTargetChanged();

  engine::Ref<Level> level_;
  bool isInitialized_ = false;
  bool isTargetProgressUpdated_ = false;
  float width_ = 0.0f;
  float currentProgress_ = 0.0f;
  float targetProgress_ = 0.0f;
  float currentVelocity_ = 0.0f;
  engine::Subscription released_;
  engine::Subscription bumped_;
};

}  // namespace game
