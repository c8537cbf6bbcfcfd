// The kit's star-rating panel: tapping a star rates and recolours the row;
// the review and thank-you panels open and close in their order.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/ReviewUI.h"
#include "game/ui/UIPanelAnimation.h"
#include "tests/game/services/KitFixture.h"

namespace {

using game::ReviewUI;
using game::UIPanelAnimation;

// Assembles the panel by hand from a root, two child panels with their animations and five star
// images, in place of a prefab.
class ReviewUITest : public kittest::KitFixture {
 protected:
  void SetUp() override {
    auto* root = engine::GameObject::Create("ReviewUI");
    ui_ = root->AddComponent<ReviewUI>();
    auto* review = engine::GameObject::Create("ReviewPanel", &root->transform());
    auto* thanks = engine::GameObject::Create("TYReviewPanel", &root->transform());
    ui_->ReviewPanel = review;
    ui_->TYReviewPanel = thanks;
    ui_->ReviewAnimation = review->AddComponent<UIPanelAnimation>();
    ui_->TYReviewAnimation = thanks->AddComponent<UIPanelAnimation>();
    for (int i = 0; i < 5; ++i)
      ui_->starIcons.emplace_back(engine::GameObject::Create("Star", &review->transform())
                                      ->AddComponent<engine::ui::Image>());
    // The panel starts in this frame, after its fields are filled, and gives each star its button.
    // Without the frame the tests would find no button to press.
    Frames(1);
  }
  // Reads the row back as one flag per star. A colour that is neither lit nor dim fails the test
  // instead of passing as unlit.
  std::vector<bool> Lit() {
    std::vector<bool> lit;
    for (auto& star : ui_->starIcons) {
      const glm::vec4 c = star->color();
      EXPECT_TRUE(c == ReviewUI::kLitStar || c == ReviewUI::kDimStar);
      lit.push_back(c == ReviewUI::kLitStar);
    }
    return lit;
  }
  ReviewUI* ui_ = nullptr;
};

TEST_F(ReviewUITest, TappingAStarRatesUpToItAndRecoloursTheRow) {
  // Index 2 is the third star, so the rating is the index plus one.
  auto* third = ui_->starIcons[2]->gameObject().GetComponent<engine::ui::Button>();
  ASSERT_NE(third, nullptr) << "every star gets a button when the panel starts";
  third->Press();
  EXPECT_EQ(ui_->currentRating, 3);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, false, false}));

  // A lower rating must also darken stars: the second and third were lit by the tap before.
  ui_->starIcons[0]->gameObject().GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(ui_->currentRating, 1);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false, false, false}));

  ui_->starIcons[4]->gameObject().GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, true, true}));
}

TEST_F(ReviewUITest, ReviewThenThankYouThenClosed) {
  // Open has to switch on the root as well as the review panel, so the test begins with the root
  // off.
  ui_->gameObject().SetActive(false);
  ui_->Open();
  EXPECT_TRUE(ui_->gameObject().activeSelf());
  EXPECT_TRUE(ui_->ReviewPanel->activeSelf());
  EXPECT_FALSE(ui_->TYReviewPanel->activeSelf());
  EXPECT_TRUE(ui_->ReviewAnimation->IsShown());

  // The thank-you panel takes over while the root stays active; switching the root off here would
  // hide both.
  ui_->ShowTYReviewPanel();
  EXPECT_FALSE(ui_->ReviewAnimation->IsShown());
  EXPECT_TRUE(ui_->TYReviewPanel->activeSelf());
  EXPECT_TRUE(ui_->TYReviewAnimation->IsShown());
  EXPECT_TRUE(ui_->gameObject().activeSelf());

  // Closing the thank-you panel ends the sequence and takes the root with it. No frame passes, so
  // the objects are switched off within the call.
  ui_->CloseTYReviewPanel();
  EXPECT_FALSE(ui_->TYReviewAnimation->IsShown());
  EXPECT_FALSE(ui_->TYReviewPanel->activeSelf());
  EXPECT_FALSE(ui_->gameObject().activeSelf());
}

TEST_F(ReviewUITest, ClosingTheReviewPanelOrTheWholePanelSwitchesItOff) {
  ui_->Open();
  ui_->CloseReviewPanel();
  EXPECT_FALSE(ui_->ReviewAnimation->IsShown());
  EXPECT_FALSE(ui_->ReviewPanel->activeSelf());
  EXPECT_FALSE(ui_->gameObject().activeSelf());

  // Open must undo what CloseReviewPanel switched off, or a second request would show an empty
  // root.
  ui_->Open();
  EXPECT_TRUE(ui_->ReviewPanel->activeSelf()) << "opened again, the review panel is back";
  ui_->ShowTYReviewPanel();
  // Close is called from the thank-you stage and must leave neither animation shown.
  ui_->Close();
  EXPECT_FALSE(ui_->ReviewAnimation->IsShown());
  EXPECT_FALSE(ui_->TYReviewAnimation->IsShown());
  EXPECT_FALSE(ui_->gameObject().activeSelf());
}

}  // namespace
