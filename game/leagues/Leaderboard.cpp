/*
 * Builds the board's header and rows in code, fills them from the LeagueManager and animates the
 * player's climb. LoadLeague is the entry for each showing: it runs Initialize, which binds the
 * manager and makes the rows once, then refreshes them, lays the player card over the player's own
 * row and scrolls there. MovePlayerRoutine starts from that state and compares playerRank, the
 * place last shown, with the manager's present rank. Places are zero-based: 0 to 2 go to the fixed
 * top area, later ones to the scrolling list.
 */
#include "game/leagues/Leaderboard.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/leagues/LeagueArt.h"
#include "game/leagues/LeagueManager.h"
#include "game/ui/UIStyle.h"

namespace game {
namespace {

using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::UIFactory;

// Tints for places 0, 1 and 2, in that order; Card::Build indexes this with the medal's number.
constexpr glm::vec4 kMedals[3] = {
    {1.0f, 0.80f, 0.20f, 1}, {0.78f, 0.80f, 0.85f, 1}, {0.80f, 0.52f, 0.30f, 1}};

glm::vec4 Color(const float c[3], float a = 1.0f) {
  return {c[0], c[1], c[2], a};
}

// The colour with its HSV saturation times `k` (at most 1), same hue and value.
glm::vec3 Saturate(glm::vec3 c, float k) {
  // The highest channel stays and the others move away from it by one common factor, which keeps
  // hue and value. For (0.8, 0.6, 0.4) and k = 1.5, s is 0.5 and s2 is 0.75, so the gaps grow by
  // 1.5 and the result is (0.8, 0.5, 0.2).
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  // Black would divide by a zero hi below and a grey by a zero s; neither has a saturation to
  // scale.
  if (hi <= 0.0f || hi == lo) return c;
  const float s = (hi - lo) / hi;
  // Without the cap the lowest channel would go below zero; at s2 = 1 it lands exactly on 0.
  const float s2 = std::min(s * k, 1.0f);
  return glm::vec3(hi) - (glm::vec3(hi) - c) * (s2 / s);
}

// Gives 0 at t = 0 and 1 at t = 1 but passes 1 on the way: at t = 0.5 it is about 1.088. Callers
// therefore overshoot their target briefly.
float OutBack(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1.0f;
  const float u = t - 1.0f;
  return 1.0f + c3 * u * u * u + c1 * u * u;
}
// The climb's easing: slow start and end.
float ScrollEase(float t) {
  // The slope is zero at both ends: t = 0.25 gives about 0.156, 0.5 gives 0.5 and 0.75 gives about
  // 0.844.
  return t * t * (3.0f - 2.0f * t);
}

// Places the text from the parent's left middle, `x` along. Card::Build places the trophy count a
// second time, from the right edge.
Text* Label(const std::string& name, RectTransform* parent, glm::vec2 size, float x, float fontSize,
            engine::ui::TextAnchor align) {
  Text* t = UIStyle::BoldText(name, parent, size, "", fontSize, UIStyle::kInk);
  UIStyle::Place(t->rectTransform(), {0.0f, 0.5f}, {x, 0.0f});
  t->SetAlignment(align);
  // Names are typed by players: never read as markup.
  t->SetSupportRichText(false);
  return t;
}

}  // namespace

// ---- Card ----

Card* Card::Build(engine::ui::RectTransform* parent, float height, const std::string& name) {
  engine::GameObject* go = UIFactory::CreateUIObject(name, parent);
  auto* card = go->AddComponent<Card>();
  engine::ui::RectTransform* rt = engine::ui::RectTransform::Of(*go);
  // Anchored across the parent's top edge with the pivot at its own top, so an anchored y of 0 is
  // the first row and -n * height is row n. PlaceCard's arithmetic depends on this.
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1.0f});
  rt->SetOffsetMin({0, -height});
  rt->SetOffsetMax({0, 0});
  // The visible parts go under this child and not on the card itself, so Hide can blank the row
  // while the card's object stays active and can still carry the player card.
  engine::GameObject* items = UIFactory::CreateUIObject("Items", rt);
  engine::ui::RectTransform* irt = engine::ui::RectTransform::Of(*items);
  irt->SetStretch({16, 6}, {-16, -6});
  Image* bg = UIFactory::CreateImage("Background", irt, {0, 0}, "RoundedRect", UIStyle::kPanel);
  bg->rectTransform()->SetStretch();
  bg->SetRaycastTarget(false);
  card->textBackgrounds.emplace_back(bg);
  card->defaultTextBgColor = UIStyle::kPanel;
  for (int i = 0; i < 3; ++i) {
    Image* medal =
        UIStyle::Icon(fmt::format("Medal{}", i), irt, height * 0.62f, "Circle", kMedals[i]);
    // The medals share the rank number's spot; SetRank shows either one medal or the number.
    UIStyle::Place(medal->rectTransform(), {0.0f, 0.5f}, {60.0f, 0.0f});
    card->rankIcons.emplace_back(&medal->gameObject());
  }
  card->user_rank_text =
      Label("Rank", irt, {110, height * 0.6f}, 60.0f, 40, engine::ui::TextAnchor::MiddleCenter);
  card->avatarImg = league_art::MakeAvatar("Avatar", irt, height * 0.7f);
  UIStyle::Place(card->avatarImg->rectTransform(), {0.0f, 0.5f}, {170.0f, 0.0f});
  card->user_name_text =
      Label("Name", irt, {420, height * 0.6f}, 440.0f, 40, engine::ui::TextAnchor::MiddleLeft);
  // A holder for the coin and the amount, so that SetRank can switch both with one call.
  engine::GameObject* gold = UIFactory::CreateUIObject("Gold", irt);
  UIStyle::Place(engine::ui::RectTransform::Of(*gold), {1.0f, 0.5f}, {-330.0f, 0.0f});
  engine::ui::RectTransform::Of(*gold)->SetSizeDelta({150, height * 0.6f});
  UIStyle::Icon("Coin", engine::ui::RectTransform::Of(*gold), height * 0.45f, "Coin",
                UIStyle::kCoin)
      ->rectTransform()
      ->SetAnchoredPosition({-50, 0});
  card->user_gold_text = UIStyle::BoldText("Reward", engine::ui::RectTransform::Of(*gold),
                                           {100, height * 0.6f}, "", 34, UIStyle::kInk);
  card->user_gold_text->rectTransform()->SetAnchoredPosition({30, 0});
  card->goldParent = gold;
  card->trophyIcon = league_art::MakeTrophy("Trophy", irt, height * 0.5f);
  UIStyle::Place(card->trophyIcon->rectTransform(), {1.0f, 0.5f}, {-170.0f, 0.0f});
  card->user_trophy_text =
      Label("Trophies", irt, {110, height * 0.6f}, 0.0f, 40, engine::ui::TextAnchor::MiddleRight);
  UIStyle::Place(card->user_trophy_text->rectTransform(), {1.0f, 0.5f}, {-70.0f, 0.0f});
  card->items = items;
  return card;
}

// Within Card this method's name hides the type of the same name, which is why the Card code
// writes engine::ui::RectTransform in full.
engine::ui::RectTransform* Card::RectTransform() const {
  return engine::ui::RectTransform::Of(gameObject());
}

// Sets everything that depends on the zero-based place: number, medal, reward visibility and
// background. The tier's tint comes from LoadLeagueConfig, which recolours no background itself,
// so that must run before this for the tint to show.
void Card::SetRank(int rank) {
  if (user_rank_text) user_rank_text->SetText(std::to_string(rank + 1));
  if (goldParent) goldParent->SetActive(rank < 3);
  for (size_t i = 0; i < rankIcons.size(); ++i)
    if (rankIcons[i]) rankIcons[i]->SetActive(static_cast<int>(i) == rank);
  // The medal stands in for the number on the first places.
  if (user_rank_text)
    user_rank_text->gameObject().SetActive(rank >= static_cast<int>(rankIcons.size()));
  // Below the first three places a row falls back to its own default: the panel colour for
  // ordinary rows, the yellow set in Leaderboard::Build for the player card.
  for (auto& bg : textBackgrounds)
    if (bg) bg->SetColor(rank < 3 ? leagueTextBgColor : defaultTextBgColor);
}

void Card::SetLeagueUser(const LeagueUser& user) {
  if (user_name_text) user_name_text->SetText(CleanProfileName(user.Profile.Name()));
  if (user_trophy_text) user_trophy_text->SetText(std::to_string(user.TrophyCount));
  // With no resources or an empty avatar set, the picture already on the card stays.
  if (avatarImg && userProfileResources && userProfileResources->AvatarCount() > 0) {
    league_art::ShowAvatar(avatarImg.get(),
                           userProfileResources->GetAvatar(user.Profile.AvatarID()));
  }
  // This turns a hidden row back on, so after a refresh the player's own row has to be hidden
  // again. LoadLeague therefore calls SetPlayerCard after UpdateCards.
  Show();
}

void Card::LoadLeagueConfig(const LeagueConfig& config) {
  league_art::ShowTrophy(trophyIcon.get(), config);
  const glm::vec3 c(config.secondaryColor[0], config.secondaryColor[1], config.secondaryColor[2]);
  leagueTextBgColor = glm::vec4(Saturate(c, 1.5f), 1.0f);
}

void Card::SetRewardText(int reward) {
  if (user_gold_text) user_gold_text->SetText(std::to_string(reward));
}
void Card::Show() {
  if (items) items->SetActive(true);
}
void Card::Hide() {
  if (items) items->SetActive(false);
}

// ---- Leaderboard ----

std::string Leaderboard::TimeLeftText(engine::SystemTime end, engine::SystemTime now) {
  using namespace std::chrono;
  // The cast drops the started hour: 157 hours and 50 minutes become 157, shown as 6D 13H. An end
  // in the past would count negative and is raised to 0.
  const int64_t left = std::max<int64_t>(duration_cast<std::chrono::hours>(end - now).count(), 0);
  return fmt::format("{}D {}H", left / 24, left % 24);
}

float Leaderboard::ClimbDuration(int from, int to, float minDuration, float maxDuration) {
  // From place 30 to 20 with the default limits, t is 10 / 25 = 0.4 and the climb lasts 0.5 + 2.5
  // * 0.4 = 1.5 seconds. From 25 places on it stays at the maximum.
  const float t = std::clamp(std::abs(from - to) / 25.0f, 0.0f, 1.0f);
  return minDuration + (maxDuration - minDuration) * t;
}

Leaderboard* Leaderboard::Build(RectTransform* parent) {
  engine::GameObject* go = UIFactory::CreateUIObject("Leaderboard", parent);
  RectTransform* rt = RectTransform::Of(*go);
  UIStyle::Stretch(rt);
  auto* board = go->AddComponent<Leaderboard>();
  // Read once from the new component, so the areas below are sized for its initial cardHeight.
  // Changing that field after Build would resize the rows made by CreateCards but not the top area
  // or the viewport.
  const float h = board->cardHeight;
  Image* bg = UIFactory::CreateImage("LeagueBg", rt, {0, 0}, "RoundedRect", UIStyle::kPanel);
  bg->rectTransform()->SetStretch();
  board->leagueBg = bg;
  // Header: trophy, tier name, time left.
  board->trophyImage = league_art::MakeTrophy("Trophy", rt, 150.0f);
  UIStyle::Place(board->trophyImage->rectTransform(), {0.5f, 1.0f}, {0.0f, -100.0f});
  board->leagueNameText = UIStyle::BoldText("LeagueName", rt, {700, 80}, "", 60, UIStyle::kWhite);
  UIStyle::Place(board->leagueNameText->rectTransform(), {0.5f, 1.0f}, {0.0f, -215.0f});
  board->endDateText = UIStyle::BoldText("EndDate", rt, {500, 60}, "", 40, UIStyle::kWhite);
  UIStyle::Place(board->endDateText->rectTransform(), {0.5f, 1.0f}, {0.0f, -280.0f});
  // Places 1-3.
  Image* top = UIFactory::CreateImage("TopUsersBg", rt, {0, 0}, "RoundedRect", UIStyle::kPanel);
  RectTransform* topRt = top->rectTransform();
  topRt->SetAnchors({0, 1}, {1, 1});
  // The header takes the first 330 units. With h = 120 this panel runs from -330 to -710: three
  // rows plus 20, which the 10-unit insets of TopUsers take up again, leaving exactly 360 for the
  // rows.
  topRt->SetOffsetMin({20, -330 - 3 * h - 20});
  topRt->SetOffsetMax({-20, -330});
  board->topUsersBg = top;
  engine::GameObject* topUsers = UIFactory::CreateUIObject("TopUsers", topRt);
  RectTransform::Of(*topUsers)->SetStretch({0, 10}, {0, -10});
  board->topUsersParent = RectTransform::Of(*topUsers);
  // The list: a masked viewport and its content.
  engine::GameObject* view = UIFactory::CreateUIObject("BotUsersContainer", rt);
  RectTransform* viewRt = RectTransform::Of(*view);
  // Starts 20 units below the top panel, at -730 for h = 120. Both offsets repeat the 330 and 3 *
  // h of the panel above and must change together with them.
  viewRt->SetStretch({20, 20}, {-20, -330 - 3 * h - 40});
  view->AddComponent<engine::ui::RectMask2D>();
  board->botUsersContainer = viewRt;
  engine::GameObject* content = UIFactory::CreateUIObject("BotUsers", viewRt);
  RectTransform* contentRt = RectTransform::Of(*content);
  // The content hangs from the viewport's top by its own top edge, so its anchored y is the scroll
  // distance itself; ScrollPosition and SetScrollPos use it without conversion.
  contentRt->SetAnchors({0, 1}, {1, 1});
  contentRt->SetPivot({0.5f, 1.0f});
  contentRt->SetAnchoredPosition({0, 0});
  board->botUsersParent = contentRt;
  // The player card starts as a child of the board and is moved onto the player's row by
  // SetPlayerCard. It is not entered in `cards`, so it does not count in CardCount or
  // ScrollViewMax.
  Card* player = Card::Build(rt, h, "PlayerCard");
  player->defaultTextBgColor = {1.0f, 0.93f, 0.62f, 1.0f};
  board->playerCard = player;
  board->onePlusText = UIStyle::BoldText("OnePlus", rt, {160, 80}, "+1", 56, UIStyle::kGo);
  board->onePlusText->SetAlpha(0.0f);
  return board;
}

void Leaderboard::Initialize() {
  if (isInitialized) return;
  leagueManager = LeagueManager::Instance();
  // isInitialized stays false here, so the next LoadLeague tries again.
  if (!leagueManager) {
    engine::log::Warn("LEADERBOARD::: no league manager; the board stays empty");
    return;
  }
  // Resources assigned before the first showing win over the manager's.
  if (!userProfileResources) userProfileResources = leagueManager->userProfileResources;
  ShowTimeLeft();
  LoadLeagueConfig(leagueManager->GetCurrentLeagueConfig());
  CreateCards();
  if (playerCard) {
    // Gathered once, so a graphic added to the player card later would not follow
    // TogglePlayerCardMask.
    playerCardMaskables.clear();
    for (engine::ui::Graphic* g :
         playerCard->gameObject().GetComponentsInChildren<engine::ui::Graphic>(true))
      playerCardMaskables.emplace_back(g);
  }
  if (onePlusText) onePlusText->SetAlpha(0.0f);
  isInitialized = true;
}

void Leaderboard::ShowTimeLeft() {
  if (!endDateText || !leagueManager) return;
  const auto end = leagueManager->GetCurrentLeagueEndDate();
  const engine::SystemTime now = engine::WallClock::Now();
  // With no end date `now` stands in for it, and because the clock was read once the difference is
  // exactly zero: 0D 0H.
  endDateText->SetText(TimeLeftText(end.value_or(now), now));
}

void Leaderboard::LoadLeagueConfig(const LeagueConfig& config) {
  if (leagueBg) leagueBg->SetColor(Color(config.mainColor));
  if (topUsersBg) topUsersBg->SetColor(Color(config.secondaryColor));
  // The secondary colour: the trophy stands out on the main one.
  league_art::ShowTrophy(trophyImage.get(), config, true);
  if (leagueNameText) leagueNameText->SetText(config.Name());
}

// Builds new rows on every call, so it belongs to Initialize's single run: a second call would
// replace the map's entries and leave the earlier rows under their parents. Names and ranks are
// filled in later, by UpdateCards.
void Leaderboard::CreateCards() {
  const LeagueConfig& tier = leagueManager->GetCurrentLeagueConfig();
  if (playerCard) {
    playerCard->userProfileResources = userProfileResources;
    playerCard->LoadLeagueConfig(tier);
  }
  const auto& users = leagueManager->Leaderboard();
  for (size_t i = 0; i < users.size(); ++i) {
    RectTransform* parent = i < 3 ? topUsersParent.get() : botUsersParent.get();
    Card* card = Card::Build(parent, cardHeight, fmt::format("Card{}", i));
    card->userProfileResources = userProfileResources;
    card->LoadLeagueConfig(tier);
    // Keyed by user, not by place, so a row stays with its user when the order changes.
    cards[users[i].userID] = card;
    PlaceCard(*card, static_cast<int>(i), false);
  }
  // The height covers the rows below the top three: 30 users give 27 * 120 = 3240. The count
  // becomes a float before 3 is taken off, since an unsigned count below 3 would wrap round to a
  // huge number.
  if (botUsersParent)
    botUsersParent->SetSizeDelta(
        {0, cardHeight * std::max<float>(static_cast<float>(users.size()) - 3, 0)});
}

// Null for a user CreateCards made no row for; the callers skip such a user.
Card* Leaderboard::CardOf(int userId) const {
  auto it = cards.find(userId);
  return it == cards.end() ? nullptr : it->second.get();
}

// Under the top area for places 0-2, in the list otherwise, at its row.
void Leaderboard::PlaceCard(Card& card, int place, bool target) {
  RectTransform* parent = place < 3 ? topUsersParent.get() : botUsersParent.get();
  RectTransform* rt = card.RectTransform();
  // The parent changes before any position is read or set, so that CurrentAnchoredPos and `pos`
  // below are measured in the same parent and can be blended.
  if (parent && rt->parentRect() != parent) card.transform().SetParent(&parent->transform(), true);
  // Rows count from the top of their own area: with a height of 120, place 2 is at -240 in the top
  // area and place 5, the list's third row, is at -240 in the list.
  const glm::vec2 pos{0.0f, -cardHeight * static_cast<float>(place < 3 ? place : place - 3)};
  // With `target` the card does not move yet: start and end are stored for the climb's loop to
  // blend.
  if (target) {
    card.CurrentAnchoredPos = rt->anchoredPosition();
    card.TargetAnchoredPos = pos;
  } else {
    rt->SetAnchoredPosition(pos);
    // Equal ends keep a card still if the climb's loop blends it without a new target.
    card.CurrentAnchoredPos = card.TargetAnchoredPos = pos;
  }
}

// Puts every known row at its place at once, without animation, and takes the manager's rank as
// the one shown. Needs leagueManager, so it must come after a successful Initialize.
void Leaderboard::UpdateCards() {
  playerRank = leagueManager->GetPlayerRank();
  const LeagueConfig& tier = leagueManager->GetCurrentLeagueConfig();
  const auto& users = leagueManager->Leaderboard();
  for (size_t i = 0; i < users.size(); ++i) {
    Card* card = CardOf(users[i].userID);
    if (!card) continue;
    card->SetLeagueUser(users[i]);
    card->SetRank(static_cast<int>(i));
    PlaceCard(*card, static_cast<int>(i), false);
    // SetRank hides the reward from place 3 on, so those rows need no amount.
    if (i < 3) card->SetRewardText(tier.GetRankReward(static_cast<int>(i)));
  }
  // An empty or short list leaves the player card as it was instead of reading past the end.
  if (playerCard && playerRank < static_cast<int>(users.size())) {
    playerCard->SetLeagueUser(users[playerRank]);
    playerCard->SetRank(playerRank);
    if (playerRank < 3) playerCard->SetRewardText(tier.GetRankReward(playerRank));
  }
}

void Leaderboard::SetPlayerCard() {
  Card* own = CardOf(LeagueManager::PLAYER_USER_ID);
  if (!own || !playerCard) return;
  // Blanks the row beneath without deactivating the card, which is about to become the player
  // card's parent.
  own->Hide();
  RectTransform* rt = playerCard->RectTransform();
  playerCard->transform().SetParent(&own->transform(), false);
  // Stretched over the row with zero offsets, the player card follows it in the climb and needs no
  // position of its own there.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 0});
  playerCard->transform().SetLocalScale(glm::vec3(1));
}

void Leaderboard::LoadLeague() {
  Initialize();
  if (!isInitialized) return;
  // Each showing: the board may stay in its scene for days.
  ShowTimeLeft();
  UpdateCards();
  SetPlayerCard();
  // Leaves positionOffset rows visible above the player. Place 10 is list row 7, at 840; the
  // scroll goes to 120 * (10 - 3 - 3) = 480, so the row appears 360 below the top, under three
  // others.
  SetScrollPos(cardHeight * static_cast<float>(playerRank - positionOffset - 3));
}

float Leaderboard::ScrollViewMax() const {
  // With 30 cards the limit is 26 * 120 = 3120, one row less than the content's 3240, so the last
  // row can reach the viewport's top but not pass it.
  return cardHeight * std::max<float>(static_cast<float>(cards.size()) - 4, 0);
}

float Leaderboard::ScrollPosition() const {
  return botUsersParent ? botUsersParent->anchoredPosition().y : 0.0f;
}

// Takes raw row arithmetic, negative results included, and clamps it to the list; with four cards
// or fewer the position is always 0.
void Leaderboard::SetScrollPos(float yPos) {
  if (botUsersParent)
    botUsersParent->SetAnchoredPosition({0, std::clamp(yPos, 0.0f, ScrollViewMax())});
}

void Leaderboard::ScrollToIndex(int idx) {
  // `idx` is a place on the whole board, not a row of the list; the 3 takes off the top area.
  SetScrollPos(cardHeight * static_cast<float>(idx - positionOffset - 3));
}

void Leaderboard::UpdateCardsTargetPositions() {
  const auto& users = leagueManager->Leaderboard();
  for (size_t i = 0; i < users.size(); ++i) {
    Card* card = CardOf(users[i].userID);
    if (!card) continue;
    PlaceCard(*card, static_cast<int>(i), true);
    // Takes effect at once, so medals, numbers and tints already show the new order while the rows
    // are still moving.
    card->SetRank(static_cast<int>(i));
  }
}

void Leaderboard::PlayOnePlusAnimation() {
  if (!onePlusText) return;
  struct Rise {
    static engine::Routine Run(engine::Ref<Text> text, glm::vec2 start, float duration) {
      // The reference is tested again after each frame, since the text may be destroyed while the
      // routine is suspended.
      for (float t = 0.0f; text && t < duration; t += engine::Time::deltaTime()) {
        const float k = std::clamp(t / duration, 0.0f, 1.0f);
        text->rectTransform()->SetAnchoredPosition(start + glm::vec2(0, 100.0f * k));
        text->SetAlpha(1.0f - k);
        co_await engine::NextFrame{};
      }
      if (text) text->SetAlpha(0.0f);
    }
  };
  glm::vec2 start(0.0f, 0.0f);
  if (onePlusPositionTf) start = onePlusPositionTf->anchoredPosition();
  onePlusText->SetAlpha(1.0f);
  // The arguments are taken by value and live in the coroutine's frame, so it does not depend on
  // this function's locals. It is started, not awaited: the climb goes on while the text is still
  // fading.
  StartRoutine(Rise::Run(onePlusText, start, onePlusFadeDuration));
}

void Leaderboard::TogglePlayerCardMask(bool isMaskable) {
  for (auto& g : playerCardMaskables)
    if (g) g->SetMaskable(isMaskable);
}

void Leaderboard::MovePlayer() {
  StartRoutine(MovePlayerRoutine());
}

engine::Routine Leaderboard::MovePlayerRoutine() {
  if (!isInitialized || !playerCard) co_return;
  climbing_ = true;
  // Must still be the place shown before the win. UpdateCards overwrites playerRank with the
  // manager's rank, so a LoadLeague between the win and this call would leave no distance to
  // climb.
  const int from = playerRank;
  const int to = leagueManager->GetPlayerRank();
  engine::Transform& pt = playerCard->transform();
  pt.SetLocalScale(glm::vec3(1));
  // Unmasked before it grows and masked again only once it is back to full size.
  TogglePlayerCardMask(false);
  for (float t = 0.0f; t < playerCardScaleDuration; t += engine::Time::deltaTime()) {
    pt.SetLocalScale(
        glm::vec3(1.0f + (playerCardScale - 1.0f) * OutBack(t / playerCardScaleDuration)));
    co_await engine::NextFrame{};
  }
  // The loop's last frame falls short of the duration, so the exact scale is set here.
  pt.SetLocalScale(glm::vec3(playerCardScale));
  co_await engine::Seconds{0.2f};
  const auto& users = leagueManager->Leaderboard();
  // Updates the trophy count but not the place, which the loop below counts down.
  playerCard->SetLeagueUser(users[to]);
  PlayOnePlusAnimation();
  co_await engine::Seconds{0.2f};

  const float d = ClimbDuration(from, to, minScrollDuration, maxScrollDuration);
  const float scrollStart = ScrollPosition();
  // Clamped in advance so the scroll eases over the whole duration. For place 4 the raw value is
  // 120 * (4 - 6) = -240; easing towards that would reach the top early and stand still.
  const float scrollTarget =
      std::clamp(cardHeight * static_cast<float>(to - positionOffset - 3), 0.0f, ScrollViewMax());
  // Records start and end positions for the loop, so it has to run before it.
  UpdateCardsTargetPositions();
  for (float elapsed = 0.0f; elapsed < d;) {
    // Time is added before it is used, so the last pass has t = 1 and rows and scroll land exactly
    // on their targets.
    elapsed += engine::Time::deltaTime();
    const float t = std::clamp(ScrollEase(std::min(elapsed / d, 1.0f)), 0.0f, 1.0f);
    SetScrollPos(scrollStart + t * (scrollTarget - scrollStart));
    for (auto& [id, card] : cards)
      if (card)
        card->RectTransform()->SetAnchoredPosition(
            card->CurrentAnchoredPos + t * (card->TargetAnchoredPos - card->CurrentAnchoredPos));
    // Rounding up keeps the lower place until the next is fully reached: from 9 to 4 at t = 0.5
    // the value is 6.5, so `shown` is 7 and the text reads 8. At t = 1 it is exactly `to`.
    const int shown = static_cast<int>(std::ceil(from + t * (to - from)));
    if (playerCard->user_rank_text) playerCard->user_rank_text->SetText(std::to_string(shown + 1));
    co_await engine::NextFrame{};
  }
  // Until here PlayerRank() reports the old place. SetRank then brings in the medal, tint and
  // reward that the counting loop left alone.
  playerRank = to;
  playerCard->SetRank(to);
  if (to < 3) playerCard->SetRewardText(leagueManager->GetCurrentLeagueConfig().GetRankReward(to));
  for (float t = 0.0f; t < playerCardScaleDuration; t += engine::Time::deltaTime()) {
    // The same easing in reverse, so the card dips slightly below full size before it settles:
    // about 0.996 halfway.
    pt.SetLocalScale(glm::vec3(playerCardScale +
                               (1.0f - playerCardScale) * OutBack(t / playerCardScaleDuration)));
    co_await engine::NextFrame{};
  }
  pt.SetLocalScale(glm::vec3(1));
  TogglePlayerCardMask(true);
  climbing_ = false;
}

}  // namespace game
