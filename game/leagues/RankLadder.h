#pragma once
// The rank screen's view: one row per tier (`RankContainer`) of three cells
// (`RankItem`), reached ranks coloured, the current one enlarged with a check
// mark; after a rank-up by ad the two affected cells animate. `RankSideButton`
// on the home screen shows the rank and opens the ladder.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class RankDataSO;
class RewardData;

class RankItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> rankNumber;
  engine::Ref<engine::ui::Text> rankReward;
  engine::Ref<engine::ui::Image> rank_gray;
  engine::Ref<engine::ui::Image> rank_colored;
  engine::Ref<engine::GameObject> rank_gray_frame;
  engine::Ref<engine::GameObject> rank_colored_frame;
  glm::vec4 lockedColor{0.55f, 0.55f, 0.58f, 1.0f};
  glm::vec4 unLockedColor{0.30f, 0.69f, 0.31f, 1.0f};
  engine::Ref<engine::GameObject> checkMark;
  engine::Ref<engine::ui::Image> rewardImg;
  engine::Ref<engine::ui::Image> startImg;
  // The ladder's line towards the next rank (top) and from the one before
  // (bottom): filled images, optional.
  engine::Ref<engine::ui::Image> fillLineTop;
  engine::Ref<engine::ui::Image> fillLineBottom;

  void Initialize(int levelNumber, const RankDataSO& rankData, int index, bool isChest,
                  const RewardData* rewardData);
  void Reached();
  void NotReached();
  void CurrentRank();
  void RankPassed();
  void SetCurrentAnimation(float duration);
  void SetDefaultAnimation(float duration);
  void FrameToggle(bool toggle);
  void SetRankSize(const glm::vec3& scale);
  void SetTextColors(const glm::vec4& color);

  bool IsCurrent() const;
  bool IsReached() const;
  float RankScale() const;
  int Reward() const;
  // How full a line is (0 without it).
  float LineFill(bool top) const;

 private:
  engine::Routine ScaleTo(glm::vec3 to, float duration, bool current);
  void FinishScale(glm::vec3 to, bool current);
  void SetLines(float top, float bottom);

  glm::vec3 initialScale_{1.0f};
  glm::vec3 rankScaleSize_{1.0f};
  bool isFrameColored_ = false;
  glm::vec4 rankColor_{1.0f};
  const RewardData* rewarData_ = nullptr;
  engine::RoutineId animation_;
};

class RankContainer : public engine::Component {
 public:
  std::vector<engine::Ref<RankItem>> rankItems;
  engine::Ref<engine::ui::Text> rankName;
  engine::Ref<engine::ui::Image> star_1;
  engine::Ref<engine::ui::Image> star_2;
  engine::Ref<engine::ui::Image> rankImg;
  glm::vec4 rank_gray{0.68f, 0.68f, 0.70f, 1.0f};
  glm::vec4 rank_colored{0.36f, 0.52f, 0.93f, 1.0f};

  const std::vector<engine::Ref<RankItem>>& RankItems() const { return rankItems; }
  void Initialize(bool isCurrent, const std::string* name);
  bool IsColored() const { return colored_; }

 private:
  bool colored_ = false;
};

// The view side of the ladder, on the Rank object's screen.
class RankLadder : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::ui::RectTransform> scrollContent;
  engine::Ref<engine::ui::RectTransform> selectedBgContent;
  std::vector<engine::Ref<RankContainer>> rankContainers;
  float transitionDuration = 0.5f;
  float rowHeight = 260.0f;
  float rowSpacing = 24.0f;
  float cellHeight = 200.0f;
  float rankItemSelectedBgDiff = 10.0f;

  void Start() override;
  void Open();
  void Close();
  bool IsOpen() const;
  void UpdateRankPos();

  const std::vector<engine::Ref<RankItem>>& RankItems() const { return rankItems_; }
  RankItem* CurrentRankItem() const { return currentRankItem_.get(); }

 private:
  void Build();
  void OnRankChanged(int rank, bool byAd);

  std::vector<engine::Ref<RankItem>> rankItems_;
  engine::Ref<RankItem> currentRankItem_;
  engine::Ref<RankItem> prevRankItem_;
  engine::Subscription rankListener_;
  bool built_ = false;
};

class RankSideButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> progressImage;
  engine::Ref<engine::ui::Image> starImage;
  engine::Ref<engine::ui::Text> rankName;
  engine::Ref<engine::ui::Text> rankNumber;

  void Start() override;
  void SetRankData(int rank);
  void AddImagePadding(int rank);

 private:
  engine::Subscription rankListener_;
};

}  // namespace game
