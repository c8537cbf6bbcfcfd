/*
 * Builds the painting screen from code, puts a clone of a painting template into it, and drives
 * its progress bar, state panels and end-of-painting rewards. LoadForPainting and ShowPainting set
 * the screen up for painting or for viewing, and both go through LoadPainting, which picks the
 * instance that later calls use as the current painting. That instance must be set before the bar
 * is refreshed or the painting is completed. Panels change through SwitchUI, while completion runs
 * as delayed steps that can outlast the visible screen. Hide closes the screen and may also move
 * the game on to the home screen.
 */
#include "game/meta/paintings/PaintUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/IGameStateManager.h"
#include "game/meta/paintings/PaintingObject.h"
#include "game/meta/paintings/PaintingService.h"
#include "game/puzzle/CameraController.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIGemBlast.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

// ---- progress bar ----

void PaintProgressbar::ShowNumbers() {
  // The counts are held as floats, so they are cast first; to_string on a float would print
  // "3.000000" and not "3".
  if (auto* t = currentPaintText.get()) t->SetText(std::to_string(static_cast<int>(current_)));
  if (auto* t = totalPaintText.get()) t->SetText(std::to_string(static_cast<int>(total_)));
}

// Sets the bar at once, without animation, as is done when a painting is loaded. With value equal
// to total, the bar is swapped for the completed label; that includes 0 of 0.
void PaintProgressbar::UpdateProgressbarText(int value, int total) {
  engine::GameObject* bar = progressbar.get();
  engine::GameObject* done = progressbar_completed_text.get();
  // Scale 0 is how a finished painting leaves the bar. It is undone here, or the next unfinished
  // painting would keep showing the completed label.
  if (bar && bar->transform().localScale().x == 0.0f) {
    bar->transform().SetLocalScale(glm::vec3(1.0f));
    if (done) done->transform().SetLocalScale(glm::vec3(0.0f));
  }
  current_ = static_cast<float>(value);
  total_ = static_cast<float>(total);
  if (value != total) {
    ShowNumbers();
  } else {
    if (bar) bar->transform().SetLocalScale(glm::vec3(0.0f));
    if (done) done->transform().SetLocalScale(glm::vec3(1.0f));
  }
  // The fill is as wide as the painted share: 3 of 12 on a 600 wide bar gives 150. A total of 0
  // gives width 0 and avoids the division. The height delta of 0 keeps the fill as tall as the
  // track, because its anchors stretch vertically.
  if (auto* fill = progressbarFillImg.get())
    fill->rectTransform()->SetSizeDelta(
        {total > 0 ? barWidth * static_cast<float>(value) / static_cast<float>(total) : 0.0f,
         0.0f});
}

// Counts one more painted element and slides the fill to the new share. It builds on the counts
// left by UpdateProgressbarText, so that must have run for this painting first.
void PaintProgressbar::UpdateProgessbarAnimation() {
  current_ += 1.0f;
  ShowNumbers();
  engine::ui::Image* fill = progressbarFillImg.get();
  // Without a fill image or a positive total the number still goes up, but nothing slides and the
  // completed label is not brought in from here.
  if (!fill || total_ <= 0.0f) return;
  RectTransform* rt = fill->rectTransform();
  // The count is capped at the total so that the fill cannot grow past the track. Step 4 of 12
  // gives 600 * 4 / 12 = 200.
  const float w = barWidth * std::min(current_, total_) / total_;
  engine::Tweens::To([rt] { return rt->sizeDelta().x; },
                     [rt](float x) {
                       rt->SetSizeDelta({x, rt->sizeDelta().y});
                     },
                     w, animationDuration, fill)
      .OnComplete([this] {
        // The count is read when the tween ends, not when it starts, so a step that leaves
        // elements unpainted stops here.
        if (current_ < total_) return;
        // With the default 0.3 s the last step takes 1.2 s in all: the fill slides, the full bar
        // rests, the bar shrinks, and the label grows. The delay on the label equals the time the
        // bar shrinks, so the two do not overlap.
        AfterReal(animationDuration, [this] {
          if (engine::GameObject* bar = progressbar.get())
            engine::Tweens::Scale(bar->transform(), 0.0f, animationDuration);
          if (engine::GameObject* done = progressbar_completed_text.get())
            engine::Tweens::Scale(done->transform(), 1.0f, animationDuration)
                .SetDelay(animationDuration);
        });
      });
}

// ---- the screen ----

namespace {

engine::ui::Text* Label(const char* name, RectTransform* parent, glm::vec2 pos, glm::vec2 size,
                        const std::string& text, float fontSize, glm::vec4 color = glm::vec4(1)) {
  auto* t = UIFactory::CreateText(name, parent, size, text, fontSize, engine::ui::FontStyle::Bold);
  t->rectTransform()->SetAnchoredPosition(pos);
  t->SetColor(color);
  return t;
}

}  // namespace

// Builds the whole hierarchy in code and fills the public refs that the other methods read. Those
// methods mostly test a ref before use, so an element left out here would drop out of the screen
// quietly.
PaintUI* PaintUI::Create(RectTransform* canvas) {
  engine::GameObject* root = UIFactory::CreateUIObject("PaintUI", canvas);
  RectTransform* rt = RectTransform::Of(*root);
  rt->SetStretch();
  auto* ui = root->AddComponent<PaintUI>();
  auto* bg = UIFactory::CreateImage("Backdrop", rt, {100, 100}, "", {0.16f, 0.2f, 0.32f, 0.96f});
  bg->rectTransform()->SetStretch();
  ui->titleText =
      engine::Ref<engine::ui::Text>(Label("Title", rt, {0, 760}, {1000, 110}, BALL_FOUND_TEXT, 72));
  ui->subtitleText = engine::Ref<engine::ui::Text>(
      Label("Subtitle", rt, {0, 660}, {900, 70}, SUBTITLE_INCOMPLETED_TEXT, 44));
  // The painting: a framed square in the middle.
  auto* frame =
      UIFactory::CreateImage("Frame", rt, {940, 940}, "RoundedRect", {0.98f, 0.93f, 0.82f, 1});
  frame->rectTransform()->SetAnchoredPosition({0, 40});
  engine::GameObject* container =
      UIFactory::CreateUIObject("PaintingContainer", frame->rectTransform());
  RectTransform::Of(*container)->SetStretch({30, 30}, {-30, -30});
  ui->paintingContainer = engine::Ref<RectTransform>(RectTransform::Of(*container));
  // Reward: "+N" coins (and gems).
  engine::GameObject* reward = UIFactory::CreateUIObject("Reward", rt);
  RectTransform::Of(*reward)->SetAnchoredPosition({-120, 560});
  UIFactory::CreateImage("CoinIcon", RectTransform::Of(*reward), {70, 70}, "Coin",
                         {1.0f, 0.8f, 0.2f, 1})
      ->rectTransform()
      ->SetAnchoredPosition({-60, 0});
  ui->rewardAmountText = engine::Ref<engine::ui::Text>(Label(
      "Amount", RectTransform::Of(*reward), {60, 0}, {180, 70}, "+50", 50, {1, 0.87f, 0.3f, 1}));
  ui->rewardObj = engine::Ref<engine::GameObject>(reward);
  // The reward group doubles as the start point of the coin blast, so moving the group moves the
  // blast too. The gem group below works the same way.
  ui->coinBlastPos = engine::Ref<engine::GameObject>(reward);
  engine::GameObject* gem = UIFactory::CreateUIObject("GemReward", rt);
  RectTransform::Of(*gem)->SetAnchoredPosition({160, 560});
  UIFactory::CreateImage("GemIcon", RectTransform::Of(*gem), {70, 70}, "Gem",
                         {0.45f, 0.8f, 1.0f, 1})
      ->rectTransform()
      ->SetAnchoredPosition({-60, 0});
  ui->rewardGemText = engine::Ref<engine::ui::Text>(
      Label("Amount", RectTransform::Of(*gem), {60, 0}, {180, 70}, "+30", 50, {0.6f, 0.9f, 1, 1}));
  ui->gemObj = engine::Ref<engine::GameObject>(gem);
  ui->gemBlastPos = engine::Ref<engine::GameObject>(gem);
  // The progress bar under the painting.
  engine::GameObject* barRoot = UIFactory::CreateUIObject("Progressbar", rt);
  RectTransform::Of(*barRoot)->SetAnchoredPosition({0, -500});
  auto* bar = barRoot->AddComponent<PaintProgressbar>();
  engine::GameObject* barObj = UIFactory::CreateUIObject("Bar", RectTransform::Of(*barRoot));
  auto* track = UIFactory::CreateImage("Track", RectTransform::Of(*barObj), {600, 44},
                                       "RoundedRect", {0.1f, 0.12f, 0.2f, 1});
  auto* fill = UIFactory::CreateImage("Fill", track->rectTransform(), {0, 0}, "RoundedRect",
                                      {0.45f, 0.85f, 0.4f, 1});
  // Anchored to the left edge and stretched over the track's height, with the pivot on the left,
  // the fill grows to the right when only its width changes.
  fill->rectTransform()->SetAnchors({0, 0}, {0, 1});
  fill->rectTransform()->SetPivot({0, 0.5f});
  fill->rectTransform()->SetAnchoredPosition({0, 0});
  bar->progressbar = engine::Ref<engine::GameObject>(barObj);
  bar->progressbarFillImg = engine::Ref<engine::ui::Image>(fill);
  bar->currentPaintText = engine::Ref<engine::ui::Text>(
      Label("Current", RectTransform::Of(*barObj), {-360, 0}, {120, 60}, "0", 42));
  bar->totalPaintText = engine::Ref<engine::ui::Text>(
      Label("Total", RectTransform::Of(*barObj), {360, 0}, {120, 60}, "0", 42));
  auto* doneText = Label("Completed", RectTransform::Of(*barRoot), {0, 0}, {600, 70},
                         SUBTITLE_COMPLETED_TEXT, 52, {0.6f, 1, 0.5f, 1});
  // The label is hidden by scale, not by deactivating it, because PaintProgressbar swaps bar and
  // label through their scales.
  doneText->transform().SetLocalScale(glm::vec3(0.0f));
  bar->progressbar_completed_text = engine::Ref<engine::GameObject>(&doneText->gameObject());
  ui->progressbar = engine::Ref<PaintProgressbar>(bar);
  ui->holdText = engine::Ref<engine::ui::Text>(
      Label("Hold", rt, {0, -620}, {900, 70}, "Tap or hold to paint!", 46));
  // The state panels and buttons.
  for (int s = 1; s <= 3; ++s) {
    engine::GameObject* panel = UIFactory::CreateUIObject(fmt::format("State{}", s), rt);
    RectTransform::Of(*panel)->SetAnchoredPosition({0, -760});
    panel->SetActive(false);
    ui->statePanels[s] = engine::Ref<engine::GameObject>(panel);
  }
  engine::GameObject* continues =
      UIFactory::CreateUIObject("ContinueButtons", RectTransform::Of(*ui->statePanels[2]));
  auto* cont = UIFactory::CreateButton("PaintContinueButton", RectTransform::Of(*continues),
                                       {420, 130}, "Continue", {0.3f, 0.75f, 0.35f, 1});
  cont->onClick.AddListener([ui] { ui->OnContinueButton(); }, ui);
  ui->paintContinueButtons = engine::Ref<engine::GameObject>(continues);
  auto* doneButton =
      UIFactory::CreateButton("PaintDoneButton", RectTransform::Of(*ui->statePanels[3]), {420, 130},
                              "Continue", {0.3f, 0.75f, 0.35f, 1});
  doneButton->onClick.AddListener([ui] { ui->OnContinueButton(); }, ui);
  auto* close = UIFactory::CreateButton("Close", rt, {120, 120}, "X", {0.85f, 0.3f, 0.3f, 1});
  close->rectTransform()->SetAnchoredPosition({440, 860});
  close->onClick.AddListener([ui] { ui->Hide(); }, ui);
  ui->closeButton = engine::Ref<engine::GameObject>(&close->gameObject());
  auto* back = UIFactory::CreateButton("Back", rt, {260, 110}, "Back", {0.35f, 0.45f, 0.7f, 1});
  back->rectTransform()->SetAnchoredPosition({-380, 860});
  back->onClick.AddListener([ui] { ui->Hide(); }, ui);
  ui->backButton = engine::Ref<engine::GameObject>(&back->gameObject());
  // Outside the control group the back button sits 200 lower, at y 660 in place of 860.
  if (!ABTestManager::CurrencyTest.IsControlGroup())
    back->rectTransform()->SetAnchoredPositionY(back->rectTransform()->anchoredPosition().y -
                                                200.0f);
  auto* overlayImg = UIFactory::CreateImage("OverlayImage", rt, {100, 100});
  overlayImg->rectTransform()->SetStretch();
  // The picture covers the whole screen, so it must not take the taps meant for the buttons.
  overlayImg->SetRaycastTarget(false);
  overlayImg->gameObject().SetActive(false);
  ui->overlayImage = engine::Ref<engine::ui::Image>(overlayImg);
  // Deactivated only after everything is built; LoadForPainting and ShowPainting turn the screen
  // on.
  root->SetActive(false);
  return ui;
}

// Switches the overlay camera and its picture together. The camera is switched even when there is
// no image to show it in.
void PaintUI::ToggleOverlayImage(bool isShown) {
  CameraController* cameras = CameraController::Instance();
  engine::Camera* overlay = cameras ? cameras->OverlayCamera() : nullptr;
  if (overlay) overlay->gameObject().SetActive(isShown);
  engine::ui::Image* img = overlayImage.get();
  if (!img) return;
  if (isShown && cameras && cameras->overlayRenderTexture) {
    engine::Sprite sprite;
    sprite.texture = cameras->overlayRenderTexture->texture();
    sprite.size = {static_cast<float>(cameras->overlayRenderTexture->width),
                   static_cast<float>(cameras->overlayRenderTexture->height)};
    sprite.uv = {0, 1, 1, 0};  // a render target's rows run from the bottom
    img->SetSprite(sprite);
  }
  // Without an overlay camera the image stays off even when asked for, since nothing would draw
  // its picture.
  img->gameObject().SetActive(isShown && overlay);
}

PaintUI* PaintUI::Find() {
  if (PaintUI* ui = Instance()) return ui;
  return engine::FindObjectOfType<PaintUI>(true);
}

// A reward of 50 gives about 30, then about 3, and pays 30 gems. A reward of 75 gives 45, then
// 4.5, and the tie goes to the even 4, so it pays 40 and not 50.
int PaintUI::GemReward(int reward) {
  // In single precision, as the gems have always been counted.
  volatile float v = static_cast<float>(reward) * 0.6f;
  // The volatile float makes each step round to single precision. Wider intermediate values could
  // land on the other side of a tie and change the payout.
  v = v / 10.0f;
  // nearbyint follows the current rounding mode, which by default sends ties to the even number;
  // std::round would send them away from zero.
  return 10 * static_cast<int>(std::nearbyint(static_cast<float>(v)));
}

std::string PaintUI::ResourceId(int paintingIndex) {
  return fmt::format("painting_{:03d}", paintingIndex);
}

// Prepares the screen for painting and returns the live instance, not the template, or null when
// the template is null. The continue flag is cleared so that a click from an earlier painting is
// not taken for a new one.
PaintingObject* PaintUI::LoadForPainting(PaintingObject* templ) {
  gameObject().SetActive(true);
  if (auto* t = titleText.get()) t->SetText(BALL_FOUND_TEXT);
  if (auto* r = rewardObj.get()) r->SetActive(true);
  if (auto* g = gemObj.get()) g->SetActive(!ABTestManager::CurrencyTest.IsControlGroup());
  // The overlay camera's picture is not shown yet: it draws more than the jar's layer here.
  ToggleOverlayImage(false);
  continueClicked_ = false;
  if (auto* b = backButton.get()) b->SetActive(false);
  // The gallery view hid these; painting needs the hold text and the continue buttons.
  ToggleItems(true);
  if (auto* c = paintContinueButtons.get()) c->SetActive(true);
  return LoadPainting(templ);
}

PaintingObject* PaintUI::ShowPainting(PaintingObject* templ) {
  gameObject().SetActive(true);
  if (templ)
    if (auto* t = titleText.get()) t->SetText(templ->Title());
  // Loaded before the reward is set up, because whether it is completed is asked of the instance,
  // not of the template. A painting already completed shows no reward.
  PaintingObject* p = LoadPainting(templ);
  const bool done = p && p->IsCompleted();
  if (auto* r = rewardObj.get()) r->SetActive(!done);
  if (auto* g = gemObj.get()) g->SetActive(!done && !ABTestManager::CurrencyTest.IsControlGroup());
  ToggleOverlayImage(false);
  ToggleItems(false);
  if (auto* b = backButton.get()) b->SetActive(true);
  if (auto* c = paintContinueButtons.get()) c->SetActive(false);
  return p;
}

// Keeps one instance per template name and reuses it on later loads. A null template returns
// before anything is hidden, so the painting shown before stays current.
PaintingObject* PaintUI::LoadPainting(PaintingObject* templ) {
  if (!templ) return nullptr;
  for (auto& p : loadedPaintings_)
    if (PaintingObject* q = p.get()) q->gameObject().SetActive(false);
  // Instances are found again by name, so template names must differ; two templates with the same
  // name would share one instance.
  const std::string instanceName = templ->name() + "(Clone)";
  PaintingObject* instance = nullptr;
  for (auto& p : loadedPaintings_)
    if (p.get() && p->name() == instanceName) instance = p.get();
  if (!instance) {
    instance = engine::Instantiate(*templ, &paintingContainer->transform());
    if (RectTransform* r = RectTransform::Of(instance->gameObject())) {
      // Anchors at the corners with a zero size delta make the painting fill its container,
      // whatever size the template had.
      r->SetAnchors({0, 0}, {1, 1});
      r->SetSizeDelta({0, 0});
      r->SetAnchoredPosition({0, 0});
    }
    loadedPaintings_.emplace_back(instance);
  }
  instance->gameObject().SetActive(true);
  // Runs on reused instances too, and before the reward and completion are read for the labels
  // below.
  instance->UpdatePaintItems();
  if (auto* t = rewardAmountText.get()) t->SetText("+" + std::to_string(instance->RewardAmount()));
  if (auto* t = rewardGemText.get())
    t->SetText("+" + std::to_string(GemReward(instance->RewardAmount())));
  if (auto* t = subtitleText.get())
    t->SetText(instance->IsCompleted() ? SUBTITLE_COMPLETED_TEXT : SUBTITLE_INCOMPLETED_TEXT);
  // Must be set before CheckPaintedItems, which takes the painted count from the current painting
  // and only the total from its argument.
  currentPainting_ = engine::Ref<PaintingObject>(instance);
  CheckPaintedItems(templ);
  return instance;
}

void PaintUI::CheckPaintedItems(PaintingObject* painting) {
  PaintingObject* current = currentPainting_.get();
  if (PaintProgressbar* bar = progressbar.get(); bar && current && painting)
    bar->UpdateProgressbarText(std::min(current->GetCurrentItemIndex(), painting->ItemCount()),
                               painting->ItemCount());
}

// The hold text and the close button exclude each other: the close button is there only for
// viewing.
void PaintUI::ToggleItems(bool isPainting) {
  if (auto* t = holdText.get()) t->gameObject().SetActive(isPainting);
  if (auto* c = closeButton.get()) c->SetActive(!isPainting);
}

// Shrinks the old panel away and pops the new one in. The state changes at once, so CurrentState
// gives the new state while the panels are still moving.
void PaintUI::SwitchUI(UIState next) {
  const int from = static_cast<int>(currentState_), to = static_cast<int>(next);
  if (from != 0)
    if (engine::GameObject* panel = statePanels[from].get())
      engine::Tweens::Scale(panel->transform(), 0.0f, 0.3f)
          .SetEase(engine::Ease::InBack)
          .OnComplete([panel] { panel->SetActive(false); });
  if (to != 0)
    if (engine::GameObject* panel = statePanels[to].get()) {
      // An earlier exit left this panel at scale 0, so it is set to 0.3 while waiting to appear.
      panel->transform().SetLocalScale(glm::vec3(0.3f));
      // The wait equals the old panel's 0.3 s exit, so the two are not seen together; coming from
      // None there is nothing to wait for.
      const float delay = from != 0 ? 0.3f : 0.0f;
      engine::Ref<engine::GameObject> ref(panel);
      After(delay, [ref] {
        if (engine::GameObject* p = ref.get()) {
          p->SetActive(true);
          engine::Tweens::Scale(p->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        }
      });
    }
  currentState_ = next;
}

void PaintUI::ShowContinueButtons() {
  continueClicked_ = false;
  SwitchUI(UIState::Continue);
}

// Starts the ending and returns at once. With the default times the completed event is raised
// after 0.55 s and the rewards are paid after 1.05 s.
void PaintUI::CompleteCurrentPainting() {
  PaintingObject* painting = currentPainting_.get();
  if (!painting) return;
  SwitchUI(UIState::PaintingCompleted);
  painting->PaintBackground(backgroundFadeDuration);
  engine::Ref<PaintingObject> ref(painting);
  // The sequence runs on by itself, also when the screen is closed before it pays: it is
  // hosted by the painting service, which lives as long as the scene.
  engine::Component* host = PaintingService::Instance();
  // Without the service the screen hosts the delayed steps itself.
  if (!host) host = this;
  host->After(backgroundFadeDuration + 0.25f, [ref] {
    if (EventHub* hub = EventHub::Instance())
      if (PaintingObject* p = ref.get()) hub->OnPaintingCompleted.InvokeEvent(p);
  });
  const engine::Ref<PaintUI> self(this);
  host->After(backgroundFadeDuration + 0.25f + paintCompleteCoinDelay, [self, ref] {
    PaintUI* screen = self.get();
    PaintingObject* p = ref.get();
    // Both the painting and the screen object must still exist, or nothing is paid; the screen may
    // be hidden by then.
    if (!p || !screen) return;
    auto* store = engine::KeyValueStore::Instance();
    PaintingService* service = PaintingService::Instance();
    const int last = service ? std::max(0, service->PaintingCount() - 1) : 0;
    // The saved index is held within the existing paintings: with 10 paintings, a saved 10 gives
    // "painting_009". Without a store or a service it is 0.
    const int idx = std::clamp(store ? store->GetInt(PAINTING_IDX_KEY, 0) : 0, 0, last);
    const std::string id = ResourceId(idx);
    const int coins = p->RewardAmount();
    if (!ABTestManager::CurrencyTest.IsControlGroup())
      if (UIGemBlast* gems = UIGemBlast::Instance())
        gems->DoBlast(
            ResourceItemType::Painting, id,
            screen->gemBlastPos ? screen->gemBlastPos->transform().position() : glm::vec3(0.0f),
            GemReward(coins), COIN_BLAST_RADIUS);
    if (UICoinBlast* blast = UICoinBlast::Instance())
      blast->DoBlast(
          ResourceItemType::Painting, id,
          screen->coinBlastPos ? screen->coinBlastPos->transform().position() : glm::vec3(0.0f),
          coins, COIN_BLAST_RADIUS);
  });
}

// The flag is set before hiding, so code that polls IsContinueButtonClicked can see that the
// player went on. The buttons of both the continue and the completed panel end here.
void PaintUI::OnContinueButton() {
  continueClicked_ = true;
  Hide();
}

void PaintUI::Hide() {
  ToggleOverlayImage(false);
  // Only a screen opened after a completed challenge level moves the game on. Closed from any
  // other state, it leaves the state as it is.
  if (IGameStateManager* loop = IGameStateManager::Find())
    if (loop->CurrentState() == GameState::ChallengeLevelCompleted)
      loop->ChangeState(GameState::HomeScreen);
  // The overlay picture goes at once, but the screen itself stays active for another 0.25 s.
  AfterReal(0.25f, [this] { gameObject().SetActive(false); });
}

}  // namespace game
