#include "game/puzzle/LevelStateData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/SavedNumbers.h"

namespace game {

LevelStateData::LevelStateData(std::string fileName) : fileName_(std::move(fileName)) {}

LevelStateData::LevelStateData(std::string fileName, int wormCount)
    : wormDistances(static_cast<size_t>(std::max(wormCount, 0)), 0.0f),
      fileName_(std::move(fileName)) {}

void LevelStateData::ToJson(nlohmann::json& out) const {
  out["wormDistances"] = wormDistances;
  out["movedCount"] = movedCount;
  out["hintedCount"] = hintedCount;
  out["wormPickPowerUpCount"] = wormPickPowerUpCount;
  out["extraMoveBoughtCount"] = extraMoveBoughtCount;
  out["misclickedCount"] = misclickedCount;
  out["starProgress"] = starProgress;
  out["isCompleted"] = isCompleted;
}

namespace {

// A JSON number as a whole number; anything else throws the type error the
// manager reports. Floats are cut towards zero, and nothing overflows.
int64_t WholeNumber(const nlohmann::json& v) {
  // Inside int64 on both sides, and far beyond any range asked of it.
  constexpr int64_t kEdge = 9'000'000'000'000'000'000;
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(kEdge)) return kEdge;
    if (d <= -static_cast<double>(kEdge)) return -kEdge;
    return static_cast<int64_t>(d);
  }
  if (v.is_number_unsigned())
    return static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), kEdge));
  return v.get<int64_t>();
}

}  // namespace

void LevelStateData::FromJson(const nlohmann::json& in) {
  // Read everything first, so a wrong type leaves the record untouched; each
  // number is limited to what play can make of it before it reaches a sum.
  const std::string owner = "LevelStateData " + fileName_;
  auto count = [&](const char* key, int64_t lo) {
    return static_cast<int>(
        SavedNumbers::Clamp(owner, key, WholeNumber(in.at(key)), lo, MAX_COUNT));
  };
  const nlohmann::json& distancesIn = in.at("wormDistances");
  if (!distancesIn.is_array()) distancesIn.get<std::vector<float>>();  // throws the type error
  std::vector<float> distances;
  distances.reserve(distancesIn.size());
  bool distanceClamped = false;
  for (const nlohmann::json& d : distancesIn) {
    const double v = d.get<double>();
    const double used = std::clamp(v, -1.0, MAX_DISTANCE);
    if (used != v) distanceClamped = true;
    distances.push_back(static_cast<float>(std::isnan(used) ? 0.0 : used));
  }
  const int moved = count("movedCount", -MAX_COUNT);
  const int hinted = count("hintedCount", 0);
  const int picked = count("wormPickPowerUpCount", 0);
  const int bought = count("extraMoveBoughtCount", 0);
  const int misclicked = count("misclickedCount", 0);
  const float stars = static_cast<float>(
      SavedNumbers::Clamp(owner, "starProgress", in.at("starProgress").get<double>(), 0.0, 1.0));
  const bool completed = in.at("isCompleted").get<bool>();
  if (distanceClamped)
    engine::log::Error(
        "{}: the stored \"wormDistances\" hold entries outside -1..{}; using the "
        "nearest",
        owner, MAX_DISTANCE);
  wormDistances = std::move(distances);
  movedCount = moved;
  hintedCount = hinted;
  wormPickPowerUpCount = picked;
  extraMoveBoughtCount = bought;
  misclickedCount = misclicked;
  starProgress = stars;
  isCompleted = completed;
}

void LevelStateData::Reset() {
  movedCount = 0;
  hintedCount = 0;
  wormPickPowerUpCount = 0;
  extraMoveBoughtCount = 0;
  misclickedCount = 0;
  starProgress = 0.0f;
  isCompleted = false;
  std::fill(wormDistances.begin(), wormDistances.end(), 0.0f);
}

bool LevelStateData::Load() {
  return PersistentDataManager::LoadData(*this);
}

bool LevelStateData::Save() const {
  return PersistentDataManager::WriteToFile(fileName_, ToText());
}

std::string LevelStateData::ToText() const {
  // The saved keys in the record's order, which the plain JSON object sorts.
  nlohmann::ordered_json j;
  j["wormDistances"] = wormDistances;
  j["movedCount"] = movedCount;
  j["hintedCount"] = hintedCount;
  j["wormPickPowerUpCount"] = wormPickPowerUpCount;
  j["extraMoveBoughtCount"] = extraMoveBoughtCount;
  j["misclickedCount"] = misclickedCount;
  j["starProgress"] = starProgress;
  j["isCompleted"] = isCompleted;
  return j.dump();
}

}  // namespace game
