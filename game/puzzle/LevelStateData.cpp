#include "game/puzzle/LevelStateData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/SavedNumbers.h"

namespace game {

LevelStateData::LevelStateData(std::string fileName) : fileName_(std::move(fileName)) {}

LevelStateData::LevelStateData(std::string fileName, int wormCount)
    : wormDistances(static_cast<size_t>(std::max(wormCount, 0)), 0.0f),
      fileName_(std::move(fileName)) {}

namespace {

// The record's keys, written once: `visit(key, field)` for each, in the
// order the file holds them. Counts also pass the lowest value a file may set.
template <class Record, class Visit>
void ForEachField(Record& r, Visit&& visit) {
  visit("wormDistances", r.wormDistances);
  visit("movedCount", r.movedCount, -LevelStateData::MAX_COUNT);
  visit("hintedCount", r.hintedCount, 0);
  visit("wormPickPowerUpCount", r.wormPickPowerUpCount, 0);
  visit("extraMoveBoughtCount", r.extraMoveBoughtCount, 0);
  visit("misclickedCount", r.misclickedCount, 0);
  visit("starProgress", r.starProgress);
  visit("isCompleted", r.isCompleted);
}

template <class Json>
void WriteFields(const LevelStateData& r, Json& out) {
  ForEachField(r,
               [&](const char* key, const auto& field, auto... /*lowest*/) { out[key] = field; });
}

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

void LevelStateData::ToJson(nlohmann::json& out) const {
  WriteFields(*this, out);
}

void LevelStateData::FromJson(const nlohmann::json& in) {
  // Read everything into a copy first, so a wrong type leaves the record
  // untouched; each number is limited to what play can make of it before it
  // reaches a sum.
  const std::string owner = "LevelStateData " + fileName_;
  LevelStateData next = *this;
  bool distanceClamped = false;
  auto read = [&](const char* key, auto& field, auto... lowest) {
    const nlohmann::json& v = in.at(key);
    using Field = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<Field, std::vector<float>>) {
      if (!v.is_array()) v.get<std::vector<float>>();  // throws the type error
      field.clear();
      field.reserve(v.size());
      for (const nlohmann::json& d : v) {
        const double value = d.get<double>();
        const double used = std::clamp(value, -1.0, MAX_DISTANCE);
        if (used != value) distanceClamped = true;
        field.push_back(static_cast<float>(std::isnan(used) ? 0.0 : used));
      }
    } else if constexpr (std::is_same_v<Field, int>) {
      field =
          static_cast<int>(SavedNumbers::Clamp(owner, key, WholeNumber(v), lowest..., MAX_COUNT));
    } else if constexpr (std::is_same_v<Field, float>) {
      field = static_cast<float>(SavedNumbers::Clamp(owner, key, v.get<double>(), 0.0, 1.0));
    } else {
      field = v.get<bool>();
    }
  };
  ForEachField(next, read);
  if (distanceClamped)
    engine::log::Error(
        "{}: the stored \"wormDistances\" hold entries outside -1..{}; using the "
        "nearest",
        owner, MAX_DISTANCE);
  *this = std::move(next);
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
  WriteFields(*this, j);
  return j.dump();
}

}  // namespace game
