#pragma once
// The kit's own star-rating panel: a review panel with a row of stars the
// player taps to rate, and a thank-you panel. Nothing in the game opens it
// (the store-review prompt uses the game's own panels); its buttons are
// wired by whoever builds it. The rating is kept here and sent nowhere.
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace game {

class UIPanelAnimation;

class ReviewUI : public Singleton<ReviewUI> {
 public:
  static constexpr glm::vec4 kLitStar{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  static constexpr glm::vec4 kDimStar{0.5f, 0.5f, 0.5f, 1.0f};

  engine::Ref<UIPanelAnimation> ReviewAnimation;
  engine::Ref<UIPanelAnimation> TYReviewAnimation;
  engine::Ref<engine::ui::Button> ReviewCloseButton;
  engine::Ref<engine::ui::Button> TYCloseButton;
  engine::Ref<engine::ui::Button> ContinueButton;
  engine::Ref<engine::ui::Button> TYContinueButton;
  engine::Ref<engine::GameObject> ReviewPanel;
  engine::Ref<engine::GameObject> TYReviewPanel;
  std::vector<engine::Ref<engine::ui::Image>> starIcons;
  int currentRating = 0;

  // Gives every star a button: the star at index i rates i + 1.
  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;

  void Open();
  void Close();
  void CloseReviewPanel();
  void ShowTYReviewPanel();
  void CloseTYReviewPanel();
  void OnStarClick(int rating);
  // Stars below the rating lit, the others grey.
  void UpdateStarColors();
};

}  // namespace game
