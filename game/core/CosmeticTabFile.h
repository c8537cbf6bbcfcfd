#pragma once
// One tab of the cosmetics shop as data: assets/cosmetics/<tab>.json
// (docs/cosmetics.md). The tab's items come in groups; the flattened list
// keeps every group's items in order, group after group, and keeps the empty
// places of null or unreadable entries so that card indexes match it.
//
// Here in core because the level reads the worm-skin tab's names (through the
// settings' wormData) and may not see the shop's own types.
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "engine/storage/Result.h"

namespace game {

enum class CosmeticKind : int { Skin = 0, Trail = 1, Background = 2 };

// How a trail looks: its particles, drawn in code.
struct TrailLook {
  glm::vec4 colorA{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 colorB{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec2 size{0.25f, 0.4f};
  glm::vec2 lifetime{0.4f, 0.7f};
  float rate = 40.0f;
};

// How a background picture is drawn: a vertical gradient with a pattern.
struct BackgroundLook {
  glm::vec4 top{0.9f, 0.9f, 0.9f, 1.0f};
  glm::vec4 bottom{0.7f, 0.7f, 0.7f, 1.0f};
  // "none", "dots", "stripes", "stars", "waves", "grid".
  std::string pattern = "none";
  glm::vec4 patternColor{1.0f, 1.0f, 1.0f, 0.15f};
  // Pattern cells across the picture's width.
  float scale = 8.0f;
};

struct CosmeticItemRecord {
  std::string itemName;
  int price = 0;
  // "Coin" 0, "Rank" 1, "RewardedAd" 2, "LuckyWheel" 3 (ShopItemData::UnlockType).
  int unlockType = 0;
  int unlockRank = 0;
  // A sprite name of the shared atlas; empty: the kind's own drawing.
  std::string icon;
  // Trails: none for the item that switches trails off ("default").
  std::optional<TrailLook> trail;
  // Backgrounds.
  bool isTextWhite = false;
  BackgroundLook picture;
};

struct CosmeticGroupRecord {
  std::string groupTitle = "Group 1";
  // An empty place is a null or unreadable entry.
  std::vector<std::optional<CosmeticItemRecord>> items;
};

struct CosmeticTabFile {
  static constexpr int FORMAT_VERSION = 1;

  std::string title;
  CosmeticKind kind = CosmeticKind::Skin;
  std::vector<CosmeticGroupRecord> groups;
  // Entries that could not be read, each "<file>: field '<field>': <problem>".
  std::vector<std::string> entryErrors;

  // The items of every group in order, empty places included.
  std::vector<const std::optional<CosmeticItemRecord>*> Flattened() const;

  // A missing or malformed file, an unknown key or a wrong type outside an
  // item entry fails with the file and the field. An item entry that is
  // wrong is recorded in entryErrors and left as an empty place.
  static engine::Result<CosmeticTabFile> Load(const std::filesystem::path& file);
  static engine::Result<CosmeticTabFile> Parse(const nlohmann::json& root,
                                               const std::filesystem::path& file);

  // "UnlockType" names, and back (-1 when unknown).
  static int UnlockTypeFromName(const std::string& name);
  static const char* UnlockTypeName(int type);
  // "#rrggbb" or "#rrggbbaa".
  static std::optional<glm::vec4> ParseColor(const std::string& text);
};

}  // namespace game
