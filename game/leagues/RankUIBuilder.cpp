/*
 * Creates the rank UI as object trees in code: the bar with its flying icon and pop-up, the tier
 * ladder, and the side button that opens the ladder. Each builder makes the objects, adds the
 * component that drives them, stores the pieces in that component's fields and returns it. The
 * parts that start hidden are switched off here, and showing them is left to the components. The
 * side button takes the ladder as an argument, so the ladder is built first. Listeners hold a Ref
 * or look the Rank up when they fire, and do nothing if the target is absent.
 */
#include "game/leagues/RankUIBuilder.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/AnimationClip.h"
#include "engine/tween/Animator.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/leagues/PlayerRankUI.h"
#include "game/leagues/Rank.h"
#include "game/leagues/RankLadder.h"
#include "game/services/RewardedAdButton.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UIStyle.h"

namespace game {
namespace {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

// Same value as the default of RankContainer::rank_colored, which is a separate copy, so a change
// of this blue has to be made in both places.
constexpr glm::vec4 kRankBlue{0.36f, 0.52f, 0.93f, 1.0f};

}  // namespace

// The PlayerRankUI sits on the bar's holder under `playScreen`, while the icon and the pop-up it
// controls are children of `overlay`. Switching those two off therefore leaves the component
// itself active.
PlayerRankUI* RankUIBuilder::BuildRankBar(RectTransform* playScreen, RectTransform* overlay) {
  engine::GameObject* holder = UIFactory::CreateUIObject("PlayerRankUI", playScreen);
  RectTransform* root = RectTransform::Of(*holder);
  root->SetSizeDelta({420.0f, 90.0f});
  // Anchored to the top centre, so the bar keeps its 280 units from the top edge whatever the
  // screen's height.
  UIStyle::Place(root, {0.5f, 1.0f}, {0.0f, -280.0f});

  engine::ui::Image* back =
      UIFactory::CreateImage("RankBarBack", root, {300.0f, 34.0f}, "RoundedRect", UIStyle::kPill);
  engine::ui::Image* fill =
      UIFactory::CreateImage("RankBarFill", back->rectTransform(), {300.0f, 34.0f}, "", kRankBlue);
  // With the Filled type the bar grows by fill amount, not by width: both images stay 300 wide,
  // and an amount of 0.5 shows 150 of them.
  fill->SetType(engine::ui::Image::Type::Filled);
  fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  auto* bar = back->gameObject().AddComponent<UIProgressBar>();
  bar->fillerImg = fill;

  // Makes one end of the bar. The number is a child of its badge, so moving the badge carries it
  // along, and the pair lets the caller wire both. At 190 from the middle an 84 wide badge begins
  // at 190 - 42 = 148, just over the bar's end at 150.
  auto badge = [&](const char* name, float x) {
    engine::ui::Image* img = UIStyle::Icon(name, root, 84.0f, "RankBadge", kRankBlue);
    img->rectTransform()->SetAnchoredPosition({x, 0.0f});
    engine::ui::Text* number = UIStyle::BoldText(std::string(name) + "Text", img->rectTransform(),
                                                 {84.0f, 84.0f}, "0", 38, UIStyle::kWhite);
    return std::pair{img, number};
  };
  auto [currentImg, currentText] = badge("CurrentRank", -190.0f);
  auto [nextImg, nextText] = badge("NextRank", 190.0f);

  auto* ui = holder->AddComponent<PlayerRankUI>();
  ui->progressBar = bar;
  ui->rankPBContainer = holder;
  ui->currentRankImage = currentImg;
  ui->nextRankImage = nextImg;
  ui->currentRankText = currentText;
  ui->nextRankText = nextText;

  // The flying icon and the pop-up, above every screen.
  engine::ui::Image* icon = UIStyle::Icon("RankIcon", overlay, 120.0f, "RankBadge", kRankBlue);
  ui->rankIcon = icon->rectTransform();
  // The tier's badge and the rank's stars ride on the icon (badge variant).
  engine::ui::Image* iconBadge = UIFactory::CreateImage("RankIcon1", icon->rectTransform(),
                                                        {0.0f, 0.0f}, "RankTier0", kRankBlue);
  // Stretching ties the badge to the icon's rect, so the 0 by 0 size given above is only a
  // placeholder. The preserved aspect keeps the sprite from being distorted inside it.
  iconBadge->rectTransform()->SetStretch();
  iconBadge->SetPreserveAspect(true);
  iconBadge->SetRaycastTarget(false);
  ui->rankIcon1 = iconBadge;
  engine::ui::Image* iconStar =
      UIStyle::Icon("RankStar", icon->rectTransform(), 60.0f, "RankStars1", UIStyle::kCoin);
  // Anchored to the icon's bottom edge, so the stars stay there if the icon's rect changes size.
  iconStar->rectTransform()->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  iconStar->rectTransform()->SetAnchoredPosition({0.0f, 4.0f});
  ui->rankStar = iconStar;
  ui->rankIconText = UIStyle::BoldText("RankIconText", icon->rectTransform(), {120.0f, 120.0f}, "0",
                                       52, UIStyle::kWhite);
  // Switching off the icon hides the tier badge, the stars and the number with it, since all three
  // are its children.
  icon->gameObject().SetActive(false);

  engine::GameObject* popUp = UIFactory::CreateUIObject("RankUpPopUp", overlay);
  UIStyle::Stretch(RectTransform::Of(*popUp));
  UIFactory::CreateImage("Dim", RectTransform::Of(*popUp), {0.0f, 0.0f}, "", UIStyle::kDim)
      ->rectTransform()
      ->SetStretch();
  UIStyle::Panel panel =
      UIStyle::RoundedPanel("RankUpPanel", RectTransform::Of(*popUp), {760.0f, 900.0f});
  UIStyle::BoldText("Title", panel.root, {700.0f, 100.0f}, "Rank up!", 72)
      ->rectTransform()
      ->SetAnchoredPosition({0.0f, 360.0f});
  engine::ui::Text* reach =
      UIStyle::BoldText("RankReachText", panel.root, {700.0f, 70.0f}, "You reached rank 0", 44);
  reach->rectTransform()->SetAnchoredPosition({0.0f, 270.0f});
  engine::ui::Image* bigBadge =
      UIStyle::Icon("PopUpBadge", panel.root, 220.0f, "RankBadge", kRankBlue);
  bigBadge->rectTransform()->SetAnchoredPosition({-150.0f, 90.0f});
  // Where the flying icon lands, the size of the badge it hands over to.
  engine::GameObject* iconPos = UIFactory::CreateUIObject("PopUpRankIconPos", panel.root);
  // Size and position repeat those of `bigBadge`, 220 units at (-150, 90). Changing one without
  // the other would make the icon land beside the badge or jump in size at the hand-over.
  RectTransform::Of(*iconPos)->SetSizeDelta({220.0f, 220.0f});
  RectTransform::Of(*iconPos)->SetAnchoredPosition({-150.0f, 90.0f});
  ui->popUpRankIconPos = RectTransform::Of(*iconPos);
  // The badge's own entrance once the icon has faded into it.
  auto* badgePlayer = bigBadge->gameObject().AddComponent<engine::ClipPlayer>();
  // Unscaled time lets the pulse play even while the game's time scale is 0.
  badgePlayer->SetUnscaledTime(true);
  engine::AnimationClip activate;
  activate.name = "RankBadgeActivate";
  activate.length = 0.45f;
  engine::AnimationCurve pulse;
  // Starts at 0.8, overshoots to 1.15 at 0.2 s and settles at exactly 1.0, so the badge ends at
  // its normal size. The last key falls on the clip's length of 0.45 s, so the two have to change
  // together.
  pulse.AddKey(0.0f, 0.8f);
  pulse.AddKey(0.2f, 1.15f);
  pulse.AddKey(0.45f, 1.0f);
  // Both axes share one curve, which keeps the badge's proportions through the pulse.
  activate.tracks.push_back({"", "localScale.x", pulse});
  activate.tracks.push_back({"", "localScale.y", pulse});
  badgePlayer->AddClip(activate);
  auto* badgeAnimator = bigBadge->gameObject().AddComponent<engine::Animator>();
  badgeAnimator->player = badgePlayer;
  // The trigger finds its clip by name, so passing `activate.name` keeps the two equal after a
  // rename.
  badgeAnimator->AddTrigger(PlayerRankUI::ACTIVATE_TRIGGER, activate.name);
  ui->rankAnimation = badgeAnimator;
  ui->popUpRankBadge = bigBadge;
  ui->isAbtest = true;
  // The number hangs under the badge, so the pulse scales the two together.
  engine::ui::Text* level = UIStyle::BoldText("RankLevelText", bigBadge->rectTransform(),
                                              {220.0f, 220.0f}, "1", 90, UIStyle::kWhite);
  engine::GameObject* nameBox = UIFactory::CreateUIObject("RankNameBox", panel.root);
  RectTransform::Of(*nameBox)->SetSizeDelta({300.0f, 70.0f});
  RectTransform::Of(*nameBox)->SetAnchoredPosition({-150.0f, -60.0f});
  engine::ui::Text* name = UIStyle::BoldText("RankNameText", RectTransform::Of(*nameBox),
                                             {300.0f, 70.0f}, "", 40, kRankBlue);
  engine::GameObject* rewardHolder = UIFactory::CreateUIObject("ShopRewardHolder", panel.root);
  RectTransform::Of(*rewardHolder)->SetAnchoredPosition({170.0f, 90.0f});
  engine::ui::Image* shopReward = UIStyle::Icon("ShopReward", RectTransform::Of(*rewardHolder),
                                                170.0f, "WormIcon", UIStyle::kGo);
  engine::ui::Image* coin = UIStyle::Icon("RewardCoin", panel.root, 80.0f, "Coin", UIStyle::kCoin);
  coin->rectTransform()->SetAnchoredPosition({-60.0f, -150.0f});
  engine::ui::Text* amount =
      UIStyle::BoldText("RewardAmountText", panel.root, {200.0f, 80.0f}, "+5", 56);
  amount->rectTransform()->SetAnchoredPosition({60.0f, -150.0f});

  // Gets no click listener here and is only handed to the component. It forms a pair with the ad
  // button: 300 wide each, centred at -170 and 170, they leave 40 units between them.
  engine::ui::Button* cont =
      UIStyle::Button("ContinueButton", panel.root, {300.0f, 120.0f}, "", UIStyle::kGo);
  cont->rectTransform()->SetAnchoredPosition({-170.0f, -330.0f});
  engine::ui::Text* contReward = UIStyle::BoldText("CoinBtnRewardText", cont->rectTransform(),
                                                   {280.0f, 110.0f}, "5", 52, UIStyle::kWhite);
  engine::ui::Button* ad =
      UIStyle::Button("RankUp3xButton", panel.root, {300.0f, 120.0f}, "", UIStyle::kOffer);
  ad->rectTransform()->SetAnchoredPosition({170.0f, -330.0f});
  // The label and the reward split the button: 140 wide each and centred at -70 and 70, they meet
  // in the middle and fill 280 of its 300 units.
  engine::ui::Text* adLabel = UIStyle::BoldText("RvButtonText", ad->rectTransform(),
                                                {140.0f, 110.0f}, "x0", 44, UIStyle::kWhite);
  adLabel->rectTransform()->SetAnchoredPosition({-70.0f, 0.0f});
  engine::ui::Text* adReward = UIStyle::BoldText("RvBtnRewardText", ad->rectTransform(),
                                                 {140.0f, 110.0f}, "15", 52, UIStyle::kWhite);
  adReward->rectTransform()->SetAnchoredPosition({70.0f, 0.0f});
  auto* adButton = ad->gameObject().AddComponent<RewardedAdButton>();
  // The ladder's ad button uses this same placement, so the two differ not by ID but by what
  // `onSuccess` calls: OnCoinRewardedAd here, OnRankUpButton there.
  adButton->placementID = RewardedAdPlacementID::RANK_UP_3X_RV;
  // The gem amounts are children of the panel, not of the buttons, and stand right under them: a
  // button reaches down to -330 - 60 = -390, where the 60 high text centred at -420 begins. Moving
  // a button means moving its gem text too.
  engine::ui::Text* gemReward =
      UIStyle::BoldText("GemBtnRewardText", panel.root, {280.0f, 60.0f}, "10", 36, UIStyle::kGem);
  gemReward->rectTransform()->SetAnchoredPosition({-170.0f, -420.0f});
  engine::ui::Text* gemAdReward =
      UIStyle::BoldText("GemRvBtnRewardText", panel.root, {280.0f, 60.0f}, "30", 36, UIStyle::kGem);
  gemAdReward->rectTransform()->SetAnchoredPosition({170.0f, -420.0f});

  ui->popUp = popUp;
  ui->rankReachText = reach;
  ui->rankLevelText = level;
  ui->rankNameText = name;
  ui->shop_reward = shopReward;
  ui->rewardAmountText = amount;
  ui->popUpContinueBtn = cont;
  ui->coinBtnRewardText = contReward;
  ui->rvButtonText = adLabel;
  ui->rvBtnRewardText = adReward;
  ui->gemBtnRewardText = gemReward;
  ui->gemRvBtnRewardText = gemAdReward;
  // The ad may end long after this call, so the listener captures a Ref and tests it then. An
  // empty Ref turns the callback into a no-op.
  engine::Ref<PlayerRankUI> ref(ui);
  adButton->onSuccess.AddListener(
      [ref] {
        if (ref) ref->OnCoinRewardedAd();
      },
      ui);
  popUp->SetActive(false);
  return ui;
}

// Lays out a scrolling column of tier rows inside a panel. Rows are made once from
// `rank->rankDatas`, with names, sprites and colours taken at that moment, so a tier added to the
// data later gets no row from here.
RankLadder* RankUIBuilder::BuildLadder(RectTransform* overlay, Rank* rank) {
  // A scene being built is not searched yet: the builder hands its Rank over.
  if (!rank) rank = Rank::Instance();
  // The ladder lives on a holder that stays on, so it follows rank-ups while closed.
  engine::GameObject* holder = UIFactory::CreateUIObject("RankLadder", overlay);
  UIStyle::Stretch(RectTransform::Of(*holder));
  engine::GameObject* screen = UIFactory::CreateUIObject("RankScreen", RectTransform::Of(*holder));
  UIStyle::Stretch(RectTransform::Of(*screen));
  UIFactory::CreateImage("Dim", RectTransform::Of(*screen), {0.0f, 0.0f}, "", UIStyle::kDim)
      ->rectTransform()
      ->SetStretch();
  UIStyle::Panel panel =
      UIStyle::RoundedPanel("RankPanel", RectTransform::Of(*screen), {900.0f, 1500.0f});
  UIStyle::BoldText("Title", panel.root, {800.0f, 100.0f}, "Ranks", 72)
      ->rectTransform()
      ->SetAnchoredPosition({0.0f, 660.0f});
  engine::GameObject* viewport = UIFactory::CreateUIObject("Viewport", panel.root);
  // The viewport spans 580 down to -540 in the panel. That keeps it clear of the title, whose box
  // ends at 610, and of the ad button, which begins at -580.
  RectTransform::Of(*viewport)->SetSizeDelta({860.0f, 1120.0f});
  RectTransform::Of(*viewport)->SetAnchoredPosition({0.0f, 20.0f});
  engine::GameObject* content = UIFactory::CreateUIObject("Content", RectTransform::Of(*viewport));
  RectTransform* contentRect = RectTransform::Of(*content);
  // Anchor and pivot both at the top centre make the content grow downwards when its height is
  // set, so row positions are negative distances from its top.
  contentRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  contentRect->SetPivot({0.5f, 1.0f});
  // Added before the rows because the defaults of its fields rowHeight, rowSpacing and cellHeight
  // drive the layout below.
  auto* ladder = holder->AddComponent<RankLadder>();
  const float rowStep = ladder->rowHeight + ladder->rowSpacing;
  // Alpha 0 keeps it invisible until its colour is changed. It shares the rows' top anchor, so its
  // position can be given in the same terms as theirs.
  engine::ui::Image* selected = UIFactory::CreateImage("SelectedBg", contentRect, {840.0f, 60.0f},
                                                       "RoundedRect", {1.0f, 0.9f, 0.5f, 0.0f});
  selected->rectTransform()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  // With no Rank passed in and no instance either, this is 0: the panel and its buttons are still
  // built, just without rows.
  const size_t tiers = rank ? rank->rankDatas.size() : 0;
  for (size_t t = 0; t < tiers; ++t) {
    const RankDataSO& tier = rank->rankDatas[t];
    engine::GameObject* rowObject =
        UIFactory::CreateUIObject("Tier" + std::to_string(t), contentRect);
    RectTransform* row = RectTransform::Of(*rowObject);
    row->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    row->SetSizeDelta({840.0f, ladder->rowHeight});
    // The centre of row t, half a row below its top edge. With 260 high rows and 24 of spacing a
    // step is 284, so row 0 sits at -130, row 1 at -414 and row 2 at -698.
    row->SetAnchoredPosition({0.0f, -ladder->rowHeight * 0.5f - rowStep * static_cast<float>(t)});
    auto* container = rowObject->AddComponent<RankContainer>();
    // Rows start gray, in line with the container's `colored_`, which starts false.
    container->rankImg = UIFactory::CreateImage("RowBack", row, {840.0f, ladder->rowHeight},
                                                "RoundedRect", container->rank_gray);
    container->rankName =
        UIStyle::BoldText("RankName", row, {300.0f, 60.0f}, tier.Name(), 38, UIStyle::kWhite);
    container->rankName->rectTransform()->SetAnchoredPosition({-250.0f, 90.0f});
    container->star_1 = UIStyle::Icon("Star1", row, 40.0f, "RankStar", UIStyle::kWhite);
    container->star_1->rectTransform()->SetAnchoredPosition({-80.0f, 90.0f});
    container->star_2 = UIStyle::Icon("Star2", row, 40.0f, "RankStar", UIStyle::kWhite);
    container->star_2->rectTransform()->SetAnchoredPosition({-36.0f, 90.0f});
    for (int k = 0; k < 3; ++k) {
      // Object names count the ranks from 1 across tiers, three to a tier: t = 0 gives Rank1 to
      // Rank3, and t = 2 with k = 2 gives 2 * 3 + 2 + 1 = 9.
      engine::GameObject* cellObject = UIFactory::CreateUIObject(
          "Rank" + std::to_string(t * 3 + static_cast<size_t>(k) + 1), row);
      RectTransform* cell = RectTransform::Of(*cellObject);
      cell->SetSizeDelta({220.0f, ladder->cellHeight});
      // Cells are 260 apart and 220 wide, which leaves a gap of 40 for the connecting lines. The
      // outer cells reach 370, inside the row's half width of 420.
      cell->SetAnchoredPosition({-260.0f + 260.0f * static_cast<float>(k), -20.0f});
      auto* item = cellObject->AddComponent<RankItem>();
      // Both frames, and further down both badges, are created on the same spot and left active.
      // Which one of each pair shows depends on the state the item is put in later.
      item->rank_colored_frame = &UIFactory::CreateImage("FrameColored", cell, {200.0f, 180.0f},
                                                         "RoundedRect", UIStyle::kPanel)
                                      ->gameObject();
      item->rank_gray_frame = &UIFactory::CreateImage("FrameGray", cell, {200.0f, 180.0f},
                                                      "RoundedRect", {0.85f, 0.85f, 0.87f, 1.0f})
                                   ->gameObject();
      item->rank_colored = UIStyle::Icon("Colored", cell, 120.0f, tier.Sprite(), tier.color);
      item->rank_gray = UIStyle::Icon("Gray", cell, 120.0f, tier.Sprite(), item->lockedColor);
      // Both badges need the same offset, or the emblem would jump when the cell changes state;
      // the number below repeats it to stay centred on them.
      for (auto* badge : {item->rank_colored.get(), item->rank_gray.get()})
        badge->rectTransform()->SetAnchoredPosition({0.0f, 15.0f});
      item->rankNumber =
          UIStyle::BoldText("Number", cell, {120.0f, 80.0f}, "0", 44, UIStyle::kWhite);
      item->rankNumber->rectTransform()->SetAnchoredPosition({0.0f, 15.0f});
      item->rewardImg = UIStyle::Icon("Coin", cell, 40.0f, "Coin", UIStyle::kCoin);
      item->rewardImg->rectTransform()->SetAnchoredPosition({-60.0f, -65.0f});
      item->rankReward = UIStyle::BoldText("Reward", cell, {100.0f, 50.0f}, "+5", 34);
      item->rankReward->rectTransform()->SetAnchoredPosition({0.0f, -65.0f});
      // The rank's stars within its tier, under the badge.
      item->startImg = UIStyle::Icon("Stars", cell, 60.0f, "RankStars1", UIStyle::kCoin);
      item->startImg->rectTransform()->SetAnchoredPosition({70.0f, -66.0f});
      // The ladder's line: a grey track and its fill on each side of the
      // badge, meeting the neighbours' halfway across the gap.
      auto line = [&](const char* name, float x) {
        engine::ui::Image* track = UIFactory::CreateImage(
            std::string(name) + "Track", cell, {24.0f, 12.0f}, "", {0.80f, 0.80f, 0.83f, 1.0f});
        track->rectTransform()->SetAnchoredPosition({x, 15.0f});
        track->SetRaycastTarget(false);
        engine::ui::Image* fill =
            UIFactory::CreateImage(name, track->rectTransform(), {24.0f, 12.0f}, "", tier.color);
        fill->SetType(engine::ui::Image::Type::Filled);
        fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
        // Starts empty, so a line that is not set shows just its grey track.
        fill->SetFillAmount(0.0f);
        fill->SetRaycastTarget(false);
        return fill;
      };
      item->fillLineBottom = line("LineBottom", -122.0f);
      item->fillLineTop = line("LineTop", 122.0f);
      engine::ui::Image* check = UIStyle::Icon("Check", cell, 56.0f, "Check", UIStyle::kGo);
      check->rectTransform()->SetAnchoredPosition({70.0f, 60.0f});
      item->checkMark = &check->gameObject();
      check->gameObject().SetActive(false);
      // Items go in from k = 0 to 2 and containers by tier, so walking the containers and then
      // their items yields the ranks in ascending order.
      container->rankItems.emplace_back(item);
    }
    ladder->rankContainers.emplace_back(container);
  }
  // One full step per tier, the last included: three tiers give 852, with 24 units free below the
  // last row. From four tiers on, 1136 exceeds the 1120 high viewport and there is something to
  // scroll.
  contentRect->SetSizeDelta({840.0f, rowStep * static_cast<float>(tiers)});
  // Clips the rows to the viewport; without it they would show over the title and the ad button
  // while scrolling.
  viewport->AddComponent<engine::ui::RectMask2D>();
  auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
  scroll->SetContent(contentRect);
  scroll->SetHorizontal(false);

  engine::ui::Button* ad =
      UIStyle::Button("RankUpAdButton", panel.root, {420.0f, 120.0f}, "Rank up", UIStyle::kOffer);
  ad->rectTransform()->SetAnchoredPosition({0.0f, -640.0f});
  auto* adButton = ad->gameObject().AddComponent<RewardedAdButton>();
  adButton->placementID = RewardedAdPlacementID::RANK_UP_3X_RV;
  adButton->onSuccess.AddListener(
      [] {
        // Asks for the instance when the ad succeeds instead of capturing `rank`, a plain pointer
        // that could be outdated by then. With no instance the success has no effect.
        if (Rank* r = Rank::Instance()) r->OnRankUpButton();
      },
      ladder);
  engine::ui::Button* close =
      UIStyle::Button("CloseButton", panel.root, {96.0f, 96.0f}, "", UIStyle::kDisabled);
  UIStyle::Place(close->rectTransform(), {1.0f, 1.0f}, {-62.0f, -62.0f});
  UIStyle::Icon("Close", close->rectTransform(), 56.0f, "Close", UIStyle::kWhite);
  engine::Ref<RankLadder> ref(ladder);
  close->onClick.AddListener(
      [ref] {
        if (ref) ref->Close();
      },
      ladder);

  ladder->scrollContent = contentRect;
  ladder->selectedBgContent = selected->rectTransform();
  // This has to be the inner screen: with the holder here, hiding the panel would also switch off
  // the component that listens for rank changes.
  ladder->panel = screen;
  screen->SetActive(false);
  return ladder;
}

// `ladder` may be null: the Ref is then empty and a press does nothing.
RankSideButton* RankUIBuilder::BuildSideButton(RectTransform* screen, RankLadder* ladder) {
  engine::ui::Button* button =
      UIStyle::Button("RankSideButton", screen, {150.0f, 150.0f}, "", UIStyle::kPill);
  UIStyle::Place(button->rectTransform(), {0.0f, 0.5f}, {110.0f, 260.0f});
  auto* side = button->gameObject().AddComponent<RankSideButton>();
  side->progressImage =
      UIStyle::Icon("TierBadge", button->rectTransform(), 110.0f, "RankTier0", kRankBlue);
  side->rankNumber = UIStyle::BoldText("RankNumber", side->progressImage->rectTransform(),
                                       {110.0f, 110.0f}, "0", 46, UIStyle::kWhite);
  side->starImage =
      UIStyle::Icon("Star", button->rectTransform(), 72.0f, "RankStars1", {1.0f, 0.8f, 0.2f, 1.0f});
  // Puts the star on the badge's lower rim: the 110 high badge ends at -55, and the star is
  // centred at -58.
  side->starImage->rectTransform()->SetAnchoredPosition({0.0f, -58.0f});
  engine::Ref<RankLadder> ref(ladder);
  button->onClick.AddListener(
      [ref] {
        if (ref) ref->Open();
      },
      side);
  return side;
}

}  // namespace game
