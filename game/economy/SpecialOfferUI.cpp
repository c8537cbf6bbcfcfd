/*
 * Runs the countdown of the special offer in two places, a side button that follows the game state
 * and a pop-up built in code. Both take the remaining time from the offer handler on each tick and
 * count nothing themselves, so a late tick can't make them drift. Each keeps the id of its one
 * running routine, and an empty id means no timer runs. The side button's routine ends with the
 * offer, while the pop-up's runs until Close.
 */
#include "game/economy/SpecialOfferUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/LimitedTimeOffer.h"
#include "game/economy/ShopOffer.h"
#include "game/ui/PanelClips.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"

namespace game {

namespace {

// Without a handler the time left is zero, which the side button treats as an offer that has
// ended.
std::chrono::minutes Left() {
  const SpecialOfferHandler* handler = SpecialOfferHandler::Instance();
  return handler ? handler->TimeUntilOfferEnd() : std::chrono::minutes(0);
}

}  // namespace

// ---- side button ----

void SpecialOfferSideButton::OnCloned(const engine::CloneMap& map) {
  // Points the copy's refs at its own children; otherwise the clone would go on writing to the
  // original's text.
  map.Remap(timeImg);
  map.Remap(timerText);
}

void SpecialOfferSideButton::OnGameStateInitialize(GameStateController*) {
  gameObject().SetActive(false);
  if (engine::GameObject* t = timeImg.get()) t->SetActive(false);
}

void SpecialOfferSideButton::OnEnterGameState(GameStateController*) {
  const SpecialOfferHandler* handler = SpecialOfferHandler::Instance();
  if (handler && handler->IsOfferActive())
    Show();
  else
    Hide();
}

void SpecialOfferSideButton::OnExitGameState(GameStateController*) {
  Hide();
}

// The object must be active before StartTimer, which refuses to run on an inactive one. The time
// image is switched on first as well, since ShowTimeLeft may have hidden it, and may hide it again
// at once.
void SpecialOfferSideButton::Show() {
  gameObject().SetActive(true);
  if (engine::GameObject* t = timeImg.get()) t->SetActive(true);
  // Shown again while already active: OnEnable does not come round.
  StartTimer();
}

void SpecialOfferSideButton::Hide() {
  StopTimer();
  gameObject().SetActive(false);
}

void SpecialOfferSideButton::OnEnable() {
  if (const SpecialOfferHandler* handler = SpecialOfferHandler::Instance())
    offerDuration = handler->offerDuration;
  StartTimer();
}

void SpecialOfferSideButton::OnDisable() {
  StopTimer();
}

void SpecialOfferSideButton::StartTimer() {
  // An existing id blocks a second routine, so OnEnable and Show can both call this for the same
  // showing.
  if (timerCor_ || !SpecialOfferHandler::Instance() || !gameObject().activeInHierarchy()) return;
  // Writes the text at once instead of leaving it stale for the first interval, and starts no
  // routine for an offer that is already over.
  if (ShowTimeLeft()) return;
  timerCor_ = StartRoutine(Countdown());
}

void SpecialOfferSideButton::StopTimer() {
  if (timerCor_) StopRoutine(timerCor_);
  // Cleared after stopping, or StartTimer would take the old id for a running timer and never
  // start again.
  timerCor_ = {};
}

engine::Routine SpecialOfferSideButton::Countdown() {
  for (;;) {
    // Waits before writing because StartTimer has just written the text.
    co_await engine::RealSeconds{interval};
    if (ShowTimeLeft()) {
      // Ended: the routine ends itself rather than being stopped from inside.
      timerCor_ = {};
      co_return;
    }
  }
}

// Does more than ask: it writes the text and, at zero or below, hides the time image. Callers use
// the result to end the timer.
bool SpecialOfferSideButton::ShowTimeLeft() {
  const std::chrono::minutes left = Left();
  if (engine::ui::Text* t = timerText.get()) t->SetText(SpecialOfferHandler::SideButtonText(left));
  if (left.count() > 0) return false;
  if (engine::GameObject* img = timeImg.get()) img->SetActive(false);
  return true;
}

void SpecialOfferSideButton::UpdateText() {
  if (ShowTimeLeft()) StopTimer();
}

// ---- pop-up ----

SpecialOfferUI* SpecialOfferUI::Build(engine::ui::RectTransform* parent,
                                      std::shared_ptr<const SpecialOfferSO> offer) {
  using engine::ui::RectTransform;
  using engine::ui::UIFactory;
  // The component sits on the holder and only the child screen is hidden, so the pop-up object
  // itself stays active while closed.
  engine::GameObject* holder = UIFactory::CreateUIObject("SpecialOfferUI", parent);
  UIStyle::Stretch(RectTransform::Of(*holder));
  auto* ui = holder->AddComponent<SpecialOfferUI>();
  engine::GameObject* screen = UIFactory::CreateUIObject("SpecialOfferPanel", &holder->transform());
  RectTransform* screenRt = RectTransform::Of(*screen);
  UIStyle::Stretch(screenRt);
  engine::ui::Image* dim = UIFactory::CreateImage("Dim", screenRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  UIStyle::Panel panel = UIStyle::RoundedPanel("Window", screenRt, {860.0f, 1000.0f});
  const std::string title = offer ? offer->offerTitle : std::string("Special Offer");
  UIStyle::BoldText("Title", panel.root, {760.0f, 110.0f}, title, 72)
      ->rectTransform()
      ->SetAnchoredPosition({0.0f, 400.0f});
  engine::ui::Image* timerBack = UIFactory::CreateImage(
      "TimerBackground", panel.root, {300.0f, 70.0f}, "RoundedRect", UIStyle::kInk);
  timerBack->rectTransform()->SetAnchoredPosition({0.0f, 300.0f});
  ui->timerText = UIStyle::BoldText("OfferTimer", timerBack->rectTransform(), {290.0f, 64.0f}, "",
                                    42, UIStyle::kWhite);
  // Without an offer the window still gets its title, timer and close button, but no lines and no
  // price.
  if (offer) {
    // The pack's lines, listed by the offer list from a hidden row.
    auto* list = panel.root->gameObject().AddComponent<SpecialOffer>();
    engine::GameObject* rowsObject = UIFactory::CreateUIObject("OfferLines", panel.root);
    RectTransform* rows = RectTransform::Of(*rowsObject);
    rows->SetAnchoredPosition({0.0f, 180.0f});
    engine::GameObject* row = UIFactory::CreateUIObject("OfferItem", rows);
    RectTransform* rowRt = RectTransform::Of(*row);
    rowRt->SetSizeDelta({700.0f, 100.0f});
    auto* item = row->AddComponent<OfferItem>();
    item->icon = UIStyle::Icon("Icon", rowRt, 80.0f, "Coin", UIStyle::kWhite);
    item->icon->rectTransform()->SetAnchoredPosition({-280.0f, 0.0f});
    item->title_text = UIStyle::BoldText("Title", rowRt, {360.0f, 80.0f}, "", 44);
    item->title_text->rectTransform()->SetAnchoredPosition({-40.0f, 0.0f});
    item->reward_text = UIStyle::BoldText("Reward", rowRt, {200.0f, 80.0f}, "", 44);
    item->reward_text->rectTransform()->SetAnchoredPosition({250.0f, 0.0f});
    // This row is only the template for the list's lines, so it stays hidden itself.
    row->SetActive(false);
    list->itemPrefab = item;
    list->rewardsParent = rows;
    list->specialOffers = {offer};
    // A price text only: there is no store.
    engine::ui::Button* price = UIStyle::Button("PriceButton", panel.root, {340.0f, 130.0f},
                                                offer->priceText, UIStyle::kGo);
    price->rectTransform()->SetAnchoredPosition({0.0f, -380.0f});
    price->SetInteractable(false);
  }
  engine::ui::Button* close =
      UIStyle::Button("CloseButton", panel.root, {96.0f, 96.0f}, "", UIStyle::kDisabled);
  UIStyle::Place(close->rectTransform(), {1.0f, 1.0f}, {-62.0f, -62.0f});
  UIStyle::Icon("Close", close->rectTransform(), 56.0f, "Close", UIStyle::kWhite);
  // The listener holds a ref and checks it, so a click after the pop-up is gone does nothing.
  engine::Ref<SpecialOfferUI> ref(ui);
  close->onClick.AddListener(
      [ref] {
        if (ref) ref->Close();
      },
      ui);
  ui->shopPanelAnimation = PanelClips::AddTo(*screen, "SpecialOffer");
  // Done last, when the whole window and its animation are in place; Open shows it through that
  // animation.
  screen->SetActive(false);
  return ui;
}

void SpecialOfferUI::OnCloned(const engine::CloneMap& map) {
  map.Remap(timerText);
  map.Remap(shopPanelAnimation);
}

// Opening twice is harmless to the timer, as StartTimer keeps the routine that already runs.
void SpecialOfferUI::Open() {
  if (UIPanelAnimation* panel = shopPanelAnimation.get()) panel->Show();
  if (const SpecialOfferHandler* handler = SpecialOfferHandler::Instance())
    offerDuration = handler->offerDuration;
  StartTimer();
}

void SpecialOfferUI::Close() {
  if (UIPanelAnimation* panel = shopPanelAnimation.get()) panel->Hide();
  StopTimer();
}

bool SpecialOfferUI::IsOpen() const {
  const UIPanelAnimation* panel = shopPanelAnimation.get();
  return panel && panel->IsShown();
}

void SpecialOfferUI::UpdateText() {
  if (engine::ui::Text* t = timerText.get()) t->SetText(SpecialOfferHandler::PopUpText(Left()));
}

void SpecialOfferUI::StartTimer() {
  if (timeCor_) return;
  timeCor_ = StartRoutine(Countdown());
}

void SpecialOfferUI::StopTimer() {
  if (timeCor_) StopRoutine(timeCor_);
  timeCor_ = {};
}

engine::Routine SpecialOfferUI::Countdown() {
  // Has no end of its own: after the offer is over it goes on writing the text until StopTimer. It
  // writes before waiting, unlike the side button, because StartTimer here writes nothing.
  for (;;) {
    UpdateText();
    co_await engine::RealSeconds{interval};
  }
}

}  // namespace game
