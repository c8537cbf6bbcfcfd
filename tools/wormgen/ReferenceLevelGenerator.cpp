/*
 * Places two-cell worms and then lengthens them, testing every change by making it on the grid,
 * running ReleaseTest and undoing it. FindHead and NextValidCell only propose; GeneratePositions
 * commits, keeping a cell's state, its worm pointer, the worm's cell list and emptyCells_ in step.
 * All random choices draw from the one rng_, so adding, dropping or reordering a draw changes the
 * level a seed gives.
 */
#include "tools/wormgen/ReferenceLevelGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "tools/wormgen/Shuffle.h"

namespace wormgen {

// The comparison is strict, so sideways directions pass. In a 3x3x3 grid, cell (2,1,1) lies at
// (1,0,0) from the centre: direction (-1,0,0) gives -1 and is refused, (0,1,0) gives 0 and is
// allowed. The centre cell has length 0; the zero vector avoids the division and lets every
// direction through.
bool ReferenceLevelGenerator::PointsInwards(const GridCell& head, const glm::ivec3& d) {
  const float len = glm::length(head.worldPos);
  const glm::vec3 n = len <= 1e-5f ? glm::vec3(0.0f) : head.worldPos / len;
  return glm::dot(n, glm::vec3(d)) < 0.0f;
}

ReferenceLevelGenerator::ReferenceLevelGenerator(const GridData& grid, GeneratorOptions options)
    : grid_(grid), opt_(options), rng_(options.seed) {
  directions_ = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
}

bool ReferenceLevelGenerator::Inside(const glm::ivec3& p) const {
  return p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x < gridSize_.x && p.y < gridSize_.y &&
         p.z < gridSize_.z;
}

ReferenceLevelGenerator::GridCell* ReferenceLevelGenerator::At(const glm::ivec3& p) {
  // z runs fastest: in a 3x3x3 grid (1,2,0) is at (1*3+2)*3+0 = 15. Callers check Inside first,
  // since a position outside could map to another cell or past the end.
  return &cells_[static_cast<size_t>((p.x * gridSize_.y + p.y) * gridSize_.z + p.z)];
}

void ReferenceLevelGenerator::Initialize() {
  worms_.clear();
  owned_.clear();
  gridSize_ = grid_.Bounds;
  centerOffset_ = glm::vec3(gridSize_) * 0.5f - glm::vec3(0.5f);
  // Sized once per run: emptyCells_ and the worms hold pointers into this vector, so it must not
  // be resized afterwards.
  cells_.assign(static_cast<size_t>(gridSize_.x * gridSize_.y * gridSize_.z), GridCell{});
  emptyCells_.clear();
  for (int x = 0; x < gridSize_.x; ++x)
    for (int y = 0; y < gridSize_.y; ++y)
      for (int z = 0; z < gridSize_.z; ++z) {
        GridCell* c = At({x, y, z});
        c->gridPos = {x, y, z};
        c->worldPos = glm::vec3(c->gridPos) - centerOffset_;
        if (grid_.IsActive(x, y, z)) {
          c->state = CellState::Empty;
          emptyCells_.push_back(c);
        } else {
          c->state = CellState::Disabled;
        }
      }
  Shuffle(emptyCells_, rng_);
  totalCellCount_ = static_cast<int>(emptyCells_.size());
  // Each worm needs two cells at the start, so 5 worms need 10 active cells. Passing this does not
  // promise room for all heads; FindHead can still run out.
  if (static_cast<int>(emptyCells_.size()) < 2 * opt_.wormCount) {
    error_ = fmt::format("Grid size is too small for {} worms!", opt_.wormCount);
    canGenerate_ = false;
  }
}

// Walks from the cell in front of the head to the grid's edge. Empty and disabled cells do not
// block, and a worm's own cell on the ray is listed like any other.
std::vector<ReferenceLevelGenerator::GridCell*> ReferenceLevelGenerator::BlockList(const Worm& w) {
  std::vector<GridCell*> list;
  const glm::ivec3 d = w.Direction();
  for (glm::ivec3 p = w.cells[0]->gridPos + d; Inside(p); p += d) {
    GridCell* c = At(p);
    if (c->state == CellState::Filled) list.push_back(c);
  }
  return list;
}

bool ReferenceLevelGenerator::ReleaseTest(Worm* w) {
  for (Worm* x : worms_) x->isVisited = false;
  // A trial head from FindHead is not in worms_, so the loop above does not reach it.
  w->isVisited = false;
  std::vector<Worm*> stack{w};
  while (!stack.empty()) {
    Worm* x = stack.back();
    stack.pop_back();
    x->isVisited = true;
    const std::vector<GridCell*> list = BlockList(*x);
    // The whole list is checked for w before anything is pushed. If A's ray meets B and B's ray
    // meets A, testing A expands B, finds A and fails.
    for (GridCell* c : list)
      if (c->worm == w) return false;
    for (GridCell* c : list)
      if (!c->worm->isVisited) stack.push_back(c->worm);
  }
  return true;
}

bool ReferenceLevelGenerator::FindHead(GridCell** head, glm::ivec3* dir) {
  if (emptyCells_.size() <= 1) {
    canGenerate_ = false;
    return false;
  }
  Shuffle(directions_, rng_);
  // Scans from the back and settles on the first cell with a valid direction; the random pick is
  // then among that cell's directions.
  for (size_t i = emptyCells_.size(); i-- > 0;) {
    GridCell* cand = emptyCells_[i];
    std::vector<glm::ivec3> valid;
    for (const glm::ivec3& d : directions_) {
      if (opt_.doDotFilter && PointsInwards(*cand, d)) continue;
      const glm::ivec3 bp = cand->gridPos - d;
      if (!Inside(bp)) continue;
      GridCell* behind = At(bp);
      if (behind->state != CellState::Empty) continue;
      Worm temp;
      temp.cells = {cand, behind};
      cand->state = behind->state = CellState::Filled;
      cand->worm = behind->worm = &temp;
      if (ReleaseTest(&temp)) valid.push_back(d);
      // Must be undone before temp goes out of scope, or the cells would point to a dead worm.
      cand->state = behind->state = CellState::Empty;
      cand->worm = behind->worm = nullptr;
    }
    if (!valid.empty()) {
      *head = cand;
      *dir = valid[static_cast<size_t>(rng_.Range(0, static_cast<int>(valid.size())))];
      return true;
    }
  }
  canGenerate_ = false;
  return false;
}

ReferenceLevelGenerator::GridCell* ReferenceLevelGenerator::NextValidCell(Worm* w, bool atTail) {
  if (static_cast<int>(w->cells.size()) >= opt_.maxPoints) return nullptr;
  GridCell* c = atTail ? w->cells.back() : w->cells.front();
  if (c->state != CellState::Filled) return nullptr;
  Shuffle(directions_, rng_);
  std::vector<GridCell*> candidates;
  for (const glm::ivec3& d : directions_) {
    const glm::ivec3 p = c->gridPos + d;
    if (!Inside(p)) continue;
    GridCell* nb = At(p);
    if (nb->state != CellState::Empty) continue;
    // Growing at the head turns the worm: the new cell minus the old head is d, so d becomes its
    // direction and is tested from the new cell. Tail growth leaves the direction alone.
    if (!atTail && opt_.doDotFilter && PointsInwards(*nb, d)) continue;
    if (atTail) {
      w->cells.push_back(nb);
    } else {
      w->cells.insert(w->cells.begin(), nb);
    }
    nb->state = CellState::Filled;
    nb->worm = w;
    if (ReleaseTest(w)) candidates.push_back(nb);
    w->cells.erase(atTail ? w->cells.end() - 1 : w->cells.begin());
    nb->state = CellState::Empty;
    nb->worm = nullptr;
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(rng_.Range(0, static_cast<int>(candidates.size())))];
}

void ReferenceLevelGenerator::RemoveEmpty(GridCell* c) {
  // Erasing keeps the order of the rest, which FindHead's scan depends on. The cell must be in the
  // list.
  emptyCells_.erase(std::find(emptyCells_.begin(), emptyCells_.end(), c));
}

bool ReferenceLevelGenerator::GeneratePositions() {
  canGenerate_ = true;
  error_.clear();
  Initialize();
  // Saved before the loop, because FindHead also clears canGenerate_ when it runs out of heads,
  // and that still counts as success.
  const bool ok = canGenerate_;
  while (canGenerate_ && static_cast<int>(worms_.size()) < opt_.wormCount) {
    GridCell* head = nullptr;
    glm::ivec3 dir;
    if (!FindHead(&head, &dir)) break;
    owned_.push_back(std::make_unique<Worm>());
    Worm* w = owned_.back().get();
    GridCell* behind = At(head->gridPos - dir);
    // Head first, so that Direction, cell 0 minus cell 1, yields dir.
    for (GridCell* c : {head, behind}) {
      w->cells.push_back(c);
      c->state = CellState::Filled;
      c->worm = w;
      RemoveEmpty(c);
    }
    worms_.push_back(w);
  }
  bool added = true;
  while (added && !emptyCells_.empty()) {
    added = false;
    for (Worm* w : worms_) {
      for (bool atTail : {true, false}) {
        GridCell* c = NextValidCell(w, atTail);
        if (!c) continue;
        if (atTail) {
          w->cells.push_back(c);
        } else {
          w->cells.insert(w->cells.begin(), c);
        }
        c->state = CellState::Filled;
        c->worm = w;
        RemoveEmpty(c);
        added = true;
        // One cell per worm and pass; the head is tried only when the tail found nothing.
        break;
      }
    }
  }
  return ok;
}

std::vector<GridWorm> ReferenceLevelGenerator::Worms() const {
  std::vector<GridWorm> out;
  for (const Worm* w : worms_) {
    GridWorm gw;
    for (const GridCell* c : w->cells) gw.Cells.push_back(c->gridPos);
    out.push_back(std::move(gw));
  }
  return out;
}

GenerationStats ReferenceLevelGenerator::Stats() const {
  GenerationStats s;
  s.activeCells = totalCellCount_;
  s.emptyCells = static_cast<int>(emptyCells_.size());
  s.wormCount = static_cast<int>(worms_.size());
  for (const Worm* w : worms_)
    if (w->cells.size() <= 3) ++s.shortWormCount;
  return s;
}

}  // namespace wormgen
