/*
 * Assembles in code the object trees of the game-over, star-level, review and cross-promotion
 * screens and wires their buttons to controllers. A screen starts from a frame, a dimmed full-size
 * root with a window on it; art, text and buttons go on the window, and a controller component is
 * then given pointers to the parts it drives. The simple screens carry the controller on the frame
 * itself, while the star screens and the review prompt keep it on an outer root, so their panels
 * can be hidden without switching the controller off. Click listeners hold an engine::Ref to their
 * target and test it when the click comes, so a target that is gone makes the click do nothing.
 */
#include "game/scenes/GameOverScreenBuilder.h"

#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/economy/ExtraMoveButton.h"
#include "game/screens/AppReviewHandler.h"
#include "game/screens/GameOverController.h"
#include "game/screens/InfiniteProgressBar.h"
#include "game/screens/StarLevelControllers.h"
#include "game/services/AndroidReviewHandler.h"
#include "game/services/CrossPromoMenu.h"
#include "game/ui/PanelClips.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

namespace {

// Canvas units. The fixed offsets below are tuned to this height: a button 160 high at 330 from
// the bottom spans 250 to 410, one 130 high at 130 spans 65 to 195, and a message 560 below the
// top is 520 above the bottom, clear of both. Changing the height moves the top-anchored and
// bottom-anchored parts toward or away from each other.
constexpr glm::vec2 kWindow{920.0f, 1080.0f};

// The two handles a builder needs: `root` covers the screen and is what gets switched, animated or
// given a controller, while `window` is the parent for visible content. Both are plain pointers
// into the tree under the parent passed to MakeFrame; the struct owns nothing.
struct Frame {
  engine::GameObject* root = nullptr;
  RectTransform* window = nullptr;
};

// The object is called `name` plus "State", so "GameOver" becomes "GameOverState"; pass the bare
// name. The dim image is made before the window because later siblings draw on top: in the other
// order it would darken the window too.
Frame MakeFrame(RectTransform* parent, const std::string& name, const char* title) {
  Frame f;
  f.root = UIFactory::CreateUIObject(name + "State", parent);
  UIStyle::Stretch(RectTransform::Of(*f.root));
  engine::ui::Image* dim =
      UIFactory::CreateImage("Dim", RectTransform::Of(*f.root), {0, 0}, "", UIStyle::kDim);
  // Created with zero size, so it covers nothing until it is stretched over the root.
  UIStyle::Stretch(dim->rectTransform());
  UIStyle::Panel window = UIStyle::RoundedPanel("Window", RectTransform::Of(*f.root), kWindow);
  window.root->SetAnchoredPosition({0.0f, 40.0f});
  f.window = window.root;
  engine::ui::Text* t = UIStyle::BoldText("Title", f.window, {820.0f, 120.0f}, title, 84);
  UIStyle::Place(t->rectTransform(), {0.5f, 1.0f}, {0.0f, -110.0f});
  return f;
}

// Centres a button `fromBottom` units above the window's lower edge. The label is a separate text
// rather than the button's own, because it has to sit off centre to leave room for a price or an
// icon on the right. An empty label gives a button with no text.
engine::ui::Button* BottomButton(RectTransform* window, const std::string& name, glm::vec2 size,
                                 float fromBottom, glm::vec4 color, const std::string& label) {
  engine::ui::Button* b = UIStyle::Button(name, window, size, "", color);
  UIStyle::Place(b->rectTransform(), {0.5f, 0.0f}, {0.0f, fromBottom});
  if (!label.empty()) {
    engine::ui::Text* t = UIStyle::BoldText("Label", b->rectTransform(), {size.x - 40.0f, 80.0f},
                                            label, 54, UIStyle::kWhite);
    // The shift applies to each labelled button, whether or not something is added on its right.
    t->rectTransform()->SetAnchoredPosition({-60.0f, 0.0f});
  }
  return b;
}

// The coin price on the right of a button.
engine::ui::Text* CoinPrice(RectTransform* button, const char* text) {
  // The offsets are from the button's centre and need a wide button. On one 760 wide, the right
  // edge is at 380; the coin spans 118 to 182 and the price box 170 to 350, so both fit. A button
  // 560 wide ends at 280 and the price would stick out. The text is returned for callers whose
  // controller keeps it; others ignore it and the amount stays as built.
  engine::ui::Image* coin = UIStyle::Icon("Coin", button, 64.0f, "Coin", UIStyle::kCoin);
  coin->rectTransform()->SetAnchoredPosition({150.0f, 0.0f});
  engine::ui::Text* price =
      UIStyle::BoldText("Price", button, {180.0f, 80.0f}, text, 52, UIStyle::kWhite);
  price->rectTransform()->SetAnchoredPosition({260.0f, 0.0f});
  return price;
}

// Screen is deduced from both the pointer and the handler, and the two must agree exactly. A
// handler inherited from a base class has the base's member-pointer type, so passing it with a
// derived screen does not compile. Handlers take no arguments and return void.
template <class Screen>
void OnClick(engine::ui::Button* button, Screen* screen, void (Screen::*handler)()) {
  engine::Ref<Screen> ref(screen);
  button->onClick.AddListener(
      [ref, handler] {
        // Resolved once into a local, so the test and the call use the same pointer.
        if (Screen* s = ref.get()) (s->*handler)();
      },
      screen);
}

}  // namespace

// The controller is added before the images because the loop appends each one to its sequence.
// Note that the extra-moves button is not wired like the replay button: it has a component of its
// own that reports a purchase back to the controller.
GameOverController* GameOverScreenBuilder::BuildGameOver(RectTransform* parent) {
  Frame f = MakeFrame(parent, "GameOver", "Game Over");
  auto* group = f.root->AddComponent<engine::ui::CanvasGroup>();

  // The three images revealed in turn.
  auto* screen = f.root->AddComponent<GameOverController>();
  // Parallel to `colors` and indexed by the same counter. A fourth image needs an entry in both
  // arrays, a larger loop bound and new spacing.
  const char* sprites[] = {"Heart", "Star", "Coin"};
  const glm::vec4 colors[] = {UIStyle::kHeart, UIStyle::kCoin, UIStyle::kCoin};
  for (int i = 0; i < 3; ++i) {
    engine::ui::Image* item =
        UIStyle::Icon("RevealItem" + std::to_string(i), f.window, 180.0f, sprites[i], colors[i]);
    // Gives x of -240, 0 and 240; with icons 180 wide that leaves 60 units between neighbours.
    UIStyle::Place(item->rectTransform(), {0.5f, 1.0f},
                   {-240.0f + 240.0f * static_cast<float>(i), -360.0f});
    // Appended from left to right, which makes the list order the same as the order on screen.
    screen->sequenceItems.emplace_back(item);
  }
  engine::ui::Text* note =
      UIFactory::CreateText("Message", f.window, {800.0f, 80.0f}, "So close! Keep going?", 48);
  note->SetColor(UIStyle::kInk);
  UIStyle::Place(note->rectTransform(), {0.5f, 1.0f}, {0.0f, -560.0f});

  engine::ui::Button* extra = BottomButton(f.window, "GameOverExtraMoveButton", {760.0f, 160.0f},
                                           330.0f, UIStyle::kGo, "+20 Moves");
  // The component gets the button itself and no click listener is added here. What this builder
  // listens to is onBoughtExtraMove, so the controller hears of a finished purchase and not of a
  // mere tap.
  auto* extraMove = extra->gameObject().AddComponent<ExtraMoveButton>();
  extraMove->button = extra;
  extraMove->costText = CoinPrice(extra->rectTransform(), "600");
  engine::Ref<GameOverController> ref(screen);
  extraMove->onBoughtExtraMove.AddListener(
      [ref] {
        if (ref) ref->OnBoughtExtraMove();
      },
      screen);

  engine::ui::Button* replay = BottomButton(f.window, "GameOverReplayButton", {560.0f, 130.0f},
                                            130.0f, UIStyle::kGem, "Replay");
  OnClick(replay, screen, &GameOverController::OnReplayButton);
  screen->canvasGroup = group;
  return screen;
}

// Offers play-on as two buttons, a live one and a grey one, and hands both to the controller so it
// can choose which is shown.
MisclickGameOverController* GameOverScreenBuilder::BuildMisclickGameOver(RectTransform* parent) {
  Frame f = MakeFrame(parent, "MisclickGameOver", "Too Many Misses!");
  engine::ui::Image* heart = UIStyle::Icon("Heart", f.window, 200.0f, "Heart", UIStyle::kHeart);
  UIStyle::Place(heart->rectTransform(), {0.5f, 1.0f}, {0.0f, -360.0f});
  engine::ui::Text* note = UIFactory::CreateText("Message", f.window, {800.0f, 80.0f},
                                                 "Play on with 10 more moves?", 48);
  note->SetColor(UIStyle::kInk);
  UIStyle::Place(note->rectTransform(), {0.5f, 1.0f}, {0.0f, -560.0f});

  auto* screen = f.root->AddComponent<MisclickGameOverController>();
  engine::ui::Button* playOn = BottomButton(f.window, "MisclickPlayOnButton", {760.0f, 160.0f},
                                            330.0f, UIStyle::kGo, "Play On");
  screen->playOnCoinText = CoinPrice(playOn->rectTransform(), "600");
  // Same size and place as the live button, and made after it, so it covers the live one while
  // both are active. It gets no click listener. Its price text is not handed over, so a change to
  // the starting price has to be made in both CoinPrice calls.
  engine::ui::Button* disabled =
      BottomButton(f.window, "MisclickPlayOnDisabledButton", {760.0f, 160.0f}, 330.0f,
                   UIStyle::kDisabled, "Play On");
  CoinPrice(disabled->rectTransform(), "600");
  engine::ui::Button* retry = BottomButton(f.window, "MisclickRetryButton", {560.0f, 130.0f},
                                           130.0f, UIStyle::kHeart, "Retry");
  // The heart stands where a priced button has its coin; at 170 from the centre it spans 138 to
  // 202, inside the button's half width of 280.
  UIStyle::Icon("Heart", retry->rectTransform(), 64.0f, "Heart", UIStyle::kWhite)
      ->rectTransform()
      ->SetAnchoredPosition({170.0f, 0.0f});
  screen->playOnButton = playOn;
  screen->playDisabledButton = disabled;
  OnClick(playOn, screen, &MisclickGameOverController::OnPlayOnButton);
  OnClick(retry, screen, &MisclickGameOverController::OnRetryButton);
  // Entered only for its state.
  f.root->SetActive(false);
  return screen;
}

// Two nested layers: the controller sits on the outer root and the animated frame is its child.
// The panel animation therefore works on the frame alone, and the controller's object stays active
// when the frame is switched off.
StarLevelCompleteController* GameOverScreenBuilder::BuildStarComplete(RectTransform* parent) {
  engine::GameObject* root = UIFactory::CreateUIObject("StarLevelCompleteState", parent);
  UIStyle::Stretch(RectTransform::Of(*root));
  Frame f = MakeFrame(RectTransform::Of(*root), "StarLevelComplete", "Level Complete!");
  UIPanelAnimation* panel = PanelClips::AddTo(*f.root, "StarLevelComplete");
  engine::ui::Image* star = UIStyle::Icon("Star", f.window, 200.0f, "Star", UIStyle::kCoin);
  UIStyle::Place(star->rectTransform(), {0.5f, 1.0f}, {0.0f, -300.0f});

  // The points bar: a track with its fill, the marker's percent and the moves-left count.
  engine::GameObject* barRoot = UIFactory::CreateUIObject("PointsBar", f.window);
  RectTransform* barRt = RectTransform::Of(*barRoot);
  barRt->SetSizeDelta({760.0f, 70.0f});
  UIStyle::Place(barRt, {0.5f, 1.0f}, {0.0f, -560.0f});
  // Track and fill have the same box, and the fill comes second so that it draws over the track.
  engine::ui::Image* track =
      UIFactory::CreateImage("Track", barRt, {760.0f, 70.0f}, "RoundedRect", UIStyle::kDisabled);
  engine::ui::Image* fill =
      UIFactory::CreateImage("Fill", barRt, {760.0f, 70.0f}, "RoundedRect", UIStyle::kGo);
  // The bar grows by fill amount from 0 to 1 and not by width, so the rect keeps its 760 units
  // throughout. The fill amount only has an effect on an image of type Filled.
  fill->SetType(engine::ui::Image::Type::Filled);
  fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  auto* bar = barRoot->AddComponent<InfiniteProgressBar>();
  // The track's rect has the bar's full length whatever the fill amount, so it can serve as the
  // measure for positions along the bar.
  bar->progressBarRect = track->rectTransform();
  bar->fillImg = fill;
  bar->pctMarkerText = UIStyle::BoldText("Pct", barRt, {200.0f, 70.0f}, "0%", 44, UIStyle::kWhite);
  engine::ui::Text* left =
      UIStyle::BoldText("MovesLeft", f.window, {600.0f, 90.0f}, "0", 60, UIStyle::kInk);
  UIStyle::Place(left->rectTransform(), {0.5f, 1.0f}, {0.0f, -680.0f});
  bar->moveCountText = left;
  // Starts empty and hidden; the bar reaches it through addTextPf, so keep it inactive here or an
  // extra label object stays in the window.
  bar->addTextPf = UIStyle::BoldText("PointLabel", f.window, {120.0f, 80.0f}, "", 48, UIStyle::kGo);
  bar->addTextPf->gameObject().SetActive(false);

  engine::ui::Button* next =
      BottomButton(f.window, "StarLevelNextButton", {560.0f, 130.0f}, 130.0f, UIStyle::kGo, "Next");
  // The fields are filled after AddComponent returns, so code that runs inside AddComponent cannot
  // rely on them yet.
  auto* screen = root->AddComponent<StarLevelCompleteController>();
  screen->uiPanelAnimation = panel;
  screen->progressBar = bar;
  OnClick(next, screen, &StarLevelCompleteController::OnNextButton);
  return screen;
}

// The outer root holds three siblings in drawing order: the play-on panel, the failed banner and
// the out-of-lives panel. The order matters, since the banner must show over the first and the
// last must cover both.
StarLevelFailController* GameOverScreenBuilder::BuildStarFail(RectTransform* parent) {
  engine::GameObject* root = UIFactory::CreateUIObject("StarLevelFailState", parent);
  UIStyle::Stretch(RectTransform::Of(*root));
  Frame f = MakeFrame(RectTransform::Of(*root), "StarLevelFail", "Out of Moves!");
  UIPanelAnimation* panel = PanelClips::AddTo(*f.root, "StarLevelFail");
  engine::ui::Button* playOn = BottomButton(f.window, "StarPlayOnButton", {760.0f, 160.0f}, 330.0f,
                                            UIStyle::kGo, "+10 Moves");
  CoinPrice(playOn->rectTransform(), "600");
  engine::ui::Button* giveUp = BottomButton(f.window, "StarGiveUpButton", {560.0f, 130.0f}, 130.0f,
                                            UIStyle::kHeart, "Give Up");

  // The banner shown while giving up, outside the panel that hides.
  engine::ui::Text* banner =
      UIStyle::BoldText("LevelFailedText", RectTransform::Of(*root), {900.0f, 160.0f},
                        "Level Failed", 110, UIStyle::kHeart);
  banner->gameObject().SetActive(false);

  // The out-of-lives panel: a refill for coins, or close to the home screen.
  Frame lives = MakeFrame(RectTransform::Of(*root), "StarOutOfLives", "No Lives Left");
  // Adding the animation is what counts here; the pointer is not stored. The controller receives
  // the frame's object through refillLivesUI instead.
  UIPanelAnimation* livesPanel = PanelClips::AddTo(*lives.root, "StarOutOfLives");
  engine::ui::Image* heart = UIStyle::Icon("Heart", lives.window, 200.0f, "Heart", UIStyle::kHeart);
  UIStyle::Place(heart->rectTransform(), {0.5f, 1.0f}, {0.0f, -360.0f});
  engine::ui::Button* refill = BottomButton(lives.window, "StarRefillLivesButton", {760.0f, 160.0f},
                                            330.0f, UIStyle::kGo, "Refill");
  // Unlike the refill button, this one gets no listener here; the controller is given the button
  // itself.
  engine::ui::Button* close = BottomButton(lives.window, "StarRefillLivesCloseButton",
                                           {560.0f, 130.0f}, 130.0f, UIStyle::kDisabled, "Close");
  lives.root->SetActive(false);

  auto* screen = root->AddComponent<StarLevelFailController>();
  screen->uiPanelAnimation = panel;
  // The object and not the text, because showing and hiding works on the object.
  screen->failText = &banner->gameObject();
  screen->refillLivesUI = lives.root;
  screen->refillLivesCloseButton = close;
  (void)livesPanel;
  OnClick(playOn, screen, &StarLevelFailController::OnPlayOnButton);
  OnClick(giveUp, screen, &StarLevelFailController::OnGiveUpButton);
  OnClick(refill, screen, &StarLevelFailController::OnRefillLivesButton);
  return screen;
}

// Both handlers sit on one stretched object and the two panels are its children, so hiding either
// panel leaves the handlers active.
AppReviewHandler* GameOverScreenBuilder::BuildReviewPrompt(RectTransform* overlay) {
  engine::GameObject* object = UIFactory::CreateUIObject("AppReviewHandler", overlay);
  UIStyle::Stretch(RectTransform::Of(*object));
  auto* handler = object->AddComponent<AppReviewHandler>();
  handler->androidHandler = object->AddComponent<AndroidReviewHandler>();

  Frame review = MakeFrame(RectTransform::Of(*object), "ReviewPanel", "Enjoying the game?");
  UIPanelAnimation* reviewPanel = PanelClips::AddTo(*review.root, "ReviewPanel");
  engine::ui::Image* star = UIStyle::Icon("Star", review.window, 220.0f, "Star", UIStyle::kCoin);
  UIStyle::Place(star->rectTransform(), {0.5f, 1.0f}, {0.0f, -380.0f});
  engine::ui::Text* ask =
      UIFactory::CreateText("Message", review.window, {800.0f, 80.0f}, "Tell us in the store!", 48);
  ask->SetColor(UIStyle::kInk);
  UIStyle::Place(ask->rectTransform(), {0.5f, 1.0f}, {0.0f, -600.0f});
  engine::ui::Button* rate = BottomButton(review.window, "ReviewContinueButton", {760.0f, 160.0f},
                                          330.0f, UIStyle::kGo, "Rate Us");
  engine::ui::Button* later = BottomButton(review.window, "ReviewCloseButton", {560.0f, 130.0f},
                                           130.0f, UIStyle::kDisabled, "Not Now");

  // Made after the review panel, so it draws over it if the two are on screen together.
  Frame thanks = MakeFrame(RectTransform::Of(*object), "ThankYouPanel", "Thank you!");
  UIPanelAnimation* thanksPanel = PanelClips::AddTo(*thanks.root, "ThankYouPanel");
  engine::ui::Image* heart =
      UIStyle::Icon("Heart", thanks.window, 220.0f, "Heart", UIStyle::kHeart);
  UIStyle::Place(heart->rectTransform(), {0.5f, 1.0f}, {0.0f, -380.0f});
  engine::ui::Button* done = BottomButton(thanks.window, "ThankYouContinueButton", {560.0f, 130.0f},
                                          130.0f, UIStyle::kGo, "Continue");

  handler->reviewPanel = reviewPanel;
  handler->thankYouPanel = thanksPanel;
  OnClick(rate, handler, &AppReviewHandler::OnContinueButton);
  OnClick(done, handler, &AppReviewHandler::OnThankYouContinue);
  // "Not Now" goes straight to the panel's Hide and does not pass through the handler, so anything
  // the handler should do on a refusal would have to be wired here. The reference is to the panel
  // for the same reason.
  engine::Ref<UIPanelAnimation> reviewRef(reviewPanel);
  later->onClick.AddListener(
      [reviewRef] {
        if (reviewRef) reviewRef->Hide();
      },
      reviewPanel);
  return handler;
}

// Builds two separate pieces: the menu on the overlay and its opener on the home screen. The
// opener is not given a pointer to the menu here, and nothing is returned.
void GameOverScreenBuilder::BuildCrossPromo(RectTransform* overlay, RectTransform* homeRoot) {
  Frame f = MakeFrame(overlay, "CrossPromoMenu", "Our Games");
  engine::GameObject* list = UIFactory::CreateUIObject("CrossPromoItems", f.window);
  RectTransform* listRt = RectTransform::Of(*list);
  // The list does not scroll, so its height sets a limit. Three rows and the closing line take 3 *
  // 150 + 120 + 3 * 10 = 600 of the 700 units; a fourth row makes it 760.
  listRt->SetSizeDelta({820.0f, 700.0f});
  UIStyle::Place(listRt, {0.5f, 1.0f}, {0.0f, -580.0f});
  // A column in sibling order, so the coming-soon entry the menu puts last shows last.
  auto* column = list->AddComponent<engine::ui::VerticalLayoutGroup>();
  // With control and expansion off, the children keep the sizes given below and the group only
  // stacks them; otherwise it could resize or spread the rows.
  column->SetChildControlWidth(false);
  column->SetChildControlHeight(false);
  column->SetChildForceExpandWidth(false);
  column->SetChildForceExpandHeight(false);
  column->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  column->SetSpacing(10.0f);
  engine::ui::Text* soon = UIStyle::BoldText("CrossPromoComingSoon", listRt, {800.0f, 120.0f},
                                             "More games coming soon!", 48, UIStyle::kInk);
  soon->SetRaycastTarget(false);

  auto* menu = f.root->AddComponent<CrossPromoMenu>();
  // This is the same object that holds the menu component, so switching it off makes the component
  // inactive as well.
  menu->menuObj = f.root;
  menu->menuItemContainer = list;
  menu->comingSoonObj = &soon->gameObject();
  // One row per game: icon, title, tag and the download button; the column stacks them.
  menu->menuItemPf = [](engine::Transform& parent) {
    auto* parentRt = RectTransform::Of(parent.gameObject());
    // Counts the rows already present, before the new one is created. Only children with a
    // CrossPromoItem count, so the coming-soon line does not shift the colours.
    size_t row = 0;
    for (engine::Transform* child : parent.children())
      if (child->gameObject().GetComponent<CrossPromoItem>()) ++row;
    engine::GameObject* go = UIFactory::CreateUIObject("CrossPromoItem", parentRt);
    RectTransform* rt = RectTransform::Of(*go);
    rt->SetSizeDelta({800.0f, 150.0f});
    auto* item = go->AddComponent<CrossPromoItem>();
    // The icon tiles take turns in the style's colours, so neighbours differ.
    const glm::vec4 tiles[] = {UIStyle::kGem, UIStyle::kOffer, UIStyle::kHeart, UIStyle::kGo};
    // The fifth row has row = 4, and 4 % 4 = 0 gives it the first colour again.
    const glm::vec4 tile = tiles[row % std::size(tiles)];
    item->iconImg = UIStyle::Icon("Icon", rt, 120.0f, "Star", tile);
    // Offsets from the centre of a row 800 wide: the icon spans -380 to -260, the title -240 to
    // 120 and the button 190 to 390, so a wider title box has 70 units to spare.
    item->iconImg->rectTransform()->SetAnchoredPosition({-320.0f, 0.0f});
    item->titleText = UIStyle::BoldText("Title", rt, {360.0f, 70.0f}, "", 44, UIStyle::kInk);
    item->titleText->rectTransform()->SetAnchoredPosition({-60.0f, 20.0f});
    item->tagImg = UIFactory::CreateImage("Tag", rt, {160.0f, 50.0f}, "RoundedRect", UIStyle::kGem);
    item->tagImg->rectTransform()->SetAnchoredPosition({-150.0f, -40.0f});
    item->tagText = UIStyle::BoldText("TagText", item->tagImg->rectTransform(), {160.0f, 50.0f}, "",
                                      32, UIStyle::kWhite);
    engine::ui::Button* get =
        UIStyle::Button("DownloadButton", rt, {200.0f, 110.0f}, "Get", UIStyle::kGo);
    get->rectTransform()->SetAnchoredPosition({290.0f, 0.0f});
    item->downloadButton = get;
    // Called by hand, and last, so that it finds the images, texts and button already set.
    item->Awake();
    return item;
  };
  engine::ui::Button* close = BottomButton(f.window, "CrossPromoCloseButton", {560.0f, 130.0f},
                                           130.0f, UIStyle::kDisabled, "Close");
  OnClick(close, menu, &CrossPromoMenu::CloseMenu);

  engine::ui::Button* open = UIStyle::Button("CrossPromoOpenMenuButton", homeRoot, {200.0f, 110.0f},
                                             "Games", UIStyle::kGem);
  UIStyle::Place(open->rectTransform(), {0.0f, 0.0f}, {150.0f, 360.0f});
  auto* opener = open->gameObject().AddComponent<CrossPromoOpenMenuButton>();
  OnClick(open, opener, &CrossPromoOpenMenuButton::OnOpenMenuButton);
}

}  // namespace game
