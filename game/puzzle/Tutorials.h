#pragma once
// The first levels' tutorials: overlays on the interface that teach the
// controls. Each Tutorial is bound to one player level; TutorialsManager
// shows the tutorial of the player's level each time play begins (restarts
// included) and hides all others, and switches itself off for good once the
// player level has passed the last tutorial's. Nothing is stored.
//
//   WormClickTutorial    a hand that points at the worm to tap
//   CameraRotateTutorial a hint to drag the object round
//   PinchTutorial        a hint to pinch (the wheel on the desktop), then to
//                        pan (two fingers, or the right button)
//   Tutorial_b           a self-starting tap-then-drag hint for the first two
//                        levels (built, not placed)
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/GameState.h"

namespace engine {
class Camera;
class GameObject;
namespace ui {
class Graphic;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

class Worm;

class Tutorial : public engine::Component {
 public:
  int levelToShow = 1;
  int ShowLevel() const { return levelToShow; }
  bool IsShown = false;

  // Shows the tutorial's object.
  virtual void Activate();
};

class TutorialsManager : public engine::Component {
 public:
  std::vector<engine::Ref<Tutorial>> tutorials;
  // Takes the place of the tutorial of its level in the misclick variant.
  engine::Ref<Tutorial> tapHeadTutorial;

  void OnCloned(const engine::CloneMap& map) override;
  void Start() override;
  void OnDestroy() override;

  // Off for good (past the last tutorial level, or nothing to show).
  bool IsSwitchedOff() const { return switchedOff_; }

 private:
  void OnState(GameState state);
  void SwitchOff();

  engine::Subscription stateChanged_;
  bool started_ = false;
  bool switchedOff_ = false;
};

class CameraRotateTutorial : public Tutorial {
 public:
  float dragThreshold = 10.0f;

  void Activate() override;
  void Update() override;
  bool IsActivated() const { return isActivated_; }

 private:
  bool isActivated_ = false;
  glm::vec3 mousePivot_{0.0f};
  glm::vec3 mouseDelta_{0.0f};
};

class PinchTutorial : public Tutorial {
 public:
  static constexpr float TIME_OUT = 10.0f;
  static constexpr float PAN_HINT_DELAY = 1.5f;
  static constexpr float WHEEL_THRESHOLD = 0.5f;
  static constexpr float PINCH_THRESHOLD = 30.0f;
  static constexpr float PAN_THRESHOLD = 10.0f;

  engine::Ref<engine::GameObject> pinchTutorial;
  engine::Ref<engine::GameObject> panTutorial;

  void OnCloned(const engine::CloneMap& map) override;
  void Activate() override;
  void OnDestroy() override;
  bool IsPanned() const { return isPanned_; }
  bool IsListeningToPan() const { return listeningToPan_; }

 private:
  engine::Routine Run();
  engine::Routine TimeOut();
  bool ZoomSeen();
  void ListenToPan();
  void StopListening();

  bool isPanned_ = false;
  bool listeningToPan_ = false;
  engine::RoutineId hideTutorialRoutine_;
  engine::Subscription pan_;
  // The touch pinch's reference.
  glm::vec2 pivot_{0.0f};
  float startDistance_ = 0.0f;
};

class WormClickTutorial : public Tutorial {
 public:
  static constexpr float WORM_NORMALIZED_POSITION = 0.9f;

  engine::Ref<engine::ui::RectTransform> handTf;
  engine::Ref<engine::ui::Graphic> handImg;
  float fadeDuration = 0.5f;

  void OnCloned(const engine::CloneMap& map) override;
  void Activate() override;

  // The worm pointed at, if any.
  Worm* PointedWorm() const { return pointed_.get(); }
  const glm::vec2& CanvasPos() const { return canvasPos_; }

 private:
  engine::Routine Run();
  void Place(const Worm& worm);

  engine::Ref<Worm> pointed_;
  engine::Ref<engine::ui::RectTransform> rectTransform_;
  glm::vec2 canvasPos_{0.0f};
};

class Tutorial_b : public engine::Component {
 public:
  static constexpr const char* PrefKey = "is_tutorial_shown";

  engine::Ref<engine::ui::RectTransform> clickTutorial;
  engine::Ref<engine::GameObject> dragTutorial;
  int wormIdx = 3;
  int pointidx = 1;

  void OnCloned(const engine::CloneMap& map) override;
  void Start() override;
  bool IsShown() const { return isShown_; }
  Worm* PointedWorm() const { return worm_.get(); }

 private:
  engine::Routine Run();
  // The world position of the pointed control point; false without one.
  bool PointWorld(glm::vec3* out) const;

  bool isShown_ = false;
  engine::Ref<Worm> worm_;
};

}  // namespace game
