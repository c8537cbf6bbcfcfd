/*
 * Turns reward files into shared, read-only RewardData objects. LoadFolder calls Load for each
 * .json file, Load reads the JSON and passes it to Parse, and Parse picks the class through
 * MakeKind and then fills the fields shared by all kinds. Inside, errors travel as JsonError
 * exceptions; Load and Parse turn them into failed results, so one bad file does not stop a
 * folder.
 */
#include "game/economy/RewardLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/JsonReader.h"

namespace game {
namespace {

constexpr int kFormat = 1;

// Creates the object and reads the fields that belong to its kind alone; Parse reads the shared
// ones afterwards. A new field needs its key in the list of its kind here, or files using it are
// rejected.
std::shared_ptr<RewardData> MakeKind(const engine::JsonReader& in, const std::string& kind) {
  if (kind == "coins") {
    in.RejectUnknownKeys({"format", "kind", "count", "icon"});
    return std::make_shared<CoinRewardData>();
  }
  if (kind == "gems") {
    in.RejectUnknownKeys({"format", "kind", "count", "icon"});
    return std::make_shared<GemRewardData>();
  }
  if (kind == "extraMoves") {
    in.RejectUnknownKeys({"format", "kind", "count", "icon"});
    return std::make_shared<ExtraMovesRewardData>();
  }
  if (kind == "powerUp") {
    in.RejectUnknownKeys({"format", "kind", "count", "icon", "powerUp"});
    auto r = std::make_shared<PowerUpRewardData>();
    r->powerUp = in.String("powerUp");
    return r;
  }
  if (kind == "cosmetic") {
    in.RejectUnknownKeys({"format", "kind", "count", "icon", "tab", "itemName"});
    auto r = std::make_shared<CosmeticRewardData>();
    r->tab = in.String("tab");
    r->itemName = in.String("itemName");
    return r;
  }
  if (kind == "unlimitedLife") {
    in.RejectUnknownKeys({"format", "kind", "count", "icon"});
    return std::make_shared<UnlimitedLifeRewardData>();
  }
  if (kind == "luckySpin") {
    in.RejectUnknownKeys({"format", "kind", "count", "icon"});
    return std::make_shared<LuckyWheelRewardData>();
  }
  if (kind == "paintball") {
    in.RejectUnknownKeys({"format", "kind", "count", "icon"});
    return std::make_shared<PaintballRewardData>();
  }
  if (kind == "winStreakShield") {
    in.RejectUnknownKeys({"format", "kind", "count", "icon"});
    return std::make_shared<WinStreakShieldRewardData>();
  }
  // Fail has to throw, since no return follows it. The list in the text is written by hand and
  // must grow with the branches above.
  in.Fail("kind", fmt::format("unknown reward kind '{}' (coins, gems, extraMoves, powerUp, "
                              "cosmetic, unlimitedLife, luckySpin, paintball, winStreakShield)",
                              kind));
}

}  // namespace

engine::Result<std::shared_ptr<const RewardData>> RewardLoader::Load(
    const std::filesystem::path& file) {
  try {
    return Parse(engine::JsonReader::ParseFile(file), file);
  } catch (const engine::JsonError& e) {
    return engine::Result<std::shared_ptr<const RewardData>>::Failure(e.what());
  }
}

engine::Result<std::shared_ptr<const RewardData>> RewardLoader::Parse(
    const nlohmann::json& root, const std::filesystem::path& file) {
  using R = engine::Result<std::shared_ptr<const RewardData>>;
  try {
    // Checked before the reader is built on the root, which the field lookups below expect to be
    // an object.
    if (!root.is_object())
      engine::JsonReader::FailFile(
          file, fmt::format("expected an object, found {}", engine::JsonReader::KindOf(root)));
    engine::JsonReader in(file, root);
    const int format = in.Int("format");
    // Tested before the kind, so a file in another format is reported by its version and not by
    // some key unknown here.
    if (format != kFormat)
      in.Fail("format",
              fmt::format("unsupported version {} (this game reads {})", format, kFormat));
    std::shared_ptr<RewardData> reward = MakeKind(in, in.String("kind"));
    reward->count = in.Int("count");
    // Zero is accepted; a missing count already fails in the line above.
    if (reward->count < 0) in.Fail("count", "a reward is never below 0");
    if (in.Has("icon")) reward->icon = in.String("icon");
    // The path also names the reward: "daily.json" gives "daily".
    reward->assetName = file.stem().string();
    return R::Success(std::move(reward));
  } catch (const engine::JsonError& e) {
    return R::Failure(e.what());
  }
}

std::map<std::string, std::shared_ptr<const RewardData>> RewardLoader::LoadFolder(
    const std::filesystem::path& dir) {
  std::map<std::string, std::shared_ptr<const RewardData>> out;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With the error code overload a folder that can't be opened gives an empty loop, so the result
  // is an empty map and one log line. The extension test is case-sensitive and subfolders are not
  // entered.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) engine::log::Error("REWARD::: cannot read the folder {}: {}", dir.string(), ec.message());
  // Directory order is unspecified; sorting keeps the order of the error lines stable between
  // runs.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    auto reward = Load(file);
    if (!reward) {
      engine::log::Error("REWARD::: {}; the reward is left out", reward.error);
      continue;
    }
    out[file.stem().string()] = reward.value;
  }
  return out;
}

}  // namespace game
