/*
 * Turns a generated level into a challenge and tests a finished one. Both directions rest on
 * CheckGridRelease: its release order pairs the worms for the boxes, and its blocker lists,
 * followed by Closure, tell how many taps a king worm costs. ApplyChallenge writes only the
 * challenge flag, forced colours and the move limit; CheckChallengeMode infers the mode from those
 * fields and runs the release model anew, so both sides must agree on the colours and KING_COUNT.
 */
#include "tools/wormgen/ChallengeMode.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <set>

#include "tools/wormgen/GridReleaseCheck.h"

namespace wormgen {
namespace {

// The worms that must leave before `w` can, and `w` itself.
void Closure(const GridReleaseReport& r, int w, std::set<int>& out) {
  // The insert doubles as the visited test: a worm that two others wait for is counted once, and a
  // ring of blockers ends the recursion.
  if (!out.insert(w).second) return;
  for (int b : r.blockers[static_cast<size_t>(w)])
    if (b != w) Closure(r, b, out);
}

bool IsBoxColor(const std::optional<std::string>& c) {
  if (!c) return false;
  const auto& colors = BoxColors();
  return std::find(colors.begin(), colors.end(), *c) != colors.end();
}

}  // namespace

ChallengeKind ChallengeKindFromName(const std::string& name) {
  if (name == "time") return ChallengeKind::Time;
  if (name == "colorBox") return ChallengeKind::ColorBox;
  if (name == "treasureHunt") return ChallengeKind::TreasureHunt;
  return ChallengeKind::None;
}

const std::vector<std::string>& BoxColors() {
  static const std::vector<std::string> colors = {"blue",   "red",  "green",
                                                  "purple", "teal", "yellow"};
  return colors;
}

// On false the challenge flag is already set, but no colour or move limit has changed. A failure
// writes through `error`, so it must not be null.
bool ApplyChallenge(game::LevelFile& level, ChallengeKind kind, int moveMargin,
                    std::string* error) {
  if (kind == ChallengeKind::None) return true;
  level.isChallengeLevel = true;
  const GridReleaseReport r = CheckGridRelease(level);
  if (!r.Ok()) {
    *error = "not every worm can be released in the grid model";
    return false;
  }
  if (kind == ChallengeKind::ColorBox) {
    if (r.order.size() % 2 != 0) {
      *error = fmt::format("a Color Box level needs an even worm count, not {}", r.order.size());
      return false;
    }
    // Integer division gives neighbours in release order the same colour: places 0 and 1 are blue,
    // 2 and 3 red, 12 and 13 blue again.
    for (size_t i = 0; i < r.order.size(); ++i)
      level.worms[static_cast<size_t>(r.order[i])].forceColor =
          BoxColors()[(i / 2) % BoxColors().size()];
  } else if (kind == ChallengeKind::TreasureHunt) {
    // The blocked worms with the fewest worms in their way: a fair hunt.
    const std::set<int> freeAtStart(r.order.begin(), r.order.begin() + r.freeAtStart);
    std::vector<std::pair<size_t, int>> candidates;
    for (int w = 0; w < static_cast<int>(level.worms.size()); ++w) {
      if (freeAtStart.count(w)) continue;
      std::set<int> need;
      Closure(r, w, need);
      // The set holds the worm itself, so a blocked worm counts at least 2. Equal counts sort by
      // worm index.
      candidates.push_back({need.size(), w});
    }
    if (candidates.size() < KING_COUNT) {
      *error = fmt::format("only {} worms are blocked at start; {} king worms need to be",
                           candidates.size(), KING_COUNT);
      return false;
    }
    std::sort(candidates.begin(), candidates.end());
    // One set gathers all three closures, so a shared blocker costs one tap: {0, 3}, {0, 4} and
    // {1, 5} need 5 taps, and a margin of 2 makes the limit 7.
    std::set<int> need;
    for (int k = 0; k < KING_COUNT; ++k) {
      const int w = candidates[static_cast<size_t>(k)].second;
      level.worms[static_cast<size_t>(w)].forceColor = KING_COLOR;
      Closure(r, w, need);
    }
    level.maxMoveCount = static_cast<int>(need.size()) + moveMargin;
  }
  return true;
}

std::vector<std::string> BoxesOf(const game::LevelFile& level) {
  const GridReleaseReport r = CheckGridRelease(level);
  std::vector<std::string> boxes;
  // The first worm of a pair names its box; a last worm without a partner adds none.
  for (size_t i = 0; i + 1 < r.order.size(); i += 2) {
    const auto& c = level.worms[static_cast<size_t>(r.order[i])].forceColor;
    boxes.push_back(c.value_or("none"));
  }
  return boxes;
}

LevelCheckOutcome CheckChallengeMode(const game::LevelFile& level) {
  LevelCheckOutcome o;
  int boxWorms = 0, kings = 0;
  for (const auto& w : level.worms) {
    if (IsBoxColor(w.forceColor)) ++boxWorms;
    if (w.forceColor == KING_COLOR) ++kings;
  }
  // Forced colours count only on a flagged level. One with neither box colours nor gold passes as
  // Time Rush.
  if (!level.isChallengeLevel || (boxWorms == 0 && kings == 0)) {
    o.message = "ok";
    o.details = level.isChallengeLevel ? "Time Rush" : "no challenge";
    return o;
  }
  const GridReleaseReport r = CheckGridRelease(level);
  if (!r.Ok()) {
    o.ok = false;
    o.message = "not every worm can be released";
    return o;
  }
  if (boxWorms > 0) {
    if (boxWorms != static_cast<int>(level.worms.size())) {
      o.ok = false;
      o.message = fmt::format("{} of {} worms have a box colour", boxWorms, level.worms.size());
      return o;
    }
    // Boxes in order, two shown, two places each; taps in release order.
    const std::vector<std::string> boxes = BoxesOf(level);
    std::deque<std::pair<std::string, int>> shown;  // colour, places taken
    size_t next = 0;
    auto bring = [&] {
      while (shown.size() < 2 && next < boxes.size()) shown.push_back({boxes[next++], 0});
    };
    bring();
    std::vector<std::string> stock;
    size_t maxStock = 0;
    for (int w : r.order) {
      // The count above proved that every worm has a box colour, so the optional holds a value.
      const std::string color = *level.worms[static_cast<size_t>(w)].forceColor;
      auto box = std::find_if(shown.begin(), shown.end(),
                              [&](const auto& b) { return b.first == color && b.second < 2; });
      if (box == shown.end()) {
        stock.push_back(color);
        maxStock = std::max(maxStock, stock.size());
        // The fourth parked worm fails the level at once, so a passing level parks at most three.
        if (stock.size() >= STOCK_SIZE) {
          o.ok = false;
          o.message = fmt::format("the stock fills at worm {}", w);
          return o;
        }
        continue;
      }
      ++box->second;
      // Full boxes leave; the next ones come and take their parked worms.
      bool changed = true;
      // Parked worms can fill the box that has just come, which frees its place in turn, so both
      // steps repeat until neither changes anything. With two reds parked, a red box fills on
      // arrival and leaves in the next pass.
      while (changed) {
        changed = false;
        for (auto it = shown.begin(); it != shown.end(); ++it)
          if (it->second == 2) {
            shown.erase(it);
            bring();
            changed = true;
            // Erasing and pushing invalidate the deque's iterators, so the scan must start over.
            break;
          }
        for (auto& b : shown)
          for (auto s = stock.begin(); s != stock.end() && b.second < 2;)
            if (*s == b.first) {
              ++b.second;
              s = stock.erase(s);
              changed = true;
            } else {
              ++s;
            }
      }
    }
    // A release order of blue, red asks for one blue box, which ends half full and fails here.
    if (!shown.empty() || next < boxes.size()) {
      o.ok = false;
      o.message = "the colours do not pair up with the boxes";
      return o;
    }
    o.message = "ok";
    o.details = fmt::format("Color Box, {} boxes, at most {} in the stock", boxes.size(), maxStock);
    return o;
  }
  if (kings != KING_COUNT) {
    o.ok = false;
    o.message = fmt::format("{} king worms, not {}", kings, KING_COUNT);
    return o;
  }
  // The order begins with the first round, so its first `freeAtStart` entries are the worms free
  // at start.
  const std::set<int> freeAtStart(r.order.begin(), r.order.begin() + r.freeAtStart);
  std::set<int> need;
  for (int w = 0; w < static_cast<int>(level.worms.size()); ++w) {
    if (level.worms[static_cast<size_t>(w)].forceColor != KING_COLOR) continue;
    if (freeAtStart.count(w)) {
      o.ok = false;
      o.message = fmt::format("king worm {} is free at start", w);
      return o;
    }
    Closure(r, w, need);
  }
  if (static_cast<int>(need.size()) > level.maxMoveCount) {
    o.ok = false;
    o.message =
        fmt::format("the kings need {} taps; the limit is {}", need.size(), level.maxMoveCount);
    return o;
  }
  o.message = "ok";
  o.details = fmt::format("Treasure Hunt, {} taps of {}", need.size(), level.maxMoveCount);
  return o;
}

}  // namespace wormgen
