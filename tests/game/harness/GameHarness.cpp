/*
 * Runs the whole game inside a test, on a temporary data directory, a clock of its own and a fixed
 * time step. Boot builds the context, engine, services and game in that order, and Shutdown undoes
 * them; Restart does both while the saved data stays. Game time moves only through Engine::Tick,
 * so the waiting, tapping and dragging helpers all come down to running frames. On top of them
 * sits a bot that finds free worms, closes pop-ups and shoots at paintings until a level ends.
 * Because clock, store, data directory and screen size are process-wide, only one harness should
 * be alive at a time.
 */
#include "tests/game/harness/GameHarness.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "app/EngineSetup.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"
#include "engine/util/Random.h"
#include "game/core/ABTestManager.h"
#include "game/core/ABTestOverrides.h"
#include "game/core/GameContext.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/meta/paintings/PaintUI.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/PuzzleSeams.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormCollider.h"
#include "game/puzzle/WormHitTest.h"
#include "game/puzzle/powerups/PowerUpCollection.h"
#include "game/scenes/Boot.h"
#include "game/scenes/MainScene.h"
#include "game/screens/MainGameLoop.h"
#include "game/services/Tidewell.h"
#include "game/services/TwResources.h"
#include "game/ui/InfoPopUp.h"
#include "sdk/CallLog.h"
#include "sdk/Services.h"

namespace gametest {
namespace fs = std::filesystem;

// Climbs from this source file through harness, game and tests to the repository root, so moving
// the file to another depth breaks it.
fs::path GameHarness::RepoAssets() {
  return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets";
}

GameHarness::GameHarness(HarnessOptions options)
    : options_(std::move(options)), clock_(options_.wallClockStart) {
  // Without levels of its own the test reads the repository's assets in place. With them it gets a
  // private copy, and only then does editAssets run: after the copy is complete and before the
  // game reads it, so no edit reaches the repository.
  if (!options_.levels) {
    assetsDir_ = RepoAssets();
  } else {
    fixtureAssets_.emplace();
    assetsDir_ = fixtureAssets_->path();
    WriteFixtureAssets();
    if (options_.editAssets) options_.editAssets(assetsDir_);
  }
  Boot(true);
}

GameHarness::~GameHarness() {
  Shutdown();
}

void GameHarness::WriteFixtureAssets() {
  // Everything but the levels comes from the repository, so the kit and the
  // worm looks read their real files.
  for (const auto& entry : fs::directory_iterator(RepoAssets())) {
    // The levels folder is left out here and made anew below, so only the fixture levels and the
    // challenge stages end up in it.
    if (entry.path().filename() == "levels") continue;
    fs::copy(entry.path(), assetsDir_ / entry.path().filename(), fs::copy_options::recursive);
  }
  fs::create_directories(assetsDir_ / "levels");
  // The challenge stages the shipped settings list.
  if (fs::exists(RepoAssets() / "levels" / "challenges"))
    fs::copy(RepoAssets() / "levels" / "challenges", assetsDir_ / "levels" / "challenges",
             fs::copy_options::recursive);
  nlohmann::json names = nlohmann::json::array();
  for (const game::LevelFile& level : *options_.levels) {
    const std::string file = level.name + ".json";
    std::string error;
    // Throwing from here leaves the constructor, so a test never starts on a broken fixture.
    if (!game::WriteLevelFile(assetsDir_ / "levels" / file, level, &error))
      throw std::runtime_error("fixture level " + level.name + ": " + error);
    names.push_back(file);
  }
  const fs::path settingsFile = assetsDir_ / "settings" / "GameSettings.json";
  nlohmann::json settings = nlohmann::json::parse(testsupport::ReadFile(settingsFile));
  // Replaces the shipped list, so the game knows just the fixture levels, in the order the test
  // gave them.
  settings["levelDatas"] = names;
  testsupport::WriteFile(settingsFile, settings.dump(2));
}

// `first` tells a new game from a restart. Prefs and intro flags are written on the first boot
// only; on a restart they would overwrite what the game itself had saved.
void GameHarness::Boot(bool first) {
  // Each boot is a fresh run: the game's and the kit's values start at a new program's.
  context_ = std::make_unique<game::GameContext>();
  // Forced again on each boot, after the new context and before the game starts, so that the
  // game's start already sees them.
  for (const auto& [key, value] : options_.ab) game::ForceABTestValue(key, value);
  game::scenes::MainSceneOptions::Get().screens = options_.screens;
  engine::WallClock::SetSource(&clock_);
  engine::DataDirectory::SetCurrent(data_.path());
  engine::Screen::SetSize(540, 960);
  // One seed feeds both the shared generator and the simulated services; without it the harness
  // leaves both as they are.
  if (options_.seed) {
    engine::Random::SeedShared(*options_.seed);
    options_.services.seed = *options_.seed;
  }
  engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{options_.fixedDt});
  // store_ is borrowed, not owned, so it must not be used once Shutdown has run.
  store_ = &app::InstallEngineModules(*engine_, {true, data_.path()});
  // Written before game::Boot, so the game finds them as if saved by an earlier run.
  if (first)
    for (const auto& [key, value] : options_.prefs) store_->SetInt(key, value);
  // An empty path stands for no log file.
  sdk::Services::Install(*engine_, options_.services,
                         options_.servicesLog ? data_.path() / sdk::ServicesConfig::kLogFileName
                                              : std::filesystem::path());
  const game::BootResult result = game::Boot(*engine_, {assetsDir_});
  // Marks each power-up's intro as seen, so that none interrupts a test that did not ask for them.
  // A key already set, by the prefs for instance, keeps its value.
  if (first && result.ok && !options_.powerUpIntros)
    for (const auto& p : game::PowerUpCollection::Shared().PowerUps())
      if (!store_->HasKey(p->PrefKeyIntroShown())) store_->SetInt(p->PrefKeyIntroShown(), 1);
  // A failed boot does not throw: the error is kept, and tests check ok() and BootError() before
  // going on.
  bootError_ = result.ok ? std::string() : result.error;
  // Boot starts the game's class-wide values afresh, listeners included.
  traceSubscription_ = game::GameManager::OnGameStateChange().Subscribe(
      [this](game::GameState state) { trace_.push_back(state); });
}

// The order matters: the game quits while its engine still exists, the store is then committed so
// a restart finds the data, and the listener goes before the things it listens to. A second call
// finds no engine and does nothing, so the destructor may follow an explicit shutdown.
void GameHarness::Shutdown() {
  if (!engine_) return;
  engine_->Quit();
  if (store_) store_->Commit();
  traceSubscription_.Reset();
  engine_.reset();
  context_.reset();
  store_ = nullptr;
  // These process-wide settings refer to members of this harness, such as clock_, and would
  // outlive it if left in place.
  engine::KeyValueStore::SetInstance(nullptr);
  engine::WallClock::SetSource(nullptr);
  engine::DataDirectory::SetCurrent({});
}

// The data directory, the clock and the recorded state trace carry over, so a test can check what
// survives closing the game.
void GameHarness::Restart() {
  Shutdown();
  Boot(false);
}

void GameHarness::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Tick();
}

void GameHarness::RunSeconds(double seconds) {
  // Part of a frame counts as a whole one. The small subtraction keeps rounding noise from adding
  // a frame: a quotient of 30.0000000001 gives 30 frames, 30.2 gives 31.
  RunFrames(static_cast<int>(std::ceil(seconds / options_.fixedDt - 1e-9)));
}

// The condition is tested before each tick and once after the last, so it may already hold at the
// start, and maxFrames 0 still tests it once.
bool GameHarness::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    engine_->Tick();
  }
  return done();
}

// maxFrames counts turns of the loop. A turn spent on the painting screen runs frames of its own,
// so more engine frames may pass than that.
bool GameHarness::RunUntilState(game::GameState state, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (game::GameManager::State() == state) {
      // A finished painting stays on screen over the next screen until it is closed.
      for (int f = 0; f < 600 && options_.paintBalls && TapAtThePaintingScreen(); ++f) {
      }
      return true;
    }
    // The paint routine after a level waits for the player's shots: the bot plays them.
    if (options_.paintBalls && TapAtThePaintingScreen()) continue;
    engine_->Tick();
  }
  return game::GameManager::State() == state;
}

bool GameHarness::RunUntilPlaying(int maxFrames) {
  const bool playing = RunUntil(
      [this] {
        // Closing a pop-up runs frames from inside the condition, which is why the level is looked
        // up only afterwards.
        if (options_.closeInfoPopUps && OpenInfoPopUp()) CloseInfoPopUp();
        game::Level* level = CurrentLevel();
        return State() == game::GameState::Playing && level &&
               level->Status() == game::LoadStatus::Loaded;
      },
      maxFrames);
  // Rays see new colliders from the next physics step on.
  if (playing) RunFrames(2);
  return playing;
}

void GameHarness::TapScreen(glm::vec2 point) {
  // Press and release go into separate frames, so the game sees the finger down for a frame before
  // it lifts.
  engine::InputModule::Push(engine::InputEvent::PointerDown(engine::kMouseFinger, point));
  RunFrames(1);
  engine::InputModule::Push(engine::InputEvent::PointerUp(engine::kMouseFinger, point));
  RunFrames(1);
}

bool GameHarness::TapWorld(const glm::vec3& point) {
  engine::Camera* camera = MainCamera();
  if (!camera) return false;
  // A depth of zero or less means the point is behind the camera, where its x and y would be
  // misleading. False means that no tap was sent.
  const glm::vec3 screen = camera->WorldToScreenPoint(point);
  if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f ||
      screen.x > static_cast<float>(engine::Screen::width()) ||
      screen.y > static_cast<float>(engine::Screen::height()))
    return false;
  TapScreen({screen.x, screen.y});
  return true;
}

// Tries the worm's spheres one by one and taps the first that is on screen, clear of the interface
// and picked as this worm. True means the tap was sent, not that the worm got away.
bool GameHarness::TapWorm(const game::Worm& worm) {
  engine::Camera* camera = MainCamera();
  game::WormCollider* collider = worm.GetCollider();
  if (!camera || !collider) return false;
  const auto& spheres = collider->Colliders();
  // The middle of the body first: it is the least likely to hide behind a bend.
  std::vector<size_t> order(spheres.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const double middle = (static_cast<double>(order.size()) - 1.0) / 2.0;
  // Sorts by distance from the middle, and the stable sort keeps the lower index first on a tie:
  // five spheres are tried as 2, 1, 3, 0, 4 and four as 1, 2, 0, 3.
  std::stable_sort(order.begin(), order.end(), [middle](size_t a, size_t b) {
    return std::abs(static_cast<double>(a) - middle) < std::abs(static_cast<double>(b) - middle);
  });
  for (size_t i : order) {
    const glm::vec3 centre = spheres[i]->worldCenter();
    const glm::vec3 screen = camera->WorldToScreenPoint(centre);
    if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f ||
        screen.x > static_cast<float>(engine::Screen::width()) ||
        screen.y > static_cast<float>(engine::Screen::height()))
      continue;
    // A point under the interface (the power-up row) takes no tap on the level.
    if (engine::ui::UIModule* ui = engine::ui::UIModule::Current();
        ui && ui->IsPointerOverUI(glm::vec2{screen.x, screen.y}))
      continue;
    // The tap picks the worm drawn nearest under the finger.
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    const game::Level* level = CurrentLevel();
    float distance = 0.0f;
    // Asks the level's own pick for this ray. If another worm or nothing comes back, a tap here
    // would miss the target, so the next sphere is tried.
    if (!level || game::WormHitTest::PickDrawn(*level, ray, 500.0f, game::Worm::COLLIDER_MASK,
                                               distance) != &worm)
      continue;
    TapScreen({screen.x, screen.y});
    return true;
  }
  return false;
}

void GameHarness::Drag(glm::vec2 from, glm::vec2 to, int frames) {
  engine::InputModule::Push(engine::InputEvent::PointerDown(engine::kMouseFinger, from));
  RunFrames(1);
  // At least one step, which also keeps the division below from dividing by zero. With 4 steps the
  // finger moves to 0.25, 0.5, 0.75 and 1 of the way, so it is released where it already stands.
  const int steps = std::max(frames, 1);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    engine::InputModule::Push(
        engine::InputEvent::PointerMove(engine::kMouseFinger, from + (to - from) * t));
    RunFrames(1);
  }
  engine::InputModule::Push(engine::InputEvent::PointerUp(engine::kMouseFinger, to));
  RunFrames(1);
}

// An empty result can mean that nothing is free or that the level cannot be asked right now;
// PlayCurrentLevel tells these apart by looking for worms in motion.
std::vector<game::Worm*> GameHarness::FreeWorms() const {
  std::vector<game::Worm*> out;
  game::Level* level = CurrentLevel();
  // While a blocked worm's test holds its spheres at its stop point, the
  // world is not as it stands.
  if (!level || level->currentUpdatingWormCount > 0) return out;
  for (const engine::Ref<game::Worm>& ref : level->Worms()) {
    game::Worm* worm = ref.get();
    // Worms already released or on the move are passed over, so the bot does not tap the same one
    // twice.
    if (!worm || worm->IsReleased() || worm->IsUnblocked() || worm->IsMoving()) continue;
    engine::RaycastHit hit;
    if (worm->CanReleased(hit)) out.push_back(worm);
  }
  return out;
}

// True means that something was done, either a tap on a worm or a turn of the level; a caller that
// needs a worm gone must check for that. False means that no worm was free.
bool GameHarness::TapAFreeWorm() {
  const std::vector<game::Worm*> free = FreeWorms();
  if (free.empty()) return false;
  for (game::Worm* worm : free)
    if (TapWorm(*worm)) return true;
  // Every free worm is hidden: turn the level. The drag outlasts a tap, so it
  // taps nothing on its own.
  const glm::vec2 from(engine::Screen::width() * 0.3f, engine::Screen::height() * 0.2f);
  Drag(from, from + glm::vec2(engine::Screen::width() * 0.25f, 0.0f), 12);
  return true;
}

game::InfoPopUp* GameHarness::OpenInfoPopUp() const {
  for (game::InfoPopUp* p : engine::FindObjectsOfType<game::InfoPopUp>())
    if (!p->IsClosed() && p->gameObject().activeInHierarchy()) return p;
  return nullptr;
}

bool GameHarness::CloseInfoPopUp() {
  if (!OpenInfoPopUp()) return false;
  // Its panel animates in first.
  RunSeconds(0.5);
  // Looked up again because half a second has passed, in which the pop-up may have closed or given
  // way to another.
  game::InfoPopUp* popUp = OpenInfoPopUp();
  if (!popUp) return false;
  auto* button = popUp->gameObject().GetComponentInChildren<engine::ui::Button>();
  if (!button) return false;
  TapScreen(button->rectTransform()->screenRect().center());
  return true;
}

bool GameHarness::PlayCurrentLevel(int maxFrames) {
  // Settled before play starts, since the current level may be a different one by the time the end
  // state is reached.
  const game::GameState done = CurrentLevel() && CurrentLevel()->IsChallengeLevel()
                                   ? game::GameState::ChallengeLevelCompleted
                                   : game::GameState::LevelCompleted;
  // Counts the turns in which no worm was free and none was moving. Above 600 the level is taken
  // as stuck; a tap or an unsettled level sets it back to 0, while a busy turn leaves it as it is.
  int idle = 0;
  for (int frame = 0; frame < maxFrames; ++frame) {
    const game::GameState state = State();
    if (state == done) {
      // A finished painting stays on screen over the complete screen until it is closed.
      for (int f = 0; f < 600 && options_.paintBalls && TapAtThePaintingScreen(); ++f) {
      }
      return true;
    }
    if (state == game::GameState::LevelFailed) return false;
    if (options_.closeInfoPopUps && OpenInfoPopUp()) CloseInfoPopUp();
    if (options_.paintBalls && TapAtThePaintingScreen()) continue;
    game::Level* level = CurrentLevel();
    const bool settled =
        level && level->Status() == game::LoadStatus::Loaded && state == game::GameState::Playing;
    // The tap happens inside the condition, and only if the level is settled and has worms left.
    // The branch is entered when that tap found nothing to do.
    if (settled && level->CurrentWormCount() > 0 && !TapAFreeWorm()) {
      // Nothing free: something is still on its way out or moving back.
      bool busy = level->currentUpdatingWormCount > 0;
      for (const auto& ref : level->Worms())
        if (game::Worm* w = ref.get()) busy = busy || (w->IsMoving() && !w->IsReleased());
      if (!busy && ++idle > 600) return false;
    } else {
      idle = 0;
    }
    RunFrames(1);
  }
  return false;
}

// True means the painting screen was up and at least one frame was run on it, so callers loop on
// the result without ticking themselves. False means there is nothing to deal with.
bool GameHarness::TapAtThePaintingScreen() {
  if (!options_.paintBalls) return false;
  game::PaintUI* ui = game::PaintUI::Find();
  if (!ui || !ui->gameObject().activeInHierarchy()) return false;
  // The button of the state shown; another state's panel may still be shrinking away.
  const char* name = ui->CurrentState() == game::PaintUI::UIState::Continue ? "PaintContinueButton"
                     : ui->CurrentState() == game::PaintUI::UIState::PaintingCompleted
                         ? "PaintDoneButton"
                         : nullptr;
  if (name) {
    engine::GameObject* object = engine::FindGameObject(name);
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    // The panels are indexed by the numeric value of the state, so their order has to follow the
    // enum.
    engine::GameObject* panel = ui->statePanels[static_cast<int>(ui->CurrentState())].get();
    // Once its panel has grown in.
    if (!button || !object->activeInHierarchy() || !panel ||
        panel->transform().localScale().x < 0.99f) {
      RunFrames(1);
      return true;
    }
    TapScreen(button->rectTransform()->screenRect().center());
    // Gives the press time to take effect before the caller asks again.
    RunFrames(20);
    return true;
  }
  // In the other states the tap is a shot, aimed at the middle of the camera's picture.
  const engine::Camera* camera = MainCamera();
  TapScreen(camera ? glm::vec2(camera->pixelWidth(), camera->pixelHeight()) * 0.5f
                   : glm::vec2(100.0f));
  return true;
}

game::GameState GameHarness::State() const {
  return game::GameManager::State();
}

// Null while there is no game manager or it has no level, so callers check it.
game::Level* GameHarness::CurrentLevel() const {
  game::GameManager* gm = game::GameManager::Instance();
  return gm ? gm->CurrentLevel().get() : nullptr;
}

game::MainGameLoop* GameHarness::Loop() const {
  return game::MainGameLoop::Instance();
}

engine::Camera* GameHarness::MainCamera() const {
  return engine::Camera::main();
}

sdk::CallLog& GameHarness::Calls() {
  return sdk::Services::Get().calls();
}

// No file gives a null value; a file that does not parse gives a discarded one instead of an
// exception, which a test can tell by is_discarded().
nlohmann::json GameHarness::ReadLevelState(const std::string& levelName) const {
  const fs::path file = data_.path() / levelName;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return nullptr;
  return nlohmann::json::parse(testsupport::ReadFile(file), nullptr, false);
}

game::LevelFileWorm GameHarness::StraightWorm(glm::vec3 head, glm::vec3 forward, int length) {
  std::vector<glm::vec3> points;
  // Points run from the head backwards: head (2, 0, 0), forward (1, 0, 0) and length 3 give x 2,
  // 1, 0.
  for (int i = 0; i < length; ++i) points.push_back(head - forward * static_cast<float>(i));
  return PathWorm(std::move(points), forward);
}

game::LevelFileWorm GameHarness::PathWorm(std::vector<glm::vec3> points, glm::vec3 forward) {
  game::LevelFileWorm worm;
  worm.points = std::move(points);
  worm.forward = forward;
  // Facing the camera, which looks along +z.
  worm.up = glm::vec3(0.0f, 0.0f, -1.0f);
  // A worm heading along z would have an up vector parallel to its direction, so up becomes +y for
  // it.
  if (std::abs(forward.z) > 0.5f) worm.up = glm::vec3(0.0f, 1.0f, 0.0f);
  return worm;
}

game::LevelFile GameHarness::MakeLevel(std::string name, std::vector<game::LevelFileWorm> worms) {
  game::LevelFile level;
  level.name = std::move(name);
  level.worms = std::move(worms);
  return level;
}

// The worms alternate in facing right from x 2 and left from x -2, in rows 3 apart from y -7.5 to
// 7.5, so each has a clear way out and they can be released in any order.
game::LevelFile GameHarness::SixFreeWorms(std::string name) {
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 6; ++i) {
    const float y = -7.5f + 3.0f * static_cast<float>(i);
    const float dir = i % 2 == 0 ? 1.0f : -1.0f;
    worms.push_back(StraightWorm({2.0f * dir, y, 0}, {dir, 0, 0}));
  }
  return MakeLevel(std::move(name), std::move(worms));
}

}  // namespace gametest
