/*
 * Builds the objects of the challenge modes in code under two parents, `canvas` and `overlay`, and
 * fills in the Refs of their components by hand. The timer, the modes, the intro, the menu and the
 * wheel share a pattern: a holder that stays active carries the component, and a child view or
 * panel is handed to it and switched off. Build runs the parts in order; the menu comes before the
 * wheel because closing the wheel can open the menu. Callbacks that reach a component go through a
 * Ref, so they do nothing once it is gone.
 */
#include "game/scenes/ChallengeBuilder.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/challenges/ChallengeAsset.h"
#include "game/challenges/ChallengeButtonCard.h"
#include "game/challenges/ChallengeCatalog.h"
#include "game/challenges/ChallengeIcons.h"
#include "game/challenges/ChallengeLevel.h"
#include "game/challenges/ChallengeLevelCompletedStateController.h"
#include "game/challenges/ChallengeLevelFailedStateController.h"
#include "game/challenges/ChallengeLevelTimer.h"
#include "game/challenges/ChallengeModes.h"
#include "game/challenges/ChallengeRun.h"
#include "game/challenges/ChallengeSideButtons.h"
#include "game/challenges/ChallengeWarning.h"
#include "game/challenges/ContainerManager.h"
#include "game/challenges/KingWormChallenge.h"
#include "game/challenges/KingWormChest.h"
#include "game/challenges/LuckyWheel.h"
#include "game/challenges/UIChallengeLevel.h"
#include "game/core/AssetsRoot.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/economy/RewardData.h"
#include "game/economy/RewardLoader.h"
#include "game/screens/DefaultHomeScreen.h"
#include "game/screens/LevelLoadStateController.h"
#include "game/screens/MainGameLoop.h"
#include "game/services/TideRVResult.h"
#include "game/services/TideWrapper.h"
#include "game/ui/UIStyle.h"

namespace game {
namespace {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

constexpr glm::vec4 kWarningRed{0.93f, 0.16f, 0.20f, 1.0f};

// Ties a button to a member function of a component. The Ref is tested at every click, so a click
// that comes after the component is gone has no effect.
template <class Screen>
void OnClick(engine::ui::Button* button, Screen* screen, void (Screen::*handler)()) {
  engine::Ref<Screen> ref(screen);
  button->onClick.AddListener(
      [ref, handler] {
        if (Screen* s = ref.get()) (s->*handler)();
      },
      screen);
}

// Stretched over its parent, so anchors given to children are measured against the parent's whole
// area.
engine::GameObject* Root(const std::string& name, RectTransform* parent) {
  engine::GameObject* root = UIFactory::CreateUIObject(name, parent);
  UIStyle::Stretch(RectTransform::Of(*root));
  return root;
}

// Callers make it before the window of the same panel. Later siblings are drawn on top, so made
// afterwards it would cover the window.
engine::ui::Image* Dim(RectTransform* parent) {
  engine::ui::Image* dim = UIFactory::CreateImage("Dim", parent, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  return dim;
}

// The box is one and a half times as high as the letters: size 80 gives 120. The default width
// suits the large windows, and narrow places pass their own.
engine::ui::Text* TextAt(RectTransform* parent, const std::string& name, const std::string& text,
                         float size, glm::vec2 at, glm::vec4 color = UIStyle::kInk,
                         float width = 820.0f) {
  engine::ui::Text* t = UIStyle::BoldText(name, parent, {width, size * 1.5f}, text, size, color);
  t->rectTransform()->SetAnchoredPosition(at);
  return t;
}

// Gives back the object and not the image, since the callers mostly keep it as something to switch
// on and off.
engine::GameObject* IconAt(RectTransform* parent, const std::string& name,
                           const std::string& sprite, float size, glm::vec2 at, glm::vec4 color) {
  engine::ui::Image* icon = UIStyle::Icon(name, parent, size, sprite, color);
  icon->rectTransform()->SetAnchoredPosition(at);
  return &icon->gameObject();
}

engine::ui::Button* ButtonAt(RectTransform* parent, const std::string& name,
                             const std::string& label, glm::vec2 size, glm::vec2 at,
                             glm::vec4 color) {
  engine::ui::Button* b = UIStyle::Button(name, parent, size, label, color);
  b->rectTransform()->SetAnchoredPosition(at);
  return b;
}

// The four mode pictures, in the panels' order Color Box, Time Rush, Treasure
// Hunt, Playmate.
struct ModePictures {
  engine::GameObject* colorBox;
  engine::GameObject* time;
  engine::GameObject* treasure;
  engine::GameObject* playmate;
};

// All four lie on the same spot, so whoever receives them has to show one at a time. The braces
// fill ModePictures by position: swapping two lines here would give two modes each other's
// picture.
ModePictures Pictures(RectTransform* parent, glm::vec2 at, float size) {
  return {IconAt(parent, "ColorBoxPicture", "ChallengeBox", size, at, {0.29f, 0.55f, 0.95f, 1.0f}),
          IconAt(parent, "TimeRushPicture", "ChallengeClock", size, at, UIStyle::kOffer),
          IconAt(parent, "TreasurePicture", "ChallengeChest", size, at, UIStyle::kCoin),
          IconAt(parent, "PlaymatePicture", "ChallengeFriends", size, at, UIStyle::kGem)};
}

void BuildWarning(RectTransform* overlay) {
  engine::GameObject* root = Root("ChallengeWarning", overlay);
  auto* warning = root->AddComponent<ChallengeWarning>();
  // Anchors and size of the four strips. Where min and max differ the strip spans the parent and
  // its size of 0 adds nothing; the 60 is its thickness on the other axis. The first row, from {0,
  // 1} to {1, 1}, is the top edge.
  const struct {
    glm::vec2 min, max, size;
  } edges[] = {{{0, 1}, {1, 1}, {0, 60}},
               {{0, 0}, {1, 0}, {0, 60}},
               {{0, 0}, {0, 1}, {60, 0}},
               {{1, 0}, {1, 1}, {60, 0}}};
  for (const auto& e : edges) {
    engine::ui::Image* edge =
        UIFactory::CreateImage("WarningEdge", RectTransform::Of(*root), {0, 0}, "", kWarningRed);
    RectTransform* rt = edge->rectTransform();
    rt->SetAnchors(e.min, e.max);
    rt->SetSizeDelta(e.size);
    rt->SetAnchoredPosition({0, 0});
    // The strips lie over the game and must not catch taps meant for what is beneath.
    edge->SetRaycastTarget(false);
    edge->gameObject().SetActive(false);
    // The strips start switched off; ChallengeWarning reaches them through this list, in the order
    // of the table.
    warning->gradientImages.emplace_back(edge);
  }
}

void BuildTimer(RectTransform* canvas) {
  engine::GameObject* holder = Root("ChallengeLevelTimer", canvas);
  auto* timer = holder->AddComponent<ChallengeLevelTimer>();
  // The clock is a child of its own so that it can be hidden alone. If the component sat on it,
  // switching it off would switch off the timer as well.
  engine::GameObject* view = UIFactory::CreateUIObject("Clock", RectTransform::Of(*holder));
  RectTransform* viewRt = RectTransform::Of(*view);
  viewRt->SetSizeDelta({300.0f, 120.0f});
  // Anchored to the middle of the top edge and 300 units below it, so it keeps that distance on
  // any height of screen.
  UIStyle::Place(viewRt, {0.5f, 1.0f}, {0.0f, -300.0f});
  engine::ui::Image* border =
      UIFactory::CreateImage("Border", viewRt, {300.0f, 120.0f}, "RoundedRect", UIStyle::kWhite);
  border->SetRaycastTarget(false);
  engine::ui::Text* text = TextAt(viewRt, "Time", "0:00", 72, {0, 0});
  timer->view = engine::Ref<engine::GameObject>(view);
  timer->border_img = engine::Ref<engine::ui::Image>(border);
  timer->timer_text = engine::Ref<engine::ui::Text>(text);
  view->SetActive(false);
}

void BuildColorBox(RectTransform* canvas) {
  engine::GameObject* holder = Root("ContainerManager", canvas);
  auto* boxes = holder->AddComponent<ContainerManager>();
  engine::GameObject* view = Root("ColorBoxView", RectTransform::Of(*holder));
  engine::GameObject* row = UIFactory::CreateUIObject("Boxes", RectTransform::Of(*view));
  RectTransform::Of(*row)->SetSizeDelta({700.0f, 170.0f});
  UIStyle::Place(RectTransform::Of(*row), {0.5f, 1.0f}, {0.0f, -440.0f});
  engine::GameObject* stock = UIFactory::CreateUIObject("Stock", RectTransform::Of(*view));
  RectTransform::Of(*stock)->SetSizeDelta({900.0f, 130.0f});
  UIStyle::Place(RectTransform::Of(*stock), {0.5f, 1.0f}, {0.0f, -620.0f});
  // Made after the boxes and the stock, so that what is put under it is drawn over both.
  engine::GameObject* sprites = Root("FlyingWorms", RectTransform::Of(*view));
  boxes->view = engine::Ref<engine::GameObject>(view);
  boxes->boxesParent = engine::Ref<RectTransform>(RectTransform::Of(*row));
  boxes->stockParent = engine::Ref<RectTransform>(RectTransform::Of(*stock));
  boxes->spriteParent = engine::Ref<RectTransform>(RectTransform::Of(*sprites));
  view->SetActive(false);
}

void BuildTreasureHunt(RectTransform* canvas) {
  engine::GameObject* holder = Root("KingWormChallenge", canvas);
  auto* mode = holder->AddComponent<KingWormChallenge>();
  engine::GameObject* view = Root("TreasureHuntView", RectTransform::Of(*holder));
  // The chest's pictures, slots and locks all hang under this object, so its place on the screen
  // is set once, here.
  engine::GameObject* chestObject = UIFactory::CreateUIObject("Chest", RectTransform::Of(*view));
  RectTransform* chestRt = RectTransform::Of(*chestObject);
  chestRt->SetSizeDelta({420.0f, 300.0f});
  UIStyle::Place(chestRt, {0.5f, 1.0f}, {0.0f, -500.0f});
  auto* chest = chestObject->AddComponent<KingWormChest>();
  chest->chestClosedImage = engine::Ref<engine::GameObject>(
      IconAt(chestRt, "Closed", "ChallengeChest", 240, {0, 0}, {0.72f, 0.45f, 0.20f, 1.0f}));
  // Lies on the same spot as the closed picture. The shine is its child and so appears and goes
  // with it.
  engine::GameObject* opened =
      IconAt(chestRt, "Opened", "ChallengeChest", 260, {0, 0}, UIStyle::kCoin);
  IconAt(RectTransform::Of(*opened), "Shine", "Star", 120, {0, 40}, UIStyle::kWhite);
  chest->chestOpenedImage = engine::Ref<engine::GameObject>(opened);
  const float xs[] = {-130.0f, 0.0f, 130.0f};
  for (float x : xs) {
    // The slot is a fixed place and the part is its child. The closed lock hangs on the part and
    // goes where the part goes; the open lock hangs on the slot and stays when the part leaves.
    engine::GameObject* slot = UIFactory::CreateUIObject("PartPlace", chestRt);
    RectTransform::Of(*slot)->SetSizeDelta({110.0f, 110.0f});
    RectTransform::Of(*slot)->SetAnchoredPosition({x, -20.0f});
    engine::ui::Image* part = UIFactory::CreateImage("Part", RectTransform::Of(*slot), {110, 110},
                                                     "RoundedRect", {0.55f, 0.33f, 0.15f, 1.0f});
    part->SetRaycastTarget(false);
    // chestParts, chestPartsPos, lockClosed and lockOpened are filled in the same pass, so one
    // index means the same slot in all four.
    chest->chestParts.emplace_back(&part->gameObject());
    chest->chestPartsPos.emplace_back(RectTransform::Of(*slot));
    chest->lockClosed.emplace_back(
        IconAt(part->rectTransform(), "LockClosed", "Lock", 70, {0, 0}, UIStyle::kCoin));
    engine::GameObject* lockOpen =
        IconAt(RectTransform::Of(*slot), "LockOpened", "Check", 70, {0, 0}, UIStyle::kGo);
    chest->lockOpened.emplace_back(lockOpen);
  }
  engine::GameObject* keys = Root("Keys", RectTransform::Of(*view));
  mode->kingWormChest = engine::Ref<KingWormChest>(chest);
  mode->spriteParent = engine::Ref<RectTransform>(RectTransform::Of(*keys));
  mode->view = engine::Ref<engine::GameObject>(view);
  // Called once the chest has its pictures and its lists; any further field of the chest has to be
  // set above this line.
  chest->Init();
  view->SetActive(false);
}

void BuildIntro(RectTransform* overlay) {
  engine::GameObject* holder = Root("ChallengeIntro", overlay);
  auto* intro = holder->AddComponent<UIChallengeLevel>();
  engine::GameObject* panel = Root("IntroPanel", RectTransform::Of(*holder));
  RectTransform* panelRt = RectTransform::Of(*panel);
  Dim(panelRt);
  UIStyle::Panel window = UIStyle::RoundedPanel("Window", panelRt, {860.0f, 900.0f});
  intro->mission_text =
      engine::Ref<engine::ui::Text>(TextAt(window.root, "Mission", "MISSION", 96, {0, 330}));
  // Handed out one by one below, each to the field of its mode, because UIChallengeLevel keeps
  // them as separate Refs and not as a list.
  ModePictures pictures = Pictures(window.root, {0.0f, 60.0f}, 300.0f);
  intro->color = engine::Ref<engine::GameObject>(pictures.colorBox);
  intro->time = engine::Ref<engine::GameObject>(pictures.time);
  intro->king = engine::Ref<engine::GameObject>(pictures.treasure);
  intro->friend_ = engine::Ref<engine::GameObject>(pictures.playmate);
  intro->challengeLevelTimer_text =
      engine::Ref<engine::ui::Text>(TextAt(window.root, "Clock", "0:00", 88, {0, -170}));
  intro->tapToStart_text = engine::Ref<engine::ui::Text>(
      TextAt(window.root, "TapToStart", "TAP TO START", 64, {0, -330}, UIStyle::kGo));
  // The whole screen is the tap area.
  engine::ui::Button* tap = UIFactory::CreateButton("TapArea", panelRt, {0, 0}, "", {0, 0, 0, 0});
  UIStyle::Stretch(tap->rectTransform());
  OnClick(tap, intro, &UIChallengeLevel::Close);
  intro->mainContainer = engine::Ref<engine::GameObject>(panel);
  panel->SetActive(false);
}

ChallengeLevelFailedStateController* BuildFailed(RectTransform* canvas) {
  engine::GameObject* root = Root("ChallengeLevelFailedState", canvas);
  auto* screen = root->AddComponent<ChallengeLevelFailedStateController>();
  engine::GameObject* panel = Root("FailedPanel", RectTransform::Of(*root));
  RectTransform* panelRt = RectTransform::Of(*panel);
  Dim(panelRt);
  UIStyle::Panel window = UIStyle::RoundedPanel("Window", panelRt, {920.0f, 1100.0f});
  RectTransform* w = window.root;
  TextAt(w, "Title", "Challenge Failed", 80, {0, 440}, UIStyle::kHeart);
  screen->challengeLevelName_text =
      engine::Ref<engine::ui::Text>(TextAt(w, "Name", "", 64, {0, 330}));
  screen->challengeLevelNumber_text =
      engine::Ref<engine::ui::Text>(TextAt(w, "Number", "", 56, {0, 250}));

  // The modes' parts: Color Box, Treasure Hunt, Time Rush, other.
  const char* names[] = {"ColorBoxPart", "TreasurePart", "TimeRushPart", "OtherPart"};
  // The order of the names fixes the indexes: the code below fetches its parts as 0, 1 and 2. The
  // continue buttons are listed in the same order, so a new mode needs a place in both tables.
  for (const char* name : names) {
    engine::GameObject* part = UIFactory::CreateUIObject(name, w);
    RectTransform::Of(*part)->SetSizeDelta({820.0f, 420.0f});
    RectTransform::Of(*part)->SetAnchoredPosition({0.0f, 20.0f});
    screen->challengeObjects.emplace_back(part);
  }
  RectTransform* colorPart = RectTransform::Of(*screen->challengeObjects[0].get());
  TextAt(colorPart, "StockFull", "The stock is full!", 56, {0, 60});
  TextAt(colorPart, "Offer", "+1 slot", 64, {0, -60}, UIStyle::kGo);
  RectTransform* treasurePart = RectTransform::Of(*screen->challengeObjects[1].get());
  TextAt(treasurePart, "OutOfMoves", "Out of moves!", 56, {0, 140});
  // Three pictures of the chest share one spot and differ in colour, so the controller has to show
  // one of them at a time.
  screen->chest_0 = engine::Ref<engine::GameObject>(
      IconAt(treasurePart, "Chest0", "ChallengeChest", 200, {0, 0}, UIStyle::kDisabled));
  screen->chest_1 = engine::Ref<engine::GameObject>(
      IconAt(treasurePart, "Chest1", "ChallengeChest", 200, {0, 0}, {0.85f, 0.65f, 0.25f, 1.0f}));
  screen->chest_2 = engine::Ref<engine::GameObject>(
      IconAt(treasurePart, "Chest2", "ChallengeChest", 200, {0, 0}, UIStyle::kCoin));
  screen->extraMove_text = engine::Ref<engine::ui::Text>(
      TextAt(treasurePart, "ExtraMoves", "", 64, {0, -150}, UIStyle::kGo));
  RectTransform* timePart = RectTransform::Of(*screen->challengeObjects[2].get());
  TextAt(timePart, "TimeUp", "Time is up!", 56, {0, 140});
  // This text and the extra time start empty, as the numbers belong to the run and are the
  // controller's to fill in.
  screen->timer_text = engine::Ref<engine::ui::Text>(TextAt(timePart, "Clock", "", 88, {0, 20}));
  screen->extraTime_text =
      engine::Ref<engine::ui::Text>(TextAt(timePart, "ExtraTime", "", 64, {0, -120}, UIStyle::kGo));

  const char* buttons[] = {"ColorBoxContinue", "TreasureContinue", "TimeRushContinue",
                           "OtherContinue"};
  // One button for each part, all on the same spot and all leading to OnRetryButton. They have to
  // be shown singly, or the topmost would take the taps of the others.
  for (const char* name : buttons) {
    engine::ui::Button* b = ButtonAt(w, name, "Continue", {620, 130}, {0, -300}, UIStyle::kOffer);
    IconAt(b->rectTransform(), "Ad", "Ad", 70, {-240, 0}, UIStyle::kWhite);
    OnClick(b, screen, &ChallengeLevelFailedStateController::OnRetryButton);
    screen->buttons.emplace_back(&b->gameObject());
  }
  engine::ui::Button* retry = ButtonAt(w, "Retry", "Retry", {620, 130}, {0, -300}, UIStyle::kOffer);
  IconAt(retry->rectTransform(), "Ad", "Ad", 70, {-240, 0}, UIStyle::kWhite);
  OnClick(retry, screen, &ChallengeLevelFailedStateController::OnRetryButton);
  screen->retryButton = engine::Ref<engine::GameObject>(&retry->gameObject());
  // Joins the list as its fifth entry, index 4, behind the four continue buttons, and can be
  // reached through retryButton too. It shares their spot as well.
  screen->buttons.emplace_back(&retry->gameObject());
  engine::ui::Button* giveUp =
      ButtonAt(w, "GiveUp", "Give up", {420, 110}, {0, -460}, UIStyle::kDisabled);
  OnClick(giveUp, screen, &ChallengeLevelFailedStateController::OnGiveUpButton);
  screen->panel = engine::Ref<engine::GameObject>(panel);
  return screen;
}

ChallengeLevelCompletedStateController* BuildCompleted(RectTransform* canvas) {
  engine::GameObject* root = Root("ChallengeLevelCompletedState", canvas);
  auto* screen = root->AddComponent<ChallengeLevelCompletedStateController>();
  engine::GameObject* panel = Root("CompletedPanel", RectTransform::Of(*root));
  RectTransform* panelRt = RectTransform::Of(*panel);
  Dim(panelRt);
  UIStyle::Panel window = UIStyle::RoundedPanel("Window", panelRt, {920.0f, 1100.0f});
  RectTransform* w = window.root;
  TextAt(w, "Title", "Challenge Complete!", 80, {0, 440}, UIStyle::kGo);
  screen->challengeLevelName_text =
      engine::Ref<engine::ui::Text>(TextAt(w, "Name", "", 64, {0, 330}));
  screen->challengeLevelNumber_text =
      engine::Ref<engine::ui::Text>(TextAt(w, "Number", "", 56, {0, 250}));
  ModePictures pictures = Pictures(w, {0.0f, 80.0f}, 240.0f);
  // The order here, Color Box, Time Rush, Treasure Hunt, Playmate, is also that of the repeat
  // texts below, so one index fits both lists.
  for (engine::GameObject* p :
       {pictures.colorBox, pictures.time, pictures.treasure, pictures.playmate})
    screen->challengeSprites.emplace_back(p);
  const char* repeat[] = {"Boxes sorted again!", "Beat the clock again!", "Chest opened again!",
                          "Stages done again!"};
  // These four lie on one spot as well. They are stored as objects, not as texts, since their
  // wording is fixed and only their visibility changes.
  for (const char* text : repeat)
    screen->challengeTexts.emplace_back(&TextAt(w, "RepeatWin", text, 56, {0, -120})->gameObject());
  screen->noRewardTime_text = engine::Ref<engine::ui::Text>(TextAt(w, "Time", "", 48, {0, -40}));

  engine::GameObject* reward = UIFactory::CreateUIObject("Reward", w);
  RectTransform::Of(*reward)->SetSizeDelta({600.0f, 160.0f});
  // Almost the same height as the repeat texts at -120, so the reward and a repeat text must not
  // be shown together.
  RectTransform::Of(*reward)->SetAnchoredPosition({0.0f, -130.0f});
  screen->rewardCount_text = engine::Ref<engine::ui::Text>(
      TextAt(RectTransform::Of(*reward), "Count", "", 80, {60, 0}, UIStyle::kInk, 300));
  screen->reward_text = engine::Ref<engine::ui::Text>(
      TextAt(RectTransform::Of(*reward), "Title", "", 48, {-150, 0}, UIStyle::kInk, 300));
  screen->rewardParent = engine::Ref<engine::GameObject>(reward);

  // Next and Double stand side by side: 400 wide at x = -220 and 220, they leave a gap of 40 in
  // the middle. Both labels are separate texts because the amounts are filled in later.
  engine::ui::Button* next = ButtonAt(w, "Next", "", {400, 130}, {-220, -380}, UIStyle::kGo);
  screen->nextButton_reward_text = engine::Ref<engine::ui::Text>(
      TextAt(next->rectTransform(), "Count", "", 56, {0, 0}, UIStyle::kWhite, 360));
  OnClick(next, screen, &ChallengeLevelCompletedStateController::OnNextButton);
  screen->nextButton = engine::Ref<engine::GameObject>(&next->gameObject());
  engine::ui::Button* ad = ButtonAt(w, "Double", "", {400, 130}, {220, -380}, UIStyle::kOffer);
  IconAt(ad->rectTransform(), "Ad", "Ad", 64, {-140, 0}, UIStyle::kWhite);
  screen->adButton_reward_text = engine::Ref<engine::ui::Text>(
      TextAt(ad->rectTransform(), "Count", "", 56, {20, 0}, UIStyle::kWhite, 300));
  OnClick(ad, screen, &ChallengeLevelCompletedStateController::OnAdButton);
  screen->adButton = engine::Ref<engine::GameObject>(&ad->gameObject());
  // Lies across the gap between Next and Double at the same height and overlaps both, so it is
  // shown in place of the pair. It leads to the same OnNextButton as Next.
  engine::ui::Button* none =
      ButtonAt(w, "NoReward", "Continue", {500, 130}, {0, -380}, UIStyle::kGo);
  OnClick(none, screen, &ChallengeLevelCompletedStateController::OnNextButton);
  screen->noRewardButton = engine::Ref<engine::GameObject>(&none->gameObject());
  screen->panel = engine::Ref<engine::GameObject>(panel);
  return screen;
}

// One card: its five faces over a plate, in a row of its tab's page.
ChallengeButtonCard* BuildCard(RectTransform* page, int index) {
  UIStyle::Panel plate = UIStyle::RoundedPanel("Card", page, {840.0f, 200.0f});
  // Cards go down in steps of 220, which leaves 20 between plates 200 high: y is 400, 180 and -40
  // for index 0, 1 and 2. Index 4 ends at -580, just inside a page 1200 high; a sixth card would
  // run out of it.
  plate.root->SetAnchoredPosition({0.0f, 400.0f - 220.0f * static_cast<float>(index)});
  RectTransform* c = plate.root;
  auto* card = plate.root->gameObject().AddComponent<ChallengeButtonCard>();
  engine::GameObject* number = UIFactory::CreateUIObject("Number", c);
  RectTransform::Of(*number)->SetAnchoredPosition({-350.0f, 0.0f});
  IconAt(RectTransform::Of(*number), "Badge", "Circle", 100, {0, 0}, UIStyle::kInk);
  card->number_text = engine::Ref<engine::ui::Text>(
      TextAt(RectTransform::Of(*number), "Text", "1", 52, {0, 0}, UIStyle::kWhite, 100));
  card->number = engine::Ref<engine::GameObject>(number);

  // A face is a layer as large as the plate. Five are made below and lie on top of each other, so
  // the card has to show the one that fits its state.
  auto face = [&](const char* name) {
    engine::GameObject* f = UIFactory::CreateUIObject(name, c);
    RectTransform::Of(*f)->SetSizeDelta({840.0f, 200.0f});
    return f;
  };
  engine::GameObject* open = face("Unlocked");
  RectTransform* openRt = RectTransform::Of(*open);
  ModePictures pictures = Pictures(openRt, {-200.0f, 0.0f}, 150.0f);
  card->challengeSpriteColorBox = engine::Ref<engine::GameObject>(pictures.colorBox);
  card->challengeSpriteTime = engine::Ref<engine::GameObject>(pictures.time);
  // The Treasure Hunt picture goes into this field, whatever its name suggests.
  card->challengeSpriteEscape = engine::Ref<engine::GameObject>(pictures.treasure);
  card->challengeSpriteFriend = engine::Ref<engine::GameObject>(pictures.playmate);
  engine::ui::Button* play = ButtonAt(openRt, "Play", "Play", {240, 120}, {260, 0}, UIStyle::kGo);
  OnClick(play, card, &ChallengeButtonCard::OnPlayButton);
  card->unlocked = engine::Ref<engine::GameObject>(open);

  // Hangs on the plate and not on the Unlocked face, as the number does, so the card can switch it
  // apart from its faces.
  engine::GameObject* reward = UIFactory::CreateUIObject("Reward", c);
  RectTransform::Of(*reward)->SetAnchoredPosition({20.0f, 0.0f});
  engine::ui::Image* rewardIcon =
      UIStyle::Icon("Icon", RectTransform::Of(*reward), 70, "Coin", UIStyle::kCoin);
  rewardIcon->rectTransform()->SetAnchoredPosition({-40, 0});
  card->reward_icon = engine::Ref<engine::ui::Image>(rewardIcon);
  card->reward_text = engine::Ref<engine::ui::Text>(
      TextAt(RectTransform::Of(*reward), "Count", "", 52, {50, 0}, UIStyle::kInk, 140));
  card->rewardGo = engine::Ref<engine::GameObject>(reward);

  engine::GameObject* done = face("Completed");
  IconAt(RectTransform::Of(*done), "Check", "Check", 120, {260, 0}, UIStyle::kGo);
  TextAt(RectTransform::Of(*done), "Text", "Completed", 52, {-40, 0}, UIStyle::kGo, 400);
  card->completed = engine::Ref<engine::GameObject>(done);

  engine::GameObject* lost = face("Failed");
  TextAt(RectTransform::Of(*lost), "Text", "Failed", 48, {-200, 0}, UIStyle::kHeart, 300);
  // Has the place and size of the Play button on the Unlocked face but leads to OnPlayAgainButton,
  // and carries the ad icon.
  engine::ui::Button* again = ButtonAt(RectTransform::Of(*lost), "PlayAgain", "Again", {240, 120},
                                       {260, 0}, UIStyle::kOffer);
  IconAt(again->rectTransform(), "Ad", "Ad", 54, {-80, 0}, UIStyle::kWhite);
  OnClick(again, card, &ChallengeButtonCard::OnPlayAgainButton);
  card->failed = engine::Ref<engine::GameObject>(lost);

  engine::GameObject* shut = face("Locked");
  IconAt(RectTransform::Of(*shut), "Lock", "Lock", 110, {-120, 0}, UIStyle::kDisabled);
  card->unlockLevel_text = engine::Ref<engine::ui::Text>(
      TextAt(RectTransform::Of(*shut), "Level", "Level 11", 52, {150, 0}, UIStyle::kDisabled, 360));
  card->locked = engine::Ref<engine::GameObject>(shut);

  engine::GameObject* soon = face("ComingSoon");
  TextAt(RectTransform::Of(*soon), "Text", "Coming soon", 64, {0, 0}, UIStyle::kDisabled);
  card->comingSoon = engine::Ref<engine::GameObject>(soon);
  return card;
}

// The tabs in their order; the Playmate tab shows a coming-soon card.
constexpr ChallengeLevelType kTabs[] = {ChallengeLevelType::Time, ChallengeLevelType::ColorBox,
                                        ChallengeLevelType::KingWorm, ChallengeLevelType::Friend};

ChallengeLevel* BuildMenu(RectTransform* overlay, LevelLoadStateController& loader) {
  engine::GameObject* holder = Root("ChallengeMenu", overlay);
  auto* menu = holder->AddComponent<ChallengeLevel>();
  engine::GameObject* panel = Root("ChallengeMenuPanel", RectTransform::Of(*holder));
  RectTransform* panelRt = RectTransform::Of(*panel);
  Dim(panelRt);
  UIStyle::Panel window = UIStyle::RoundedPanel("Window", panelRt, {980.0f, 1560.0f});
  TextAt(window.root, "Title", "Challenges", 88, {0, 690});
  engine::ui::Text* reset = TextAt(window.root, "ResetIn", "", 44, {0, 610}, UIStyle::kOffer);
  menu->reset_text = engine::Ref<engine::ui::Text>(reset);
  engine::ui::Button* close =
      ButtonAt(window.root, "Close", "", {110, 110}, {420, 700}, UIStyle::kHeart);
  IconAt(close->rectTransform(), "X", "Close", 60, {0, 0}, UIStyle::kWhite);
  OnClick(close, menu, &ChallengeLevel::Close);

  struct Tab {
    engine::ui::Button* button;
    engine::GameObject* page;
    engine::GameObject* dot;
  };
  // Shared, because the lambdas below still use both lists after this function has returned. The
  // raw pointers in Tab point at objects under the menu's own panel, and the lambdas are kept by
  // the menu and its buttons.
  auto tabs = std::make_shared<std::vector<Tab>>();
  auto cards = std::make_shared<std::vector<engine::Ref<ChallengeButtonCard>>>();
  // Read once while the menu is built and passed to Init of each card made from the catalog.
  const int playerLevel = GameManager::PlayerLevel();
  for (size_t i = 0; i < 4; ++i) {
    const ChallengeLevelType kind = kTabs[i];
    // Four tabs 230 apart and centred on the window: x is -345, -115, 115 and 345. At 220 wide
    // they leave 10 between them. `choose` repeats this sum, so both have to change together.
    const float x = -345.0f + 230.0f * static_cast<float>(i);
    engine::ui::Button* button =
        ButtonAt(window.root, "Tab", ChallengeLevel::GetChallengeLevelName(static_cast<int>(kind)),
                 {220, 110}, {x, 500}, UIStyle::kGem);
    // Sits at the upper right corner of the tab but hangs on the window, so it does not rise with
    // a chosen tab; by then `choose` has switched it off.
    engine::GameObject* dot =
        IconAt(window.root, "Dot", "Circle", 40, {x + 95, 545}, UIStyle::kHeart);
    dot->SetActive(false);
    engine::GameObject* page = UIFactory::CreateUIObject("Page", window.root);
    RectTransform::Of(*page)->SetSizeDelta({900.0f, 1200.0f});
    RectTransform::Of(*page)->SetAnchoredPosition({0.0f, -160.0f});
    tabs->push_back({button, page, dot});
    if (kind == ChallengeLevelType::Friend) {
      // This card is not added to `cards`, so refreshView does not touch it and it keeps its
      // coming-soon face.
      BuildCard(RectTransform::Of(*page), 0)->SetComingSoon();
      continue;
    }
    // Counts within this tab alone. It sets the row of the card and is the index passed to Init.
    int k = 0;
    for (const auto& c : ChallengeCatalog::Shared().OfKind(kind)) {
      ChallengeButtonCard* card = BuildCard(RectTransform::Of(*page), k);
      card->Init(c, k, playerLevel);
      cards->emplace_back(card);
      ++k;
    }
  }
  // A tab's button shows its page; the dot of a tab goes once it is seen.
  auto choose = [tabs](size_t chosen) {
    // Leaves one page active and lifts its button by 20, from 500 to 520, while the others drop
    // back.
    for (size_t i = 0; i < tabs->size(); ++i) {
      (*tabs)[i].page->SetActive(i == chosen);
      (*tabs)[i].button->rectTransform()->SetAnchoredPosition(
          {-345.0f + 230.0f * static_cast<float>(i), i == chosen ? 520.0f : 500.0f});
    }
    engine::GameObject* dot = (*tabs)[chosen].dot;
    // The stored key goes along with the dot; if it stayed, the next refreshView would light the
    // dot again. A tab whose dot is off leaves the store alone.
    if (dot->activeSelf()) {
      dot->SetActive(false);
      if (auto* store = engine::KeyValueStore::Instance())
        store->DeleteKey(std::string(ChallengeLevel::CHALLENGE_UNLOCKED) +
                         ChallengeLevel::GetChallengeLevelName(static_cast<int>(kTabs[chosen])));
    }
  };
  for (size_t i = 0; i < tabs->size(); ++i)
    (*tabs)[i].button->onClick.AddListener([choose, i] { choose(i); }, menu);
  menu->refreshView = [cards, tabs] {
    // A card that has been destroyed is passed over. The others work out their own state in
    // Refresh.
    for (auto& c : *cards)
      if (c) c->Refresh();
    // Tabs with a challenge unlocked since they were last seen show a dot.
    const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
    // The key is built from the same prefix and tab name that `choose` deletes, so the two must
    // stay alike. Without a store no tab shows a dot.
    for (size_t i = 0; i < tabs->size(); ++i)
      (*tabs)[i].dot->SetActive(
          store &&
          store->HasKey(std::string(ChallengeLevel::CHALLENGE_UNLOCKED) +
                        ChallengeLevel::GetChallengeLevelName(static_cast<int>(kTabs[i]))));
  };
  // Opens the first tab, so that one page is active from the start. The dots are all still off at
  // this point, so no stored key is deleted by this call.
  choose(0);
  menu->mainPanel = engine::Ref<engine::GameObject>(panel);
  engine::Ref<LevelLoadStateController> load(&loader);
  menu->loadChallenge = [load](const std::shared_ptr<ChallengeAsset>& challenge) {
    if (!load) return;
    // The order matters: the loader gets the challenge first, then the hub's listeners hear of the
    // restart, and last the loop restarts with the challenge already in place.
    load->LoadCustomLevel(challenge);
    if (EventHub* hub = EventHub::Instance()) hub->OnRestartLevel.InvokeEvent();
    if (MainGameLoop* loop = MainGameLoop::Instance()) loop->RestartLevel();
  };
  panel->SetActive(false);
  return menu;
}

// Segment rewards of the wheel, clockwise from the pointer, and the
// candidates for the temporary one.
constexpr const char* kWheelRewards[] = {"Coins25", "Gems5",  "Coins50",  "ExtraMoves5",
                                         "Coins75", "Gems10", "Coins100", "HintPowerUp2"};
constexpr const char* kTemporaryRewards[] = {"Gems20", "UnlimitedLife30"};

LuckyWheel* BuildWheel(RectTransform* overlay, ChallengeLevel* menu) {
  engine::GameObject* holder = Root("LuckyWheel", overlay);
  auto* wheel = holder->AddComponent<LuckyWheel>();
  const auto rewards = RewardLoader::LoadFolder(AssetsRoot::Get() / "rewards");
  for (const char* name : kWheelRewards) {
    // Every name in the table needs its reward in the folder. One that is not found is left out
    // and the later ones move up a place, away from the segment they were written for.
    auto it = rewards.find(name);
    if (it != rewards.end()) wheel->rewardData.push_back(it->second);
  }
  for (const char* name : kTemporaryRewards) {
    auto it = rewards.find(name);
    if (it != rewards.end()) wheel->temporaryRewards.push_back(it->second);
  }
  engine::GameObject* panel = Root("LuckyWheelPanel", RectTransform::Of(*holder));
  RectTransform* panelRt = RectTransform::Of(*panel);
  Dim(panelRt);
  UIStyle::Panel window = UIStyle::RoundedPanel("Window", panelRt, {960.0f, 1400.0f});
  RectTransform* w = window.root;
  TextAt(w, "Title", "Lucky Wheel", 88, {0, 600});
  engine::GameObject* disc = UIFactory::CreateUIObject("Wheel", w);
  RectTransform* discRt = RectTransform::Of(*disc);
  discRt->SetSizeDelta({720.0f, 720.0f});
  discRt->SetAnchoredPosition({0.0f, 120.0f});
  // Read by segment number in the loop below, so the table needs at least SEGMENT_COUNT entries.
  const glm::vec4 colors[] = {{0.23f, 0.55f, 1.0f, 1},  {0.13f, 0.25f, 0.62f, 1},
                              {0.56f, 0.33f, 0.95f, 1}, {1.0f, 0.45f, 0.75f, 1},
                              {0.93f, 0.23f, 0.27f, 1}, {1.0f, 0.6f, 0.16f, 1},
                              {1.0f, 0.84f, 0.2f, 1},   {0.3f, 0.75f, 0.35f, 1}};
  IconAt(discRt, "Rim", "Circle", 720, {0, 0}, UIStyle::kInk);
  for (int i = 0; i < LuckyWheel::SEGMENT_COUNT; ++i) {
    // Segment i is centred at i * 45 degrees, counted the way the wheel turns.
    const float a = glm::radians(90.0f - LuckyWheel::SEGMENT_ANGLE * static_cast<float>(i));
    // Segment 0 has an angle of 90 degrees and lands at (0, 250), the top, under the pointer;
    // segment 2 has 0 degrees and lands at (250, 0), on the right. Taking the angle away is what
    // makes the order clockwise.
    const glm::vec2 at{std::cos(a) * 250.0f, std::sin(a) * 250.0f};
    IconAt(discRt, "Segment", "Circle", 200, at, colors[i]);
    engine::ui::Text* amount = TextAt(discRt, "Amount", "", 44, at, UIStyle::kWhite, 190);
    // Added in segment order, so the text at index i belongs to segment i. They start empty and
    // LuckyWheel fills them.
    wheel->segmentTexts.emplace_back(amount);
  }
  IconAt(discRt, "Hub", "LuckyWheelIcon", 160, {0, 0}, UIStyle::kWhite);
  // A child of the window and not of the disc, so it stands still while the disc turns with its
  // segments and hub.
  IconAt(w, "Pointer", "WheelPointer", 110, {0, 510}, UIStyle::kHeart);
  // The whole disc is handed over: turning this one object carries the rim, the segments and their
  // texts.
  wheel->wheel = engine::Ref<engine::GameObject>(disc);

  engine::ui::Image* barBack =
      UIFactory::CreateImage("Progress", w, {600.0f, 60.0f}, "RoundedRect", UIStyle::kDisabled);
  barBack->rectTransform()->SetAnchoredPosition({0.0f, -330.0f});
  engine::ui::Image* fill = UIFactory::CreateImage("Fill", barBack->rectTransform(),
                                                   {600.0f, 60.0f}, "RoundedRect", UIStyle::kGo);
  // A filled image shows only a share of itself, so progress can be drawn without resizing the
  // bar.
  fill->SetType(engine::ui::Image::Type::Filled);
  fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  wheel->progressImg = engine::Ref<engine::ui::Image>(fill);
  wheel->progressText = engine::Ref<engine::ui::Text>(
      TextAt(barBack->rectTransform(), "Text", "0/5", 44, {0, 0}, UIStyle::kWhite, 300));
  wheel->descriptionText =
      engine::Ref<engine::ui::Text>(TextAt(w, "Description", "", 44, {0, -410}));
  engine::ui::Button* spin = ButtonAt(w, "Spin", "Spin", {420, 130}, {0, -540}, UIStyle::kGo);
  OnClick(spin, wheel, &LuckyWheel::OnSpinButton);
  wheel->greenButton = engine::Ref<engine::GameObject>(&spin->gameObject());
  // On the same spot as Spin, so the wheel has to show one of the two: greenButton or
  // yellowButton.
  engine::ui::Button* ad = ButtonAt(w, "AdProgress", "+5", {420, 130}, {0, -540}, UIStyle::kOffer);
  IconAt(ad->rectTransform(), "Ad", "Ad", 64, {-120, 0}, UIStyle::kWhite);
  engine::Ref<LuckyWheel> wheelRef(wheel);
  ad->onClick.AddListener(
      [wheelRef] {
        // The answer comes after the video, when the wheel may be gone, hence the test of the Ref.
        // Any result but Success leaves the progress as it was.
        TideWrapper::ShowRewardedVideo("LUCKY_WHEEL_RV", [wheelRef](TideRVResult r) {
          if (wheelRef && r == TideRVResult::Success) wheelRef->OnRewardedAdSuccess();
        });
      },
      wheel);
  wheel->yellowButton = engine::Ref<engine::GameObject>(&ad->gameObject());
  engine::ui::Button* close = ButtonAt(w, "Close", "", {110, 110}, {410, 620}, UIStyle::kHeart);
  IconAt(close->rectTransform(), "X", "Close", 60, {0, 0}, UIStyle::kWhite);
  OnClick(close, wheel, &LuckyWheel::CloseWheel);
  wheel->panel = engine::Ref<engine::GameObject>(panel);
  panel->SetActive(false);

  engine::Ref<ChallengeLevel> menuRef(menu);
  // Closed on the completed screen, the wheel first sends the loop home and then opens the menu
  // over it. In any other state only the menu opens.
  wheel->onClosedAfterChallenge = [menuRef] {
    if (MainGameLoop* loop = MainGameLoop::Instance())
      if (loop->CurrentState() == GameState::ChallengeLevelCompleted)
        loop->ChangeState(GameState::HomeScreen);
    if (menuRef) menuRef->Open();
  };
  // This hook and the next are stored outside the scene's objects, so they hold a Ref and do
  // nothing once the wheel is gone. A wheel built later takes them over. The position passed in is
  // not used.
  ChallengeRun::Get().wheelChallengeReward = [wheelRef](glm::vec3, int spins) {
    if (wheelRef) wheelRef->GetChallengeReward(spins);
  };
  RewardOwners::Get().addLuckySpin = [wheelRef](int spins) {
    // Adds to the present count, so spins earned earlier are kept.
    if (wheelRef) wheelRef->SetCurrentLevelCount(wheelRef->CurrentLevelCount() + spins);
  };
  return wheel;
}

// The wheel's progress as n/5; a tap opens the wheel.
void WheelButton(RectTransform* root, glm::vec2 anchor, glm::vec2 offset) {
  // Used on the home screen and by BuildWheelButton for other screens; only the anchor and the
  // offset differ.
  engine::ui::Button* wheelButton =
      UIStyle::Button("LuckyWheelButton", root, {150, 150}, "", UIStyle::kPill);
  UIStyle::Place(wheelButton->rectTransform(), anchor, offset);
  IconAt(wheelButton->rectTransform(), "Icon", "LuckyWheelIcon", 100, {0, 14}, UIStyle::kOffer);
  // Sits on the button itself, so every screen with such a button has its own component and its
  // own progress text.
  auto* wheelSide = wheelButton->gameObject().AddComponent<LuckyWheelSideButton>();
  wheelSide->progressText = engine::Ref<engine::ui::Text>(
      TextAt(wheelButton->rectTransform(), "Progress", "0/5", 34, {0, -52}, UIStyle::kInk, 150));
  OnClick(wheelButton, wheelSide, &LuckyWheelSideButton::OnButton);
}

void BuildSideButtons(DefaultHomeScreen& home) {
  RectTransform* root = RectTransform::Of(home.gameObject());
  engine::ui::Button* challenge =
      UIStyle::Button("ChallengeButton", root, {150, 150}, "", UIStyle::kPill);
  // Both side buttons hang on the left edge, 110 units in, at heights counted from its middle.
  // From -130 to -310 is 180, which leaves 30 between buttons 150 high.
  UIStyle::Place(challenge->rectTransform(), {0.0f, 0.5f}, {110.0f, -130.0f});
  IconAt(challenge->rectTransform(), "Icon", "ChallengeChest", 100, {0, 10}, UIStyle::kCoin);
  auto* side = challenge->gameObject().AddComponent<ChallengeSideButton>();
  // The badge is an object with the number as its child, so hiding the badge hides its count too.
  engine::GameObject* badge =
      IconAt(challenge->rectTransform(), "Badge", "Circle", 56, {55, 55}, UIStyle::kHeart);
  side->levelCount = engine::Ref<engine::GameObject>(badge);
  side->levelCountText = engine::Ref<engine::ui::Text>(
      TextAt(RectTransform::Of(*badge), "Count", "0", 36, {0, 0}, UIStyle::kWhite, 56));
  OnClick(challenge, side, &ChallengeSideButton::OnButton);

  WheelButton(root, {0.0f, 0.5f}, {110.0f, -310.0f});
}

}  // namespace

ChallengeBuilder::Built ChallengeBuilder::Build(engine::Scene& scene, RectTransform* canvas,
                                                RectTransform* overlay,
                                                LevelLoadStateController& loader,
                                                DefaultHomeScreen& home) {
  (void)scene;
  Built built;
  // Comes before the parts below, which ask for sprites such as ChallengeChest and ChallengeClock
  // by name.
  AddChallengeIcons();
  ChallengeModes::Get();
  BuildTimer(canvas);
  BuildColorBox(canvas);
  BuildTreasureHunt(canvas);
  // The failed and the completed screen are the two parts handed back to the caller as state
  // controllers.
  built.controllers.push_back(BuildFailed(canvas));
  built.controllers.push_back(BuildCompleted(canvas));
  BuildWarning(overlay);
  BuildIntro(overlay);
  // Kept for the wheel, which takes a Ref to the menu to open it on closing.
  ChallengeLevel* menu = BuildMenu(overlay, loader);
  BuildWheel(overlay, menu);
  BuildSideButtons(home);
  // Every visit home gives the next run its continue again.
  home.onEnter.push_back([] { ChallengeRun::Get().adWatched = false; });
  return built;
}

void ChallengeBuilder::BuildWheelButton(RectTransform* screenRoot) {
  // Top left, clear of the result window.
  WheelButton(screenRoot, {0.0f, 1.0f}, {110.0f, -260.0f});
}

}  // namespace game
