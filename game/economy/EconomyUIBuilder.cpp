/*
 * Assembles the managers, the top bar and the buy-a-life pop-up as object trees at fixed offsets,
 * then hands the widgets to the components that drive them. The builders keep no state: each call
 * creates a new tree and returns plain pointers into it. Small helpers give the three pills one
 * layout, so the bar code differs mainly in position, icon and text. The widgets start with
 * stand-by texts and starting visibility, and the components receive references to what they have
 * to change later.
 */
#include "game/economy/EconomyUIBuilder.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/AnimationClip.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinText.h"
#include "game/economy/GemManager.h"
#include "game/economy/GemText.h"
#include "game/economy/LivesManager.h"
#include "game/economy/LivesUI.h"
#include "game/economy/RefillLives.h"
#include "game/services/RewardedAdButton.h"
#include "game/ui/PanelClips.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

namespace {

constexpr float kBarHeight = 100.0f;
constexpr float kBarTop = 20.0f;
constexpr float kPillWidth = 312.0f;
constexpr float kIconSize = 90.0f;
constexpr float kNumberSize = 54.0f;

// A pill anchored to the top edge with its left side `left` units from the
// parent's left (a negative value counts from the right).
UIStyle::Panel Pill(const std::string& name, RectTransform* bar, float left) {
  UIStyle::Panel pill = UIStyle::RoundedPanel(name, bar, {kPillWidth, kBarHeight}, UIStyle::kPill);
  RectTransform* rt = pill.root;
  const float anchorX = left >= 0.0f ? 0.0f : 1.0f;
  // The anchor is the parent's top left or top right corner and the pivot is the pill's own top
  // left corner, so `left` places the pill's left side in both cases. With -348 the 312 wide pill
  // ends 36 units before the right edge.
  rt->SetAnchors({anchorX, 1.0f}, {anchorX, 1.0f});
  rt->SetPivot({0.0f, 1.0f});
  rt->SetAnchoredPosition({left, 0.0f});
  // The pill's background takes no pointer hits, so it does not block what lies behind it.
  pill.body->SetRaycastTarget(false);
  return pill;
}

engine::ui::Image* PillIcon(RectTransform* pill, const char* sprite, glm::vec4 color) {
  engine::ui::Image* icon =
      UIStyle::Icon(std::string(sprite) + "Icon", pill, kIconSize, sprite, color);
  RectTransform* rt = icon->rectTransform();
  // Anchored to the middle of the pill's left edge: 90 * 0.5 + 6 = 51, which leaves a gap of 6
  // before an icon with a centred pivot.
  rt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  rt->SetAnchoredPosition({kIconSize * 0.5f + 6.0f, 0.0f});
  return icon;
}

// The number beside a pill's icon, over the rest of the pill.
engine::ui::Text* PillNumber(RectTransform* pill, const std::string& name, const char* text,
                             float size) {
  engine::ui::Text* t = UIStyle::BoldText(name, pill, {0.0f, 0.0f}, text, size);
  RectTransform* rt = t->rectTransform();
  // The anchors span the whole pill, so the offsets set the size and the zero size given above
  // does not matter. The text starts at 90 + 12 = 102 and stops 18 before the right end, which
  // leaves 192 of the 312 units.
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt->SetOffsetMin({kIconSize + 12.0f, 0.0f});
  rt->SetOffsetMax({-18.0f, 0.0f});
  return t;
}

// One beat: up to 1.28, down to 0.92 and back. The first and last keys are both 1, so a beat that
// has run out leaves the heart at its normal size. Both axes share one curve, which keeps the
// shape undistorted.
engine::AnimationClip HeartBeat() {
  engine::AnimationClip clip;
  clip.name = LivesUI::HEART_CLIP;
  clip.length = 0.36f;
  engine::AnimationCurve scale;
  scale.AddKey(0.0f, 1.0f);
  scale.AddKey(0.12f, 1.28f);
  scale.AddKey(0.24f, 0.92f);
  scale.AddKey(0.36f, 1.0f);
  clip.tracks.push_back({"", "localScale.x", scale});
  clip.tracks.push_back({"", "localScale.y", scale});
  return clip;
}

}  // namespace

// The returned pointers stay valid only as long as the created objects do; the struct owns
// nothing.
EconomyUIBuilder::Managers EconomyUIBuilder::BuildManagers(engine::Transform* parent) {
  Managers m;
  m.coins = engine::GameObject::Create("CoinManager", parent)->AddComponent<CoinManager>();
  m.gems = engine::GameObject::Create("GemManager", parent)->AddComponent<GemManager>();
  m.lives = engine::GameObject::Create("LivesManager", parent)->AddComponent<LivesManager>();
  return m;
}

EconomyUIBuilder::TopBar EconomyUIBuilder::BuildTopBar(RectTransform* parent) {
  TopBar bar;
  engine::GameObject* root = UIFactory::CreateUIObject("TopBar", parent);
  bar.root = RectTransform::Of(*root);
  // Anchored across the parent's full width, so a size delta of 0 in x means exactly as wide as
  // the parent, while the height stays fixed.
  bar.root->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  bar.root->SetPivot({0.5f, 1.0f});
  bar.root->SetSizeDelta({0.0f, kBarHeight});
  bar.root->SetAnchoredPosition({0.0f, -kBarTop});

  // Lives: the count on the heart (or a star while unlimited), the timer beside it.
  UIStyle::Panel lives = Pill("Lives", bar.root, 36.0f);
  engine::ui::Image* heart = PillIcon(lives.root, "Heart", UIStyle::kHeart);
  bar.heartIcon = heart->rectTransform();
  // The count and the star are children of the heart, so they scale with it on every beat.
  engine::ui::Text* count = UIStyle::BoldText("LivesCount", bar.heartIcon, {kIconSize, kIconSize},
                                              "5", 46, UIStyle::kWhite);
  count->rectTransform()->SetAnchoredPosition({0.0f, 4.0f});
  engine::ui::Image* unlimited =
      UIStyle::Icon("Unlimited", bar.heartIcon, kIconSize * 0.5f, "Star", UIStyle::kWhite);
  unlimited->gameObject().SetActive(false);
  engine::ui::Text* timer = PillNumber(lives.root, "RechargeTimer", "FULL", 48);
  // Both timers fill the same rectangle, so the challenge one starts inactive to keep the texts
  // from overlapping.
  engine::ui::Text* challengeTimer = PillNumber(lives.root, "ChallengeTimer", "--", 48);
  challengeTimer->gameObject().SetActive(false);
  auto* beat = heart->gameObject().AddComponent<engine::ClipPlayer>();
  // Unscaled time lets the heart beat even while the game's time scale is zero.
  beat->SetUnscaledTime(true);
  beat->AddClip(HeartBeat());

  // The references are filled in only after AddComponent has returned, so LivesUI cannot use them
  // while it is being created.
  bar.lives = lives.root->gameObject().AddComponent<LivesUI>();
  bar.lives->livesText = count;
  bar.lives->rechargeTimerText = timer;
  bar.lives->rechargeTimerText_challenge = challengeTimer;
  bar.lives->lifeTf = &heart->gameObject();
  bar.lives->unlimitImg = &unlimited->gameObject();
  bar.lives->heartAnimator = beat;

  // Counted from the right edge: -2 * 336 - 12 = -684, so the pill ends at -372, 24 units before
  // the gem pill at -348. The lives pill ends at 348 from the left, so a parent narrower than 1032
  // units would make the two overlap.
  UIStyle::Panel coins = Pill("Coins", bar.root, -2.0f * (kPillWidth + 24.0f) - 12.0f);
  bar.coinIcon = PillIcon(coins.root, "Coin", UIStyle::kCoin)->rectTransform();
  engine::ui::Text* coinNumber = PillNumber(coins.root, "CoinCount", "0", kNumberSize);
  bar.coins = coinNumber->gameObject().AddComponent<CoinText>();

  UIStyle::Panel gems = Pill("Gems", bar.root, -kPillWidth - 36.0f);
  bar.gemIcon = PillIcon(gems.root, "Gem", UIStyle::kGem)->rectTransform();
  engine::ui::Text* gemNumber = PillNumber(gems.root, "GemCount", "0", kNumberSize);
  bar.gems = gemNumber->gameObject().AddComponent<GemText>();
  return bar;
}

// Builds two layers: the holder with the RefillLives component, and under it the screen with
// everything visible. Only the screen is switched off at the end.
RefillLives* EconomyUIBuilder::BuildRefillLivesPopUp(RectTransform* parent) {
  // The pop-up's component stays on an active holder so that it is always found.
  engine::GameObject* holder = UIFactory::CreateUIObject("RefillLives", parent);
  RectTransform* holderRt = RectTransform::Of(*holder);
  UIStyle::Stretch(holderRt);

  engine::GameObject* screen = UIFactory::CreateUIObject("RefillLivesPanel", holderRt);
  RectTransform* screenRt = RectTransform::Of(*screen);
  UIStyle::Stretch(screenRt);
  // Created before the window, so it is drawn behind it and darkens the whole parent.
  engine::ui::Image* dim = UIFactory::CreateImage("Dim", screenRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());

  UIStyle::Panel panel = UIStyle::RoundedPanel("Window", screenRt, {860.0f, 820.0f});
  UIStyle::BoldText("Title", panel.root, {760.0f, 110.0f}, "Need a Life?", 76)
      ->rectTransform()
      ->SetAnchoredPosition({0.0f, 300.0f});
  engine::ui::Image* heart = UIStyle::Icon("Heart", panel.root, 240.0f, "Heart", UIStyle::kHeart);
  heart->rectTransform()->SetAnchoredPosition({0.0f, 100.0f});
  UIStyle::BoldText("PlusOne", heart->rectTransform(), {240.0f, 240.0f}, "+1", 84, UIStyle::kWhite)
      ->rectTransform()
      ->SetAnchoredPosition({0.0f, 8.0f});
  engine::ui::Text* note = UIFactory::CreateText("Message", panel.root, {740.0f, 80.0f},
                                                 "Get a life and keep playing!", 42);
  note->SetColor(UIStyle::kInk);
  note->rectTransform()->SetAnchoredPosition({0.0f, -70.0f});

  // Makes one of two coin buttons of the same size at the same spot, a green one that buys and a
  // gray one that does not react. RefillLives gets both objects and both price texts, so a change
  // to the layout here keeps the pair aligned.
  auto coinButton = [&](const char* name, glm::vec4 color) {
    engine::ui::Button* b = UIStyle::Button(name, panel.root, {340.0f, 130.0f}, "", color);
    b->rectTransform()->SetAnchoredPosition({-190.0f, -250.0f});
    UIStyle::Icon("Coin", b->rectTransform(), 70.0f, "Coin", UIStyle::kCoin)
        ->rectTransform()
        ->SetAnchoredPosition({-90.0f, 0.0f});
    engine::ui::Text* price = UIStyle::BoldText("Price", b->rectTransform(), {180.0f, 110.0f},
                                                "100", 56, UIStyle::kWhite);
    price->rectTransform()->SetAnchoredPosition({40.0f, 0.0f});
    return std::pair{b, price};
  };
  auto [green, greenPrice] = coinButton("CoinGreenButton", UIStyle::kGo);
  auto [gray, grayPrice] = coinButton("CoinGrayButton", UIStyle::kDisabled);
  gray->SetInteractable(false);

  engine::ui::Button* ad =
      UIStyle::Button("AdButton", panel.root, {340.0f, 130.0f}, "", UIStyle::kOffer);
  // Mirrors the coin buttons: with centred pivots they cover -360 to -20 and 20 to 360, a gap of
  // 40 in the middle of the 860 wide window.
  ad->rectTransform()->SetAnchoredPosition({190.0f, -250.0f});
  UIStyle::Icon("Ad", ad->rectTransform(), 70.0f, "Ad", UIStyle::kWhite)
      ->rectTransform()
      ->SetAnchoredPosition({-90.0f, 0.0f});
  UIStyle::BoldText("Free", ad->rectTransform(), {180.0f, 110.0f}, "Free", 52, UIStyle::kWhite)
      ->rectTransform()
      ->SetAnchoredPosition({40.0f, 0.0f});
  auto* adButton = ad->gameObject().AddComponent<RewardedAdButton>();
  adButton->placementID = RewardedAdPlacementID::REFILL_EXTRA_LIFE_RV;

  engine::ui::Button* close =
      UIStyle::Button("CloseButton", panel.root, {96.0f, 96.0f}, "", UIStyle::kDisabled);
  UIStyle::Place(close->rectTransform(), {1.0f, 1.0f}, {-62.0f, -62.0f});
  UIStyle::Icon("Close", close->rectTransform(), 56.0f, "Close", UIStyle::kWhite);

  auto* refill = holder->AddComponent<RefillLives>();
  refill->coinGreenButton = &green->gameObject();
  refill->coinGreenText = greenPrice;
  refill->coinGrayButton = &gray->gameObject();
  refill->coinGrayText = grayPrice;
  refill->adButton = adButton;
  // The animation goes on the screen, not on the holder, since the screen is the part that is
  // shown and hidden.
  refill->panelAnimation = PanelClips::AddTo(*screen, "RefillLives");
  screen->SetActive(false);
  // The listeners hold a Ref and test it before use, so a click that comes after the component is
  // gone does nothing. The gray button gets no listener.
  engine::Ref<RefillLives> ref(refill);
  green->onClick.AddListener(
      [ref] {
        if (ref) ref->OnBuyLifeButton();
      },
      refill);
  close->onClick.AddListener(
      [ref] {
        if (ref) ref->Close();
      },
      refill);
  return refill;
}

}  // namespace game
