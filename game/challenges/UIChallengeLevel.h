#pragma once
// The intro every challenge level opens behind: the mode's mission picture, a
// heading, a start line and, for Time Rush, the clock time (after a continue
// the continue's seconds). It fades in over backgroundFadeDuration, takes a
// tap once shown and fades out; then ChallengeRun's challengeLevelClosed is
// raised, on which the clock starts and the stock refills. The Playmate intro
// (profile picks) is not in yet: a tap closes it too.
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class ChallengeLevelData;

class UIChallengeLevel : public Singleton<UIChallengeLevel> {
 public:
  float backgroundFadeDuration = 0.3f;
  engine::Ref<engine::ui::Text> mission_text;
  engine::Ref<engine::ui::Text> tapToStart_text;
  engine::Ref<engine::ui::Text> challengeLevelTimer_text;
  // Mission pictures of Treasure Hunt, Color Box, Time Rush and Playmate.
  engine::Ref<engine::GameObject> king, color, time, friend_;
  // The panel (faded in and out); its tap area calls Close.
  engine::Ref<engine::GameObject> mainContainer;

  void ShowChallengeLevel(const ChallengeLevelData* data);
  void Close();
  void SetTimer(float seconds);
  bool IsTouchable() const { return isTouchable_; }
  bool IsShown() const { return shown_; }

 private:
  void UIShowed();
  void UIClosed();

  bool isTouchable_ = false;
  bool shown_ = false;
};

}  // namespace game
