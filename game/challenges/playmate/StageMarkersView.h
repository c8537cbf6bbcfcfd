#pragma once
// The stage markers drawn from their state: a row of round markers, one per
// stage, each with its flag once won and the challenge's reward on the last;
// on the stage panel also the "+N" moves label travelling to the next marker.
// With `drivePanel` it ticks the panel on the game's time.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class StageMarkerRow;
class StagePanel;
struct FriendChallengeStage;

class StageMarkersView : public engine::Component {
 public:
  static constexpr float MARKER_SIZE = 110.0f;
  static constexpr float LABEL_OFFSET_Y = -120.0f;

  const StageMarkerRow* row = nullptr;
  StagePanel* panel = nullptr;
  bool drivePanel = false;

  // One marker per stage, centred in `parent`, `spacing` apart; `rewardSprite`
  // is the challenge reward's picture.
  static StageMarkersView* Build(engine::ui::RectTransform* parent, int stageCount,
                                 float spacing = 180.0f,
                                 const std::string& rewardSprite = "ChestIcon");

  void Update() override;
  void Refresh();

  struct MarkerParts {
    engine::ui::RectTransform* root = nullptr;
    engine::ui::Image* body = nullptr;
    engine::ui::Image* flag = nullptr;
    engine::ui::Image* reward = nullptr;
  };
  const std::vector<MarkerParts>& Parts() const { return parts_; }
  engine::ui::Text* Label() const { return label_; }

 private:
  const std::vector<FriendChallengeStage>* Markers() const;

  float spacing_ = 180.0f;
  std::vector<MarkerParts> parts_;
  engine::ui::Text* label_ = nullptr;
};

}  // namespace game
