#include "tools/wormgen/LevelGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <deque>

#include "engine/util/Random.h"
#include "tools/wormgen/Shuffle.h"

namespace wormgen {
namespace {

constexpr uint8_t kDisabled = 0;
constexpr uint8_t kEmpty = 1;
constexpr uint8_t kFilled = 2;

// +x, -x, +y, -y, +z, -z: direction d runs along axis d / 2.
constexpr std::array<glm::ivec3, 6> kDirs = {glm::ivec3(1, 0, 0), glm::ivec3(-1, 0, 0),
                                             glm::ivec3(0, 1, 0), glm::ivec3(0, -1, 0),
                                             glm::ivec3(0, 0, 1), glm::ivec3(0, 0, -1)};

int Opposite(int d) {
  return d ^ 1;
}

}  // namespace

struct LevelGenerator::Impl {
  struct Worm {
    std::deque<int> cells;  // head first
    int dir = 0;            // index into kDirs: head minus the cell behind it
    // The owners of the filled cells on the ray, kept while the ray's line is
    // unchanged.
    std::vector<int> blockers;
    int cacheHead = -1;
    int cacheDir = -1;
    uint32_t cacheVersion = 0;
    uint32_t visit = 0;
    uint32_t seen = 0;
  };

  GridData grid;
  GeneratorOptions opt;
  engine::Random rng;
  glm::ivec3 dims{0};
  std::array<int, 6> delta{};

  std::vector<uint8_t> state;
  std::vector<int> owner;
  // How many placed worms' rays pass through each cell.
  std::vector<int> rayCount;
  // One counter per grid line along each axis, bumped when a cell on it changes.
  std::array<std::vector<uint32_t>, 3> lineVersion;

  std::vector<Worm> worms;
  std::vector<int> emptyCells;     // shuffled; entries stay in place when used
  std::vector<uint8_t> emptyLive;  // per entry of emptyCells
  std::vector<int> emptySlot;      // cell -> its entry in emptyCells
  int emptyCount = 0;
  int totalCellCount = 0;
  std::array<int, 6> directions = {0, 1, 2, 3, 4, 5};
  bool canGenerate = true;
  std::string error;

  uint32_t visitStamp = 0;
  uint32_t seenStamp = 0;
  std::vector<int> stack;
  long long searches = 0;

  Impl(const GridData& g, GeneratorOptions o) : grid(g), opt(o), rng(o.seed) {}

  glm::ivec3 Pos(int c) const {
    const int z = c % dims.z;
    const int y = (c / dims.z) % dims.y;
    return {c / (dims.y * dims.z), y, z};
  }

  // The neighbour of c along d, or false at the grid's edge.
  bool Step(int c, int d, int* out) const {
    const glm::ivec3 p = Pos(c) + kDirs[static_cast<size_t>(d)];
    if (p.x < 0 || p.y < 0 || p.z < 0 || p.x >= dims.x || p.y >= dims.y || p.z >= dims.z)
      return false;
    *out = c + delta[static_cast<size_t>(d)];
    return true;
  }

  int Line(int c, int axis) const {
    const glm::ivec3 p = Pos(c);
    if (axis == 0) return p.y * dims.z + p.z;
    if (axis == 1) return p.x * dims.z + p.z;
    return p.x * dims.y + p.y;
  }

  void SetCell(int c, uint8_t s, int w) {
    state[static_cast<size_t>(c)] = s;
    owner[static_cast<size_t>(c)] = w;
    for (int a = 0; a < 3; ++a)
      ++lineVersion[static_cast<size_t>(a)][static_cast<size_t>(Line(c, a))];
  }

  void TakeFromEmpty(int c) {
    emptyLive[static_cast<size_t>(emptySlot[static_cast<size_t>(c)])] = 0;
    --emptyCount;
  }

  void AddRay(const Worm& w, int sign) {
    int c = w.cells.front();
    while (Step(c, w.dir, &c)) rayCount[static_cast<size_t>(c)] += sign;
  }

  const std::vector<int>& BlockList(int index) {
    Worm& w = worms[static_cast<size_t>(index)];
    const int head = w.cells.front();
    const int axis = w.dir / 2;
    const uint32_t version =
        lineVersion[static_cast<size_t>(axis)][static_cast<size_t>(Line(head, axis))];
    if (w.cacheHead == head && w.cacheDir == w.dir && w.cacheVersion == version) return w.blockers;
    w.blockers.clear();
    ++seenStamp;
    int c = head;
    while (Step(c, w.dir, &c)) {
      if (state[static_cast<size_t>(c)] != kFilled) continue;
      Worm& o = worms[static_cast<size_t>(owner[static_cast<size_t>(c)])];
      if (o.seen == seenStamp) continue;
      o.seen = seenStamp;
      w.blockers.push_back(owner[static_cast<size_t>(c)]);
    }
    w.cacheHead = head;
    w.cacheDir = w.dir;
    w.cacheVersion = version;
    return w.blockers;
  }

  // The search: fails when a worm reached from `index` through block lists is
  // blocked by `index` itself.
  bool ReleaseTest(int index) {
    ++searches;
    ++visitStamp;
    stack.clear();
    stack.push_back(index);
    while (!stack.empty()) {
      const int x = stack.back();
      stack.pop_back();
      Worm& wx = worms[static_cast<size_t>(x)];
      if (wx.visit == visitStamp) continue;
      wx.visit = visitStamp;
      for (int o : BlockList(x)) {
        if (o == index) return false;
        if (worms[static_cast<size_t>(o)].visit != visitStamp) stack.push_back(o);
      }
    }
    return true;
  }

  // Before any change the relation has no cycle, and a change adds only
  // relations of the changed worm; a new cycle needs a worm blocked by one of
  // the changed worm's new cells. When no ray passes those cells, the search
  // would pass, so it is skipped.
  bool TailTest(int w, int cell) {
    if (rayCount[static_cast<size_t>(cell)] == 0) return true;
    SetCell(cell, kFilled, w);
    const bool ok = ReleaseTest(w);
    SetCell(cell, kEmpty, -1);
    return ok;
  }

  bool HeadTest(int w, int cell, int d) {
    Worm& x = worms[static_cast<size_t>(w)];
    const int oldDir = x.dir;
    SetCell(cell, kFilled, w);
    x.cells.push_front(cell);
    x.dir = d;
    const bool ok = ReleaseTest(w);
    x.dir = oldDir;
    x.cells.pop_front();
    SetCell(cell, kEmpty, -1);
    return ok;
  }

  bool NewWormTest(int head, int behind, int d) {
    if (rayCount[static_cast<size_t>(head)] == 0 && rayCount[static_cast<size_t>(behind)] == 0)
      return true;
    const int t = static_cast<int>(worms.size());
    worms.emplace_back();
    worms.back().cells = {head, behind};
    worms.back().dir = d;
    SetCell(head, kFilled, t);
    SetCell(behind, kFilled, t);
    const bool ok = ReleaseTest(t);
    SetCell(head, kEmpty, -1);
    SetCell(behind, kEmpty, -1);
    worms.pop_back();
    return ok;
  }

  // The dot filter: the head's world position (grid position - centre offset)
  // must not point against d. Doubled to stay in integers.
  bool PointsInwards(int c, int d) const {
    const int axis = d / 2;
    const int twice = 2 * Pos(c)[axis] - (dims[axis] - 1);
    return (d % 2 == 0 ? twice : -twice) < 0;
  }

  void Initialize() {
    worms.clear();
    dims = grid.Bounds;
    const int cells = dims.x * dims.y * dims.z;
    delta = {dims.y * dims.z, -dims.y * dims.z, dims.z, -dims.z, 1, -1};
    state.assign(static_cast<size_t>(cells), kDisabled);
    owner.assign(static_cast<size_t>(cells), -1);
    rayCount.assign(static_cast<size_t>(cells), 0);
    lineVersion[0].assign(static_cast<size_t>(dims.y * dims.z), 0);
    lineVersion[1].assign(static_cast<size_t>(dims.x * dims.z), 0);
    lineVersion[2].assign(static_cast<size_t>(dims.x * dims.y), 0);
    emptyCells.clear();
    for (int x = 0; x < dims.x; ++x)
      for (int y = 0; y < dims.y; ++y)
        for (int z = 0; z < dims.z; ++z) {
          const int c = grid.Index(x, y, z);
          if (grid.CellsActiveStates[static_cast<size_t>(c)] == 0) continue;
          state[static_cast<size_t>(c)] = kEmpty;
          emptyCells.push_back(c);
        }
    Shuffle(emptyCells, rng);
    emptyLive.assign(emptyCells.size(), 1);
    emptySlot.assign(static_cast<size_t>(cells), -1);
    for (size_t i = 0; i < emptyCells.size(); ++i)
      emptySlot[static_cast<size_t>(emptyCells[i])] = static_cast<int>(i);
    emptyCount = static_cast<int>(emptyCells.size());
    totalCellCount = emptyCount;
    if (emptyCount < 2 * opt.wormCount) {
      error = fmt::format("Grid size is too small for {} worms!", opt.wormCount);
      canGenerate = false;
    }
    // The placed worms and the one under test; no reallocation while testing.
    // Never more worms than half the cells, whatever was asked for.
    worms.reserve(static_cast<size_t>(std::clamp(opt.wormCount, 0, emptyCount / 2)) + 1);
  }

  bool FindHead(int* headCell, int* headDir) {
    if (emptyCount <= 1) {
      canGenerate = false;
      return false;
    }
    Shuffle(directions, rng);
    std::array<int, 6> valid{};
    for (size_t i = emptyCells.size(); i-- > 0;) {
      if (!emptyLive[i]) continue;
      const int c = emptyCells[i];
      int count = 0;
      for (int d : directions) {
        if (opt.doDotFilter && PointsInwards(c, d)) continue;
        int behind;
        if (!Step(c, Opposite(d), &behind) || state[static_cast<size_t>(behind)] != kEmpty)
          continue;
        if (NewWormTest(c, behind, d)) valid[static_cast<size_t>(count++)] = d;
      }
      if (count > 0) {
        *headCell = c;
        *headDir = valid[static_cast<size_t>(rng.Range(0, count))];
        return true;
      }
    }
    canGenerate = false;
    return false;
  }

  void PlaceHeads() {
    while (canGenerate && static_cast<int>(worms.size()) < opt.wormCount) {
      int head = -1, d = 0;
      if (!FindHead(&head, &d)) break;
      int behind = -1;
      Step(head, Opposite(d), &behind);
      const int w = static_cast<int>(worms.size());
      worms.emplace_back();
      worms.back().cells = {head, behind};
      worms.back().dir = d;
      SetCell(head, kFilled, w);
      SetCell(behind, kFilled, w);
      TakeFromEmpty(head);
      TakeFromEmpty(behind);
      AddRay(worms.back(), +1);
    }
  }

  // The cell chosen at one end of worm w, or -1; *dirOut is the step taken.
  int NextValidCell(int w, bool atTail, int* dirOut) {
    Worm& x = worms[static_cast<size_t>(w)];
    if (static_cast<int>(x.cells.size()) >= opt.maxPoints) return -1;
    const int c = atTail ? x.cells.back() : x.cells.front();
    Shuffle(directions, rng);
    std::array<int, 6> cells{}, dirs{};
    int count = 0;
    for (int d : directions) {
      int nb;
      if (!Step(c, d, &nb) || state[static_cast<size_t>(nb)] != kEmpty) continue;
      // A cell added at the head becomes the head: the dot filter holds for it too.
      if (!atTail && opt.doDotFilter && PointsInwards(nb, d)) continue;
      if (atTail ? TailTest(w, nb) : HeadTest(w, nb, d)) {
        cells[static_cast<size_t>(count)] = nb;
        dirs[static_cast<size_t>(count)] = d;
        ++count;
      }
    }
    if (count == 0) return -1;
    const int k = rng.Range(0, count);
    *dirOut = dirs[static_cast<size_t>(k)];
    return cells[static_cast<size_t>(k)];
  }

  void Grow() {
    bool added = true;
    while (added && emptyCount > 0) {
      added = false;
      for (int w = 0; w < static_cast<int>(worms.size()); ++w) {
        int d;
        int cell = NextValidCell(w, true, &d);
        Worm& x = worms[static_cast<size_t>(w)];
        if (cell >= 0) {
          SetCell(cell, kFilled, w);
          x.cells.push_back(cell);
          TakeFromEmpty(cell);
          added = true;
          continue;
        }
        cell = NextValidCell(w, false, &d);
        if (cell >= 0) {
          AddRay(x, -1);
          SetCell(cell, kFilled, w);
          x.cells.push_front(cell);
          x.dir = d;
          AddRay(x, +1);
          TakeFromEmpty(cell);
          added = true;
        }
      }
    }
  }
};

LevelGenerator::LevelGenerator(const GridData& grid, GeneratorOptions options)
    : impl_(std::make_unique<Impl>(grid, options)) {}

LevelGenerator::~LevelGenerator() = default;

bool LevelGenerator::GeneratePositions() {
  Impl& g = *impl_;
  g.canGenerate = true;
  g.error.clear();
  g.Initialize();
  const bool ok = g.canGenerate;
  g.PlaceHeads();
  g.Grow();
  return ok;
}

std::vector<GridWorm> LevelGenerator::Worms() const {
  std::vector<GridWorm> out;
  out.reserve(impl_->worms.size());
  for (const Impl::Worm& w : impl_->worms) {
    GridWorm gw;
    gw.Cells.reserve(w.cells.size());
    for (int c : w.cells) gw.Cells.push_back(impl_->Pos(c));
    out.push_back(std::move(gw));
  }
  return out;
}

GenerationStats LevelGenerator::Stats() const {
  GenerationStats s;
  s.activeCells = impl_->totalCellCount;
  s.emptyCells = impl_->emptyCount;
  s.wormCount = static_cast<int>(impl_->worms.size());
  for (const Impl::Worm& w : impl_->worms)
    if (w.cells.size() <= 3) ++s.shortWormCount;
  return s;
}

glm::vec3 LevelGenerator::CenterOffset() const {
  return glm::vec3(impl_->grid.Bounds) * 0.5f - glm::vec3(0.5f);
}

const std::string& LevelGenerator::Error() const {
  return impl_->error;
}

long long LevelGenerator::SearchCount() const {
  return impl_->searches;
}

}  // namespace wormgen
