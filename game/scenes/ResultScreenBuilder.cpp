/*
 * Builds the two screens that end a level, the completed one and the failed one, and wires them to
 * their controllers. Both start from MakeFrame, place their widgets in the window with the small
 * helpers, add the controller to the frame's root, hand it the widgets it updates, and connect the
 * buttons through OnClick at the end. The caller gets back a plain struct with the controller, the
 * content object and the buttons.
 */
#include "game/scenes/ResultScreenBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIInputBlocker.h"
#include "game/economy/MissionsUIManager.h"
#include "game/screens/LevelCompleteController.h"
#include "game/screens/LevelFailController.h"
#include "game/ui/PanelClips.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

namespace {

// Dark green, for the number of extra moves on its pale green pill.
constexpr glm::vec4 kMovesInk{0.16f, 0.50f, 0.19f, 1.0f};

// The nested layers of one screen, from the outside in. The pointers merely refer to objects
// placed under the parent.
struct Frame {
  engine::GameObject* root = nullptr;
  engine::GameObject* content = nullptr;
  engine::GameObject* panel = nullptr;
  UIStyle::Panel window;
};

// Screen root -> content -> animated panel (dim backdrop + window).
Frame MakeFrame(RectTransform* parent, const std::string& name, glm::vec2 windowSize) {
  Frame f;
  // The root carries the controller and the blocker, the content is the layer handed to the
  // caller, and the panel gets the clips. Keeping them apart lets the content be hidden or the
  // panel animated without touching the controller's object.
  f.root = UIFactory::CreateUIObject(name + "State", parent);
  UIStyle::Stretch(RectTransform::Of(*f.root));
  // Blocking starts switched off, and nothing in this builder turns it on.
  f.root->AddComponent<engine::ui::UIInputBlocker>()->SetBlocked(false);
  f.content = UIFactory::CreateUIObject(name + "Content", RectTransform::Of(*f.root));
  UIStyle::Stretch(RectTransform::Of(*f.content));
  f.panel = UIFactory::CreateUIObject(name + "Panel", RectTransform::Of(*f.content));
  RectTransform* panelRt = RectTransform::Of(*f.panel);
  UIStyle::Stretch(panelRt);
  engine::ui::Image* dim = UIFactory::CreateImage("Dim", panelRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  f.window = UIStyle::RoundedPanel("Window", panelRt, windowSize);
  // A little above the middle, clear of the top bar.
  f.window.root->SetAnchoredPosition({0.0f, 40.0f});
  return f;
}

// Centred under the window's top edge and anchored there, so the title keeps its distance of 110
// from the edge when the window's height changes.
engine::ui::Text* Title(RectTransform* window, const char* text) {
  engine::ui::Text* t = UIStyle::BoldText("Title", window, {820.0f, 120.0f}, text, 84);
  UIStyle::Place(t->rectTransform(), {0.5f, 1.0f}, {0.0f, -110.0f});
  return t;
}

// A button anchored to the bottom of the window, `fromBottom` to its centre.
engine::ui::Button* BottomButton(RectTransform* window, const std::string& name, glm::vec2 size,
                                 float fromBottom, glm::vec4 color) {
  // The button is made without text, because the callers add a label of their own beside the
  // icons.
  engine::ui::Button* b = UIStyle::Button(name, window, size, "", color);
  UIStyle::Place(b->rectTransform(), {0.5f, 0.0f}, {0.0f, fromBottom});
  return b;
}

// Adds white text at `x` from the parent's middle. The box is 1.4 times as tall as the font size,
// so size 60 gets a height of 84.
engine::ui::Text* Label(RectTransform* parent, const std::string& name, const std::string& text,
                        float size, float x, float width = 360.0f) {
  engine::ui::Text* t =
      UIStyle::BoldText(name, parent, {width, size * 1.4f}, text, size, UIStyle::kWhite);
  t->rectTransform()->SetAnchoredPosition({x, 0.0f});
  return t;
}

// The sprite's name also serves as the object's name, so two icons with the same sprite under one
// parent would share it.
engine::ui::Image* IconAt(RectTransform* parent, const char* sprite, float size, glm::vec2 at,
                          glm::vec4 color) {
  engine::ui::Image* icon = UIStyle::Icon(sprite, parent, size, sprite, color);
  icon->rectTransform()->SetAnchoredPosition(at);
  return icon;
}

// Connects a button to a method of a screen. The listener keeps a Ref and asks it for the pointer
// at each click, so a click after the screen is gone does nothing. Screen is deduced from the
// pointer and from the handler alike, so the handler has to be declared in that very class; one
// inherited from a base would not compile.
template <class Screen>
void OnClick(engine::ui::Button* button, Screen* screen, void (Screen::*handler)()) {
  engine::Ref<Screen> ref(screen);
  button->onClick.AddListener(
      [ref, handler] {
        if (Screen* s = ref.get()) (s->*handler)();
      },
      screen);
}

}  // namespace

// The upper parts are anchored to the window's top edge and the buttons to its bottom edge. When
// the window goes from its base height to the taller one for missions, the two groups move apart
// and the room for the list opens between them. Anything added here needs to be anchored to one of
// those edges as well.
ResultScreenBuilder::Complete ResultScreenBuilder::BuildLevelComplete(RectTransform* parent,
                                                                      bool withMissionList) {
  Complete out;
  Frame f = MakeFrame(parent, "LevelComplete", {WINDOW_WIDTH, COMPLETE_BASE_HEIGHT});
  RectTransform* window = f.window.root;
  Title(window, "Level Complete!");

  // Three stars, the middle one raised.
  const glm::vec2 stars[] = {{-175.0f, -270.0f}, {0.0f, -245.0f}, {175.0f, -270.0f}};
  // The middle star is larger, 170 against 130, and its centre is 25 higher than those of its
  // neighbours.
  const float sizes[] = {130.0f, 170.0f, 130.0f};
  for (int i = 0; i < 3; ++i) {
    engine::ui::Image* star = UIStyle::Icon("Star", window, sizes[i], "Star", UIStyle::kCoin);
    UIStyle::Place(star->rectTransform(), {0.5f, 1.0f}, stars[i]);
  }

  // The reward: a large coin and its number.
  engine::GameObject* reward = UIFactory::CreateUIObject("Reward", window);
  RectTransform* rewardRt = RectTransform::Of(*reward);
  rewardRt->SetSizeDelta({600.0f, 170.0f});
  UIStyle::Place(rewardRt, {0.5f, 1.0f}, {0.0f, -450.0f});
  IconAt(rewardRt, "Coin", 140.0f, {-100.0f, 0.0f}, UIStyle::kCoin);
  // The zero is a starting text; the controller receives this field and the two numbers on the
  // buttons.
  engine::ui::Text* coinText = UIStyle::BoldText("CoinText", rewardRt, {300.0f, 160.0f}, "0", 120);
  coinText->rectTransform()->SetAnchoredPosition({90.0f, 0.0f});

  // This area is made in both cases. Without a mission list it stays empty and the controller's
  // missionsUIManager is not set here.
  engine::GameObject* missions = UIFactory::CreateUIObject("Missions", window);
  RectTransform* missionsRt = RectTransform::Of(*missions);
  missionsRt->SetSizeDelta({820.0f, MISSION_LIST_HEIGHT - 20.0f});
  missionsRt->SetPivot({0.5f, 1.0f});
  UIStyle::Place(missionsRt, {0.5f, 1.0f}, {0.0f, -560.0f});

  // Double for a video (orange, the offer), and the plain claim (green).
  engine::ui::Button* doubled =
      BottomButton(window, "LevelCompleteDoubleButton", {760.0f, 150.0f}, 300.0f, UIStyle::kOffer);
  RectTransform* doubledRt = doubled->rectTransform();
  IconAt(doubledRt, "Ad", 84.0f, {-280.0f, 0.0f}, UIStyle::kWhite);
  // The parts are laid out by hand across the 760 wide button: the label's box runs from -240 to
  // 120, the coin from 129 to 201, and the number is centred at 265. A longer label would run into
  // the coin.
  Label(doubledRt, "Label", "Claim x2", 58, -60.0f);
  IconAt(doubledRt, "Coin", 72.0f, {165.0f, 0.0f}, UIStyle::kCoin);
  engine::ui::Text* doubleCoins = Label(doubledRt, "Coins", "0", 60, 265.0f, 160.0f);

  // Centred 120 from the bottom and 130 tall, this button ends at 185. The one above it, centred
  // at 300 and 150 tall, starts at 225, which leaves 40 between them.
  engine::ui::Button* next =
      BottomButton(window, "LevelCompleteNextButton", {560.0f, 130.0f}, 120.0f, UIStyle::kGo);
  RectTransform* nextRt = next->rectTransform();
  Label(nextRt, "Label", "Claim", 54, -80.0f, 240.0f);
  IconAt(nextRt, "Coin", 64.0f, {70.0f, 0.0f}, UIStyle::kCoin);
  engine::ui::Text* nextCoins = Label(nextRt, "Coins", "0", 56, 160.0f, 140.0f);

  // Added once the widgets exist, since the lines that follow hand them over as fields.
  auto* screen = f.root->AddComponent<LevelCompleteController>();
  screen->panelAnimation = PanelClips::AddTo(*f.panel, "LevelComplete");
  screen->coinText = coinText;
  screen->nextBtnCoinText = nextCoins;
  screen->doubleBtnCoinText = doubleCoins;
  screen->mainRect = window;
  screen->mainRectBaseHeight = COMPLETE_BASE_HEIGHT;
  // Without a list both heights are the same, so a switch to the mission height leaves the window
  // as it is.
  screen->mainRectMissionHeight =
      COMPLETE_BASE_HEIGHT + (withMissionList ? MISSION_LIST_HEIGHT : 0.0f);
  // The active missions' rows fill the area.
  if (withMissionList) screen->missionsUIManager = missions->AddComponent<MissionsUIManager>();
  OnClick(next, screen, &LevelCompleteController::OnNextButton);
  OnClick(doubled, screen, &LevelCompleteController::OnDoubleButton);

  out.controller = screen;
  out.content = f.content;
  out.nextButton = next;
  out.doubleButton = doubled;
  return out;
}

// Builds the offer to go on with extra moves, with the ways out below it. The offer button carries
// both an ad icon and a coin price, and the lower place holds both Give Up and Restart; the
// controller gets all of these to choose from.
ResultScreenBuilder::Fail ResultScreenBuilder::BuildLevelFail(RectTransform* parent) {
  Fail out;
  Frame f = MakeFrame(parent, "LevelFail", {WINDOW_WIDTH, FAIL_HEIGHT});
  RectTransform* window = f.window.root;
  Title(window, "Out of Moves!");

  engine::ui::Button* close =
      UIStyle::Button("OutOfMovesCloseButton", window, {110.0f, 110.0f}, "", UIStyle::kDisabled);
  // Set 72 in from both edges of the top right corner. The button is 110 wide, which leaves a
  // margin of 17.
  UIStyle::Place(close->rectTransform(), {1.0f, 1.0f}, {-72.0f, -72.0f});
  UIStyle::Icon("Close", close->rectTransform(), 60.0f, "Close", UIStyle::kWhite);

  // The offer: the moves on a pale green pill (a label, not a button).
  engine::ui::Image* pill = UIFactory::CreateImage("MovesPill", window, {600.0f, 190.0f},
                                                   "RoundedRect", {0.30f, 0.69f, 0.31f, 0.16f});
  pill->SetRaycastTarget(false);
  UIStyle::Place(pill->rectTransform(), {0.5f, 1.0f}, {0.0f, -370.0f});
  engine::ui::Text* moves =
      UIStyle::BoldText("ExtraMoveCount", window, {560.0f, 120.0f}, "", 80, kMovesInk);
  // The number is a child of the window and not of the pill, so the two match just because they
  // use the same position. Move them together.
  UIStyle::Place(moves->rectTransform(), {0.5f, 1.0f}, {0.0f, -370.0f});
  engine::ui::Text* note = UIFactory::CreateText("Message", window, {800.0f, 80.0f},
                                                 "Keep going and clear the level!", 44);
  note->SetColor(UIStyle::kInk);
  UIStyle::Place(note->rectTransform(), {0.5f, 1.0f}, {0.0f, -575.0f});

  // Centred 330 from the bottom and 160 tall, so it starts at 250, while the lower buttons end at
  // 195.
  engine::ui::Button* extra =
      BottomButton(window, "ExtraMoveButton", {760.0f, 160.0f}, 330.0f, UIStyle::kGo);
  RectTransform* extraRt = extra->rectTransform();
  engine::ui::Image* adIcon = IconAt(extraRt, "Ad", 88.0f, {-290.0f, 0.0f}, UIStyle::kWhite);
  Label(extraRt, "Label", "Continue", 60, -60.0f);
  // Coin and price share this parent, so the controller can show or hide the price as one piece,
  // as it can the ad icon.
  engine::GameObject* coinGo = UIFactory::CreateUIObject("CoinPrice", extraRt);
  RectTransform* coinRt = RectTransform::Of(*coinGo);
  coinRt->SetSizeDelta({240.0f, 120.0f});
  coinRt->SetAnchoredPosition({230.0f, 0.0f});
  IconAt(coinRt, "Coin", 64.0f, {-60.0f, 0.0f}, UIStyle::kCoin);
  // A starting text; the controller gets this field as the price to write.
  engine::ui::Text* price = Label(coinRt, "Price", "600", 52, 40.0f, 160.0f);
  // The number of stored rewards, on the button's corner.
  engine::ui::Image* badge =
      UIStyle::Icon("RewardBadge", extraRt, 92.0f, "Circle", UIStyle::kHeart);
  UIStyle::Place(badge->rectTransform(), {1.0f, 1.0f}, {-14.0f, -10.0f});
  engine::ui::Text* badgeCount =
      UIStyle::BoldText("Count", badge->rectTransform(), {92.0f, 92.0f}, "0", 50, UIStyle::kWhite);

  engine::ui::Button* giveUp =
      BottomButton(window, "GiveUpButton", {560.0f, 130.0f}, 130.0f, UIStyle::kHeart);
  IconAt(giveUp->rectTransform(), "Heart", 64.0f, {-170.0f, 0.0f}, UIStyle::kWhite);
  Label(giveUp->rectTransform(), "Label", "Give Up", 54, 30.0f);
  // Same size and same place as Give Up, so the two cover each other and just one of them can be
  // seen at a time.
  engine::ui::Button* restart =
      BottomButton(window, "LevelFailRestartButton", {560.0f, 130.0f}, 130.0f, UIStyle::kGem);
  Label(restart->rectTransform(), "Label", "Restart", 54, 0.0f);

  auto* screen = f.root->AddComponent<LevelFailController>();
  screen->outOfMovesAnimation = PanelClips::AddTo(*f.panel, "OutOfMoves");
  screen->giveUpPlayButton = giveUp;
  screen->restartButton = restart;
  screen->extraMoveCountText = moves;
  screen->extraMoveAdIcon = &adIcon->gameObject();
  screen->extraMoveCoinGo = coinGo;
  screen->extraMoveCoinCountText = price;
  // The badge's picture is the parent of its count, so hiding this object removes the number too.
  screen->extraMoveInstanceCountObj = &badge->gameObject();
  screen->extraInstanceCountText = badgeCount;
  // The picture is on the button's own object; the controller gets it next to the icon and the
  // price as part of what it can change.
  screen->extraMoveButtonImage = extra->GetComponent<engine::ui::Image>();
  // This is the one handler attached to the offer button, whether it shows the ad icon or the coin
  // price.
  OnClick(extra, screen, &LevelFailController::OnAdExtraMoveButton);
  OnClick(giveUp, screen, &LevelFailController::OnGiveUpButton);
  OnClick(restart, screen, &LevelFailController::OnRestartButton);
  OnClick(close, screen, &LevelFailController::OnCloseButton);

  out.controller = screen;
  out.content = f.content;
  out.extraMoveButton = extra;
  out.giveUpButton = giveUp;
  out.restartButton = restart;
  out.closeButton = close;
  return out;
}

}  // namespace game
