#pragma once
// The rank bar with its pop-up, drawn in code: the bar under the play
// screen's title, the pop-up on the overlay.
namespace engine::ui {
class RectTransform;
}

namespace game {

class PlayerRankUI;
class Rank;
class RankLadder;
class RankSideButton;

class RankUIBuilder {
 public:
  // `playScreen` receives the bar, `overlay` the pop-up.
  static PlayerRankUI* BuildRankBar(engine::ui::RectTransform* playScreen,
                                    engine::ui::RectTransform* overlay);
  // The ladder screen, one row per tier of `rank` (Rank::Instance() when
  // null), with its ad button; hidden until opened.
  static RankLadder* BuildLadder(engine::ui::RectTransform* overlay, Rank* rank = nullptr);
  // The side button showing the rank; it opens `ladder`.
  static RankSideButton* BuildSideButton(engine::ui::RectTransform* screen, RankLadder* ladder);
};

}  // namespace game
