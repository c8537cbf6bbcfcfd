#pragma once
// The Playmate party's characters and the worm colours they collect, read at
// boot from assets/challenges/playmate_characters.json (docs/playmate.md).
//
// The boot refuses an unknown key, a missing field, a target count below 1, a
// target colour used twice, a character other than the chest one ("random")
// without a power-up the power-up collection knows, a bad colour and fewer
// characters than buttons, with one line naming the file and the field.
#include <filesystem>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Json.h"
#include "engine/storage/Result.h"

namespace game {

class PowerUp;
class PowerUpCollection;

// One entry of the colour list: a name as it occurs inside worm material
// names, and the colour of the flying pictures of such worms.
struct FriendshipWormColor {
  std::string ColorName;
  glm::vec4 color{1.0f};
};

// One character of the party.
struct FriendshipPowerUpConfig {
  static constexpr const char* CHEST_ID = "random";
  static constexpr const char* GIFT_ID = "gift";

  std::string playerName;
  std::string AnalyticId;       // "random": the chest character, "gift": the gift character
  int targetCount = 1;          // progress steps to READY
  std::string targetColorName;  // lower case
  PowerUp* powerUp = nullptr;   // null only for the chest character, which draws one
  glm::vec4 progressBarBGColor{0.5f, 0.5f, 0.5f, 1.0f};
  glm::vec4 progressBarFillColor{0.0f, 1.0f, 0.0f, 1.0f};

  bool IsChest() const { return AnalyticId == CHEST_ID; }
  bool IsGift() const { return AnalyticId == GIFT_ID; }
};

struct FriendshipCharacters {
  int buttonCount = 5;
  std::vector<FriendshipPowerUpConfig> configs;  // in the order of the intro's profiles
  std::vector<FriendshipWormColor> wormColors;   // in matching priority order

  // `powerUps` resolves the characters' power-up names.
  static engine::Result<FriendshipCharacters> Load(const std::filesystem::path& file,
                                                   const nlohmann::json& root,
                                                   const PowerUpCollection& powerUps);
  static engine::Result<FriendshipCharacters> LoadFile(const std::filesystem::path& file,
                                                       const PowerUpCollection& powerUps);

  // The run's characters (empty until the boot sets them).
  static const FriendshipCharacters& Shared();
  static void SetShared(FriendshipCharacters characters);
};

// The lower-cased name of the first colour entry whose lower-cased name occurs
// in the lower-cased material name; empty when none does.
std::string FindColorNameByMaterial(std::span<const FriendshipWormColor> colors,
                                    std::string_view materialName);
// The picture colour of a colour name (any case); white when it is not listed.
glm::vec4 ColorForName(std::span<const FriendshipWormColor> colors, std::string_view colorName);
std::string ToLower(std::string_view text);

}  // namespace game
