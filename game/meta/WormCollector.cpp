/*
 * Keeps a running total of released worms that starts from the stored bank. Start subscribes to
 * the hub: a level load sets the total from the bank, a release adds one, and completing the level
 * writes the total back. Changes reach the label through Refresh, and the label reads the number
 * back from the collector's instance, so it holds no count of its own.
 */
#include "game/meta/WormCollector.h"

#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/SavedNumbers.h"
#include "game/puzzle/Level.h"
#include "game/ui/UIStyle.h"

namespace game {

void WormCollectCountText::OnEnable() {
  // The flag outlives disabling, so enabling the object again does not subscribe a second time.
  if (updateOnChange && !isListeningToChange_) {
    if (EventHub* hub = EventHub::Instance()) {
      sub_ = hub->OnWormReleased.AddListener([](Worm*) {}, 0, this);
      isListeningToChange_ = true;
    }
  }
  UpdateText();
}

void WormCollectCountText::OnDestroy() {
  sub_.Reset();
}

void WormCollectCountText::UpdateText() {
  WormCollector* collector = WormCollector::Instance();
  if (textObj) textObj->SetText(std::to_string(collector ? collector->CollectedCount() : 0));
}

void WormCollector::Start() {
  // Returns before subscribing, so in the control group neither the count nor the bank changes
  // through events.
  if (ABTestManager::IslandMetaTest.IsControlGroup()) {
    gameObject().SetActive(false);
    return;
  }
  EventHub* hub = EventHub::Instance();
  if (!hub) return;
  Own(hub->OnLevelLoaded.AddListener([this](Level* l) { OnLevelLoaded(l); }, 0, this));
  Own(hub->OnLevelCompleted.AddListener([this](Level*) { OnLevelCompleted(); }, 0, this));
  Own(hub->OnWormReleased.AddListener([this](Worm*) { OnWormReleased(); }, 0, this));
  // A level loaded before this point raised its event with nobody listening here, so it is counted
  // now.
  if (GameManager* gm = GameManager::Instance())
    if (Level* level = gm->CurrentLevel().get()) OnLevelLoaded(level);
}

void WormCollector::OnLevelLoaded(Level* level) {
  if (level) StartCount(level->TotalWormCount(), level->CurrentWormCount());
}

void WormCollector::StartCount(int totalWorms, int wormsLeft) {
  // A negative bank reads 0; worms already released in a restored level count again.
  const int bank = SavedNumbers::ReadInt("WormCollector", kBankKey, 0, 0, INT_MAX / 2);
  // Assigns instead of adding, so running twice for one level does not double the count. A bank of
  // 100 with 40 worms, 25 left, gives 115. The INT_MAX / 2 limit passed above leaves room for the
  // addition.
  collectedCount_ = bank + std::max(totalWorms - wormsLeft, 0);
  Refresh();
}

void WormCollector::OnWormReleased() {
  ++collectedCount_;
  Refresh();
}

void WormCollector::OnLevelCompleted() {
  // The total already contains the bank, so it replaces the stored value; adding it would count
  // the bank twice.
  if (auto* store = engine::KeyValueStore::Instance()) store->SetInt(kBankKey, collectedCount_);
}

void WormCollector::OnIslandButton() {
  if (GameManager* gm = GameManager::Instance()) gm->LoadMetaScene();
}

// Changes the shown count only; the bank follows when a level is completed.
void WormCollector::SetCollectedCount(int count) {
  collectedCount_ = count;
  Refresh();
}

void WormCollector::Refresh() {
  if (wormCollectCountText) wormCollectCountText->UpdateText();
}

WormCollector* WormCollector::Build(engine::ui::RectTransform* parent) {
  using engine::ui::RectTransform;
  using engine::ui::UIFactory;
  engine::GameObject* root = UIFactory::CreateUIObject("WormCollector", parent);
  auto* rect = RectTransform::Of(*root);
  rect->SetSizeDelta({230.0f, 230.0f});
  UIStyle::Place(rect, {1.0f, 1.0f}, {-150.0f, -470.0f});
  auto* collector = root->AddComponent<WormCollector>();

  engine::ui::Button* button =
      UIStyle::Button("IslandButton", rect, {200.0f, 120.0f}, "Island", UIStyle::kGo);
  UIStyle::Place(RectTransform::Of(button->gameObject()), {0.5f, 0.5f}, {0.0f, 30.0f});
  engine::Ref<WormCollector> ref(collector);
  // The reference is resolved at the click, so a collector that is gone by then is not called.
  button->onClick.AddListener([ref] {
    if (WormCollector* c = ref.get()) c->OnIslandButton();
  });

  engine::ui::Text* count =
      UIStyle::BoldText("WormCollectCount", rect, {220.0f, 70.0f}, "0", 52.0f);
  UIStyle::Place(RectTransform::Of(count->gameObject()), {0.5f, 0.5f}, {0.0f, -60.0f});
  auto* countText = count->gameObject().AddComponent<WormCollectCountText>();
  // UpdateText leaves the label alone until this is set, so the "0" given above stays until then.
  countText->textObj = count;
  collector->wormCollectCountText = countText;
  return collector;
}

}  // namespace game
