/*
 * Runs a star rating dialog with two panels. Start makes the stars tappable, and a tap stores the
 * rating and recolours the row. Each close method ends by deactivating the whole object, and Open
 * activates it again with the review panel showing.
 */
#include "game/services/ReviewUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/UIPanelAnimation.h"

namespace game {

// A Ref added to the class needs a line here too, or a clone keeps the reference copied from its
// original.
void ReviewUI::OnCloned(const engine::CloneMap& map) {
  map.Remap(ReviewAnimation);
  map.Remap(TYReviewAnimation);
  map.Remap(ReviewCloseButton);
  map.Remap(TYCloseButton);
  map.Remap(ContinueButton);
  map.Remap(TYContinueButton);
  map.Remap(ReviewPanel);
  map.Remap(TYReviewPanel);
  for (auto& star : starIcons) map.Remap(star);
}

void ReviewUI::Start() {
  engine::Ref<ReviewUI> self(this);
  for (size_t i = 0; i < starIcons.size(); ++i) {
    engine::ui::Image* star = starIcons[i].get();
    // An empty slot is skipped but keeps its place, so the star at index 3 still rates 4.
    if (!star) continue;
    engine::GameObject& go = star->gameObject();
    auto* button = go.GetComponent<engine::ui::Button>();
    if (!button) button = go.AddComponent<engine::ui::Button>();
    const int rating = static_cast<int>(i) + 1;
    button->onClick.AddListener(
        [self, rating] {
          if (ReviewUI* ui = self.get()) ui->OnStarClick(rating);
        },
        this);
  }
}

void ReviewUI::Open() {
  gameObject().SetActive(true);
  if (ReviewPanel) ReviewPanel->SetActive(true);
  if (TYReviewPanel) TYReviewPanel->SetActive(false);
  if (ReviewAnimation) ReviewAnimation->Show();
}

// Leaves both panels' own active state as it is; the next Open sets them.
void ReviewUI::Close() {
  if (ReviewAnimation) ReviewAnimation->Hide();
  if (TYReviewAnimation) TYReviewAnimation->Hide();
  gameObject().SetActive(false);
}

void ReviewUI::CloseReviewPanel() {
  if (ReviewAnimation) ReviewAnimation->Hide();
  if (ReviewPanel) ReviewPanel->SetActive(false);
  gameObject().SetActive(false);
}

void ReviewUI::ShowTYReviewPanel() {
  if (ReviewAnimation) ReviewAnimation->Hide();
  if (TYReviewPanel) TYReviewPanel->SetActive(true);
  if (TYReviewAnimation) TYReviewAnimation->Show();
}

void ReviewUI::CloseTYReviewPanel() {
  if (TYReviewAnimation) TYReviewAnimation->Hide();
  if (TYReviewPanel) TYReviewPanel->SetActive(false);
  gameObject().SetActive(false);
}

void ReviewUI::OnStarClick(int rating) {
  currentRating = rating;
  UpdateStarColors();
}

void ReviewUI::UpdateStarColors() {
  // The comparison is strict because indices start at zero: a rating of 3 lights 0, 1 and 2, and 0
  // lights none.
  for (size_t i = 0; i < starIcons.size(); ++i)
    if (engine::ui::Image* star = starIcons[i].get())
      star->SetColor(static_cast<int>(i) < currentRating ? kLitStar : kDimStar);
}

}  // namespace game
