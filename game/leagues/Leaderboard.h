#pragma once
// The current league on screen: the tier's name, colours and trophy, the time
// left, places 1-3 in a fixed area at the top and the others in a scrolling
// list, one card per user; the highlighted player card covers the player's
// row. After a won level it animates the player's climb. Cards are made once
// per user and reused, so a climb creates no object.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/WallClock.h"

namespace engine {
class GameObject;
namespace ui {
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class LeagueConfig;
class LeagueManager;
class UserProfileResources;
struct LeagueUser;

class Card : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> avatarImg, trophyIcon;
  engine::Ref<engine::ui::Text> user_rank_text, user_name_text, user_gold_text, user_trophy_text;
  // Medal i is shown for place i.
  std::vector<engine::Ref<engine::GameObject>> rankIcons;
  engine::Ref<engine::GameObject> goldParent;
  glm::vec4 defaultTextBgColor{1, 1, 1, 1};
  std::vector<engine::Ref<engine::ui::Image>> textBackgrounds;
  std::shared_ptr<const UserProfileResources> userProfileResources;
  engine::Ref<engine::GameObject> items;
  glm::vec2 CurrentAnchoredPos{0, 0}, TargetAnchoredPos{0, 0};
  glm::vec4 leagueTextBgColor{1, 1, 1, 1};

  // A full-width row of `height`, hanging from the top of `parent`.
  static Card* Build(engine::ui::RectTransform* parent, float height, const std::string& name);

  engine::ui::RectTransform* RectTransform() const;
  void SetRank(int rank);
  void SetLeagueUser(const LeagueUser& user);
  void LoadLeagueConfig(const LeagueConfig& config);
  void SetRewardText(int reward);
  void Show();
  void Hide();
};

class Leaderboard : public engine::Component {
 public:
  static constexpr float SCROLL_STOP_THRESHOLD = 40.0f;

  std::shared_ptr<const UserProfileResources> userProfileResources;
  int positionOffset = 3;
  engine::Ref<engine::ui::RectTransform> topUsersParent, botUsersParent, botUsersContainer;
  engine::Ref<Card> playerCard;
  // The height of a card (the card template's).
  float cardHeight = 120.0f;
  engine::Ref<engine::ui::Image> leagueBg, topUsersBg, trophyImage;
  engine::Ref<engine::ui::Text> leagueNameText, endDateText;
  float minScrollDuration = 0.5f;
  float maxScrollDuration = 3.0f;
  float playerCardScale = 1.05f;
  float playerCardScaleDuration = 0.2f;
  engine::Ref<engine::ui::Text> onePlusText;
  engine::Ref<engine::ui::RectTransform> onePlusPositionTf;
  float onePlusFadeDuration = 0.5f;

  // The whole board in code, stretched over `parent`.
  static Leaderboard* Build(engine::ui::RectTransform* parent);

  void Initialize();
  // Refreshes every card and the time left, places the player card and
  // scrolls to the player.
  void LoadLeague();
  engine::Routine MovePlayerRoutine();
  void MovePlayer();
  void UpdateCards();
  void SetPlayerCard();
  void SetScrollPos(float yPos);
  void ScrollToIndex(int idx);
  void UpdateCardsTargetPositions();
  void PlayOnePlusAnimation();
  // The player card's graphics clipped by the list's mask or not: not while
  // it climbs, so the enlarged card shows whole over the list's edges.
  void TogglePlayerCardMask(bool isMaskable);
  const std::vector<engine::Ref<engine::ui::Graphic>>& PlayerCardMaskables() const {
    return playerCardMaskables;
  }
  void LoadLeagueConfig(const LeagueConfig& config);
  void CreateCards();

  bool IsInitialized() const { return isInitialized; }
  int PlayerRank() const { return playerRank; }
  float ScrollViewMax() const;
  float ScrollPosition() const;
  bool IsClimbing() const { return climbing_; }
  Card* CardOf(int userId) const;
  size_t CardCount() const { return cards.size(); }

  // "6D 13H": whole days and hours left, never below "0D 0H".
  static std::string TimeLeftText(engine::SystemTime end, engine::SystemTime now);
  // The climb's length: min + (max - min) x clamp01(|from - to| / 25).
  static float ClimbDuration(int from, int to, float minDuration = 0.5f, float maxDuration = 3.0f);

 private:
  void ShowTimeLeft();
  void PlaceCard(Card& card, int place, bool target);

  bool isInitialized = false;
  bool climbing_ = false;
  int playerRank = 0;
  std::map<int, engine::Ref<Card>> cards;
  std::vector<engine::Ref<engine::ui::Graphic>> playerCardMaskables;
  LeagueManager* leagueManager = nullptr;
};

}  // namespace game
