#pragma once
// The level being played: its worms, move limit, counts, completion and
// failure, and its saved record. A plain object (not a component): the
// level-load state builds it from a LevelData and, for a challenge, the
// challenge's data, loads it and later unloads it.
//
// Ownership: hold it in a std::shared_ptr (make it with std::make_shared).
// Its loading and unloading routines run on the EventHub's object and keep
// the level alive until they end, so the owner may drop it right after
// Unload(). GameManager::CurrentLevel is a Ref<Level> and reads empty once
// the level is gone. A level destroyed while loaded stops its routines and
// takes its objects down with it.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Bounds.h"
#include "game/puzzle/ILoader.h"
#include "game/puzzle/LevelModel.h"
#include "game/puzzle/LevelStateData.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ChallengeLevelData;
class ChallengeRules;
class LevelData;
class LevelEvaluator;
class Worm;
struct LevelSettings;

class Level final : public engine::Object,
                    public ILoader,
                    public std::enable_shared_from_this<Level> {
 public:
  // Up to this many worms are laid out in one step; more go one per frame.
  static constexpr int LEVEL_INSTANT_LOAD_MAX_WORM_COUNT = 30;
  static constexpr int MOVE_COUNT_START_LEVEL = 6;
  // Priority of the level's worm-event listeners.
  static constexpr int EVENT_PRIORITY = 100;

  // Loads the saved record (resetting it when invalid or for a challenge) and
  // makes the level root with its "Pivot" child. `challengeLevelData` is not
  // owned and must outlive the level.
  Level(LevelData* data, ChallengeLevelData* challengeLevelData);
  ~Level() override;
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  // ---- loading ----
  LoadStatus Status() const override { return status_; }
  float LoadProgress() const override { return loadProgress_; }
  // From NotLoaded only.
  void Load() override;
  // Lays out every worm in the first step, however many there are, where the
  // game spreads a large level over frames to keep them short. For tools that
  // build a level headless: each frame passes over every worm laid out so far,
  // so a frame per worm grows with the square of the worms. Before Load().
  void SetLayOutAllAtOnce(bool on) { layOutAllAtOnce_ = on; }
  // From Loaded: resets and saves the record, stops listening and takes the
  // worms down one per frame. From Loading: stops the loading first and takes
  // down what was laid out. Otherwise nothing.
  void Unload();

  // ---- the model ----
  const std::vector<engine::Ref<Worm>>& Worms() const { return worms_; }
  const std::vector<engine::Ref<Worm>>& KingWorms() const { return kingWorms_; }
  const engine::Bounds& Bound() const { return bound_; }
  float MaxLength() const { return maxLength_; }
  int CurrentWormCount() const { return model_.CurrentWormCount(); }
  bool IsChallengeLevel() const { return isChallengeLevel_; }
  void SetIsChallengeLevel(bool on);
  // The world point the level turns about; the camera keeps it up to date.
  const glm::vec3& Pivot() const { return pivot_; }
  void SetPivot(const glm::vec3& p) { pivot_ = p; }
  engine::Transform* PivotTf() const;
  LevelData* Data() const { return data_.get(); }
  ChallengeLevelData* ChallengeData() const { return challengeLevelData_; }
  LevelStateData& StateData() { return model_.Record(); }
  const LevelStateData& StateData() const { return model_.Record(); }
  // The level's paths, moves, counts and record apart from its objects.
  const LevelModel& Model() const { return model_; }
  // What this level's mode changes in the rules.
  const ChallengeRules& Rules() const { return *rules_; }
  const std::shared_ptr<const ChallengeRules>& SharedRules() const { return rules_; }
  LevelEvaluator* Evaluator() const { return evaluator_.get(); }
  engine::Component* RotateController() const { return rotateController_.get(); }
  // The level root.
  engine::Transform* transform() const;
  engine::GameObject* Root() const { return root_.get(); }

  // Blocked-worm tests in progress; the worm's action raises and lowers it.
  int currentUpdatingWormCount = 0;

  int TotalWormCount() const;
  int MovedCount() const { return StateData().movedCount; }
  int MisclickedCount() const { return StateData().misclickedCount; }
  int HintUsedCount() const { return StateData().hintedCount; }
  int ExtraMoveBoughtCount() const { return StateData().extraMoveBoughtCount; }
  int WormPickedUpCount() const { return StateData().wormPickPowerUpCount; }
  float StarProgress() const { return StateData().starProgress; }
  int AllowedMisclickCount() const;
  bool IsHardLevel() const;
  const LevelSettings& Settings() const;
  // The level object's name, also the record's file name.
  const std::string& Name() const { return name_; }
  bool IsMisclickTest() const { return isMisclickTest_; }
  bool IsCompleted() const { return isCompleted_; }

  int MaxMoveCount() const;
  // May go below zero.
  int MovesLeft() const { return MaxMoveCount() - StateData().movedCount; }
  // Whether running out of moves ends this level at all: from player level 6
  // on, and never in Color Box or Time Rush.
  bool CanRunOutOfMoves() const;
  bool IsOutOfMoves() const;

  // ---- operations for the rest of the game ----
  bool CanWin();
  void AddMoveCount(int n);
  void AddMoveCountNoScale(int n);
  void RemoveMoveCount(int n);
  // The worm counts as leaving.
  void WormUnblocked(Worm* worm);
  void WormRemoved(Worm* worm) { WormUnblocked(worm); }
  void ReleasedByPowerUp() { model_.WormGone(); }
  void CompleteLevel() { Complete(); }
  // Chooses a free worm, turns the level and moves the camera to it.
  bool HintWorm(Worm*& worm);
  // Up to five unreleased worms, farthest along world z first. Always true.
  bool VacuumWorm(std::vector<Worm*>& worms);
  void ReplaceWorm(int index, const engine::GameObject& wormTemplate);
  Worm* GetWormAt(int index) const;
  engine::Bounds GetCurrentBounds() const;
  void SaveStateData();
  // The saved record may be resumed.
  bool ValidateStateData() const;

  // Logs, for every worm, how many worms its ray reaches directly or through
  // others (a level-design aid).
  void LogReleaseCounts();
  // When set, a level logs its release counts a second after it has loaded.
  static bool& ShowReleaseCount();

  // The templates the worms were built from (after loading began).
  const std::vector<engine::GameObject*>& WormTemplates() const { return templates_; }

 private:
  engine::Routine LoadRoutine(std::shared_ptr<Level> keep);
  engine::Routine UnloadRoutine(std::shared_ptr<Level> keep);
  engine::Routine SaveRoutine();
  engine::Routine ReleaseCountRoutine();
  engine::Component* RoutineHost();
  void ChooseTemplates();
  void ComputeBounds();
  Worm* BuildWorm(int index, engine::Transform* path, const engine::GameObject& wormTemplate,
                  bool forceColor);
  PlayerFacts Player() const;
  // The object of path `index` (its forced colour), if any.
  engine::Transform* PathAt(int index) const;
  void LayOutWorm(int index);
  void RestoreWorm(int index, Worm& worm);
  void Listen();
  void StopListening();
  void Complete();
  void MarkChanged() { stateDataUpdated_ = true; }
  void OnWormClicked(Worm* worm);
  void OnWormMoved(Worm* worm);
  void OnWormReleased(Worm* worm);
  void OnWormBumped(Worm* worm);
  void OnWormPickedUp(Worm* worm);
  void RefreshMoveCounter(bool animated);
  void DestroyObjects();

  engine::Ref<LevelData> data_;
  ChallengeLevelData* challengeLevelData_ = nullptr;
  LevelModel model_;
  std::shared_ptr<const ChallengeRules> rules_;
  std::string name_;
  engine::Ref<engine::GameObject> root_;
  engine::Ref<engine::GameObject> pivotObject_;
  engine::Ref<engine::GameObject> templateHolder_;
  engine::Ref<engine::Component> rotateController_;
  engine::Ref<engine::Component> host_;
  std::unique_ptr<LevelEvaluator> evaluator_;
  std::vector<engine::Ref<Worm>> worms_;
  std::vector<engine::Ref<Worm>> kingWorms_;
  std::vector<engine::GameObject*> templates_;
  std::vector<engine::Subscription> subscriptions_;
  engine::RoutineId loadRoutine_;
  engine::RoutineId unloadRoutine_;
  engine::RoutineId saveRoutine_;
  engine::Bounds bound_;
  glm::vec3 pivot_{0.0f};
  LoadStatus status_ = LoadStatus::NotLoaded;
  float loadProgress_ = 0.0f;
  float maxLength_ = 0.0f;
  bool isChallengeLevel_ = false;
  bool isMisclickTest_ = false;
  bool isCompleted_ = false;
  bool stateDataUpdated_ = false;
  bool layOutAllAtOnce_ = false;
};

}  // namespace game
