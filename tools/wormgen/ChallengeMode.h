#pragma once
// What a challenge level adds to a generated one, and the check of it.
//
// Every challenge level is marked `isChallengeLevel`. A Color Box level gives
// its worms the boxes' colours in pairs in release order, from blue, red,
// green, purple, teal, yellow and round again, so the challenge's boxes are
// that cycle, one box per pair. A Treasure Hunt level turns three worms that
// are not free at start into king worms ("gold") and sets `maxMoveCount` to the
// fewest taps that free all three plus a margin. A Time Rush level is played
// as generated.
//
// The check reads the mode from the level itself: forced colours of the
// cycle are Color Box (they must pair up in release order, and tapping free
// worms in that order must fill the boxes within the stock); gold worms are
// Treasure Hunt (exactly three, none free at start, all releasable within the
// move limit).
#include <string>
#include <vector>

#include "game/puzzle/LevelFile.h"
#include "tools/wormgen/LevelChecks.h"

namespace wormgen {

enum class ChallengeKind { None, Time, ColorBox, TreasureHunt };

// "time", "colorBox", "treasureHunt"; None for anything else.
ChallengeKind ChallengeKindFromName(const std::string& name);

// The box colours, in cycle order.
const std::vector<std::string>& BoxColors();
inline constexpr const char* KING_COLOR = "gold";
inline constexpr int KING_COUNT = 3;
inline constexpr int STOCK_SIZE = 4;

// Applies the mode; false with `error` set when the level cannot carry it
// (an odd worm count for Color Box, fewer than three blocked worms).
bool ApplyChallenge(game::LevelFile& level, ChallengeKind kind, int moveMargin, std::string* error);

// The boxes a Color Box level asks for, in order (one per pair of worms).
std::vector<std::string> BoxesOf(const game::LevelFile& level);

// The mode check `wormgen --check` runs; ok for a level of no mode.
LevelCheckOutcome CheckChallengeMode(const game::LevelFile& level);

}  // namespace wormgen
