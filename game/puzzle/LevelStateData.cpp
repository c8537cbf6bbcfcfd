#include "game/puzzle/LevelStateData.h"

#include <algorithm>

#include "engine/storage/Json.h"
#include "game/frame/PersistentDataManager.h"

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

void LevelStateData::FromJson(const nlohmann::json& in) {
  // Read everything first, so a wrong type leaves the record untouched.
  auto distances = in.at("wormDistances").get<std::vector<float>>();
  const int moved = in.at("movedCount").get<int>();
  const int hinted = in.at("hintedCount").get<int>();
  const int picked = in.at("wormPickPowerUpCount").get<int>();
  const int bought = in.at("extraMoveBoughtCount").get<int>();
  const int misclicked = in.at("misclickedCount").get<int>();
  const float stars = in.at("starProgress").get<float>();
  const bool completed = in.at("isCompleted").get<bool>();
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
