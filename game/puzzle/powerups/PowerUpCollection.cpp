/*
 * Turns the settings' JSON array into a checked list of power-ups and answers lookups on it. Load
 * takes the entries in order: shape and keys first, then values, then uniqueness against earlier
 * entries, and adds an entry once it has passed them. A JsonError on the way becomes a failed
 * Result, so the caller gets the full collection or one message, not a partial list. The run's
 * collection sits in a slot of the current GameContext, which SetShared fills and Shared reads.
 */
#include "game/puzzle/powerups/PowerUpCollection.h"

#include <fmt/format.h>

#include <set>

#include "engine/storage/JsonReader.h"
#include "game/core/GameContext.h"

namespace game {
namespace {

struct SharedCollection {
  std::shared_ptr<PowerUpCollection> collection;
};

// Integers count as numbers too, so a cooldown of 60 becomes 60.0f, while the string "60" is
// refused with the kind that was found.
float ReadFloat(const engine::JsonReader& in, const nlohmann::json& entry, std::string_view key) {
  if (!entry.contains(key)) in.Fail(key, "is missing");
  const nlohmann::json& v = entry.at(std::string(key));
  if (!v.is_number())
    in.Fail(key, fmt::format("expected a number, found {}", engine::JsonReader::KindOf(v)));
  return v.get<float>();
}

}  // namespace

engine::Result<std::shared_ptr<PowerUpCollection>> PowerUpCollection::Load(
    const std::filesystem::path& file, const nlohmann::json& entries) {
  using R = engine::Result<std::shared_ptr<PowerUpCollection>>;
  try {
    auto collection = std::make_shared<PowerUpCollection>();
    // Declared outside the loop so that an entry is compared with those before it; each field has
    // its own set.
    std::set<std::string> assets, names, ids;
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::string where = fmt::format("powerUpCollection/{}", i);
      const nlohmann::json& entry = entries[i];
      if (!entry.is_object())
        engine::JsonReader::FailFile(file, fmt::format("{}: expected an object, found {}", where,
                                                       engine::JsonReader::KindOf(entry)));
      engine::JsonReader in(file, entry, where);
      in.RejectUnknownKeys({"asset", "powerUpName", "analyticId", "description", "icon", "cooldown",
                            "basePrice", "requiredLevel"});
      PowerUp::Tuning t;
      t.assetName = in.String("asset");
      t.powerUpName = in.String("powerUpName");
      t.analyticId = in.String("analyticId");
      t.description = in.String("description");
      t.icon = in.String("icon");
      t.cooldown = ReadFloat(in, entry, "cooldown");
      t.basePrice = in.Int("basePrice");
      t.requiredLevel = in.Int("requiredLevel");
      // The negated >= also refuses NaN, for which every ordered comparison is false; 0 passes.
      if (!(t.cooldown >= 0.0f)) in.Fail("cooldown", fmt::format("{} is negative", t.cooldown));
      if (t.basePrice < 0) in.Fail("basePrice", fmt::format("{} is negative", t.basePrice));
      if (t.requiredLevel < 1)
        in.Fail("requiredLevel", fmt::format("{} is below 1", t.requiredLevel));
      const auto unique = [&](std::set<std::string>& seen, std::string_view key,
                              const std::string& value) {
        if (value.empty()) in.Fail(key, "is empty");
        if (value.find(':') != std::string::npos)
          in.Fail(key, fmt::format("'{}' holds ':'", value));
        if (!seen.insert(value).second)
          in.Fail(key, fmt::format("'{}' is used by an earlier power-up", value));
      };
      // These run before Add because moving t may empty its strings.
      unique(assets, "asset", t.assetName);
      unique(names, "powerUpName", t.powerUpName);
      unique(ids, "analyticId", t.analyticId);
      collection->Add(std::make_shared<PowerUp>(std::move(t)));
    }
    return R::Success(std::move(collection));
  } catch (const engine::JsonError& e) {
    return R::Failure(e.what());
  }
}

// Searches in load order. The pointer is borrowed and holds only as long as something still owns
// the power-up.
PowerUp* PowerUpCollection::Find(std::string_view name) const {
  for (const auto& p : powerUps_)
    if (p->Name() == name || p->PowerUpName() == name) return p.get();
  return nullptr;
}

PowerUp* PowerUpCollection::FindByAnalyticId(std::string_view id) const {
  for (const auto& p : powerUps_)
    if (p->AnalyticID() == id) return p.get();
  return nullptr;
}

// Creates an empty collection on first use, so lookups before SetShared find nothing rather than
// fail. Don't keep the reference across a SetShared: the old collection goes with its last owner.
PowerUpCollection& PowerUpCollection::Shared() {
  auto& slot = GameContext::Current().Slot<SharedCollection>().collection;
  if (!slot) slot = std::make_shared<PowerUpCollection>();
  return *slot;
}

void PowerUpCollection::SetShared(std::shared_ptr<PowerUpCollection> collection) {
  GameContext::Current().Slot<SharedCollection>().collection = std::move(collection);
}

}  // namespace game
