#pragma once
// One challenge's card in its tab: locked (with the unlocking level), open to
// play (mode picture and reward), completed, failed (played again for a
// rewarded ad) or coming soon (the Playmate tab for now). The card follows its
// challenge's unlock, win, failure and reward events.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ChallengeAsset;
enum class TideRVResult : int;

class ChallengeButtonCard : public engine::Component {
 public:
  ChallengeButtonCard() = default;
  // Holds its subscriptions; never copied.
  ChallengeButtonCard(const ChallengeButtonCard&) = delete;

  static constexpr const char* CHALLENGE_PLAY_AGAIN_RV_PLACEMENT = "CHALLENGE_PLAY_AGAIN_RV";

  enum class Face { Unlocked, Completed, Failed, Locked, ComingSoon };

  // ---- set by the scene ----
  engine::Ref<engine::GameObject> unlocked, completed, failed, locked, comingSoon;
  engine::Ref<engine::GameObject> number, rewardGo;
  engine::Ref<engine::ui::Text> number_text, unlockLevel_text, reward_text;
  engine::Ref<engine::ui::Image> reward_icon;
  engine::Ref<engine::GameObject> challengeSpriteColorBox, challengeSpriteTime,
      challengeSpriteEscape, challengeSpriteFriend;
  // Whether the painting collection is complete (Time Rush then shows its coins).
  std::function<bool()> collectionPainted;

  void Init(std::shared_ptr<ChallengeAsset> data, int index, int playerLevel);
  void SetComingSoon();
  // The face the challenge's stored state asks for.
  void Refresh();
  void OnPlayButton();
  void OnPlayAgainButton();
  void OnRewardedAd(TideRVResult result);
  void ChangeReward();

  Face CurrentFace() const { return face_; }
  int CardLevel() const { return cardLevel_; }
  const std::shared_ptr<ChallengeAsset>& Data() const { return data_; }

 private:
  void ShowCard(Face face);
  void SetUnlocked();

  std::shared_ptr<ChallengeAsset> data_;
  int cardLevel_ = 0;
  Face face_ = Face::Locked;
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
