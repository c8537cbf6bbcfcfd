/*
 * Runs the cheat menu, opened by a quick run of taps, along with its item components and a simpler
 * settings panel. The menu collects the items among its children at Start, then passes show, hide
 * and save on to them; the coin and level items load current values on show and write them back on
 * save. Both panels check a typed level with ParseLevel and apply it through CheatSetPlayerLevel.
 * Values go to the game managers, the key-value store or the materials, so most calls first test
 * that their target exists.
 */
#include "game/screens/CheatMenu.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/NavigationController.h"
#include "game/puzzle/Worm.h"
#include "game/screens/LevelLoadStateController.h"
#include "game/screens/MainGameLoop.h"

namespace game {

namespace {

Level* CurrentLevel() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->CurrentLevel().get() : nullptr;
}

}  // namespace

// Accepts only text that is a number from first to last character: "12" and "-3" pass, while "", "
// 12", "+5", "12a" and values too large for an int give no result.
std::optional<int> CheatMenu::ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

std::optional<int> CheatMenu::ParseLevel(std::string_view text) {
  std::optional<int> level = ParseInt(text);
  // Level 0 or less would leave the next level's index at -1.
  if (!level || *level < 1 || *level > GameManager::MAX_PLAYER_LEVEL) return std::nullopt;
  return level;
}

// Keeps two records in step: the player level counts from 1 and the stored level index from 0, so
// level 20 is stored as index 19.
void CheatSetPlayerLevel(int level) {
  GameManager::SetPlayerLevel(level);
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetInt(LevelLoadStateController::LEVEL_INDEX_KEY, level - 1);
}

// ---- menu ----

void CheatMenu::OnCloned(const engine::CloneMap& map) {
  // Points the references at the clone's own objects. The item list is emptied instead, because
  // Start fills it from the clone's children.
  map.Remap(mainView);
  map.Remap(scrollRect);
  items_.clear();
}

void CheatMenu::CollectItems() {
  std::vector<CheatMenuItem*> found;
  gameObject().GetComponentsInChildren(found, true);
  items_.clear();
  for (CheatMenuItem* item : found) items_.emplace_back(item);
}

// Items are collected before the menu is hidden, so their OnHide is called on this first pass too.
void CheatMenu::Start() {
  CollectItems();
  Toggle(false);
}

bool CheatMenu::IsOpen() const {
  return mainView && mainView->activeSelf();
}

// The view is switched before the items are told, so OnShow runs with the view already active.
// Calling it with true on an open menu refreshes every item.
void CheatMenu::Toggle(bool isOn) {
  if (engine::GameObject* view = mainView.get()) view->SetActive(isOn);
  if (isOn) {
    if (engine::ui::ScrollRect* scroll = scrollRect.get())
      scroll->SetVerticalNormalizedPosition(1.0f);
    for (auto& item : items_)
      if (item) item->OnShow();
  } else {
    for (auto& item : items_)
      if (item) item->OnHide();
  }
}

void CheatMenu::OnToggleButton() {
  ++clickCount_;
  // Each tap refills the timer, so the delay limits the pause between two taps and not the length
  // of the whole run.
  timer_ = resetDelay;
  if (clickCount_ < consecutiveClickCount) {
    engine::log::Info("{} clicks away from cheat menu", consecutiveClickCount - clickCount_);
    return;
  }
  Toggle(true);
  // Starts the count over, so the next opening needs a full run of taps again.
  clickCount_ = 0;
}

void CheatMenu::Update() {
  // The timer runs only while a run of taps is pending; once it expires, the next tap counts as
  // the first.
  if (clickCount_ > 0) {
    timer_ -= engine::Time::deltaTime();
    if (timer_ <= 0.0f) clickCount_ = 0;
  }
  // The keys work whether or not the menu is open: S saves the current level's state, X sends the
  // game loop back to level loading.
  if (engine::Input::GetKeyDown(engine::Key::S))
    if (Level* level = CurrentLevel()) level->SaveStateData();
  if (engine::Input::GetKeyDown(engine::Key::X))
    if (MainGameLoop* loop = MainGameLoop::Instance()) loop->ChangeState(GameState::LevelLoading);
}

// Each item checks its own input, so one bad field does not stop the others from saving. The menu
// stays open.
void CheatMenu::OnSaveButton() {
  for (auto& item : items_)
    if (item) item->OnSave();
}

void CheatMenu::OnRestartButton() {
  if (MainGameLoop* loop = MainGameLoop::Instance()) loop->ChangeState(GameState::LevelLoading);
  Toggle(false);
}

void CheatMenu::OnResetButton() {
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance()) {
    // Clears the whole store, not just the cheat values; the review prompt's "review_shown" flag
    // goes with it.
    store->DeleteAll();
    store->Save();
  }
  // Runs OnShow on the items again, so the fields are reloaded after the deletion.
  Toggle(true);
  engine::log::Info("CHEAT_MENU::: Every saved value is deleted");
}

// ---- items ----

void CheatMenuCoin::OnCloned(const engine::CloneMap& map) {
  map.Remap(coinInput);
}

void CheatMenuCoin::OnShow() {
  if (engine::ui::InputField* field = coinInput.get())
    if (CoinManager* coins = CoinManager::Instance())
      field->SetTextWithoutNotify(std::to_string(coins->CoinCount()));
}

void CheatMenuCoin::OnSave() {
  engine::ui::InputField* field = coinInput.get();
  CoinManager* coins = CoinManager::Instance();
  if (!field || !coins) return;
  // Text that is not a whole number leaves the coin count as it was.
  if (std::optional<int> value = CheatMenu::ParseInt(field->text())) coins->SetCoinCount(*value);
}

void CheatMenuLevel::OnCloned(const engine::CloneMap& map) {
  map.Remap(inputField);
}

void CheatMenuLevel::OnShow() {
  if (engine::ui::InputField* field = inputField.get())
    field->SetTextWithoutNotify(std::to_string(GameManager::PlayerLevel()));
}

void CheatMenuLevel::OnSave() {
  engine::ui::InputField* field = inputField.get();
  if (!field || !GameManager::Instance()) return;
  if (std::optional<int> level = CheatMenu::ParseLevel(field->text()))
    CheatSetPlayerLevel(*level);
  else
    engine::log::Warn("CHEAT_MENU::: \"{}\" is not a level (a whole number from 1); not saved",
                      field->text());
}

void CheatMenuSkin::OnCloned(const engine::CloneMap& map) {
  map.Remap(dropdown);
}

void CheatMenuSkin::OnSave() {
  engine::ui::Dropdown* d = dropdown.get();
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  if (d && store) store->SetInt(SKIN_KEY, d->value());
}

// ---- outline ----

void CheatMenuWormOutlineToggle::OnCloned(const engine::CloneMap& map) {
  map.Remap(toggle);
  // The clone has not subscribed to its own toggle yet; a flag left at true would make OnEnable
  // skip that.
  listening_ = false;
}

void CheatMenuWormOutlineToggle::OnEnable() {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  // The outline counts as on when there is no store or no saved value.
  const bool on = !store || store->GetInt(KEY_OUTLINE_ENABLED, 1) == 1;
  if (engine::ui::Toggle* t = toggle.get()) {
    // Set without notifying, because from the second enable on the listener is attached and would
    // write the value straight back to the store.
    t->SetIsOnWithoutNotify(on);
    // OnEnable can run many times; the flag keeps the listener from being added twice, which would
    // handle each change twice.
    if (!listening_) {
      t->onValueChanged.AddListener([this](bool isOn) { OnToggleValueChanged(isOn); }, this);
      listening_ = true;
    }
  }
  UpdateMaterials(on);
}

void CheatMenuWormOutlineToggle::OnToggleValueChanged(bool isOn) {
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetInt(KEY_OUTLINE_ENABLED, isOn ? 1 : 0);
  UpdateMaterials(isOn);
}

// Turns the outline off by setting its width to 0. Assigned materials take precedence; only when
// that list is empty are the materials of the current level's worms changed one by one.
void CheatMenuWormOutlineToggle::UpdateMaterials(bool isOutlineOn) {
  const float width = isOutlineOn ? OUTLINE_WIDTH : 0.0f;
  for (auto& m : materials)
    if (m) m->SetFloat(OUTLINE_PROP, width);
  if (!materials.empty()) return;
  if (Level* level = CurrentLevel())
    for (const auto& worm : level->Worms())
      if (worm)
        if (std::shared_ptr<engine::Material> m = worm->GetWormMat())
          m->SetFloat(OUTLINE_PROP, width);
}

// ---- the simpler panel ----

void CheatSettings::OnCloned(const engine::CloneMap& map) {
  map.Remap(view);
  map.Remap(levelInput);
  map.Remap(zoomSenseInput);
}

void CheatSettings::Start() {
  gameObject().SetActive(false);
}

void CheatSettings::Toggle(bool show) {
  if (engine::GameObject* v = view.get()) v->SetActive(show);
}

void CheatSettings::OnEndEditZoomSense(const std::string& input) {
  float value = 0.0f;
  const char* end = input.data() + input.size();
  auto [at, error] = std::from_chars(input.data(), end, value);
  // The finite check is needed because from_chars also parses "inf" and "nan". Rejected text
  // leaves the zoom unchanged.
  if (input.empty() || error != std::errc() || at != end || !std::isfinite(value)) return;
  // Applies to the controller found now; the value is not written to the store.
  if (auto* navigation = engine::FindObjectOfType<NavigationController>())
    navigation->zoomSense = value;
}

void CheatSettings::OnEndEditLevelInput(const std::string& input) {
  std::optional<int> level = CheatMenu::ParseLevel(input);
  if (!level) return;
  // Writes the parsed number back, so "007" shows as "7"; without notifying, this does not count
  // as another edit.
  if (engine::ui::InputField* field = levelInput.get())
    field->SetTextWithoutNotify(std::to_string(*level));
  CheatSetPlayerLevel(*level);
}

void CheatSettings::ToggleWormHead(bool isOn) {
  engine::log::Info("IS_DEFAULT_WORM_HEAD: {}", isOn ? "True" : "False");
  // On selects the test's default value and off selects "1".
  ABTestManager::WormHeadTest.SetValue(isOn ? ABTestManager::WormHeadTest.DefaultValue : "1");
}

}  // namespace game
