#pragma once
// The saved progress of a level in play: where each worm stands, the moves,
// hints, pick-ups, extra-move grants and misclicks used, the star value and
// whether the level was completed. One JSON file per level, named after the
// level object, in the data directory.
#include <string>
#include <vector>

#include "game/core/IPersistentData.h"

namespace game {

class LevelStateData final : public IPersistentData {
 public:
  // What a file may set, and what a value outside reads as (logged): each
  // count to the nearest of 0..MAX_COUNT (the move count -MAX_COUNT..MAX_COUNT,
  // as extra moves take it below zero), the star value to 0..1 and each worm
  // distance to -1..MAX_DISTANCE. No play gets near these, and the sums made
  // with them stay far from overflowing.
  static constexpr int MAX_COUNT = 1'000'000;
  static constexpr double MAX_DISTANCE = 100'000.0;

  // The record as the file holds it: fields without a key in the file (or no
  // file at all) stay at zero, empty or false.
  explicit LevelStateData(std::string fileName);
  // A fresh record for `wormCount` worms.
  LevelStateData(std::string fileName, int wormCount);

  // Entry i: -1 the worm has left, 0 it lies where the level places it, above
  // 0.01 the head distance at which it stopped.
  std::vector<float> wormDistances;
  int movedCount = 0;
  int hintedCount = 0;
  int wormPickPowerUpCount = 0;
  int extraMoveBoughtCount = 0;
  int misclickedCount = 0;
  float starProgress = 0.0f;
  bool isCompleted = false;

  std::string FileName() const override { return fileName_; }
  void ToJson(nlohmann::json& out) const override;
  void FromJson(const nlohmann::json& in) override;

  // Counters to zero, every worm back in place; the array keeps its length.
  void Reset();

  // Reads the file into the record; false when there is none or it could not
  // be read (the record is then unchanged).
  bool Load();
  // Writes the file with the keys in the record's order.
  bool Save() const;
  // The file's text.
  std::string ToText() const;

 private:
  std::string fileName_;
};

}  // namespace game
