#pragma once
// A regular grid of points over an island's ground, found by casting rays down onto its
// collider; each point has an index along a snake path over the surface. And the island scene's
// cheat panel, which sets the worm reserve by hand.
#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "game/core/GameEvent.h"

namespace engine {
class Collider;
namespace ui {
class InputField;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

class WormShooter;

class IslandGridCell {
 public:
  IslandGridCell(int index, glm::vec3 position) : Index(index), Position(position) {}
  int Index;
  glm::vec3 Position;
  void Paint(bool instantPaint);
  static GameEvent<IslandGridCell*, bool>& OnCellPainted();
};

class MetaIslandGridder : public engine::Component {
 public:
  MetaIslandGridder() = default;
  MetaIslandGridder(const MetaIslandGridder&) = delete;

  float cellSize = 0.5f;
  engine::Collider* surface = nullptr;

  void Start() override { LoadPositions(); }
  void LoadPositions();
  const std::vector<IslandGridCell>& Cells();
  // A negative index gives cell 0; others wrap round the cell count. Null without cells.
  IslandGridCell* GetCellAt(int index);
  std::vector<IslandGridCell*> GetCellsInBound(const engine::Bounds& bounds,
                                               const engine::Transform& boundsTransform);

 private:
  bool positionsLoaded_ = false;
  std::vector<IslandGridCell> cells_;
};

class MetaCheatMenu : public engine::Component {
 public:
  engine::GameObject* content = nullptr;
  engine::ui::InputField* wormCountInput = nullptr;

  // A whole number of 0 or more; anything else (words, a negative count) is refused.
  static std::optional<int> ParseWormCount(const std::string& text);

  void Start() override;
  void OnOpenButton();
  void OnCloseButton();
  void UpdateInputs();
  void OnWormCountEdited();
  void OnCompleteIslandButton();

  // A small panel behind a button at the top-left; `openProps`, when given, adds a button that
  // opens the props scene.
  static MetaCheatMenu* Build(engine::ui::RectTransform* canvas,
                              std::function<void()> openProps = {});

 private:
  WormShooter* wormShooter_ = nullptr;
};

}  // namespace game
