#pragma once
// The home screen's level path: a level item shows its number in the look of
// the current, a coming or a finished level and, on the level at which a
// challenge unlocks, the challenge's mark (locked over unlocked until the
// path reaches it). A line item's fill is the walked part of the path.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/IChallengeMenu.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class HomeScreenLevelItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> levelActive;
  engine::Ref<engine::ui::Image> levelInActive;
  engine::Ref<engine::ui::Image> levelCompleted;
  engine::Ref<engine::GameObject> challengeLevel_active;
  engine::Ref<engine::ui::Text> challengeActiveLevelNumber_text;
  engine::Ref<engine::ui::Text> challengeActiveLevelName_text;
  engine::Ref<engine::GameObject> challengeLevel;
  engine::Ref<engine::ui::Image> challengeLevel_progressbar;
  engine::Ref<engine::ui::Text> challengeLevelNumber_text;
  engine::Ref<engine::ui::Text> challengeLevelName_text;
  engine::Ref<engine::ui::Text> levelText_blue;
  engine::Ref<engine::ui::Text> levelText_green;
  engine::Ref<engine::ui::Text> levelText_gray;
  bool HasChallengeLevel = false;
  float width = 0.0f;
  float height = 0.0f;

  void OnCloned(const engine::CloneMap& map) override;

  void SetLevelData(int level, int currentLevel, const std::vector<ChallengeMark>& challenges);
  void Active();
  void CheckChallengeLevel(int level, int currentLevel,
                           const std::vector<ChallengeMark>& challenges);
  void UnlockChallengeLevel();
  void DisableChallengeLevel();
  void UnlockChallengeLevelAnimation();
  void ToCompleted(float duration);
  void ToCurrent(float duration);
  void HideText();
  void Completed();

  int Level() const { return level_; }

 private:
  int level_ = 0;
};

class HomeScreenLineItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> fillImage;

  void OnCloned(const engine::CloneMap& map) override;
  void Fill();
  void UnFill();
  void ToFill(float duration);
  void FillHalf();
  void ToFillHalfAnimation(float duration);
};

// The shown name's first word: "Time Rush" -> "Time"; "Playmate" whole.
std::string ChallengeShortName(const std::string& name);

}  // namespace game
