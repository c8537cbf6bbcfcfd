/*
 * Turns the challenge entries of the game settings into typed challenge assets and keeps them in
 * settings order. Load checks an entry's common fields first, then its stages, then the fields of
 * its kind, and adds the asset only once all have passed. A failed check surfaces as a JsonError,
 * which Load returns as a failed Result, so a half-read catalog never gets out. The current
 * GameContext holds the catalog that the menu reads through Shared, and SetShared replaces it.
 */
#include "game/challenges/ChallengeCatalog.h"

#include <fmt/format.h>

#include <set>
#include <utility>

#include "engine/storage/JsonReader.h"
#include "game/core/GameContext.h"
#include "game/economy/RewardLoader.h"

namespace game {
namespace {

struct SharedCatalog {
  std::shared_ptr<ChallengeCatalog> catalog;
};

// Keeps a settings name inside the folder it is joined to: "time_01.json" passes, while
// "../time_01.json", "sub\x.json", "." and an empty name are refused. Both separators are refused
// on every platform, so a settings file is judged alike everywhere.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

// Matching is exact and case-sensitive, and null means an unknown kind, which Load reports. A new
// kind also needs a branch in Load's key lists if it has fields of its own, since the last branch
// there accepts only the common keys.
std::shared_ptr<ChallengeAsset> MakeKind(const std::string& kind) {
  if (kind == "time") return std::make_shared<TimeRushData>();
  if (kind == "colorBox") return std::make_shared<ColorBoxData>();
  if (kind == "treasureHunt") return std::make_shared<EscapeData>();
  if (kind == "playmate") return std::make_shared<FriendShipIsMagic>();
  return nullptr;
}

// The settings give the bare name and the extension is added here: "Coins100" is read from
// rewards/Coins100.json. Stage names, in contrast, already carry their extension. The last line
// relies on Fail not returning, as a failed load has no reward to hand back.
std::shared_ptr<const RewardData> ReadReward(const engine::JsonReader& in, std::string_view key,
                                             const std::filesystem::path& assetsDir) {
  const std::string name = in.String(key);
  if (!IsPlainFileName(name))
    in.Fail(key, fmt::format("'{}' is not a reward name of assets/rewards", name));
  engine::Result<std::shared_ptr<const RewardData>> reward =
      RewardLoader::Load(assetsDir / "rewards" / (name + ".json"));
  if (!reward) in.Fail(key, fmt::format("reward '{}' cannot be read: {}", name, reward.error));
  return reward.value;
}

}  // namespace

std::filesystem::path ChallengeLevelsDir(const std::filesystem::path& assetsDir) {
  return assetsDir / "levels" / "challenges";
}

engine::Result<std::shared_ptr<ChallengeCatalog>> ChallengeCatalog::Load(
    const std::filesystem::path& settingsFile, const nlohmann::json& entries,
    const std::filesystem::path& assetsDir) {
  using R = engine::Result<std::shared_ptr<ChallengeCatalog>>;
  // Challenges collect here and reach the caller only through Success; on a failure the whole
  // catalog is dropped with this pointer.
  auto catalog = std::make_shared<ChallengeCatalog>();
  try {
    if (!entries.is_array())
      engine::JsonReader::FailFile(settingsFile,
                                   "field 'challengeLevelDatas': expected an array, found " +
                                       std::string(engine::JsonReader::KindOf(entries)));
    // Pairs of kind and number seen so far. Time 1 and Color Box 1 can stand side by side, but a
    // second Time 1 fails on insert.
    std::set<std::pair<int, int>> numbers;
    for (size_t i = 0; i < entries.size(); ++i) {
      // The entry's place in the array, such as challengeLevelDatas/2 for the third one, so that
      // an error points at the exact entry.
      const std::string where = fmt::format("challengeLevelDatas/{}", i);
      const nlohmann::json& entry = entries[i];
      if (!entry.is_object())
        engine::JsonReader::FailFile(settingsFile,
                                     fmt::format("field '{}': expected an object, found {}", where,
                                                 engine::JsonReader::KindOf(entry)));
      engine::JsonReader in(settingsFile, entry, where);
      const std::string kind = in.String("kind");
      std::shared_ptr<ChallengeAsset> c = MakeKind(kind);
      if (!c)
        in.Fail("kind",
                fmt::format("unknown kind '{}' (time, colorBox, treasureHunt or playmate)", kind));
      // Each kind has its own key list, so a field of another kind is an error too: "boxes" in a
      // Time Rush entry fails instead of being ignored.
      if (kind == "time")
        in.RejectUnknownKeys(
            {"kind", "number", "unlockLevel", "reward", "stages", "time", "coinReward"});
      else if (kind == "colorBox")
        in.RejectUnknownKeys({"kind", "number", "unlockLevel", "reward", "stages", "boxes"});
      else
        in.RejectUnknownKeys({"kind", "number", "unlockLevel", "reward", "stages"});

      c->challengeNumber = in.Int("number");
      // The number ends every key of the challenge: two of one kind would share them.
      if (!numbers.insert({static_cast<int>(c->Kind()), c->challengeNumber}).second)
        in.Fail("number",
                fmt::format("{} is used twice among the {} challenges", c->challengeNumber, kind));
      c->unlockLevel = in.Int("unlockLevel");
      c->reward = ReadReward(in, "reward", assetsDir);

      const nlohmann::json& stages = in.Array("stages");
      if (stages.empty()) in.Fail("stages", "a challenge needs at least one stage");
      for (size_t s = 0; s < stages.size(); ++s) {
        const std::string field = fmt::format("stages/{}", s);
        if (!stages[s].is_string())
          in.Fail(field, fmt::format("expected a level file name, found {}",
                                     engine::JsonReader::KindOf(stages[s])));
        const std::string name = stages[s].get<std::string>();
        if (!IsPlainFileName(name))
          in.Fail(field, fmt::format("'{}' is not a plain file name", name));
        std::filesystem::path path = ChallengeLevelsDir(assetsDir) / name;
        // With the error code the check does not throw; a path that cannot be examined counts as a
        // missing file and fails with the stage's field name.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
          in.Fail(field, fmt::format("stage file {} does not exist", path.string()));
        c->levels.push_back(std::move(path));
      }

      if (auto* time = dynamic_cast<TimeRushData*>(c.get())) {
        // The key is tested first because reading a missing key of a const json object by [] is
        // not allowed. A missing "time" becomes a null value, which then fails the number check
        // with a proper message. The reference keeps that temporary alive to the end of the block.
        const nlohmann::json& seconds = entry.contains("time") ? entry["time"] : nlohmann::json();
        if (!seconds.is_number())
          in.Fail("time", fmt::format("expected seconds on the clock, found {}",
                                      engine::JsonReader::KindOf(seconds)));
        time->time = seconds.get<float>();
        if (!(time->time >= 1.0f))
          in.Fail("time",
                  fmt::format("{} s is below 1 s: the clock would fail at once", time->time));
        time->coinReward = ReadReward(in, "coinReward", assetsDir);
      }
      if (auto* box = dynamic_cast<ColorBoxData*>(c.get())) {
        const nlohmann::json& boxes = in.Array("boxes");
        if (boxes.empty()) in.Fail("boxes", "a Color Box challenge needs at least one box");
        for (size_t b = 0; b < boxes.size(); ++b) {
          // Starts as None for each box, and None is refused even when the name parses, so
          // containerDatas holds only real colours, in the order of the settings.
          ContainerType type = ContainerType::None;
          if (!boxes[b].is_string() || !ParseContainerType(boxes[b].get<std::string>(), &type) ||
              type == ContainerType::None)
            in.Fail(fmt::format("boxes/{}", b),
                    "expected a box colour (blue, red, green, purple, teal or yellow)");
          box->containerDatas.push_back(type);
        }
      }
      catalog->challenges_.push_back(std::move(c));
    }
  } catch (const engine::JsonError& e) {
    return R::Failure(e.what());
  }
  return R::Success(std::move(catalog));
}

std::vector<std::shared_ptr<ChallengeAsset>> ChallengeCatalog::OfKind(
    ChallengeLevelType kind) const {
  std::vector<std::shared_ptr<ChallengeAsset>> out;
  for (const auto& c : challenges_)
    if (c && c->Kind() == kind) out.push_back(c);
  return out;
}

// Counts only challenges of the same kind and finds the asset by address, not by content. With the
// order Time, Color Box, Time, the last one is card 2; an equal copy that is not in the list gives
// 0.
int ChallengeCatalog::CardNumber(const ChallengeAsset& challenge) const {
  int k = 0;
  for (const auto& c : challenges_) {
    if (!c || c->Kind() != challenge.Kind()) continue;
    ++k;
    if (c.get() == &challenge) return k;
  }
  return 0;
}

// Makes an empty catalog on first use, so callers need no null check, also after SetShared was
// given null. Do not keep the reference across SetShared: the old catalog may be destroyed there.
ChallengeCatalog& ChallengeCatalog::Shared() {
  auto& slot = GameContext::Current().Slot<SharedCatalog>().catalog;
  if (!slot) slot = std::make_shared<ChallengeCatalog>();
  return *slot;
}

void ChallengeCatalog::SetShared(std::shared_ptr<ChallengeCatalog> catalog) {
  GameContext::Current().Slot<SharedCatalog>().catalog = std::move(catalog);
}

}  // namespace game
