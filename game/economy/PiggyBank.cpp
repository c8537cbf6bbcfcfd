/*
 * Keeps a saved coin count against a goal that grows with each claim, and drives the two panels
 * that show it. After loading, changes to the count go through SetCurrentCoins, which saves,
 * recomputes the progress and then raises an event; the progress bars answer that event by reading
 * the bank again. The two panels alternate: showing one hides the other, and whether the bank is
 * full decides which one opens. A claim hands the count to the coin blast, empties the bank and
 * brings up the ad panel once the blast has run.
 */
#include "game/economy/PiggyBank.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/MainGameServices.h"
#include "game/services/RewardedAdButton.h"
#include "game/ui/PanelClips.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIWorldPosition.h"

namespace game {

// ---- PiggyBank ----

int PiggyBank::ReadNonNegative(std::string_view key) {
  // Without a store the value reads as 0, so the bank starts empty at level 0 instead of failing.
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  const int v = store ? store->GetInt(key, 0) : 0;
  if (v < 0) {
    engine::log::Error("PiggyBank: stored \"{}\" is {}; read as 0", key, v);
    return 0;
  }
  return v;
}

void PiggyBank::Awake() {
  // The goal must be set before the progress, which divides by it. The level is never negative
  // here, so the goal is at least 1500 and the division cannot hit zero.
  currentGoal_ = GoalFor(ReadNonNegative(PIGGY_LEVEL_PREF_KEY));
  currentCoins_ = ReadNonNegative(COINS_PREF_KEY);
  // Both casts matter: 300 of 1500 gives 0.2, where integer division would give 0. The clamp holds
  // an overfilled bank at 1.
  currentProgress_ =
      std::clamp(static_cast<float>(currentCoins_) / static_cast<float>(currentGoal_), 0.0f, 1.0f);
}

void PiggyBank::Start() {
  // Gives listeners that subscribed earlier the loaded count. A bar that starts later misses this
  // event, which is why it also refreshes itself.
  onCoinCountUpdated_.Raise(currentCoins_);
}

void PiggyBank::SetCurrentCoins(int value) {
  // A negative value is stored as 0, so what is saved here never triggers the negative-value error
  // on the next load.
  value = std::max(0, value);
  currentCoins_ = value;
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetInt(COINS_PREF_KEY, value);
  currentProgress_ =
      std::clamp(static_cast<float>(value) / static_cast<float>(currentGoal_), 0.0f, 1.0f);
  // Raised last because listeners read the bank, not just the number they are passed: the count,
  // the store and the progress must already agree.
  onCoinCountUpdated_.Raise(value);
}

void PiggyBank::AddCoins(int amount) {
  // Saturates rather than wraps: a bank far past its goal stays full.
  const int64_t sum = static_cast<int64_t>(currentCoins_) + amount;
  // The sum is made in 64 bits, so it cannot overflow before the clamp. A negative amount larger
  // than the count leaves 0: 20 coins and -50 give 0.
  SetCurrentCoins(static_cast<int>(std::clamp<int64_t>(sum, 0, INT32_MAX)));
}

void PiggyBank::OnCoinsClaimed() {
  // The level is not kept in a field; it is read back from the store at each claim.
  const int level = ReadNonNegative(PIGGY_LEVEL_PREF_KEY);
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetInt(PIGGY_LEVEL_PREF_KEY, level + 1);
  // The new goal comes before the reset, since SetCurrentCoins divides by it and announces the
  // result. A first claim moves the level from 0 to 1, and listeners see 0 of 2000.
  currentGoal_ = GoalFor(level + 1);
  SetCurrentCoins(0);
}

void PiggyBank::ShowFullPanelAnim() {
  if (PiggyBankUI* ui = engine::FindObjectOfType<PiggyBankUI>())
    ui->ShowFullPanelAnim();
  else
    engine::log::Error("PiggyBank: no piggy-bank panels in the scenes");
}

// ---- PiggyBankProgressBar ----

void PiggyBankProgressBar::OnCloned(const engine::CloneMap& map) {
  map.Remap(fillerImage);
  map.Remap(coinText);
}

void PiggyBankProgressBar::Start() {
  // The count in the event is ignored: Refresh takes count, goal and progress together from the
  // bank, so the text and the fill cannot disagree.
  if (PiggyBank* bank = PiggyBank::Instance())
    updated_ = bank->OnCoinCountUpdated().Subscribe([this](int) { Refresh(); }, this);
  Refresh();
}

void PiggyBankProgressBar::OnDestroy() {
  // Ends the subscription, whose callback holds a bare pointer to this bar.
  updated_.Reset();
}

void PiggyBankProgressBar::Refresh() {
  PiggyBank* bank = PiggyBank::Instance();
  if (!bank) return;
  if (engine::ui::Image* fill = fillerImage.get()) fill->SetFillAmount(bank->CurrentProgress());
  // The text shows the true count even past the goal: 1700 coins at a goal of 1500 read "1700 /
  // 1500" while the fill stays at 1.
  if (engine::ui::Text* t = coinText.get())
    t->SetText(fmt::format("{} / {}", bank->CurrentCoins(), bank->CurrentGoal()));
}

// ---- PiggyBankUI ----

PiggyBankUI* PiggyBankUI::Build(engine::ui::RectTransform* parent) {
  using engine::ui::RectTransform;
  using engine::ui::UIFactory;
  engine::GameObject* holder = UIFactory::CreateUIObject("PiggyBankUI", parent);
  UIStyle::Stretch(RectTransform::Of(*holder));
  auto* ui = holder->AddComponent<PiggyBankUI>();

  // What the builder below hands back for each panel, so that the references can be wired once
  // both panels exist.
  struct Made {
    engine::GameObject* screen;
    UIStyle::Panel panel;
    engine::ui::Button* close;
    PiggyBankProgressBar* bar;
  };
  // Builds the part both panels share: dimmed backdrop, window, title, piggy, progress bar and
  // close button. The caller adds its own buttons in the lower part of the window.
  auto panelOf = [&](const char* name, const char* title) {
    engine::GameObject* screen = UIFactory::CreateUIObject(name, RectTransform::Of(*holder));
    RectTransform* rt = RectTransform::Of(*screen);
    UIStyle::Stretch(rt);
    engine::ui::Image* dim = UIFactory::CreateImage("Dim", rt, {0, 0}, "", UIStyle::kDim);
    UIStyle::Stretch(dim->rectTransform());
    UIStyle::Panel panel = UIStyle::RoundedPanel("Window", rt, {860.0f, 900.0f});
    UIStyle::BoldText("Title", panel.root, {760.0f, 110.0f}, title, 72)
        ->rectTransform()
        ->SetAnchoredPosition({0.0f, 340.0f});
    UIStyle::Icon("Piggy", panel.root, 260.0f, "Piggy", UIStyle::kHeart)
        ->rectTransform()
        ->SetAnchoredPosition({0.0f, 120.0f});
    engine::ui::Image* track = UIFactory::CreateImage("ProgressTrack", panel.root, {640.0f, 70.0f},
                                                      "RoundedRect", UIStyle::kDisabled);
    track->rectTransform()->SetAnchoredPosition({0.0f, -80.0f});
    engine::ui::Image* fill = UIFactory::CreateImage(
        "ProgressFill", track->rectTransform(), {640.0f, 70.0f}, "RoundedRect", UIStyle::kCoin);
    // The fill has the same size as its track and is cut horizontally by the fill amount, so
    // Refresh never has to resize it.
    fill->SetType(engine::ui::Image::Type::Filled);
    fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    auto* bar = track->gameObject().AddComponent<PiggyBankProgressBar>();
    bar->fillerImage = fill;
    // Placeholder text; the bar's own Start replaces it when there is a bank.
    bar->coinText = UIStyle::BoldText("ProgressText", track->rectTransform(), {620.0f, 66.0f},
                                      "0 / 1500", 40, UIStyle::kInk);
    engine::ui::Button* close =
        UIStyle::Button("CloseButton", panel.root, {96.0f, 96.0f}, "", UIStyle::kDisabled);
    UIStyle::Place(close->rectTransform(), {1.0f, 1.0f}, {-62.0f, -62.0f});
    UIStyle::Icon("Close", close->rectTransform(), 56.0f, "Close", UIStyle::kWhite);
    return Made{screen, panel, close, bar};
  };

  Made full = panelOf("PiggyBankFullPanel", "Piggy Bank is Full!");
  engine::ui::Button* claim =
      UIStyle::Button("ClaimButton", full.panel.root, {340.0f, 130.0f}, "Claim", UIStyle::kGo);
  claim->rectTransform()->SetAnchoredPosition({-190.0f, -280.0f});
  // A price text only: nothing is sold here.
  engine::ui::Button* price =
      UIStyle::Button("PriceButton", full.panel.root, {340.0f, 130.0f}, "$2.99", UIStyle::kOffer);
  price->rectTransform()->SetAnchoredPosition({190.0f, -280.0f});

  Made ad = panelOf("PiggyBankAdPanel", "Piggy Bank");
  engine::ui::Button* coinsButton =
      UIStyle::Button("AdCoinsButton", ad.panel.root, {420.0f, 130.0f}, "", UIStyle::kOffer);
  coinsButton->rectTransform()->SetAnchoredPosition({0.0f, -280.0f});
  UIStyle::Icon("Ad", coinsButton->rectTransform(), 70.0f, "Ad", UIStyle::kWhite)
      ->rectTransform()
      ->SetAnchoredPosition({-140.0f, 0.0f});
  // Matches a level 0 bank, 1500 / 5 = 300; Start and ShowADPanelAnim write the current amount.
  engine::ui::Text* extra = UIStyle::BoldText("ExtraCoins", coinsButton->rectTransform(),
                                              {260.0f, 110.0f}, "+300", 52, UIStyle::kWhite);
  extra->rectTransform()->SetAnchoredPosition({40.0f, 0.0f});
  auto* rv = coinsButton->gameObject().AddComponent<RewardedAdButton>();
  rv->placementID = RewardedAdPlacementID::PIGGY_BANK_EXTRA_COIN_RV;

  ui->FullPanelcloseButton = full.close;
  ui->FullPanelPriceButton = price;
  ui->FullPanelClaimButton = claim;
  ui->ADPanelcloseButton = ad.close;
  ui->ADPanelCoinsButton = rv;
  ui->FullPanelAnim = PanelClips::AddTo(*full.screen, "PiggyBankFull");
  ui->ADPanelAnim = PanelClips::AddTo(*ad.screen, "PiggyBankAd");
  ui->progressBar = full.bar;
  ui->adProgressBar = ad.bar;
  ui->extraCoinText = extra;
  ui->piggyIconPosition = &full.panel.root->gameObject();
  // Both screens start hidden, while the holder with PiggyBankUI stays active.
  full.screen->SetActive(false);
  ad.screen->SetActive(false);
  return ui;
}

void PiggyBankUI::OnCloned(const engine::CloneMap& map) {
  // Each reference field of the class is remapped here; a field added later needs its own line, or
  // a clone may keep pointing at the source's object.
  map.Remap(FullPanelcloseButton);
  map.Remap(FullPanelPriceButton);
  map.Remap(FullPanelClaimButton);
  map.Remap(ADPanelcloseButton);
  map.Remap(ADPanelCoinsButton);
  map.Remap(FullPanelAnim);
  map.Remap(ADPanelAnim);
  map.Remap(progressBar);
  map.Remap(adProgressBar);
  map.Remap(extraCoinText);
  map.Remap(piggyIconPosition);
}

void PiggyBankUI::Start() {
  if (MainGameServices* services = MainGameServices::Instance())
    services->RegisterService<PiggyBankUI>(this);
  PiggyBank* bank = PiggyBank::Instance();
  if (bank && extraCoinText) extraCoinText->SetText(fmt::format("+{}", bank->RVExtraCoinCount()));
  engine::Ref<PiggyBankUI> self(this);
  // One helper serves the four plain buttons through a member pointer. The listener holds a Ref,
  // so a click after this component is gone does nothing; an unassigned button is skipped.
  auto bind = [&](engine::ui::Button* b, void (PiggyBankUI::*fn)()) {
    if (b)
      b->onClick.AddListener(
          [self, fn] {
            if (PiggyBankUI* ui = self.get()) (ui->*fn)();
          },
          this);
  };
  bind(FullPanelcloseButton.get(), &PiggyBankUI::HideFullPanelAnim);
  bind(FullPanelPriceButton.get(), &PiggyBankUI::ShowADPanelAnim);
  bind(FullPanelClaimButton.get(), &PiggyBankUI::ClaimCoins);
  bind(ADPanelcloseButton.get(), &PiggyBankUI::HideADPanelAnim);
  if (RewardedAdButton* rv = ADPanelCoinsButton.get())
    rv->onSuccess.AddListener(
        [self] {
          if (PiggyBankUI* ui = self.get()) ui->OnRewardedAdSuccessful();
        },
        this);
}

void PiggyBankUI::ShowFullPanelAnim() {
  PiggyBank* bank = PiggyBank::Instance();
  // A missing bank counts as not full, so the ad panel opens in that case too.
  if (!bank || !bank->IsFull()) {
    ShowADPanelAnim();
    return;
  }
  // Refreshed just before showing, so the panel opens with current numbers.
  if (progressBar) progressBar->Refresh();
  if (FullPanelAnim) FullPanelAnim->Show();
  HideADPanelAnim();
}

void PiggyBankUI::ShowADPanelAnim() {
  if (ADPanelAnim) ADPanelAnim->Show();
  HideFullPanelAnim();
  if (adProgressBar) adProgressBar->Refresh();
  PiggyBank* bank = PiggyBank::Instance();
  // The extra amount follows the goal, so it is rewritten at each opening: after one claim the
  // goal is 2000 and the text reads "+400".
  if (bank && extraCoinText) extraCoinText->SetText(fmt::format("+{}", bank->RVExtraCoinCount()));
}

void PiggyBankUI::HideFullPanelAnim() {
  if (FullPanelAnim) FullPanelAnim->Hide();
}

void PiggyBankUI::HideADPanelAnim() {
  if (ADPanelAnim) ADPanelAnim->Hide();
}

void PiggyBankUI::ClaimCoins() {
  PiggyBank* bank = PiggyBank::Instance();
  // Also stops a second press during the blast: the first claim has already set the coins to 0,
  // below any goal.
  if (!bank || !bank->IsFull()) {
    engine::log::Warn("PiggyBank: the bank is not full; nothing is claimed");
    return;
  }
  // Read before OnCoinsClaimed, which sets the count to 0.
  const int coins = bank->CurrentCoins();
  UICoinBlast* blast = UICoinBlast::Instance();
  // Checked before anything is emptied, because the blast is what pays the player.
  if (!blast) {
    engine::log::Error("PiggyBank: no coin blast in the scenes; the bank is kept");
    return;
  }
  // The blast takes the amount now and pays it when its coins land, so the
  // bank may empty at once.
  const glm::vec3 from =
      UIWorldPosition::Of(piggyIconPosition ? piggyIconPosition->transform() : transform());
  blast->DoBlast(ResourceItemType::Extra, "piggy_bank", from, coins, UICoinBlast::BLAST_RADIUS);
  bank->OnCoinsClaimed();
  if (progressBar) progressBar->Refresh();
  engine::Ref<PiggyBankUI> self(this);
  // The ad panel, with the new goal, waits until the blast's duration has passed. The Ref covers
  // this component being destroyed in the meantime.
  After(blast->BlastDuration(), [self] {
    if (PiggyBankUI* ui = self.get()) ui->ShowADPanelAnim();
  });
}

void PiggyBankUI::OnRewardedAdSuccessful() {
  HideADPanelAnim();
  // The bars update through the bank's event. At level 0, a bank of 600 becomes 900 of 1500.
  if (PiggyBank* bank = PiggyBank::Instance()) bank->AddCoins(bank->RVExtraCoinCount());
}

}  // namespace game
