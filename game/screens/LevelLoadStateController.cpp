/*
 * Turns the chosen level into the running one. LoadLevel builds a level object from a challenge
 * stage, a listed file or the built-in level, then LoadRoutine retires the old level, publishes
 * the new one and moves on to Playing. current_ owns what is being played, while retired_ keeps
 * earlier levels alive until their unloading has ended. InitializeSpecific has to run before the
 * first Enter, since it fetches the settings that hold the level list.
 */
#include "game/screens/LevelLoadStateController.h"

#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ABTestManager.h"
#include "game/core/FadeExtension.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/IGameStateManager.h"
#include "game/core/MainGameServices.h"
#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/LevelData.h"
#include "game/puzzle/LevelFile.h"
#include "game/puzzle/LevelObjectBuilder.h"

namespace game {
namespace {

// Lays the points from the head backwards, one unit apart: head (3,0,0), forward (1,0,0) and
// length 3 give x = 3, 2, 1. The fixed up vector lies along z, so forward should stay in the xy
// plane, as it does for the built-in worms.
LevelFileWorm StraightWorm(glm::vec3 head, glm::vec3 forward, int length) {
  LevelFileWorm worm;
  for (int i = 0; i < length; ++i) worm.points.push_back(head - forward * static_cast<float>(i));
  worm.forward = forward;
  worm.up = {0.0f, 0.0f, -1.0f};
  return worm;
}

}  // namespace

void LevelLoadStateController::InitializeSpecific() {
  // Without a game manager the settings stay null, which later counts as an empty level list.
  if (GameManager* gm = GameManager::Instance()) gameSettings_ = gm->GetGameSettings();
  if (MainGameServices* services = MainGameServices::Instance()) {
    services->RegisterService<ICurrentLevelProvider>(this);
    services->RegisterService<LevelLoadStateController>(this);
  }
  if (!ABTestManager::PaintIslandTest.IsControlGroup()) {
    if (engine::ui::Image* image = backgroundImg.get()) {
      if (engine::Camera* camera = engine::Camera::main()) {
        glm::vec4 color = camera->backgroundColor;
        // The camera's colour may carry any alpha; the background has to be opaque to cover the
        // scene behind it.
        color.a = 1.0f;
        image->SetColor(color);
      }
    }
    if (engine::ui::Text* text = loadingText.get()) text->SetColor(starVariantLoadingTextColor);
  }
  gameObject().SetActive(false);
}

void LevelLoadStateController::Enter() {
  gameObject().SetActive(true);
  FadeExtension::Show(&gameObject(), true, 0.0f);
  engine::log::Info("LEVEL_LOAD::: Entered level loading for player level {}",
                    GameManager::PlayerLevel());
  LoadLevel();
}

void LevelLoadStateController::Exit() {
  gameObject().SetActive(false);
}

void LevelLoadStateController::Disable() {
  gameObject().SetActive(false);
}

// The manager holds a plain pointer to the level owned here, so it is cleared before that owner
// goes. A different level set there in the meantime is left alone.
void LevelLoadStateController::OnDestroy() {
  // The level goes with the scene; its saved record is kept (it carries the
  // level across an exit), so nothing is unloaded here.
  if (GameManager* gm = GameManager::Instance())
    if (current_.level && gm->CurrentLevel() == current_.level.get()) gm->SetCurrentLevel(nullptr);
}

void LevelLoadStateController::LoadCustomLevel(std::shared_ptr<ChallengeLevelData> data) {
  challengeLevelData_ = std::move(data);
}

void LevelLoadStateController::ToggleCanvasGroup(bool shown) {
  FadeExtension::Show(&gameObject(), shown, 0.0f);
}

// With 50 levels, player level 1 gives 0 and level 50 gives 49. Level 51 takes the stored index:
// 12 is used as it is, 70 is logged and gives 0.
int LevelLoadStateController::ChooseLevelIndex(int playerLevel, int storedIndex, int listSize) {
  if (listSize <= 0) return -1;
  // Player levels of 0 and below are taken as the first level.
  if (playerLevel - 1 < listSize) return playerLevel > 0 ? playerLevel - 1 : 0;
  if (storedIndex >= 0 && storedIndex < listSize) return storedIndex;
  engine::log::Error(
      "LEVEL_LOAD::: Stored \"levelIdx_\" {} is outside the level list of {} levels; the first "
      "listed level is played",
      storedIndex, listSize);
  return 0;
}

LevelFile LevelLoadStateController::BuiltInLevel() {
  LevelFile level;
  level.name = "Level_BuiltIn";
  // Four worms pointing away from the centre: every one is free.
  level.worms.push_back(StraightWorm({3, 0, 0}, {1, 0, 0}, 3));
  level.worms.push_back(StraightWorm({-3, 0, 0}, {-1, 0, 0}, 3));
  level.worms.push_back(StraightWorm({0, 3, 0}, {0, 1, 0}, 3));
  level.worms.push_back(StraightWorm({0, -3, 0}, {0, -1, 0}, 3));
  return level;
}

// Gives null when the builder does. Without a root object the level object is built with no
// parent.
engine::GameObject* LevelLoadStateController::MakeLevelObject(const LevelFile& file) {
  engine::GameObject* holder = levelAssetsRoot.get();
  LevelData* data = BuildLevelObject(file, holder ? &holder->transform() : nullptr);
  return data ? &data->gameObject() : nullptr;
}

// Writes the error text only when it returns null, either for a file that does not load or for an
// object that cannot be built. The pointer must not be null.
engine::GameObject* LevelLoadStateController::BuildLevelObjectFromFile(
    const std::filesystem::path& path, std::string* error) {
  engine::Result<LevelFile> file = LoadLevelFile(path);
  if (!file) {
    *error = file.error;
    return nullptr;
  }
  engine::GameObject* object = MakeLevelObject(file.value);
  if (!object) *error = path.string() + ": the level object could not be built";
  return object;
}

engine::GameObject* LevelLoadStateController::BuildRegularLevelObject(int first, int* index) {
  *index = -1;
  const int count = gameSettings_ ? static_cast<int>(gameSettings_->LevelDatas().size()) : 0;
  // A negative start is what ChooseLevelIndex answers for an empty list; it must not reach the
  // modulo below, where it would give a negative index.
  if (count == 0 || first < 0) {
    engine::log::Error("LEVEL_LOAD::: The level list is empty; the built-in level is played");
    return MakeLevelObject(BuiltInLevel());
  }
  for (int step = 0; step < count; ++step) {
    // Wraps round so that each entry is tried once: with 5 levels and a start of 3 the order is 3,
    // 4, 0, 1, 2.
    const int i = (first + step) % count;
    std::string error;
    if (engine::GameObject* object = BuildLevelObjectFromFile(
            gameSettings_->LevelDatas()[static_cast<size_t>(i)].path, &error)) {
      *index = i;
      return object;
    }
    engine::log::Error("LEVEL_LOAD::: Level {} is skipped: {}", i + 1, error);
  }
  engine::log::Error("LEVEL_LOAD::: No listed level could be loaded; the built-in level is played");
  return MakeLevelObject(BuiltInLevel());
}

// Null means that the caller should fall back to the regular level; the reason has been logged by
// then.
engine::GameObject* LevelLoadStateController::BuildChallengeLevelObject(
    const ChallengeLevelData& data) {
  const std::filesystem::path path =
      challengeStageLevel ? challengeStageLevel(data) : std::filesystem::path();
  if (path.empty()) {
    engine::log::Error(
        "LEVEL_LOAD::: Challenge {} has no stage level to load; the regular level is played",
        data.challengeNumber);
    return nullptr;
  }
  std::string error;
  engine::GameObject* object = BuildLevelObjectFromFile(path, &error);
  if (!object)
    engine::log::Error(
        "LEVEL_LOAD::: Challenge {} stage is skipped: {}; the regular level is "
        "played",
        data.challengeNumber, error);
  return object;
}

void LevelLoadStateController::LoadLevel() {
  engine::GameObject* object = nullptr;
  // A copy of the pointer. Resetting it after a failed stage leaves challengeLevelData_ in place,
  // so the next load tries the challenge again.
  std::shared_ptr<ChallengeLevelData> challenge = challengeLevelData_;
  if (challenge) object = BuildChallengeLevelObject(*challenge);
  if (object) {
    currentIndex_ = -1;
  } else {
    // Dropped so that LoadRoutine does not mark the regular level as a challenge level.
    challenge.reset();
    const int count = gameSettings_ ? static_cast<int>(gameSettings_->LevelDatas().size()) : 0;
    const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
    const int stored = store ? store->GetInt(LEVEL_INDEX_KEY, 0) : 0;
    object = BuildRegularLevelObject(ChooseLevelIndex(GameManager::PlayerLevel(), stored, count),
                                     &currentIndex_);
  }
  StartRoutine(LoadRoutine(engine::Ref<engine::GameObject>(object), std::move(challenge)));
}

// Unloading is only started here and may take longer, so the level moves to retired_ together with
// its data object and challenge. Older entries are pruned first: a level retired while B loads is
// looked at again when C loads.
void LevelLoadStateController::RetireCurrentLevel() {
  PruneRetiredLevels();
  if (!current_.level) return;
  current_.level->Unload();
  retired_.push_back(std::move(current_));
  current_ = {};
}

void LevelLoadStateController::PruneRetiredLevels() {
  std::erase_if(retired_, [](LoadedLevel& l) {
    const LoadStatus status = l.level->Status();
    // A level still loading or unloading is kept for a later pass, since it may still be using its
    // data object.
    if (status == LoadStatus::Unloading || status == LoadStatus::Loading) return false;
    if (engine::GameObject* object = l.dataObject.get()) engine::Destroy(object);
    return true;
  });
}

engine::Routine LevelLoadStateController::LoadRoutine(
    engine::Ref<engine::GameObject> dataObject, std::shared_ptr<ChallengeLevelData> challenge) {
  // Has to come before current_ is overwritten below, or the old level would be dropped without
  // Unload.
  RetireCurrentLevel();
  LevelData* data = dataObject ? dataObject->GetComponent<LevelData>() : nullptr;
  // The routine's own share of the level keeps it alive across the waits, even if current_ moves
  // on.
  auto level = std::make_shared<Level>(data, challenge.get());
  level->SetIsChallengeLevel(challenge != nullptr);
  current_ = {level, dataObject, challenge};
  if (GameManager* gm = GameManager::Instance()) gm->SetCurrentLevel(level.get());
  ResetBar();

  // 30 worms still start at once; 31 go through the loading screen.
  if (level->TotalWormCount() <= InstantLoadThreshold) {
    // The level finishes loading during Playing.
    level->Load();
    if (IGameStateManager* manager = StateManager()) manager->ChangeState(GameState::Playing);
    co_return;
  }

  // A missing player or clip skips the animation, not the load.
  engine::ClipPlayer* clips = animation.get();
  if (clips && clips->HasClip(enterClip) && clips->Play(enterClip))
    while (IsClipPlaying()) co_await engine::NextFrame{};
  level->Load();
  // Waits for the level and then for the animated bar: a loaded level with the bar at 0.8 waits
  // on, and 0.99 is enough. Any status other than Loading or Loaded ends the wait.
  while (level->Status() == LoadStatus::Loading ||
         (level->Status() == LoadStatus::Loaded && ShownProgress(*level) < FULL_PROGRESS)) {
    SetBarTarget(level->LoadProgress());
    co_await engine::NextFrame{};
  }
  // Looked up again, because the player may have gone during the waits above.
  clips = animation.get();
  if (clips && clips->HasClip(exitClip) && clips->Play(exitClip))
    while (IsClipPlaying()) co_await engine::NextFrame{};
  if (IGameStateManager* manager = StateManager()) manager->ChangeState(GameState::Playing);
}

// Reads the reference at each call, so a player destroyed in the middle of a clip ends the wait
// instead of hanging it.
bool LevelLoadStateController::IsClipPlaying() const {
  engine::ClipPlayer* clips = animation.get();
  return clips && clips->IsPlaying();
}

void LevelLoadStateController::ResetBar() {
  if (progressBar.resetToEmpty) progressBar.resetToEmpty();
}

void LevelLoadStateController::SetBarTarget(float target) {
  if (progressBar.setTarget) progressBar.setTarget(target);
}

// Without a bar the level's own progress stands in, so the wait in LoadRoutine can still finish.
float LevelLoadStateController::ShownProgress(const Level& level) const {
  return progressBar.shownProgress ? progressBar.shownProgress() : level.LoadProgress();
}

}  // namespace game
