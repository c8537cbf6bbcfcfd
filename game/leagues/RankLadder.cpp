/*
 * Draws the rank ladder and the side button that shows the current rank. RankLadder builds its
 * cells once from the tiers in Rank, then follows RankChanged: a rank-up by ad animates the new
 * cell and the one before it, any other redraws them at once. A cell's look is made of states laid
 * over each other, so the order of the state calls matters. RankSideButton listens to the same
 * event on its own.
 */
#include "game/leagues/RankLadder.h"

#include <algorithm>
#include <cstdlib>
#include <glm/common.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameSettings.h"
#include "game/leagues/PlayerRankHandler.h"
#include "game/leagues/Rank.h"

namespace game {
namespace {

constexpr float kCurrentScale = 1.1f;
// The current rank's line towards the next one shows the way part-gone.
constexpr float kCurrentTopLine = 0.6f;
constexpr float kSideButtonPaddedY = -14.5f;

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

int CurrentRankNow() {
  const PlayerRankHandler* h = PlayerRankHandler::Instance();
  return h ? h->CurrentRank() : 0;
}

}  // namespace

// ---- RankItem ----

void RankItem::Initialize(int levelNumber, const RankDataSO& rankData, int index, bool isChest,
                          const RewardData* rewardData) {
  (void)isChest;
  // The scale found here is the resting size that RankPassed and SetDefaultAnimation return to, so
  // it is read before CurrentRank enlarges the cell.
  if (rank_gray) initialScale_ = rank_gray->transform().localScale();
  rankScaleSize_ = initialScale_;
  if (rewardData) rewarData_ = rewardData;
  if (index < levelNumber)
    Reached();
  else
    NotReached();
  // Laid over Reached, which has already set the colours; only the lines, the size and the check
  // mark differ for the current cell.
  if (levelNumber == index + 1) CurrentRank();
  const engine::ui::SpriteFactory& sprites = engine::ui::SpriteFactory::Default();
  for (auto* img : {rank_gray.get(), rank_colored.get()})
    if (img) {
      if (!rankData.Sprite().empty()) img->SetSprite(sprites.Get(rankData.Sprite()));
      // The gray picture keeps the colour and alpha that the state calls above gave it; only the
      // coloured one takes the tier's tint.
      img->SetColor(img == rank_gray.get() ? img->color() : rankData.color);
    }
  if (startImg) startImg->SetSprite(sprites.Get(Rank::RankStarSprite(index + 1)));
  if (rankNumber) rankNumber->SetText(std::to_string(index + 1));
  if (rankReward) rankReward->SetText("+" + std::to_string(GameSettings::REWARD_PER_RANK));
  FrameToggle(isFrameColored_);
  SetRankSize(rankScaleSize_);
  SetTextColors(rankColor_);
}

void RankItem::SetLines(float top, float bottom) {
  if (fillLineTop) fillLineTop->SetFillAmount(top);
  if (fillLineBottom) fillLineBottom->SetFillAmount(bottom);
}

float RankItem::LineFill(bool top) const {
  const engine::ui::Image* line = top ? fillLineTop.get() : fillLineBottom.get();
  return line ? line->fillAmount() : 0.0f;
}

void RankItem::Reached() {
  SetLines(1.0f, 1.0f);
  isFrameColored_ = true;
  FrameToggle(true);
  // The gray picture is made transparent rather than switched off, so ScaleTo can fade it. The
  // check mark is left alone here; callers that need it changed do so themselves.
  if (rank_gray) rank_gray->SetAlpha(0.0f);
  if (rankReward) rankReward->gameObject().SetActive(false);
  if (rewardImg) rewardImg->gameObject().SetActive(false);
  rankColor_ = unLockedColor;
  SetTextColors(rankColor_);
}

void RankItem::NotReached() {
  SetLines(0.0f, 0.0f);
  isFrameColored_ = false;
  FrameToggle(false);
  // The alpha of 1 brings back a gray picture that Reached had made transparent.
  if (rank_gray) rank_gray->SetColor(glm::vec4(lockedColor.r, lockedColor.g, lockedColor.b, 1.0f));
  if (rankReward) rankReward->gameObject().SetActive(true);
  if (rewardImg) rewardImg->gameObject().SetActive(true);
  Show(checkMark, false);
  rankColor_ = lockedColor;
  SetTextColors(rankColor_);
}

void RankItem::CurrentRank() {
  SetLines(kCurrentTopLine, 1.0f);
  isFrameColored_ = true;
  FrameToggle(true);
  rankScaleSize_ = glm::vec3(kCurrentScale);
  SetRankSize(rankScaleSize_);
  if (rankReward) rankReward->gameObject().SetActive(false);
  if (rewardImg) rewardImg->gameObject().SetActive(false);
  Show(checkMark, true);
}

// Turns the former current cell into a plain reached one: both lines full, resting size, no check
// mark.
void RankItem::RankPassed() {
  Reached();
  rankScaleSize_ = initialScale_;
  SetRankSize(initialScale_);
  Show(checkMark, false);
}

// The check mark itself is the record of being current, so a cell without one never reports it,
// and an animated cell does so only once FinishScale has run.
bool RankItem::IsCurrent() const {
  return checkMark && checkMark->activeSelf();
}

bool RankItem::IsReached() const {
  return isFrameColored_;
}

float RankItem::RankScale() const {
  return rank_colored ? rank_colored->transform().localScale().x : rankScaleSize_.x;
}

int RankItem::Reward() const {
  // atoi accepts the leading plus sign, so "+5" reads as 5.
  return rankReward ? std::atoi(rankReward->text().c_str()) : 0;
}

void RankItem::FrameToggle(bool toggle) {
  Show(rank_colored_frame, toggle);
  Show(rank_gray_frame, !toggle);
}

void RankItem::SetRankSize(const glm::vec3& scale) {
  // The casts give the three different component types one common pointer type, which the list
  // needs; missing ones are skipped.
  for (engine::Component* c : {static_cast<engine::Component*>(rank_gray.get()),
                               static_cast<engine::Component*>(rank_colored.get()),
                               static_cast<engine::Component*>(rankReward.get())})
    if (c) c->transform().SetLocalScale(scale);
}

void RankItem::SetTextColors(const glm::vec4& color) {
  if (rankReward) rankReward->SetColor(color);
}

engine::Routine RankItem::ScaleTo(glm::vec3 to, float duration, bool current) {
  // Starts from what is on screen now, not from the state's nominal values, so an animation that
  // replaces a stopped one goes on without a jump.
  const glm::vec3 from = rank_colored ? rank_colored->transform().localScale() : rankScaleSize_;
  const float grayFrom = rank_gray ? rank_gray->color().a : 0.0f;
  const float topFrom = LineFill(true);
  const float bottomFrom = LineFill(false);
  float t = 0.0f;
  while (t < duration) {
    co_await engine::NextFrame{};
    // Unscaled time, so the animation does not depend on the game's time scale.
    t += engine::Time::unscaledDeltaTime();
    const float k = duration > 0.0f ? std::min(1.0f, t / duration) : 1.0f;
    SetRankSize(glm::mix(from, to, k));
    // Fades from the alpha found at the start, so a gray picture that is already transparent stays
    // so.
    if (current && rank_gray) rank_gray->SetAlpha(grayFrom * (1.0f - k));
    if (current) {
      // The line from the rank before fills first; the one onward starts a
      // third of the way in and runs as long.
      const float late =
          duration > 0.0f ? std::clamp(t / duration - 1.0f / 3.0f, 0.0f, 1.0f) : 1.0f;
      SetLines(glm::mix(topFrom, kCurrentTopLine, late), glm::mix(bottomFrom, 1.0f, k));
    } else {
      // The cell left behind fills both lines; its upper one goes from part-gone to full, as the
      // rank after it is now reached.
      SetLines(glm::mix(topFrom, 1.0f, k), glm::mix(bottomFrom, 1.0f, k));
    }
  }
  if (current) {
    // The onward line finishes a third of the duration after the scale.
    const float tail = duration / 3.0f;
    // Takes up the onward line where the loop above left it. With a duration of 0.6, that loop
    // ends at 0.6 / 0.6 - 1/3 = 2/3; here the value runs from (0.6 - 0.2) / 0.6 = 2/3 up to 1 in
    // another 0.2 seconds. A duration of 0 skips both loops, so nothing is divided by it.
    for (float u = 0.0f; u < tail;) {
      co_await engine::NextFrame{};
      u += engine::Time::unscaledDeltaTime();
      const float late = std::clamp((duration - tail + u) / duration, 0.0f, 1.0f);
      SetLines(glm::mix(topFrom, kCurrentTopLine, late), 1.0f);
    }
  }
  // Sets the exact end values, whatever the length of the last frame.
  FinishScale(to, current);
}

void RankItem::FinishScale(glm::vec3 to, bool current) {
  rankScaleSize_ = to;
  SetRankSize(to);
  if (current) {
    Reached();
    // Must follow Reached, which fills both lines and would otherwise leave the onward line full.
    SetLines(kCurrentTopLine, 1.0f);
    Show(checkMark, true);
  } else {
    Show(checkMark, false);
  }
}

void RankItem::SetCurrentAnimation(float duration) {
  // The old routine is stopped first, or two of them would write the same scale and lines each
  // frame.
  StopRoutine(animation_);
  rankColor_ = unLockedColor;
  SetTextColors(rankColor_);
  // A closed ladder runs no routines: the cell takes its end look at once.
  if (!gameObject().activeInHierarchy())
    FinishScale(glm::vec3(kCurrentScale), true);
  else
    animation_ = StartRoutine(ScaleTo(glm::vec3(kCurrentScale), duration, true));
}

void RankItem::SetDefaultAnimation(float duration) {
  StopRoutine(animation_);
  // Hidden at once, while the new cell's mark appears only at the end of its animation, so the two
  // are not both shown as current.
  Show(checkMark, false);
  if (!gameObject().activeInHierarchy())
    FinishScale(initialScale_, false);
  else
    animation_ = StartRoutine(ScaleTo(initialScale_, duration, false));
}

// ---- RankContainer ----

void RankContainer::Initialize(bool isCurrent, const std::string* name) {
  colored_ = isCurrent;
  if (rankImg) rankImg->SetColor(isCurrent ? rank_colored : rank_gray);
  const glm::vec4 star = isCurrent ? glm::vec4(1.0f, 0.8f, 0.2f, 1.0f) : rank_gray;
  if (star_1) star_1->SetColor(star);
  if (star_2) star_2->SetColor(star);
  // A null name keeps the text as it is; OnRankChanged uses this to recolour a row only.
  if (name && rankName) rankName->SetText(*name);
}

// ---- RankLadder ----

void RankLadder::Start() {
  // The cells are built before subscribing, since OnRankChanged does nothing while the list is
  // empty.
  Build();
  if (Rank* rank = Rank::Instance())
    rankListener_ =
        rank->RankChanged.Subscribe([this](int r, bool byAd) { OnRankChanged(r, byAd); }, this);
}

void RankLadder::Build() {
  const Rank* rank = Rank::Instance();
  // Without a Rank the ladder stays unbuilt and a later call can still build it; once built,
  // another call would add every cell to the list a second time.
  if (!rank || built_) return;
  built_ = true;
  const int current = CurrentRankNow();
  const int c = rank->FindRankDataSo(current);
  // Counts cells across the rows instead of within one: with three cells to a row, the second row
  // starts at 3, which is rank 4.
  int g = 0;
  for (size_t t = 0; t < rankContainers.size() && t < rank->rankDatas.size(); ++t) {
    RankContainer* row = rankContainers[t].get();
    if (!row) continue;
    // Rows up to and including the current tier are coloured. Rank 0 counts as tier 0, so the
    // first row is coloured from the start.
    row->Initialize(c >= static_cast<int>(t), &rank->rankDatas[t].Name());
    for (const auto& cell : row->RankItems()) {
      if (RankItem* item = cell.get()) {
        item->Initialize(current, rank->rankDatas[t], g, false, nullptr);
        rankItems_.push_back(cell);
      }
      ++g;
    }
  }
  UpdateRankPos();
}

void RankLadder::UpdateRankPos() {
  const Rank* rank = Rank::Instance();
  if (!rank) return;
  const int current = CurrentRankNow();
  const int t = rank->FindRankDataSo(current);
  // In the first tier both contents keep the position they have in the scene.
  if (t <= 0) return;
  // The marker moves by cell and the scroll content by whole tier. At rank 5 (tier 1) the marker
  // is four steps along, and the content has shifted by one row height plus its spacing.
  if (selectedBgContent)
    selectedBgContent->SetAnchoredPosition(
        {0.0f, (cellHeight + rankItemSelectedBgDiff) * static_cast<float>(current - 1)});
  if (scrollContent)
    scrollContent->SetAnchoredPosition(
        {0.0f, cellHeight - (rowHeight + rowSpacing) * static_cast<float>(t) + 20.0f});
}

void RankLadder::Open() {
  Show(panel, true);
  // A rank-up does not move the marker or the scroll position, so both are brought up to date at
  // each opening.
  UpdateRankPos();
}

void RankLadder::Close() {
  Show(panel, false);
}

bool RankLadder::IsOpen() const {
  return panel && panel->activeSelf();
}

// Touches only the new cell and the one just before it, so it relies on ranks rising one at a
// time. Rank 5 gives cell 4, tier 1 and previous cell 3; a rank past the last cell stays on the
// last one.
void RankLadder::OnRankChanged(int rank, bool byAd) {
  const Rank* ladder = Rank::Instance();
  if (rankItems_.empty() || !ladder) return;
  const int i = std::clamp(rank - 1, 0, static_cast<int>(rankItems_.size()) - 1);
  const int t = ladder->FindRankDataSo(rank);
  currentRankItem_ = rankItems_[static_cast<size_t>(i)];
  if (i >= 1) prevRankItem_ = rankItems_[static_cast<size_t>(i - 1)];
  if (byAd) {
    if (RankItem* cur = currentRankItem_.get()) cur->SetCurrentAnimation(transitionDuration);
    if (RankItem* prev = prevRankItem_.get()) prev->SetDefaultAnimation(transitionDuration);
    // An ad into a new tier colours its row too.
    if (t < static_cast<int>(rankContainers.size()))
      if (RankContainer* row = rankContainers[static_cast<size_t>(t)].get())
        row->Initialize(true, nullptr);
  } else {
    if (t < static_cast<int>(ladder->rankDatas.size()))
      if (RankItem* cur = currentRankItem_.get())
        cur->Initialize(rank, ladder->rankDatas[static_cast<size_t>(t)], i, false, nullptr);
    if (RankItem* prev = prevRankItem_.get()) prev->RankPassed();
    if (t < static_cast<int>(rankContainers.size()))
      if (RankContainer* row = rankContainers[static_cast<size_t>(t)].get())
        row->Initialize(true, nullptr);
  }
}

// ---- RankSideButton ----

void RankSideButton::Start() {
  // The control group gets no button, and returning here also leaves it without a listener.
  if (ABTestManager::RankTest.IsControlGroup()) {
    gameObject().SetActive(false);
    return;
  }
  const int rank = CurrentRankNow();
  SetRankData(rank);
  AddImagePadding(rank);
  if (Rank* ladder = Rank::Instance())
    rankListener_ = ladder->RankChanged.Subscribe([this](int r, bool) { SetRankData(r); }, this);
}

void RankSideButton::SetRankData(int rank) {
  if (rankNumber) rankNumber->SetText(std::to_string(rank));
  const engine::ui::SpriteFactory& sprites = engine::ui::SpriteFactory::Default();
  if (const Rank* ladder = Rank::Instance())
    if (progressImage) {
      const RankDataSO& tier =
          ladder->rankDatas.empty()
              ? RankDataSO::DefaultTiers().front()
              : ladder->rankDatas[static_cast<size_t>(ladder->FindRankDataSo(rank))];
      if (!tier.Sprite().empty()) progressImage->SetSprite(sprites.Get(tier.Sprite()));
      progressImage->SetColor(tier.color);
    }
  if (starImage) starImage->SetSprite(sprites.Get(Rank::RankStarSprite(rank)));
  // Before the first rank there is no star or number to show, though the picture still takes the
  // look of tier 0. The next rank-up switches both on again below.
  if (rank <= 0) {
    if (starImage) starImage->gameObject().SetActive(false);
    if (rankNumber) rankNumber->gameObject().SetActive(false);
    return;
  }
  if (starImage) starImage->gameObject().SetActive(true);
  if (rankNumber) rankNumber->gameObject().SetActive(true);
  if (rankName) rankName->gameObject().SetActive(true);
  AddImagePadding(rank);
}

void RankSideButton::AddImagePadding(int rank) {
  // From rank 10 the number has two digits and the picture moves to its padded place. The position
  // is set outright rather than added to, so repeated calls do not push it further.
  if (rank < 10 || !progressImage) return;
  if (auto* rect = engine::ui::RectTransform::Of(progressImage->gameObject()))
    rect->SetAnchoredPosition({0.0f, kSideButtonPaddedY});
}

}  // namespace game
