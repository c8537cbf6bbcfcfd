#pragma once
// The store-review prompt: from player level 20, when a level's play begins,
// it runs as a pause task that shows our review panel; its continue button
// starts the store's review flow, then the thank-you panel shows and the
// handler switches itself off. If the flow is not ready it tries again at
// growing distances (levels 20, 21, 23, 26, 30, 35, 41 ...); the review
// information is fetched one level ahead. "review_shown" other than 0 (once
// the panel has shown) keeps it off at every later start.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class AndroidReviewHandler;
class GameplayStateController;
class Level;
class UIPanelAnimation;

class AppReviewHandler : public engine::Component {
 public:
  static constexpr std::string_view PREF_KEY = "review_shown";
  static constexpr int SHOW_LEVEL = 20;

  engine::Ref<UIPanelAnimation> reviewPanel;
  engine::Ref<UIPanelAnimation> thankYouPanel;
  engine::Ref<AndroidReviewHandler> androidHandler;
  int diff = 0;
  int nextShowLevel = SHOW_LEVEL;
  bool continueClicked = false;
  bool thankYouContinueClicked = false;

  void Start() override;
  void OnLevelCompleted(Level* level);
  void OnEnterGameplay(GameplayStateController* controller);
  void OnContinueButton() { continueClicked = true; }
  void OnThankYouContinue() { thankYouContinueClicked = true; }
  engine::Routine ReviewRoutine();

 private:
  engine::Subscription enterSub_;
  engine::Subscription completedSub_;
};

}  // namespace game
