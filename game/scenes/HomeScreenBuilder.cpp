/*
 * Builds the home screen's object tree under a canvas and fills the fields of its
 * DefaultHomeScreen controller. Small helpers make the level item, the progression bar and the
 * side buttons; Build puts the pieces together from back to front, since later siblings draw over
 * earlier ones: sky, clouds, level path, banner, progression bar, side buttons, settings and play.
 * Things meant for copying hang under an inactive object, so they never show themselves. Some
 * buttons call the home controller and others a component on the button itself, mostly through a
 * reference tested at click time. The play button's state is set last, once both of its variants
 * are stored.
 */
#include "game/scenes/HomeScreenBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/SpecialOfferUI.h"
#include "game/economy/WinStreakUI.h"
#include "game/scenes/SettingsPanelBuilder.h"
#include "game/screens/DefaultHomeScreen.h"
#include "game/screens/HomeScreenPathItems.h"
#include "game/screens/HomeScreenSlides.h"
#include "game/screens/HomeSideButtons.h"
#include "game/screens/LevelProgressionBar.h"
#include "game/screens/SettingsButton.h"
#include "game/ui/CloudGenerator.h"
#include "game/ui/DynamicGridColumns.h"
#include "game/ui/ScallopBannerBuilder.h"
#include "game/ui/StretchBackground.h"
#include "game/ui/UIStyle.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

namespace {

constexpr glm::vec4 kSky{0.62f, 0.83f, 0.96f, 1.0f};
constexpr glm::vec4 kCloud{1.0f, 1.0f, 1.0f, 0.85f};
constexpr glm::vec4 kBanner{0.98f, 0.57f, 0.13f, 1.0f};
constexpr glm::vec4 kLevelBlue{0.20f, 0.47f, 0.85f, 1.0f};
constexpr glm::vec4 kPathGray{0.72f, 0.74f, 0.78f, 1.0f};
constexpr glm::vec4 kChallenge{0.56f, 0.33f, 0.80f, 1.0f};
// The path's geometry derives from this. At 170 the line is 120 long, and 170 + 120 + 50 = 340 is
// the step between item centres. That leaves 170 between two items' edges, filled by the line with
// 25 units free at each end.
constexpr float kItem = 170.0f;
// Items stand two heights apart; the advance scrolls by an item, a line and
// 50 units, which is exactly that with a line 50 units shorter than an item.
constexpr float kLine = kItem - 50.0f;
constexpr glm::vec4 kPlate{1.0f, 1.0f, 1.0f, 0.45f};

// Takes any callable that accepts a DefaultHomeScreen&. It is copied into the listener and
// outlives this call, so it must not capture references to the builder's locals.
template <class Fn>
void OnClick(engine::ui::Button* button, DefaultHomeScreen* home, Fn fn) {
  engine::Ref<DefaultHomeScreen> ref(home);
  button->onClick.AddListener(
      [ref, fn] {
        if (DefaultHomeScreen* h = ref.get()) fn(*h);
      },
      home);
}

// The "1" is a placeholder, and the box is 170 by 102. A level item holds three of these on the
// same spot in different colours.
engine::ui::Text* Number(RectTransform* parent, const char* name, glm::vec4 color) {
  engine::ui::Text* t = UIStyle::BoldText(name, parent, {kItem, kItem * 0.6f}, "1", 70, color);
  return t;
}

// A challenge mark beside the level item: its number and the kind's first word.
engine::GameObject* Mark(RectTransform* item, const char* name, glm::vec4 color,
                         engine::ui::Text*& number, engine::ui::Text*& kind,
                         engine::ui::Image** bar) {
  // `number` and `kind` are outputs that each call overwrites. `bar` is optional: with null no
  // progress strip is made, otherwise it receives one.
  engine::ui::Image* pill =
      UIFactory::CreateImage(name, item, {250.0f, 110.0f}, "RoundedRect", color);
  // Anchored to the middle of the item's right edge. The pill is 250 wide and centred 150 out, so
  // it starts 25 units clear of the circle.
  UIStyle::Place(pill->rectTransform(), {1.0f, 0.5f}, {150.0f, 0.0f});
  pill->SetRaycastTarget(false);
  RectTransform* rt = pill->rectTransform();
  number = UIStyle::BoldText("Number", rt, {80.0f, 80.0f}, "1", 54, UIStyle::kWhite);
  UIStyle::Place(number->rectTransform(), {0.0f, 0.5f}, {50.0f, 0.0f});
  kind = UIStyle::BoldText("Kind", rt, {160.0f, 70.0f}, "", 40, UIStyle::kWhite);
  // The box runs from 85 to 245, up to just short of the pill's right end at 250; longer words
  // need a smaller font or a wider pill.
  UIStyle::Place(kind->rectTransform(), {0.0f, 0.5f}, {165.0f, 0.0f});
  if (bar) {
    *bar = UIFactory::CreateImage("Progress", rt, {230.0f, 12.0f}, "RoundedRect", UIStyle::kGo);
    (*bar)->SetType(engine::ui::Image::Type::Filled);
    (*bar)->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    (*bar)->SetFillAmount(0.0f);
    // The strip is 12 high and centred 14 above the lower edge, so it spans 8 to 20, under the
    // text.
    UIStyle::Place((*bar)->rectTransform(), {0.5f, 0.0f}, {0.0f, 14.0f});
  }
  // Hidden from the start, so an ordinary level shows no mark unless its item switches one on.
  pill->gameObject().SetActive(false);
  return &pill->gameObject();
}

// Stacks all looks of a level on one spot and stores each in the item, which can then change state
// by switching objects on and off. The numbers are children of the item and not of the circles, so
// hiding a circle does not hide its number: the two have to be switched separately.
HomeScreenLevelItem* LevelTemplate(RectTransform* parent) {
  engine::GameObject* root = UIFactory::CreateUIObject("LevelItem", parent);
  RectTransform* rt = RectTransform::Of(*root);
  rt->SetSizeDelta({kItem, kItem});
  // Anchored to the parent's bottom centre, so once an item stands on the path its y is the height
  // above the path's lower end.
  rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  auto* item = root->AddComponent<HomeScreenLevelItem>();
  item->levelCompleted =
      UIFactory::CreateImage("Completed", rt, {kItem, kItem}, "Circle", UIStyle::kGo);
  item->levelCompleted->gameObject().SetActive(false);
  item->levelActive = UIFactory::CreateImage("Active", rt, {kItem, kItem}, "Circle", UIStyle::kGo);
  item->levelText_green = Number(rt, "NumberGreen", UIStyle::kWhite);
  item->levelText_blue = Number(rt, "NumberBlue", UIStyle::kWhite);
  item->levelText_blue->gameObject().SetActive(false);
  // Made after the completed and active circles and their numbers, so while it is on it covers
  // them. Moving it up would let the white number show through.
  item->levelInActive = UIFactory::CreateImage("Inactive", rt, {kItem, kItem}, "Circle", kPathGray);
  item->levelText_gray = Number(rt, "NumberGray", UIStyle::kInk);
  for (engine::ui::Image* i :
       {item->levelCompleted.get(), item->levelActive.get(), item->levelInActive.get()})
    i->SetRaycastTarget(false);
  // Both variables are reused for the two marks. The first pair must be stored in the item before
  // the second Mark call replaces it.
  engine::ui::Text* n = nullptr;
  engine::ui::Text* k = nullptr;
  item->challengeLevel_active = Mark(rt, "ChallengeMarkOpen", kChallenge, n, k, nullptr);
  item->challengeActiveLevelNumber_text = n;
  item->challengeActiveLevelName_text = k;
  engine::ui::Image* bar = nullptr;
  item->challengeLevel = Mark(rt, "ChallengeMarkLocked", kPathGray, n, k, &bar);
  item->challengeLevelNumber_text = n;
  item->challengeLevelName_text = k;
  item->challengeLevel_progressbar = bar;
  return item;
}

// The track, the stars and the marker all share the track's 680-unit length, so one fraction of it
// means the same place for each of them.
LevelProgressionBar* ProgressionBar(RectTransform* parent) {
  engine::GameObject* root = UIFactory::CreateUIObject("LevelProgressionBar", parent);
  RectTransform* rt = RectTransform::Of(*root);
  rt->SetSizeDelta({680.0f, 56.0f});
  UIStyle::Place(rt, {0.5f, 1.0f}, {30.0f, -440.0f});
  auto* bar = root->AddComponent<LevelProgressionBar>();
  // Larger than the bar by 50 units at each side and 37 above and below, and made first so that it
  // lies behind everything.
  engine::ui::Image* plate =
      UIFactory::CreateImage("Plate", rt, {780.0f, 130.0f}, "RoundedRect", UIStyle::kPanel);
  plate->SetRaycastTarget(false);
  engine::ui::Image* back =
      UIFactory::CreateImage("Back", rt, {680.0f, 56.0f}, "RoundedRect", UIStyle::kDisabled);
  back->SetRaycastTarget(false);
  bar->content = back->rectTransform();
  // Starts with no width. The left anchor and left pivot set below keep its left end fixed, so
  // widening it makes it grow to the right; with a centre pivot it would spread both ways. Unlike
  // the level path's line, this is not a Filled image.
  engine::ui::Image* fill = UIFactory::CreateImage("Fill", back->rectTransform(), {0.0f, 56.0f},
                                                   "RoundedRect", UIStyle::kGem);
  fill->SetRaycastTarget(false);
  fill->rectTransform()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  fill->rectTransform()->SetPivot({0.0f, 0.5f});
  fill->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
  bar->fillImg = fill;

  engine::GameObject* starsRoot = UIFactory::CreateUIObject("Stars", back->rectTransform());
  RectTransform* starsRt = RectTransform::Of(*starsRoot);
  // Stretched over the track so that the stars' parent has the track's width to measure against.
  UIStyle::Stretch(starsRt);
  bar->starsContainer = starsRt;
  for (float pct : HomeScreenBuilder::STAR_PERCENTS) {
    engine::GameObject* s = UIFactory::CreateUIObject("Star", starsRt);
    RectTransform* srt = RectTransform::Of(*s);
    srt->SetSizeDelta({90.0f, 90.0f});
    // Anchored to the left end, so a star's x is its distance from the start of the bar. No x is
    // set here; the star gets its percent, its own rect and its parent's rect to work it out from.
    srt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    auto* star = s->AddComponent<LevelProgressionBarStar>();
    star->percent = pct;
    star->selfRect = srt;
    star->parentRect = starsRt;
    engine::ui::Image* gray = UIStyle::Icon("Outline", srt, 90.0f, "Star", UIStyle::kDisabled);
    engine::ui::Image* colored =
        UIStyle::Icon("OutlineColored", srt, 90.0f, "Star", UIStyle::kShadow);
    // 76 against the outlines' 90, which leaves 7 units of outline visible around a claimed star.
    engine::ui::Image* icon = UIStyle::Icon("Claimed", srt, 76.0f, "Star", UIStyle::kCoin);
    star->outline_gray = &gray->gameObject();
    star->outline_colored = &colored->gameObject();
    star->coloredIcon = &icon->gameObject();
    // Must follow the three assignments above, since the toggles need the layers to switch. The
    // result is an unclaimed star with the plain outline.
    star->ToggleClaimed(false);
    star->ToggleOutline(false);
    // Keeps the order of STAR_PERCENTS, so the list and the table can be matched by index.
    bar->stars.emplace_back(star);
  }

  // Shares the stars' parent and left anchor, so its x is on the same scale as theirs; being added
  // after them, it draws on top.
  engine::GameObject* m = UIFactory::CreateUIObject("Marker", starsRt);
  RectTransform* mrt = RectTransform::Of(*m);
  mrt->SetSizeDelta({120.0f, 120.0f});
  mrt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  auto* marker = m->AddComponent<LevelProgressionBarMarker>();
  engine::ui::Image* bubble =
      UIFactory::CreateImage("Bubble", mrt, {150.0f, 80.0f}, "RoundedRect", UIStyle::kGo);
  UIStyle::Place(bubble->rectTransform(), {0.5f, 0.5f}, {0.0f, 90.0f});
  // The bubble and the reward text share a centre 90 units above the marker. They are siblings, so
  // hiding the bubble leaves the text in place.
  marker->colorOutline = &bubble->gameObject();
  marker->rewardText = UIStyle::BoldText("Reward", mrt, {150.0f, 70.0f}, "", 54, UIStyle::kGem);
  UIStyle::Place(marker->rewardText->rectTransform(), {0.5f, 0.5f}, {0.0f, 90.0f});
  marker->percentText = UIStyle::BoldText("Percent", mrt, {150.0f, 70.0f}, "", 44);
  // An empty object at the marker's centre; it only supplies a position that moves along with the
  // marker.
  engine::GameObject* coinPos = UIFactory::CreateUIObject("GemsFrom", mrt);
  marker->coinPos = coinPos;
  bar->marker = marker;
  m->SetActive(false);
  return bar;
}

// `y` is measured from the top of `group`. It takes effect only where the parent does not lay out
// its children; under a layout group the order of creation decides the place instead.
engine::ui::Button* SideButton(RectTransform* group, const std::string& name, const char* icon,
                               glm::vec4 color, float y) {
  engine::ui::Button* b = UIStyle::Button(name, group, {150.0f, 150.0f}, "", UIStyle::kPill);
  UIStyle::Place(b->rectTransform(), {0.5f, 1.0f}, {0.0f, y});
  engine::ui::Image* i =
      UIStyle::Icon(std::string(name) + "Icon", b->rectTransform(), 96.0f, icon, color);
  i->SetRaycastTarget(false);
  // Raised by 10 to make room for a caption at the lower edge.
  UIStyle::Place(i->rectTransform(), {0.5f, 0.5f}, {0.0f, 10.0f});
  return b;
}

// The small line under a side button: a countdown or a count.
engine::ui::Text* Caption(engine::ui::Button* button, const char* name) {
  engine::ui::Text* t = UIStyle::BoldText(name, button->rectTransform(), {190.0f, 50.0f}, "", 36);
  // Centred 10 below the button's lower edge with a box 50 high, so it reaches 35 units out; keep
  // that free when spacing the buttons.
  UIStyle::Place(t->rectTransform(), {0.5f, 0.0f}, {0.0f, -10.0f});
  return t;
}

// A one-column grid of side buttons at the top of `group`, over a plate.
RectTransform* SideGrid(RectTransform* group) {
  // The sizing runs in a chain: the buttons determine the grid's preferred size, the fitter
  // applies it to the grid's rect, and StretchBackground fits the plate to that rect with padding.
  // The plate starts at zero size for that reason, and comes first so that it lies behind the
  // buttons.
  engine::ui::Image* plate =
      UIFactory::CreateImage("SideGridPlate", group, {0.0f, 0.0f}, "RoundedRect", kPlate);
  plate->SetRaycastTarget(false);
  UIStyle::Place(plate->rectTransform(), {0.5f, 1.0f}, {0.0f, 0.0f});
  plate->rectTransform()->SetPivot({0.5f, 1.0f});
  engine::GameObject* gridObject = UIFactory::CreateUIObject("SideGrid", group);
  RectTransform* gridRt = RectTransform::Of(*gridObject);
  UIStyle::Place(gridRt, {0.5f, 1.0f}, {0.0f, -20.0f});
  // The pivot is at the top on both the grid and the plate, so they grow downward and the first
  // button stays put as others come and go.
  gridRt->SetPivot({0.5f, 1.0f});
  auto* grid = gridObject->AddComponent<engine::ui::GridLayoutGroup>();
  // With the spacing of 24 set below, rows are 194 apart; three buttons need 3 * 170 + 2 * 24 =
  // 558 of the group's 700.
  grid->SetCellSize({150.0f, 170.0f});
  grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(1);
  auto* fitter = gridObject->AddComponent<engine::ui::ContentSizeFitter>();
  fitter->SetHorizontalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
  auto* columns = gridObject->AddComponent<DynamicGridColumns>();
  // Both cases get the same values, so the grid keeps one column and the same spacing however many
  // buttons it has. To allow more columns, change these and not just the constraint count.
  columns->maxColumnsIfFewItems = 1;
  columns->maxColumnsIfManyItems = 1;
  columns->spacingIfFewItems = {0.0f, 24.0f};
  columns->spacingIfManyItems = {0.0f, 24.0f};
  auto* stretch = plate->gameObject().AddComponent<StretchBackground>();
  stretch->gridContent = gridRt;
  stretch->padding = {30.0f, 50.0f};
  return gridRt;
}

// Makes two nested rects: the slot stays at the screen's edge and its content is what slides.
// Buttons must therefore be parented to `content`, which is why it is handed back beside the
// animator.
SideButtonAnimator* SideGroup(RectTransform* root, const char* name, bool left,
                              RectTransform*& content) {
  engine::GameObject* slot = UIFactory::CreateUIObject(name, root);
  RectTransform* slotRt = RectTransform::Of(*slot);
  slotRt->SetSizeDelta({190.0f, 700.0f});
  // With a width of 190 and its centre 110 from the edge, the slot keeps a margin of 15 units on
  // either side of the screen.
  UIStyle::Place(slotRt, {left ? 0.0f : 1.0f, 0.5f}, {left ? 110.0f : -110.0f, 60.0f});
  engine::GameObject* inner = UIFactory::CreateUIObject(std::string(name) + "Content", slotRt);
  content = RectTransform::Of(*inner);
  content->SetSizeDelta({190.0f, 700.0f});
  auto* slide = slot->AddComponent<SideButtonAnimator>();
  slide->itemPosition =
      left ? SideButtonAnimator::ItemPosition::Left : SideButtonAnimator::ItemPosition::Right;
  slide->sizeRectTf = slotRt;
  slide->contentRectTf = content;
  return slide;
}

}  // namespace

// Returns the controller with its fields filled. Statement order is also drawing order here, so
// moving a block can put it behind or in front of others. The controller is added before the first
// button, because the click listeners need it.
DefaultHomeScreen* HomeScreenBuilder::Build(RectTransform* canvas) {
  engine::GameObject* root = UIFactory::CreateUIObject("HomeScreen", canvas);
  RectTransform* rootRt = RectTransform::Of(*root);
  UIStyle::Stretch(rootRt);
  root->AddComponent<engine::ui::CanvasGroup>();
  // Templates the screen copies from, never shown themselves.
  engine::GameObject* templates = UIFactory::CreateUIObject("Templates", rootRt);
  // The parent is inactive, not the templates themselves. A copy placed under an active parent
  // therefore shows at once, with no need to switch it on.
  templates->SetActive(false);
  RectTransform* templatesRt = RectTransform::Of(*templates);

  engine::ui::Image* sky = UIFactory::CreateImage("Sky", rootRt, {0, 0}, "", kSky);
  UIStyle::Stretch(sky->rectTransform());

  // Clouds drift up the sides, one above the other.
  engine::GameObject* clouds = UIFactory::CreateUIObject("Clouds", rootRt);
  RectTransform* cloudsRt = RectTransform::Of(*clouds);
  UIStyle::Stretch(cloudsRt);
  engine::GameObject* cloudPanel = UIFactory::CreateUIObject("CloudColumn", cloudsRt);
  RectTransform* columnRt = RectTransform::Of(*cloudPanel);
  columnRt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  auto* generator = cloudPanel->AddComponent<CloudGenerator>();
  generator->offset = 330.0f;
  // Adds the left template and then the right one, so index 0 of cloudTemplates is the left cloud.
  for (int side = 0; side < 2; ++side) {
    engine::ui::Image* c =
        UIFactory::CreateImage(side == 0 ? "CloudLeft" : "CloudRight", templatesRt,
                               {300.0f, 120.0f}, "RoundedRect", kCloud);
    c->SetRaycastTarget(false);
    generator->cloudTemplates.emplace_back(c->rectTransform());
  }
  // A real cloud and not a template: its parent is active, so the sky has one from the first
  // frame.
  engine::ui::Image* first =
      UIFactory::CreateImage("Cloud", columnRt, {300.0f, 120.0f}, "RoundedRect", kCloud);
  first->SetRaycastTarget(false);
  first->rectTransform()->SetAnchoredPosition({-300.0f, 200.0f});

  auto* home = root->AddComponent<DefaultHomeScreen>();

  // The path: the line and the base come first (the scene's own two
  // children), the built level items follow.
  // Seen between the play button and the progression bar.
  engine::GameObject* pathView = UIFactory::CreateUIObject("LevelPathView", rootRt);
  RectTransform* viewRt = RectTransform::Of(*pathView);
  // Takes its width from the canvas and has a fixed height, from 300 to 1400 above the bottom. The
  // play button reaches up to 285, so the path is cut off just above it.
  viewRt->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  viewRt->SetPivot({0.5f, 0.0f});
  viewRt->SetSizeDelta({0.0f, 1100.0f});
  viewRt->SetAnchoredPosition({0.0f, 300.0f});
  // Clips the path to this view; without it the scrolled items would run over the play button and
  // the bar.
  pathView->AddComponent<engine::ui::RectMask2D>();
  engine::GameObject* path = UIFactory::CreateUIObject("LevelPath", viewRt);
  RectTransform* pathRt = RectTransform::Of(*path);
  pathRt->SetSizeDelta({kItem, 1200.0f});
  pathRt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  // The pivot and anchor are at the bottom, so the path's position is that of its lower end, 120
  // above the view's edge, and its height of 1200 has no effect on where the items stand.
  pathRt->SetPivot({0.5f, 0.0f});
  pathRt->SetAnchoredPosition({0.0f, 120.0f});
  // Longer than the view so that it still fills it after scrolling. Its top is at 120 + 2000 =
  // 2120 against a view height of 1100, which leaves 1020 units, or three steps of 340.
  engine::ui::Image* base =
      UIFactory::CreateImage("PathBase", pathRt, {24.0f, 2000.0f}, "RoundedRect", kPathGray);
  base->SetRaycastTarget(false);
  base->rectTransform()->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  base->rectTransform()->SetPivot({0.5f, 0.0f});
  engine::ui::Image* line =
      UIFactory::CreateImage("Line", pathRt, {24.0f, kLine}, "RoundedRect", UIStyle::kGo);
  line->SetRaycastTarget(false);
  // The line fills vertically by its fill amount and starts empty, over the grey base that shows
  // where it has not filled yet.
  line->SetType(engine::ui::Image::Type::Filled);
  line->SetFillMethod(engine::ui::Image::FillMethod::Vertical);
  line->SetFillAmount(0.0f);
  line->rectTransform()->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  line->rectTransform()->SetPivot({0.5f, 0.0f});
  // 85 + 25 = 110 above the path's lower end, so the line runs from 110 to 230. An item centred at
  // 0 ends at 85 and one centred at 340 begins at 255, which gives the 25 units free at both ends.
  line->rectTransform()->SetAnchoredPosition({0.0f, kItem * 0.5f + 25.0f});
  auto* lineItem = line->gameObject().AddComponent<HomeScreenLineItem>();
  lineItem->fillImage = line;

  home->levelsParent = pathRt;
  home->lineTemplate = lineItem;
  home->levelTemplate = LevelTemplate(templatesRt);

  // The banner: a scalloped edge under "Level n".
  engine::ui::Image* banner = UIFactory::CreateImage("Banner", rootRt, {0.0f, 190.0f}, "", kBanner);
  banner->SetRaycastTarget(false);
  // Stretched from side to side, so the width of 0 given above means the parent's full width.
  banner->rectTransform()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  banner->rectTransform()->SetPivot({0.5f, 1.0f});
  banner->rectTransform()->SetAnchoredPosition({0.0f, -90.0f});
  engine::GameObject* edge = UIFactory::CreateUIObject("Scallops", banner->rectTransform());
  RectTransform* edgeRt = RectTransform::Of(*edge);
  edgeRt->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  // 60 high and centred on the banner's lower edge, so half of each circle hangs below it. Both
  // use the same colour, which hides the upper halves.
  edgeRt->SetSizeDelta({0.0f, 60.0f});
  auto* row = edge->AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->SetChildControlWidth(false);
  row->SetChildControlHeight(false);
  // Kept with the templates; the builder component gets it as its segment to copy, and the strip
  // itself as the container.
  engine::ui::Image* segment =
      UIFactory::CreateImage("Scallop", templatesRt, {90.0f, 60.0f}, "Circle", kBanner);
  segment->SetRaycastTarget(false);
  auto* scallops = edge->AddComponent<ScallopBannerBuilder>();
  scallops->container = edgeRt;
  scallops->segmentTemplate = &segment->gameObject();
  engine::ui::Text* title = UIStyle::BoldText("HomeLevelText", banner->rectTransform(),
                                              {800.0f, 140.0f}, "Level 1", 96, UIStyle::kWhite);
  UIStyle::Place(title->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f});
  home->level_text = title;

  home->levelProgressionBar = ProgressionBar(rootRt);

  // Side buttons, slid in on entry.
  RectTransform* left = nullptr;
  // Both pointers are set by the SideGroup calls below, so no side button can be made before these
  // have run.
  RectTransform* right = nullptr;
  home->startButtons.emplace_back(SideGroup(rootRt, "SideButtonsLeft", true, left));
  home->startButtons.emplace_back(SideGroup(rootRt, "SideButtonsRight", false, right));
  // The right-hand buttons stand in a grid on a plate that follows its size,
  // so a button that hides (a feature not in the game) closes the gap.
  RectTransform* rightGrid = SideGrid(right);
  // In the grid, shop, win streak and special offer stand from top to bottom in the order they are
  // created; the y values passed to SideButton do not set their places.
  engine::ui::Button* shop =
      SideButton(rightGrid, "HomeShopButton", "Coin", UIStyle::kCoin, -80.0f);
  OnClick(shop, home, [](DefaultHomeScreen& h) { h.OnShopButton(); });

  // The left group has no layout, so here the y values do count: -80 and -260 put the two buttons
  // 180 apart, with 30 units between them.
  engine::ui::Button* daily =
      SideButton(left, "DailyRewardButton", "Gift", UIStyle::kHeart, -80.0f);
  auto* dailyButton = daily->gameObject().AddComponent<DailyRewardSideButton>();
  dailyButton->itemPosition = HomeScreenItemPosition::Left;
  dailyButton->timerText = Caption(daily, "DailyRewardTimer");
  // The click goes to the button's own component, and so the reference is to that and not to the
  // home controller.
  engine::Ref<DailyRewardSideButton> dailyRef(dailyButton);
  daily->onClick.AddListener(
      [dailyRef] {
        if (dailyRef) dailyRef->OnButton();
      },
      dailyButton);

  engine::ui::Button* piggy =
      SideButton(left, "PiggyBankButton", "Piggy", UIStyle::kHeart, -260.0f);
  auto* piggyButton = piggy->gameObject().AddComponent<PiggyBankSideButton>();
  piggyButton->itemPosition = HomeScreenItemPosition::Left;
  piggyButton->progressText = Caption(piggy, "PiggyBankProgress");
  // The button's own object serves as the position, so it needs no extra child as the bar's marker
  // does.
  piggyButton->coinPos = &piggy->gameObject();
  engine::Ref<PiggyBankSideButton> piggyRef(piggyButton);
  piggy->onClick.AddListener(
      [piggyRef] {
        if (piggyRef) piggyRef->OnButton();
      },
      piggyButton);

  engine::ui::Button* streak =
      SideButton(rightGrid, "WinStreakButton", "Flame", UIStyle::kOffer, -260.0f);
  auto* streakButton = streak->gameObject().AddComponent<WinStreakSideButton>();
  streakButton->timerText = Caption(streak, "WinStreakTimer");
  streakButton->streakCountText =
      UIStyle::BoldText("WinStreakCount", streak->rectTransform(), {80.0f, 60.0f}, "0", 44);
  UIStyle::Place(streakButton->streakCountText->rectTransform(), {0.5f, 0.5f}, {0.0f, 10.0f});
  engine::ui::Image* shield =
      UIStyle::Icon("WinStreakShield", streak->rectTransform(), 56.0f, "Ring", UIStyle::kGem);
  UIStyle::Place(shield->rectTransform(), {1.0f, 1.0f}, {-20.0f, -20.0f});
  streakButton->shieldIcon = &shield->gameObject();
  streak->onClick.AddListener(
      [] {
        // The instance is looked up at each click and not kept, so the panel may be created after
        // this screen; while there is none, a tap does nothing.
        if (WinStreakUI* ui = WinStreakUI::Instance()) ui->OnSideButton();
      },
      streakButton);

  // The special offer's countdown, shown while the offer is active.
  engine::ui::Button* offer =
      SideButton(rightGrid, "SpecialOfferButton", "Star", UIStyle::kOffer, -440.0f);
  auto* offerButton = offer->gameObject().AddComponent<SpecialOfferSideButton>();
  offerButton->timerText = Caption(offer, "SpecialOfferTimer");
  engine::ui::Image* clock =
      UIStyle::Icon("SpecialOfferClock", offer->rectTransform(), 44.0f, "Circle", UIStyle::kInk);
  UIStyle::Place(clock->rectTransform(), {0.0f, 1.0f}, {24.0f, -24.0f});
  // Stored as an object, so that the clock can be shown and hidden apart from the countdown text.
  offerButton->timeImg = &clock->gameObject();
  OnClick(offer, home, [](DefaultHomeScreen& h) { h.OnSpecialOfferButton(); });

  engine::ui::Button* settings =
      SettingsPanelBuilder::BuildButton(rootRt, "HomeSettingsButton", {-970.0f, -440.0f});
  auto* settingsButton = settings->gameObject().AddComponent<SettingsButton>();
  settingsButton->lifeVariant = &settings->gameObject();
  engine::Ref<SettingsButton> buttonRef(settingsButton);
  settings->onClick.AddListener(
      [buttonRef] {
        if (buttonRef) buttonRef->OnButton();
      },
      settingsButton);

  // The play button: grey while the screen settles, green when it is ready.
  engine::ui::Button* play =
      UIStyle::Button("HomePlayButton", rootRt, {520.0f, 170.0f}, "Play", UIStyle::kGo);
  UIStyle::Place(play->rectTransform(), {0.5f, 0.0f}, {0.0f, 200.0f});
  OnClick(play, home, [](DefaultHomeScreen& h) { h.OnPlayButtonClick(); });
  // Has the size and place of the green button, so swapping the two looks like a change of colour.
  // It takes no input and has no listener, so a tap on it cannot start a level.
  engine::ui::Button* waiting = UIStyle::Button("HomePlayButtonWaiting", rootRt, {520.0f, 170.0f},
                                                "Play", UIStyle::kDisabled);
  waiting->SetInteractable(false);
  UIStyle::Place(waiting->rectTransform(), {0.5f, 0.0f}, {0.0f, 200.0f});
  home->playButton_green = &play->gameObject();
  home->playButton_gray = &waiting->gameObject();
  // Comes after both variants are stored, as it switches between them. The screen starts with the
  // grey one.
  home->TogglePlayButton(false);
  return home;
}

}  // namespace game
