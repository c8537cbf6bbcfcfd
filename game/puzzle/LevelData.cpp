/*
 * Answers what a level consists of from one of two sources: the level file when the object carries
 * one, otherwise the point objects under the positions container. Counting and export both try the
 * file first, so the container matters to them only without it. On starting in a scene, the
 * component also builds and loads a Level over itself.
 */
#include "game/puzzle/LevelData.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/LevelFile.h"

namespace game {

// ownLevel_ is left out, so a copy builds its own Level when it starts. The container still refers
// to the source's until OnCloned remaps it.
LevelData::LevelData(const LevelData& o)
    : Component(o),
      maxMoveCount(o.maxMoveCount),
      misclickCount(o.misclickCount),
      wormCount(o.wormCount),
      settings(o.settings),
      positionsContainer(o.positionsContainer),
      isHardLevel(o.isHardLevel),
      isChallengeLevel(o.isChallengeLevel),
      file(o.file) {}

LevelData::~LevelData() = default;

engine::Transform* LevelData::PositionsContainer() const {
  engine::GameObject* g = positionsContainer.get();
  return g ? &g->transform() : nullptr;
}

int LevelData::CountWorms() const {
  if (file) {
    return static_cast<int>(
        std::count_if(file->worms.begin(), file->worms.end(),
                      [](const LevelFileWorm& w) { return w.points.size() >= 2; }));
  }
  const engine::Transform* c = PositionsContainer();
  if (!c) return 0;
  int count = 0;
  for (const engine::Transform* path : c->children())
    if (path->childCount() >= 2) ++count;
  return count;
}

// Without a file, each call builds a new snapshot that later edits don't reach. Short paths stay
// in, keeping entry i as worm i: paths of 4, 1 and 2 points give three entries, though CountWorms
// returns 2.
std::shared_ptr<const LevelFile> LevelData::FileData() const {
  if (file) return file;
  auto made = std::make_shared<LevelFile>();
  made->name = gameObject().name();
  made->settings = settings;
  made->misclickCount = misclickCount;
  made->isHardLevel = isHardLevel;
  made->isChallengeLevel = isChallengeLevel;
  made->maxMoveCount = maxMoveCount;
  if (const engine::Transform* c = PositionsContainer()) {
    for (const engine::Transform* path : c->children()) {
      LevelFileWorm& w = made->worms.emplace_back();
      for (const engine::Transform* point : path->children())
        w.points.push_back(point->localPosition());
      if (path->childCount() > 0) {
        const glm::quat head = path->GetChild(0)->localRotation();
        w.forward = head * glm::vec3(0.0f, 0.0f, 1.0f);
        w.up = head * glm::vec3(0.0f, 1.0f, 0.0f);
      }
    }
  }
  return made;
}

void LevelData::SetPositionsContainer(engine::Transform* container) {
  positionsContainer = container ? &container->gameObject() : nullptr;
  // Overwrites a count entered by hand; with a file, the result ignores the new container.
  wormCount = CountWorms();
}

void LevelData::Start() {
  // A level object placed in a scene to try it out plays itself.
  if (ownLevel_) return;
  ownLevel_ = std::make_shared<Level>(this, nullptr);
  ownLevel_->Load();
}

void LevelData::OnCloned(const engine::CloneMap& map) {
  map.Remap(positionsContainer);
}

}  // namespace game
