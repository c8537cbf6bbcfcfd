#pragma once
// The controller of LevelLoading: every level starts here. On entry it picks
// the level (the handed-in challenge's current stage, else the listed level
// for the player level), takes the previous level down, builds the new one and
// asks for Playing: at once for a level of up to InstantLoadThreshold worms,
// after a loading screen with a filling bar for a larger one. It is also the
// provider of the level being played.
//
// Level choice never fails: a stored "levelIdx_" outside the list, an empty
// list or a level file that does not load is logged and replaced by the next
// level that loads, and by a small built-in level when none does.
#include <filesystem>
#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/GameStateController.h"
#include "game/core/ICurrentLevelProvider.h"

namespace engine {
class ClipPlayer;
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ChallengeLevelData;
class GameSettings;
class Level;
struct LevelFile;

class LevelLoadStateController : public GameStateController, public ICurrentLevelProvider {
 public:
  static constexpr int InstantLoadThreshold = 30;
  static constexpr std::string_view LEVEL_INDEX_KEY = "levelIdx_";
  // The bar counts as full from here on.
  static constexpr float FULL_PROGRESS = 0.99f;

  // The loading screen's bar, reached through these calls. Unset: the screen
  // shows no bar and the wait follows the level's own progress.
  struct ProgressBar {
    std::function<void()> resetToEmpty;
    // Animated towards the target, not set at once.
    std::function<void(float target)> setTarget;
    std::function<float()> shownProgress;
  };

  // ---- set by the scene ----
  ProgressBar progressBar;
  engine::Ref<engine::ClipPlayer> animation;
  std::string enterClip = "LoadingEnter";
  std::string exitClip = "LoadingExit";
  engine::Ref<engine::ui::Image> backgroundImg;
  engine::Ref<engine::ui::Text> loadingText;
  glm::vec4 starVariantLoadingTextColor{1.0f};
  // Where the level objects read from the level files are kept (inactive).
  engine::Ref<engine::GameObject> levelAssetsRoot;
  // The level file of a challenge's current stage; the challenge modes fill
  // it. Unset, or answering an empty path: the regular level is loaded.
  std::function<std::filesystem::path(const ChallengeLevelData&)> challengeStageLevel;

  GameState State() const override { return GameState::LevelLoading; }
  void Enter() override;
  void Exit() override;
  void Disable() override;
  void OnDestroy() override;

  Level* GetCurrentLevel() const override { return current_.level.get(); }
  // The challenge to load in place of the regular level, from the next load
  // on, until it is replaced or cleared (null).
  void LoadCustomLevel(std::shared_ptr<ChallengeLevelData> data);
  ChallengeLevelData* CustomLevel() const { return challengeLevelData_.get(); }
  void ToggleCanvasGroup(bool shown);

  // The list entry for the player level: the (playerLevel - 1)th while the
  // list lasts, the stored index past its end. An index outside the list is
  // logged and gives 0; -1 only for an empty list.
  static int ChooseLevelIndex(int playerLevel, int storedIndex, int listSize);
  // The level played when no listed level can be loaded.
  static LevelFile BuiltInLevel();
  // Index into the level list of the level built last; -1 for the built-in
  // level or a challenge stage.
  int CurrentLevelIndex() const { return currentIndex_; }

 protected:
  void InitializeSpecific() override;

 private:
  struct LoadedLevel {
    std::shared_ptr<Level> level;
    // The inactive level object the level was built from.
    engine::Ref<engine::GameObject> dataObject;
    // The level refers to it without owning it, so it lives as long.
    std::shared_ptr<ChallengeLevelData> challenge;
  };

  void LoadLevel();
  // The listed level to play, from `first` on (skipping files that fail), or
  // the built-in level; `index` is -1 for the latter.
  engine::GameObject* BuildRegularLevelObject(int first, int* index);
  engine::GameObject* BuildChallengeLevelObject(const ChallengeLevelData& data);
  engine::GameObject* BuildLevelObjectFromFile(const std::filesystem::path& path,
                                               std::string* error);
  engine::GameObject* MakeLevelObject(const LevelFile& file);
  void RetireCurrentLevel();
  void PruneRetiredLevels();
  engine::Routine LoadRoutine(engine::Ref<engine::GameObject> dataObject,
                              std::shared_ptr<ChallengeLevelData> challenge);
  void ResetBar();
  void SetBarTarget(float target);
  float ShownProgress(const Level& level) const;
  bool IsClipPlaying() const;

  const GameSettings* gameSettings_ = nullptr;
  std::shared_ptr<ChallengeLevelData> challengeLevelData_;
  LoadedLevel current_;
  // Levels taken down and still unloading, with what they refer to.
  std::vector<LoadedLevel> retired_;
  int currentIndex_ = -1;
};

}  // namespace game
