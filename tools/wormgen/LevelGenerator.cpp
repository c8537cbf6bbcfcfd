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
    uint32_t mark = 0;
    uint32_t back = 0;
  };

  GridData grid;
  GeneratorOptions opt;
  engine::Random rng;
  glm::ivec3 dims{0};
  std::array<int, 6> delta{};

  std::vector<uint8_t> state;
  std::vector<int> owner;
  // The placed worms whose rays pass through each cell: the worms a cell
  // blocks once it is filled.
  std::vector<std::vector<int>> raysThrough;
  // A topological order of the blocked-by relation (a worm comes before every
  // worm that blocks it), kept as worms are placed and grow. A chain of
  // blockers only climbs in it, which bounds the release test's search.
  std::vector<int> order;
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
  uint32_t markStamp = 0;
  uint32_t backStamp = 0;
  std::vector<int> stack;
  std::vector<int> newBlockers;
  std::vector<int> forward, backward, ranks;
  // Per cell, the head directions whose new worm failed the release test.
  // While heads are placed, worms and their rays are only added, so a block
  // list only grows and a failed test would fail again.
  std::vector<uint8_t> headFailed;
  // Entries of emptyCells from here on are all used.
  size_t emptyEnd = 0;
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

  void AddRay(int index, bool add) {
    const Worm& w = worms[static_cast<size_t>(index)];
    int c = w.cells.front();
    while (Step(c, w.dir, &c)) {
      std::vector<int>& rays = raysThrough[static_cast<size_t>(c)];
      if (add) {
        rays.push_back(index);
      } else {
        auto it = std::find(rays.begin(), rays.end(), index);
        *it = rays.back();
        rays.pop_back();
      }
    }
  }

  // The owners of the filled cells on the ray from `head` along d, each once.
  void RayBlockers(int head, int d, std::vector<int>& out) {
    out.clear();
    ++seenStamp;
    int c = head;
    while (Step(c, d, &c)) {
      if (state[static_cast<size_t>(c)] != kFilled) continue;
      const int o = owner[static_cast<size_t>(c)];
      Worm& ow = worms[static_cast<size_t>(o)];
      if (ow.seen == seenStamp) continue;
      ow.seen = seenStamp;
      out.push_back(o);
    }
  }

  const std::vector<int>& BlockList(int index) {
    Worm& w = worms[static_cast<size_t>(index)];
    const int head = w.cells.front();
    const int axis = w.dir / 2;
    const uint32_t version =
        lineVersion[static_cast<size_t>(axis)][static_cast<size_t>(Line(head, axis))];
    if (w.cacheHead == head && w.cacheDir == w.dir && w.cacheVersion == version) return w.blockers;
    RayBlockers(head, w.dir, w.blockers);
    w.cacheHead = head;
    w.cacheDir = w.dir;
    w.cacheVersion = version;
    return w.blockers;
  }

  // The search, on the placed worms plus one change to worm `index` (or a new
  // worm of that index) not yet made: `blockers` are its block list after the
  // change, and the worms whose rays pass its new cells carry markStamp. It
  // fails when a worm reached from `index` through block lists is blocked by
  // `index`: a marked worm, or one whose block list holds it. Before the
  // change the relation has no cycle and `order` sorts it, so a chain from
  // the blockers only climbs in the order; a worm blocked by `index` lies at
  // or below `bound`, and nothing above it needs a visit.
  bool ReleaseTest(int index, const std::vector<int>& blockers, int bound) {
    ++searches;
    ++visitStamp;
    stack.clear();
    for (int o : blockers)
      if (o == index || order[static_cast<size_t>(o)] <= bound) stack.push_back(o);
    while (!stack.empty()) {
      const int x = stack.back();
      stack.pop_back();
      if (x == index) return false;
      Worm& wx = worms[static_cast<size_t>(x)];
      if (wx.visit == visitStamp) continue;
      wx.visit = visitStamp;
      if (wx.mark == markStamp) return false;
      for (int o : BlockList(x)) {
        if (o == index) return false;
        if (worms[static_cast<size_t>(o)].visit != visitStamp &&
            order[static_cast<size_t>(o)] <= bound)
          stack.push_back(o);
      }
    }
    return true;
  }

  // Marks the worms whose rays pass `cell` (but `except`) for the search;
  // returns the highest order among them, or `bound` when higher.
  int MarkRays(int cell, int except, int bound) {
    for (int y : raysThrough[static_cast<size_t>(cell)]) {
      if (y == except) continue;
      worms[static_cast<size_t>(y)].mark = markStamp;
      bound = std::max(bound, order[static_cast<size_t>(y)]);
    }
    return bound;
  }

  // A new cell blocks only the worms whose rays pass it, and a change adds
  // only relations of the changed worm; a new cycle needs a worm blocked by
  // one of the changed worm's new cells. When no ray passes those cells, the
  // search would pass, so it is skipped.
  bool TailTest(int w, int cell) {
    const std::vector<int>& rays = raysThrough[static_cast<size_t>(cell)];
    if (rays.empty()) return true;
    // The worm's own ray through its new tail: it would block itself.
    if (std::find(rays.begin(), rays.end(), w) != rays.end()) {
      ++searches;
      return false;
    }
    ++markStamp;
    const int bound = MarkRays(cell, -1, -1);
    // Its block list stays; its old cells block only worms below it.
    return ReleaseTest(w, BlockList(w), bound);
  }

  bool HeadTest(int w, int cell, int d) {
    // The new ray starts past `cell`, so it never meets it.
    RayBlockers(cell, d, newBlockers);
    ++markStamp;
    // The old ray goes with the old head; the worms the old cells block sit
    // below the worm in the order.
    const int bound = MarkRays(cell, w, order[static_cast<size_t>(w)]);
    return ReleaseTest(w, newBlockers, bound);
  }

  bool NewWormTest(int head, int behind, int d) {
    if (raysThrough[static_cast<size_t>(head)].empty() &&
        raysThrough[static_cast<size_t>(behind)].empty())
      return true;
    ++markStamp;
    const int bound = MarkRays(behind, -1, MarkRays(head, -1, -1));
    RayBlockers(head, d, newBlockers);
    return ReleaseTest(static_cast<int>(worms.size()), newBlockers, bound);
  }

  // Keeps `order` a topological order once x is blocked by y (x must come
  // before y). When it is not, the worms that block y below x and the worms
  // x blocks above y trade places, each group keeping its own order
  // (Pearce and Kelly's dynamic topological sort). A change brings several
  // new relations at once; the searches follow only those already in order,
  // as if the others were not there yet.
  void Precede(int x, int y) {
    const int lo = order[static_cast<size_t>(y)], hi = order[static_cast<size_t>(x)];
    if (hi < lo) return;
    ++visitStamp;
    forward.clear();
    stack.assign(1, y);
    while (!stack.empty()) {
      const int v = stack.back();
      stack.pop_back();
      Worm& wv = worms[static_cast<size_t>(v)];
      if (wv.visit == visitStamp) continue;
      wv.visit = visitStamp;
      forward.push_back(v);
      const int ov = order[static_cast<size_t>(v)];
      for (int o : BlockList(v)) {
        const int oo = order[static_cast<size_t>(o)];
        if (worms[static_cast<size_t>(o)].visit != visitStamp && oo > ov && oo < hi)
          stack.push_back(o);
      }
    }
    ++backStamp;
    backward.clear();
    stack.assign(1, x);
    while (!stack.empty()) {
      const int v = stack.back();
      stack.pop_back();
      Worm& wv = worms[static_cast<size_t>(v)];
      if (wv.back == backStamp) continue;
      wv.back = backStamp;
      backward.push_back(v);
      const int ov = order[static_cast<size_t>(v)];
      for (int c : wv.cells)
        for (int u : raysThrough[static_cast<size_t>(c)]) {
          const int ou = order[static_cast<size_t>(u)];
          if (worms[static_cast<size_t>(u)].back != backStamp && ou < ov && ou > lo)
            stack.push_back(u);
        }
    }
    const auto byOrder = [this](int a, int b) {
      return order[static_cast<size_t>(a)] < order[static_cast<size_t>(b)];
    };
    std::sort(forward.begin(), forward.end(), byOrder);
    std::sort(backward.begin(), backward.end(), byOrder);
    ranks.clear();
    for (int v : backward) ranks.push_back(order[static_cast<size_t>(v)]);
    for (int v : forward) ranks.push_back(order[static_cast<size_t>(v)]);
    std::sort(ranks.begin(), ranks.end());
    size_t k = 0;
    for (int v : backward) order[static_cast<size_t>(v)] = ranks[k++];
    for (int v : forward) order[static_cast<size_t>(v)] = ranks[k++];
  }

  // After worm w gained `cell`: the worms whose rays pass it now wait for w.
  void OrderAfterNewCell(int w, int cell) {
    for (int y : raysThrough[static_cast<size_t>(cell)]) Precede(y, w);
  }

  // After worm w's ray changed: w now waits for its new blockers.
  void OrderAfterNewRay(int w) {
    newBlockers = BlockList(w);
    for (int b : newBlockers) Precede(w, b);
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
    raysThrough.assign(static_cast<size_t>(cells), {});
    headFailed.assign(static_cast<size_t>(cells), 0);
    order.clear();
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
    emptyEnd = emptyCells.size();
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
    while (emptyEnd > 0 && !emptyLive[emptyEnd - 1]) --emptyEnd;
    for (size_t i = emptyEnd; i-- > 0;) {
      if (!emptyLive[i]) continue;
      const int c = emptyCells[i];
      int count = 0;
      for (int d : directions) {
        if (opt.doDotFilter && PointsInwards(c, d)) continue;
        int behind;
        if (!Step(c, Opposite(d), &behind) || state[static_cast<size_t>(behind)] != kEmpty)
          continue;
        uint8_t& failed = headFailed[static_cast<size_t>(c)];
        if (failed & (1u << d)) continue;
        if (NewWormTest(c, behind, d))
          valid[static_cast<size_t>(count++)] = d;
        else
          failed |= static_cast<uint8_t>(1u << d);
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
      AddRay(w, true);
      // In the order just after the last worm it blocks, then after its
      // blockers.
      int place = 0;
      for (int c : {head, behind})
        for (int y : raysThrough[static_cast<size_t>(c)])
          place = std::max(place, order[static_cast<size_t>(y)] + 1);
      for (int& o : order)
        if (o >= place) ++o;
      order.push_back(place);
      OrderAfterNewRay(w);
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
          OrderAfterNewCell(w, cell);
          added = true;
          continue;
        }
        cell = NextValidCell(w, false, &d);
        if (cell >= 0) {
          AddRay(w, false);
          SetCell(cell, kFilled, w);
          x.cells.push_front(cell);
          x.dir = d;
          AddRay(w, true);
          TakeFromEmpty(cell);
          OrderAfterNewCell(w, cell);
          OrderAfterNewRay(w);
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
