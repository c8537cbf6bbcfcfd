/*
 * Draws the level path by hiding layers of prepared items instead of swapping pictures.
 * SetLevelData fills an item's numbers and challenge mark and gives the current level its look;
 * Active and Completed set a look at once, while ToCurrent and ToCompleted tween towards it when
 * the path advances. Line items do the same with a fill amount, set directly or tweened to the
 * same end values.
 */
#include "game/screens/HomeScreenPathItems.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/core/ABTestManager.h"
#include "game/core/FadeExtension.h"
#include "game/core/RefSetters.h"

namespace game {
namespace {

// Only the alpha hides the graphic; its object stays active, so a look can be set at once or faded
// in a tween with the same target.
constexpr glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};

}  // namespace

std::string ChallengeShortName(const std::string& name) {
  // A name without a blank, the empty one included, comes back whole; one that starts with a blank
  // gives an empty string.
  const size_t blank = name.find(' ');
  return blank == std::string::npos ? name : name.substr(0, blank);
}

// Passes the item's refs through the clone map; a ref field added to the class needs a line here
// too.
void HomeScreenLevelItem::OnCloned(const engine::CloneMap& map) {
  map.Remap(levelActive);
  map.Remap(levelInActive);
  map.Remap(levelCompleted);
  map.Remap(challengeLevel_active);
  map.Remap(challengeActiveLevelNumber_text);
  map.Remap(challengeActiveLevelName_text);
  map.Remap(challengeLevel);
  map.Remap(challengeLevel_progressbar);
  map.Remap(challengeLevelNumber_text);
  map.Remap(challengeLevelName_text);
  map.Remap(levelText_blue);
  map.Remap(levelText_green);
  map.Remap(levelText_gray);
}

void HomeScreenLevelItem::SetLevelData(int level, int currentLevel,
                                       const std::vector<ChallengeMark>& challenges) {
  level_ = level;
  if (auto* rect = engine::ui::RectTransform::Of(gameObject())) {
    width = rect->rect().width;
    height = rect->rect().height;
  }
  // Other levels keep the look they have; finished ones need a separate call to Completed.
  if (level == currentLevel) Active();
  const std::string number = std::to_string(level);
  SetText(levelText_blue, number);
  SetText(levelText_green, number);
  SetText(levelText_gray, number);
  CheckChallengeLevel(level, currentLevel, challenges);
}

void HomeScreenLevelItem::Active() {
  if (engine::ui::Image* i = levelInActive.get()) i->SetColor(kClear);
  if (engine::ui::Text* t = levelText_gray.get()) t->SetColor(kClear);
}

void HomeScreenLevelItem::CheckChallengeLevel(int level, int currentLevel,
                                              const std::vector<ChallengeMark>& challenges) {
  if (ABTestManager::ChallengeTest.IsControlGroup()) return;
  // The first entry whose unlock level matches wins. Without a match the mark's objects and the
  // flag stay as they were.
  for (const ChallengeMark& c : challenges) {
    if (c.unlockLevel != level) continue;
    HasChallengeLevel = true;
    // Both marks are switched on and filled, so that unlocking only has to remove the locked one.
    // With an unlock level of 12, an item seen at current level 9 keeps both; at 12 the locked one
    // goes at once.
    SetActive(challengeLevel, true);
    SetActive(challengeLevel_active, true);
    SetText(challengeLevelNumber_text, std::to_string(c.challengeNumber));
    SetText(challengeLevelName_text, ChallengeShortName(c.name));
    SetText(challengeActiveLevelNumber_text, std::to_string(c.challengeNumber));
    SetText(challengeActiveLevelName_text, ChallengeShortName(c.name));
    if (level == currentLevel) UnlockChallengeLevel();
    return;
  }
}

void HomeScreenLevelItem::UnlockChallengeLevel() {
  SetActive(challengeLevel, false);
}

void HomeScreenLevelItem::DisableChallengeLevel() {
  SetActive(challengeLevel, false);
  SetActive(challengeLevel_active, false);
}

void HomeScreenLevelItem::UnlockChallengeLevelAnimation() {
  engine::ui::Image* bar = challengeLevel_progressbar.get();
  // The callback holds its own ref to the locked mark instead of `this`, and checks it again when
  // the fill ends. The fade starts only then: 0.3 s of fill, then 0.3 s of fade.
  engine::Ref<engine::GameObject> locked = challengeLevel;
  auto fade = [locked] {
    if (locked) FadeExtension::Show(locked.get(), false, 0.3f);
  };
  if (!bar) {
    fade();
    return;
  }
  engine::ui::UITweens::FillAmount(*bar, 1.0f, 0.3f).SetEase(engine::Ease::Linear).OnComplete(fade);
}

// Fades the active image alone, so the inactive one must already be clear, as Active or ToCurrent
// leaves it.
void HomeScreenLevelItem::ToCompleted(float duration) {
  if (engine::ui::Image* i = levelActive.get()) engine::ui::UITweens::Color(*i, kClear, duration);
}

void HomeScreenLevelItem::ToCurrent(float duration) {
  if (engine::ui::Image* i = levelInActive.get()) engine::ui::UITweens::Color(*i, kClear, duration);
  if (engine::ui::Text* t = levelText_gray.get()) engine::ui::UITweens::Color(*t, kClear, duration);
  // The scale is an absolute target, so a repeated call does not grow the item beyond 1.3. Active
  // sets the same colours without scaling.
  engine::Tweens::Scale(transform(), 1.3f, duration);
}

void HomeScreenLevelItem::HideText() {
  for (auto* t : {levelText_blue.get(), levelText_green.get(), levelText_gray.get()})
    if (t) t->gameObject().SetActive(false);
}

// Clears both other images, which leaves the completed one to be seen.
void HomeScreenLevelItem::Completed() {
  if (engine::ui::Image* i = levelInActive.get()) i->SetColor(kClear);
  if (engine::ui::Image* i = levelActive.get()) i->SetColor(kClear);
}

void HomeScreenLineItem::OnCloned(const engine::CloneMap& map) {
  map.Remap(fillImage);
}

void HomeScreenLineItem::Fill() {
  if (engine::ui::Image* i = fillImage.get()) i->SetFillAmount(1.0f);
}

void HomeScreenLineItem::UnFill() {
  if (engine::ui::Image* i = fillImage.get()) i->SetFillAmount(0.0f);
}

void HomeScreenLineItem::FillHalf() {
  // Half means 0.6 here; ToFillHalfAnimation must end at the same value, or set and animated lines
  // would differ.
  if (engine::ui::Image* i = fillImage.get()) i->SetFillAmount(0.6f);
}

void HomeScreenLineItem::ToFill(float duration) {
  // Runs on from the present fill, so a line left at 0.6 only covers the remaining 0.4.
  if (engine::ui::Image* i = fillImage.get())
    engine::ui::UITweens::FillAmount(*i, 1.0f, duration).SetEase(engine::Ease::Linear);
}

void HomeScreenLineItem::ToFillHalfAnimation(float duration) {
  if (engine::ui::Image* i = fillImage.get())
    engine::ui::UITweens::FillAmount(*i, 0.6f, duration).SetEase(engine::Ease::Linear);
}

}  // namespace game
