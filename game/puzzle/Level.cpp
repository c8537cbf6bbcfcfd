/*
 * Runs one puzzle level: it lays out the worms along their paths, turns worm events into changes
 * of the saved record, and tears the level down again. Load starts a routine that picks the skin
 * templates, measures the level, builds and restores the worms, and only then subscribes to the
 * hub. Counting sits in model_, while rules_ holds what differs between regular and challenge
 * levels and is handed to the model's calls. Handlers mark the record as changed, and SaveRoutine
 * writes it at the end of the frame. Entry i of worms_, path i and wormDistances[i] belong
 * together, so a worm that could not be built still takes an empty entry.
 */
#include "game/puzzle/Level.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/math/Quat.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/core/ABTestManager.h"
#include "game/core/AssetsRoot.h"
#include "game/core/CosmeticTabFile.h"
#include "game/core/EventHub.h"
#include "game/core/GameContext.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GameSettings.h"
#include "game/core/Utils.h"
#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/ChallengeRules.h"
#include "game/puzzle/LevelData.h"
#include "game/puzzle/LevelEvaluator.h"
#include "game/puzzle/PuzzleSeams.h"
#include "game/puzzle/SkinChoice.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormAssets.h"
#include "game/puzzle/WormForceColorSetter.h"
#include "game/puzzle/WormSkinBuilder.h"

namespace game {
namespace {

constexpr float kTiny = 0.00001f;

// Regular levels share one rules object. Either the flag or the data alone is enough for
// ChallengeLevelRules, so those may be built with a null `challenge` or with the flag off.
std::shared_ptr<const ChallengeRules> MakeRules(bool inChallenge,
                                                const ChallengeLevelData* challenge) {
  if (!inChallenge && !challenge) return ChallengeRules::SharedRegular();
  return std::make_shared<ChallengeLevelRules>(inChallenge, challenge);
}

// Hosts the level's routines where no EventHub exists (tools, tests), and its
// record's save routine on the level root.
class LevelRoutineHost : public engine::Component {};

// Dividing a vector of almost no length would give infinite or undefined parts, so it becomes zero
// instead.
glm::vec3 UnitOrZero(const glm::vec3& v) {
  const float len = glm::length(v);
  return len < kTiny ? glm::vec3(0.0f) : v / len;
}

const LevelSettings& DefaultSettings() {
  static const LevelSettings settings;
  return settings;
}

// The item names of the worm-skin shop tab, in shop order: the items of the
// tab file the settings' wormData names ("tab": a file of assets/cosmetics),
// or the "itemName" of each entry of an inline "_shopItemDatas". Null and
// unreadable entries are empty places. Empty when the tab lists none; a tab
// file that cannot be read is logged and sets `broken`: the first skin is worn.
std::vector<std::optional<std::string>> ShopSkinNames(const GameSettings* settings, bool* broken) {
  std::vector<std::optional<std::string>> names;
  if (!settings) return names;
  const nlohmann::json& tab = settings->WormSkin();
  if (tab.is_object() && tab.contains("tab") && tab["tab"].is_string()) {
    const std::string file = tab["tab"].get<std::string>();
    auto loaded = CosmeticTabFile::Load(AssetsRoot::Get() / "cosmetics" / file);
    // An unreadable file gives an empty list, just as an empty tab does. The flag tells the two
    // apart: ChooseTemplates fills in the names of the asset skins only for the empty tab.
    if (!loaded) {
      engine::log::Error("LEVEL::: {}; the first worm skin is used", loaded.error);
      *broken = true;
      return names;
    }
    for (const auto* item : loaded.value.Flattened())
      names.push_back(*item ? std::optional<std::string>((*item)->itemName) : std::nullopt);
    return names;
  }
  if (!tab.is_object() || !tab.contains("_shopItemDatas")) return names;
  const nlohmann::json& items = tab["_shopItemDatas"];
  if (!items.is_array()) {
    engine::log::Error("LEVEL::: wormData/_shopItemDatas is not an array; using the worm skins");
    return names;
  }
  for (const nlohmann::json& item : items) {
    if (item.is_object() && item.contains("itemName") && item["itemName"].is_string()) {
      names.push_back(item["itemName"].get<std::string>());
    } else {
      engine::log::Error("LEVEL::: a wormData/_shopItemDatas entry has no itemName; skipped");
      // The empty place keeps the items after it at their shop positions.
      names.push_back(std::nullopt);
    }
  }
  return names;
}

// A registered settings provider has the last word, even if it answers null; the game manager is
// asked only when there is no provider. ShopSkinNames accepts a null result.
const GameSettings* CurrentSettings() {
  if (GameServices* services = GameServices::Instance())
    if (auto* provider = services->GetService<IGameSettingsProvider>())
      return provider->GetGameSettings();
  if (GameManager* gm = GameManager::Instance()) return gm->GetGameSettings();
  return nullptr;
}

float MainCameraZ() {
  if (auto& seam = PuzzleSeams::Get().mainCameraZ) return seam();
  const engine::Camera* cam = engine::Camera::main();
  return cam ? cam->transform().position().z : 0.0f;
}

}  // namespace

// ---- construction ----

Level::Level(LevelData* data, ChallengeLevelData* challengeLevelData)
    : data_(data),
      challengeLevelData_(challengeLevelData),
      model_(data ? data->gameObject().name() : std::string("Level"),
             data ? data->FileData() : nullptr),
      name_(data ? data->gameObject().name() : std::string("Level")) {
  pivot_ = glm::vec3(0.0f);
  isMisclickTest_ = !ABTestManager::MisclickTest.IsControlGroup();
  isChallengeLevel_ = challengeLevelData != nullptr;
  rules_ = MakeRules(isChallengeLevel_, challengeLevelData_);
  currentUpdatingWormCount = 0;
  // Opening the record takes the rules, so they have to be chosen before this.
  model_.OpenRecord(*rules_, Player());

  engine::GameObject* root = engine::GameObject::Create(name_);
  root->transform().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  root->AddComponent<LevelRoutineHost>();
  root_ = root;
  pivotObject_ = engine::GameObject::Create("Pivot", &root->transform());
}

Level::~Level() {
  // The cleanup below works on engine objects and routines, so it is left out when no engine is
  // current.
  if (!engine::Engine::TryCurrent()) return;
  StopListening();
  if (engine::Component* h = host_.get()) {
    h->StopRoutine(loadRoutine_);
    h->StopRoutine(unloadRoutine_);
  }
  if (engine::GameObject* root = root_.get()) {
    if (auto* saveHost = root->GetComponent<LevelRoutineHost>())
      saveHost->StopRoutine(saveRoutine_);
    // Inactive at once, so no worm routine reaches a level that is gone.
    root->SetActive(false);
    // UnloadRoutine may already have asked for the root's destruction.
    if (!root->isDestroying()) engine::Destroy(root);
  }
  // Only a host that RoutineHost created itself passes the cast and is destroyed; a shared
  // EventHub lives on.
  if (engine::Component* h = host_.get())
    if (dynamic_cast<LevelRoutineHost*>(h)) engine::Destroy(&h->gameObject());
}

// The rules are rebuilt along with the flag. Turning it off on a level that has challenge data
// still gives ChallengeLevelRules, since MakeRules also looks at the data.
void Level::SetIsChallengeLevel(bool on) {
  isChallengeLevel_ = on;
  rules_ = MakeRules(isChallengeLevel_, challengeLevelData_);
}

// Gathered anew for each question to the model, so a change in player level counts from the next
// call.
PlayerFacts Level::Player() const {
  return {GameManager::PlayerLevel(), ABTestManager::MoveCountHardTest.IsControlGroup()};
}

engine::Transform* Level::PivotTf() const {
  engine::GameObject* p = pivotObject_.get();
  return p ? &p->transform() : nullptr;
}

engine::Transform* Level::transform() const {
  engine::GameObject* r = root_.get();
  return r ? &r->transform() : nullptr;
}

// This and the getters below also answer when the data reference is empty: no worms, no misclicks,
// not hard, default settings.
int Level::TotalWormCount() const {
  const LevelData* d = data_.get();
  return d ? d->wormCount : 0;
}

int Level::AllowedMisclickCount() const {
  const LevelData* d = data_.get();
  return d ? d->misclickCount : 0;
}

bool Level::IsHardLevel() const {
  const LevelData* d = data_.get();
  return d && d->isHardLevel;
}

const LevelSettings& Level::Settings() const {
  const LevelData* d = data_.get();
  return d ? d->settings : DefaultSettings();
}

// ---- moves ----

int Level::MaxMoveCount() const {
  return model_.MaxMoveCount(*rules_, Player());
}

bool Level::CanRunOutOfMoves() const {
  return model_.CanRunOutOfMoves(*rules_, Player());
}

bool Level::IsOutOfMoves() const {
  return model_.IsOutOfMoves(*rules_, Player());
}

bool Level::ValidateStateData() const {
  return model_.IsResumable(*rules_, Player());
}

void Level::RefreshMoveCounter(bool animated) {
  if (auto& seam = PuzzleSeams::Get().updateMoveCounter) seam(*this, animated);
}

// Extra moves lower the count of moves made and leave the maximum alone, so movedCount can drop
// below zero: with 2 moves made, adding 5 leaves -3. The purchase count goes up by one per call,
// whatever n is.
void Level::AddMoveCount(int n) {
  StateData().movedCount -= n;
  StateData().extraMoveBoughtCount += 1;
  MarkChanged();
  RefreshMoveCounter(true);
  if (auto& seam = PuzzleSeams::Get().notifyExtraMove) seam(*this);
}

// Changes the record just as AddMoveCount does, but refreshes the counter without animation and
// does not call notifyExtraMove.
void Level::AddMoveCountNoScale(int n) {
  StateData().movedCount -= n;
  StateData().extraMoveBoughtCount += 1;
  MarkChanged();
  RefreshMoveCounter(false);
}

// Takes moves away by counting them as made; the purchase count stays as it is.
void Level::RemoveMoveCount(int n) {
  StateData().movedCount += n;
  MarkChanged();
  RefreshMoveCounter(false);
}

// Records that the worm is on its way out, at the moment of the tap. Its release is reported to
// the model separately, in OnWormReleased.
void Level::WormUnblocked(Worm* worm) {
  model_.WormLeaving(worm ? worm->IndexInLevel() : -1);
  MarkChanged();
}

// The evaluator is made near the end of LoadRoutine; until then the level counts as winnable.
bool Level::CanWin() {
  return evaluator_ ? evaluator_->CanWin() : true;
}

void Level::SaveStateData() {
  StateData().Save();
}

// ---- loading ----

engine::Component* Level::RoutineHost() {
  // The first host is kept in host_, because a routine has to be stopped on the component that
  // started it; Unload and the destructor do so through this reference.
  if (engine::Component* h = host_.get()) return h;
  engine::Component* h = EventHub::Instance();
  if (!h) {
    // Not the level root: nothing done to the level may stop its loading.
    engine::GameObject* go = engine::GameObject::Create(name_ + " (level routines)");
    h = go->AddComponent<LevelRoutineHost>();
  }
  host_ = h;
  return h;
}

void Level::Load() {
  // No step leads back to NotLoaded, so a level loads once and cannot be loaded again after
  // Unload.
  if (status_ != LoadStatus::NotLoaded) return;
  status_ = LoadStatus::Loading;
  // The routine holds a shared pointer to the level, which keeps it alive while the routine is
  // suspended. For a level not owned by a shared_ptr the lock gives null and nothing is kept
  // alive.
  loadRoutine_ = RoutineHost()->StartRoutine(LoadRoutine(weak_from_this().lock()));
}

void Level::ChooseTemplates() {
  const WormAssets& assets = WormAssets::Shared();
  bool broken = false;
  std::vector<std::optional<std::string>> names = ShopSkinNames(CurrentSettings(), &broken);
  if (names.empty() && !broken)
    for (const WormSkinData& s : assets.skins) names.push_back(s.name);

  const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  const std::string equipped = store ? store->GetString(Worm::SKIN_KEY, "") : std::string();
  const std::string skinName = ChooseSkinName(names, equipped, challengeLevelData_ != nullptr);
  const auto firstReal =
      std::find_if(names.begin(), names.end(), [](const auto& n) { return n.has_value(); });
  // The seam hears only of a skin other than the first real entry. With the names (empty), "A",
  // "B", choosing "B" is reported and choosing "A" is not.
  if (firstReal != names.end() && skinName != **firstReal)
    if (auto& seam = PuzzleSeams::Get().notifySkinUse) seam(skinName);

  const WormSkinData* skin = assets.FindSkin(skinName);
  // Declared outside the branch because `skin` may point at it until Build has returned.
  WormSkinData fallback;
  if (!skin) {
    if (!skinName.empty())
      engine::log::Warn("LEVEL::: No worm skin \"{}\"; the first skin is used", skinName);
    if (!assets.skins.empty()) {
      skin = &assets.skins.front();
    } else {
      fallback.name = "Classic";
      skin = &fallback;
    }
  }
  engine::GameObject* holder = engine::GameObject::Create("WormTemplates", transform());
  // Switched off before Build puts the templates under it: they serve as sources for the copies
  // that BuildWorm places under the pivot.
  holder->SetActive(false);
  templateHolder_ = holder;
  templates_ = WormSkinBuilder::Build(*skin, assets, &holder->transform());
}

void Level::ComputeBounds() {
  // As the level check sizes a level: its box plus one unit, about the
  // positions container.
  engine::Bounds b = model_.LocalBounds();
  const LevelData* d = data_.get();
  if (const engine::Transform* container = d ? d->PositionsContainer() : nullptr)
    b.SetCenter(container->position());
  bound_ = b;
  const glm::vec3 size = b.size();
  // The longest side, so a box of 4 by 7 by 5 gives 7. LoadRoutine turns it into the worms'
  // maximum distance, which is why the bounds are computed before that.
  maxLength_ = std::max({size.x, size.y, size.z});
}

// Returns null when the path has fewer than two points or the template carries no Worm, and
// callers must handle that. The shape comes from the model's points; `path` is used only to look
// up a forced colour, so it may be null.
Worm* Level::BuildWorm(int index, engine::Transform* path, const engine::GameObject& wormTemplate,
                       bool forceColor) {
  const std::vector<engine::SplinePoint> p = model_.WormPoints(index);
  if (p.size() < 2) return nullptr;

  engine::GameObject* go = engine::Instantiate(wormTemplate, PivotTf());
  Worm* worm = go ? go->GetComponent<Worm>() : nullptr;
  if (!worm) {
    engine::log::Error("LEVEL::: The worm template \"{}\" has no Worm; path {} of {} is left empty",
                       wormTemplate.name(), index, name_);
    // Without this the useless copy would stay under the pivot.
    if (go) engine::Destroy(go);
    return nullptr;
  }
  const WormForceColorSetter* setter =
      forceColor && path ? path->gameObject().GetComponent<WormForceColorSetter>() : nullptr;
  worm->Initialize(p, this, index, setter);
  return worm;
}

// Reads one entry of the record: negative means the worm has gone, up to 0.01 means it still
// stands at its start, and anything larger is the head's distance along the curve. With a curve of
// length 6, an entry of 7.5 puts the head at 6. An index the record does not cover leaves the worm
// as laid out.
void Level::RestoreWorm(int index, Worm& worm) {
  if (index < 0 || index >= static_cast<int>(StateData().wormDistances.size())) return;
  const float entry = StateData().wormDistances[static_cast<size_t>(index)];
  if (entry < 0.0f) {
    worm.Disable(false);
    // Disabling the worm does not tell the model, which must also stop waiting for it.
    model_.WormGone();
  } else if (entry > 0.01f) {
    // A damaged record cannot push the head off its curve.
    worm.SetHeadDistance(std::min(entry, worm.LocalSpline().CalculateLength()));
  }
}

engine::Transform* Level::PathAt(int index) const {
  const LevelData* d = data_.get();
  engine::Transform* container = d ? d->PositionsContainer() : nullptr;
  return container && index >= 0 && static_cast<size_t>(index) < container->childCount()
             ? container->GetChild(static_cast<size_t>(index))
             : nullptr;
}

void Level::LayOutWorm(int index) {
  engine::Transform* path = PathAt(index);
  Worm* worm = nullptr;
  if (!templates_.empty()) {
    // Templates are dealt out in turn: with three of them, path 5 takes template 2.
    const engine::GameObject& tmpl = *templates_[static_cast<size_t>(index) % templates_.size()];
    worm = BuildWorm(index, path, tmpl, rules_->ForcesColors());
  }
  if (!worm) {
    // Entry i stays on path i; the missing worm is not waited for.
    if (model_.WormPoints(index).size() < 2)
      engine::log::Error("LEVEL::: {}: path {} has fewer than two points; no worm is laid there",
                         name_, index);
    worms_.emplace_back();
    model_.WormGone();
    return;
  }
  // Each index adds exactly one entry, empty or not, so the size before the push is this worm's
  // own index.
  worm->gameObject().SetName("Worm_" + std::to_string(worms_.size()));
  worms_.emplace_back(worm);
  const bool forced = path && path->gameObject().GetComponent<WormForceColorSetter>();
  if (rules_->IsKingPath(forced)) kingWorms_.emplace_back(worm);
  RestoreWorm(index, *worm);
}

engine::Routine Level::LoadRoutine(std::shared_ptr<Level> keep) {
  (void)keep;
  status_ = LoadStatus::Loading;
  ChooseTemplates();
  ComputeBounds();
  // The setter is static: one value holds for the worms, and it is in place before the first is
  // laid out.
  Worm::SetMaxDistanceValue(rules_->MaxDistance(maxLength_));

  const LevelData* d = data_.get();
  const int wormCount = d ? d->wormCount : 0;
  // Must come before the layout, because LayOutWorm and RestoreWorm report missing and gone worms
  // to the counts started here.
  model_.StartCounts(*rules_);

  if (engine::GameObject* root = root_.get()) {
    if (auto& seam = PuzzleSeams::Get().addRotateController) rotateController_ = seam(*this, *root);
  }

  // A large level lays out one worm per frame, which spreads the cost and lets the progress be
  // seen; a small one is laid out in one go.
  if (wormCount > LEVEL_INSTANT_LOAD_MAX_WORM_COUNT && !layOutAllAtOnce_) {
    for (int i = 0; i < wormCount; ++i) {
      LayOutWorm(i);
      // Once the worm at index 2 of 12 is laid out, the progress is 3 / 12 = 0.25.
      loadProgress_ = static_cast<float>(i + 1) / static_cast<float>(wormCount);
      co_await engine::NextFrame{};
    }
  } else {
    for (int i = 0; i < wormCount; ++i) {
      LayOutWorm(i);
      loadProgress_ = static_cast<float>(i + 1) / static_cast<float>(wormCount);
    }
    co_await engine::NextFrame{};
  }
  // With no worms neither loop ran, so the progress is completed by hand.
  if (wormCount == 0) loadProgress_ = 1.0f;

  // The worms were laid out under an unrotated root. Turning it now turns them together, as they
  // hang below it through the pivot.
  if (engine::Transform* root = transform()) {
    if (d) root->SetRotation(d->transform().rotation());
  }
  pivot_ = bound_.center();
  // Built from the level itself, so it has to wait until worms_ is filled.
  evaluator_ = std::make_unique<LevelEvaluator>(*this);

  // Set before the steps below: listeners of OnLevelLoaded find a loaded level, and SaveRoutine's
  // loop would end at once under any other status.
  status_ = LoadStatus::Loaded;
  Listen();
  if (EventHub* hub = EventHub::Instance()) hub->OnLevelLoaded.InvokeEvent(this);

  if (engine::GameObject* root = root_.get())
    if (auto* saveHost = root->GetComponent<LevelRoutineHost>())
      saveRoutine_ = saveHost->StartRoutine(SaveRoutine());

  if (auto& seam = PuzzleSeams::Get().stopChallengeWarning) seam();

  co_await engine::Seconds{1.0f};
  if (ShowReleaseCount()) LogReleaseCounts();
}

// Gathers changes: however many handlers call MarkChanged within a frame, the record is written
// once at its end.
engine::Routine Level::SaveRoutine() {
  while (status_ == LoadStatus::Loaded) {
    co_await engine::EndOfFrame{};
    // An unload may have begun during the wait. It has already reset and saved the record, so
    // nothing more is written.
    if (status_ != LoadStatus::Loaded) break;
    if (stateDataUpdated_) {
      // A failed write is logged by the writer; the record is tried again with
      // its next change.
      SaveStateData();
      stateDataUpdated_ = false;
    }
  }
}

namespace {

struct ReleaseCountSwitch {
  bool show = false;
};

}  // namespace

bool& Level::ShowReleaseCount() {
  // The switch belongs to the current GameContext and is off until a caller sets it through the
  // returned reference.
  return GameContext::Current().Slot<ReleaseCountSwitch>().show;
}

// ---- unloading ----

void Level::Unload() {
  if (status_ == LoadStatus::Loading) {
    // Stopped where it stands; what it laid out goes like a loaded level's.
    if (engine::Component* h = host_.get()) h->StopRoutine(loadRoutine_);
  } else if (status_ != LoadStatus::Loaded) {
    return;
  }
  // Unloading wipes the progress, and the empty record is written at once because SaveRoutine is
  // about to end. Merely destroying the Level object does not reset its record.
  StateData().Reset();
  SaveStateData();
  // Comes before the worms are destroyed, so that no worm event can change the record that was
  // just reset.
  StopListening();
  // Even a loaded level's routine may still be running, in the one-second wait at its end.
  if (engine::Component* h = host_.get()) h->StopRoutine(loadRoutine_);
  unloadRoutine_ = RoutineHost()->StartRoutine(UnloadRoutine(weak_from_this().lock()));
}

engine::Routine Level::UnloadRoutine(std::shared_ptr<Level> keep) {
  (void)keep;
  status_ = LoadStatus::Unloading;
  // The level disappears at once, while its worms are destroyed one per wait from the back of the
  // list, which spreads the cost: 30 entries take 30 rounds.
  if (engine::GameObject* root = root_.get()) root->SetActive(false);
  while (!worms_.empty()) {
    if (Worm* w = worms_.back().get()) engine::Destroy(&w->gameObject());
    worms_.pop_back();
    co_await engine::EndOfFrame{};
  }
  kingWorms_.clear();
  status_ = LoadStatus::Unloaded;
  // Destroyed last, after the worms that hang below it.
  if (engine::GameObject* root = root_.get()) engine::Destroy(root);
}

// ---- events ----

void Level::Listen() {
  EventHub* hub = EventHub::Instance();
  // Without a hub the level still loads, but no worm event reaches it.
  if (!hub) return;
  // The callbacks capture a bare `this`, so the subscriptions must not outlast the level.
  subscriptions_.push_back(
      hub->OnWormClicked.AddListener([this](Worm* w) { OnWormClicked(w); }, EVENT_PRIORITY, this));
  subscriptions_.push_back(hub->OnWormReleased.AddListener([this](Worm* w) { OnWormReleased(w); },
                                                           EVENT_PRIORITY, this));
  subscriptions_.push_back(
      hub->OnWormMoved.AddListener([this](Worm* w) { OnWormMoved(w); }, EVENT_PRIORITY, this));
  subscriptions_.push_back(
      hub->OnWormBumped.AddListener([this](Worm* w) { OnWormBumped(w); }, EVENT_PRIORITY, this));
  subscriptions_.push_back(hub->OnWormPickedUp.AddListener([this](Worm* w) { OnWormPickedUp(w); },
                                                           EVENT_PRIORITY, this));
}

void Level::StopListening() {
  subscriptions_.clear();
}

void Level::OnWormClicked(Worm* worm) {
  // The hub carries the events of worms from any level, so each handler first drops those that are
  // not its own.
  if (!worm || worm->GetLevel() != this) return;
  // The model is told whether the tap was the player's own or belongs to a worm released by a
  // power-up.
  model_.CountTap(!worm->HasTag(WormTags::ReleasedByPowerUp));
  const bool leaving = worm->IsUnblocked();
  if (leaving) WormUnblocked(worm);
  // The challenge modes decide failure themselves.
  if (!rules_->FailsWhenOutOfMoves()) return;
  // Outside the misclick test running out of moves is checked here, at the tap; within the test
  // OnWormBumped checks it. With no worms left, having no moves is not a failure.
  if (!isMisclickTest_ && IsOutOfMoves() && model_.CurrentWormCount() > 0)
    if (EventHub* hub = EventHub::Instance()) hub->OnLevelFailed.InvokeEvent(this);
  MarkChanged();
}

void Level::OnWormMoved(Worm* worm) {
  if (!worm || worm->GetLevel() != this) return;
  // Only a resting place is recorded. A worm on its way out was already reported by WormUnblocked,
  // and one sliding back has not settled yet.
  if (worm->IsUnblocked() || worm->IsMovingBack()) return;
  model_.WormStopped(worm->IndexInLevel(), worm->HeadDistance());
  MarkChanged();
}

void Level::OnWormReleased(Worm* worm) {
  if (!worm || worm->GetLevel() != this) return;
  // The model counts the release and answers whether it finishes the level.
  if (model_.WormReleased(*rules_)) Complete();
}

void Level::OnWormBumped(Worm* worm) {
  if (!worm || worm->GetLevel() != this) return;
  // A bump costs something only when the rules count misclicks and the player is in the misclick
  // test.
  if (!rules_->CountsMisclicks()) return;
  if (!isMisclickTest_) return;
  model_.Misclick(GameSettings::STARS_PERCENTS[0]);
  MarkChanged();
  if (IsOutOfMoves() && model_.CurrentWormCount() > 0)
    if (EventHub* hub = EventHub::Instance()) hub->OnLevelFailed.InvokeEvent(this);
}

void Level::OnWormPickedUp(Worm* worm) {
  if (!worm || worm->GetLevel() != this) return;
  ++StateData().wormPickPowerUpCount;
  MarkChanged();
}

void Level::Complete() {
  // Lets the completion event be scheduled only once, even if further releases report a finished
  // level.
  if (isCompleted_) return;
  isCompleted_ = true;
  StateData().isCompleted = true;
  engine::Component* host = GameManager::Instance();
  if (!host) host = RoutineHost();
  // The action runs later and holds no ownership; if the level is gone by then, the event is not
  // sent.
  engine::Ref<Level> self(this);
  Utils::DelayedAction(host, 1, [self] {
    Level* level = self.get();
    if (!level) return;
    if (EventHub* hub = EventHub::Instance()) hub->OnLevelCompleted.InvokeEvent(level);
  });
}

// ---- operations for the rest of the game ----

bool Level::HintWorm(Worm*& worm) {
  worm = nullptr;
  // Among the worms that can leave now, picks the one whose head lies farthest out along a single
  // axis. A head at (1, -4, 2) scores 4 and beats one at (3, 3, 3), which scores 3. On a tie the
  // earlier worm stays.
  float best = 0.0f;
  for (const engine::Ref<Worm>& ref : worms_) {
    Worm* w = ref.get();
    if (!w || w->IsReleased() || w->IsUnblocked()) continue;
    engine::RaycastHit hit;
    if (!w->CanReleased(hit)) continue;
    const glm::vec3 h = w->HeadPosition();
    const float score = std::max({std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)});
    if (score > best) {
      best = score;
      worm = w;
    }
  }
  if (!worm) return false;

  engine::Transform* root = transform();
  const glm::vec3 d = worm->HeadDirectionWorld();
  const glm::vec3 levelPosition = root ? root->position() : glm::vec3(0.0f);
  const float cameraZ = MainCameraZ();
  // The turn that points the worm's head along z towards the camera. With the level at z = 0 and
  // the camera at z = -20, the head ends up facing -z.
  const glm::quat r = engine::FromToRotation(d, glm::vec3(0.0f, 0.0f, cameraZ - levelPosition.z));
  // A slight extra tilt for the level only; the camera target below does not include it.
  const glm::quat t = engine::Euler(-2.5f, 2.5f, 0.0f);
  const glm::vec3 head = worm->HeadPositionWorld();
  // The point 15 units ahead of the head, carried around the level's position by the same turn the
  // level is about to make. With the level at the origin, a head at (2, 0, 0) facing +x and the
  // camera at negative z, the point (17, 0, 0) becomes (0, 0, -17).
  const glm::vec3 target = levelPosition + r * (head + 15.0f * d - levelPosition);
  if (auto& seam = PuzzleSeams::Get().moveCameraTo) {
    seam(target, 1.0f, engine::Ease::InOutCubic);
  } else if (engine::Camera* cam = engine::Camera::main()) {
    engine::Tweens::Move(cam->transform(), target, 1.0f).SetEase(engine::Ease::InOutCubic);
  }
  if (root) {
    const glm::quat q = root->rotation();
    // Read from right to left: the present rotation, then the tilt, then the turn to the camera.
    // Time and easing match the camera's move, so both arrive together.
    engine::Tweens::Rotate(*root, r * t * q, 1.0f).SetEase(engine::Ease::InOutCubic);
  }
  ++StateData().hintedCount;
  return true;
}

// Fills `worms` with up to five unreleased worms, largest world z first. They come from the game
// manager's current level, and from this level only if there is none. The result is true even when
// the list stays empty, so look at the list itself.
bool Level::VacuumWorm(std::vector<Worm*>& worms) {
  worms.clear();
  std::vector<Worm*> all;
  GameManager* gm = GameManager::Instance();
  Level* current = gm ? gm->CurrentLevel().get() : nullptr;
  if (!current) current = this;
  for (const engine::Ref<Worm>& ref : current->worms_)
    if (Worm* w = ref.get()) all.push_back(w);
  // The stable sort keeps worms at equal z in path order.
  std::stable_sort(all.begin(), all.end(), [](Worm* a, Worm* b) {
    return a->transform().position().z > b->transform().position().z;
  });
  for (Worm* w : all) {
    if (worms.size() >= 5) break;
    if (!w->IsReleased()) worms.push_back(w);
  }
  return true;
}

void Level::ReplaceWorm(int index, const engine::GameObject& wormTemplate) {
  if (index < 0 || index >= static_cast<int>(worms_.size())) return;
  Worm* old = worms_[static_cast<size_t>(index)].get();
  if (!old || old->IsReleased()) return;
  // Checked before the old worm is touched, so a path without a usable curve keeps the worm it
  // has.
  if (model_.WormPoints(index).size() < 2) return;
  // The evaluator has to let go of the old worm before it is disabled, and gets the new one once
  // that is built.
  if (evaluator_) evaluator_->RemoveWorm(old);
  old->Disable(true);
  Worm* fresh = BuildWorm(index, PathAt(index), wormTemplate, false);
  // Stored even when the build failed: the entry then becomes empty and the other indices stay
  // put.
  worms_[static_cast<size_t>(index)] = fresh;
  if (!fresh) return;
  if (evaluator_) evaluator_->AddWorm(fresh);
  if (index < static_cast<int>(StateData().wormDistances.size())) {
    const float entry = StateData().wormDistances[static_cast<size_t>(index)];
    // The new worm takes over the recorded head distance, cut to the length of its own curve as in
    // RestoreWorm.
    if (entry > 0.01f)
      fresh->SetHeadDistance(std::min(entry, fresh->LocalSpline().CalculateLength()));
  }
}

Worm* Level::GetWormAt(int index) const {
  if (index < 0 || index >= static_cast<int>(worms_.size())) return nullptr;
  return worms_[static_cast<size_t>(index)].get();
}

engine::Bounds Level::GetCurrentBounds() const {
  // Starts as a single point at the level's centre, so the box contains that centre even when the
  // remaining worms all lie to one side.
  engine::Bounds b(bound_.center(), glm::vec3(0.0f));
  for (const engine::Ref<Worm>& ref : worms_) {
    const Worm* w = ref.get();
    if (!w || w->IsReleased()) continue;
    const auto& points = w->Points();
    // Heeds both counts: the loop stays inside the list and leaves out entries beyond PointCount.
    const int n = std::min(w->PointCount(), static_cast<int>(points.size()));
    for (int i = 0; i < n; ++i)
      b.Encapsulate(w->transform().TransformPoint(points[static_cast<size_t>(i)].position));
  }
  // Grown last, so the box has some size even when no worm is left.
  b.Expand(1.0f);
  return b;
}

// Logs for each worm how much stands in its way, directly and through other worms. Every direct
// blocker starts a walk of its own, so shared blockers count again: if A and B block a worm and C
// blocks both, the walks find {A, C} and {B, C}, and the sum is 4.
void Level::LogReleaseCounts() {
  constexpr int kMaxHits = 50;
  std::array<engine::RaycastHit, kMaxHits> hits;
  // The worms the ray of `w` meets, nearest first, each once.
  auto blockersOf = [&](Worm& w, std::vector<Worm*>& out) {
    out.clear();
    // The ray starts a little behind the head, by MOVE_THRESHOLD along the curve.
    const glm::vec3 origin = w.WorldPositionAtDistance(w.HeadDistance() - Worm::MOVE_THRESHOLD);
    const glm::vec3 dir = UnitOrZero(w.HeadDirectionWorld());
    const int count =
        engine::Physics::RaycastAll(origin, dir, Worm::MaxDistance(), Worm::COLLIDER_MASK, hits);
    for (int i = 0; i < count; ++i) {
      const engine::SphereCollider* c = hits[static_cast<size_t>(i)].collider;
      // The Worm is looked up on the parent of the object that carries the collider; hits without
      // one are passed over.
      engine::Transform* parent = c ? c->gameObject().transform().parent() : nullptr;
      Worm* other = parent ? parent->gameObject().GetComponent<Worm>() : nullptr;
      if (other && std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
    }
  };
  std::vector<Worm*> direct, stack, next;
  for (const engine::Ref<Worm>& ref : worms_) {
    Worm* w = ref.get();
    if (!w) continue;
    blockersOf(*w, direct);
    int sum = 0;
    for (Worm* start : direct) {
      std::vector<Worm*> visited;
      stack.assign(1, start);
      while (!stack.empty()) {
        Worm* cur = stack.back();
        stack.pop_back();
        // Also ends the walk when worms block each other in a circle.
        if (std::find(visited.begin(), visited.end(), cur) != visited.end()) continue;
        visited.push_back(cur);
        blockersOf(*cur, next);
        for (Worm* n : next) stack.push_back(n);
      }
      sum += static_cast<int>(visited.size());
    }
    engine::log::Info("{} release count : {}", w->gameObject().name(), sum);
  }
}

}  // namespace game
