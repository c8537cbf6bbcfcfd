/*
 * Turns the character asset into checked configs and colours, and answers colour lookups on them.
 * LoadFile parses the file and hands the JSON to Load, which reads the colours, then the
 * characters, and returns a complete set or a failure message. SetShared puts a set into the
 * current GameContext, where Shared reads it back. Colour names are compared in lower case,
 * through ToLower.
 */
#include "game/challenges/playmate/FriendshipCharacters.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/math/Color.h"
#include "engine/storage/JsonReader.h"
#include "game/core/GameContext.h"
#include "game/puzzle/powerups/PowerUpCollection.h"

namespace game {
namespace {

// A type of its own for the GameContext slot that Shared and SetShared both use.
struct SharedCharacters {
  FriendshipCharacters characters;
};

glm::vec4 ReadColor(const engine::JsonReader& in, std::string_view key) {
  const std::string text = in.String(key);
  glm::vec4 c{1.0f};
  if (!engine::ParseHexColor(text, &c))
    in.Fail(key, fmt::format("'{}' is not a colour (#RRGGBB or #RRGGBBAA)", text));
  return c;
}

}  // namespace

std::string ToLower(std::string_view text) {
  std::string out(text);
  // std::tolower needs a value in the unsigned char range, so the lambda takes its byte as
  // unsigned char; a byte above 127 could otherwise arrive as a negative number.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

engine::Result<FriendshipCharacters> FriendshipCharacters::Load(const std::filesystem::path& file,
                                                                const nlohmann::json& root,
                                                                const PowerUpCollection& powerUps) {
  using R = engine::Result<FriendshipCharacters>;
  try {
    if (!root.is_object())
      engine::JsonReader::FailFile(
          file, fmt::format("expected an object, found {}", engine::JsonReader::KindOf(root)));
    engine::JsonReader top(file, root);
    top.RejectUnknownKeys({"format", "buttons", "wormColors", "characters"});
    if (top.Int("format") != 1) top.Fail("format", "only format 1 is known");
    FriendshipCharacters out;
    out.buttonCount = top.Int("buttons");
    if (out.buttonCount < 1) top.Fail("buttons", fmt::format("{} is below 1", out.buttonCount));

    const nlohmann::json& colors = top.Array("wormColors");
    for (size_t i = 0; i < colors.size(); ++i) {
      engine::JsonReader in(file, colors[i], fmt::format("wormColors/{}", i));
      in.RejectUnknownKeys({"colorName", "color"});
      FriendshipWormColor c;
      c.ColorName = in.String("colorName");
      // An empty name occurs in every string, so it would match any material in
      // FindColorNameByMaterial and hide the entries after it.
      if (c.ColorName.empty()) in.Fail("colorName", "is empty");
      c.color = ReadColor(in, "color");
      out.wormColors.push_back(std::move(c));
    }

    const nlohmann::json& characters = top.Array("characters");
    std::set<std::string> targetColors;
    for (size_t i = 0; i < characters.size(); ++i) {
      engine::JsonReader in(file, characters[i], fmt::format("characters/{}", i));
      in.RejectUnknownKeys(
          {"name", "id", "targetCount", "targetColor", "powerUp", "barBackground", "barFill"});
      FriendshipPowerUpConfig c;
      c.playerName = in.String("name");
      if (c.playerName.empty()) in.Fail("name", "is empty");
      c.AnalyticId = in.String("id");
      c.targetCount = in.Int("targetCount");
      if (c.targetCount < 1) in.Fail("targetCount", fmt::format("{} is below 1", c.targetCount));
      // Lower-casing comes before the duplicate test, so "Red" and "red" count as the same target.
      // FriendshipParty::ButtonForColor also relies on this form, since it lower-cases only the
      // wanted name.
      c.targetColorName = ToLower(in.String("targetColor"));
      if (c.targetColorName.empty()) in.Fail("targetColor", "is empty");
      if (!targetColors.insert(c.targetColorName).second)
        in.Fail("targetColor",
                fmt::format("'{}' is the target of an earlier character", c.targetColorName));
      const std::string powerUp = in.OptionalString("powerUp");
      if (!powerUp.empty()) {
        // The config keeps a raw pointer and does not own the power-up, which must outlive the
        // config's use of it.
        c.powerUp = powerUps.Find(powerUp);
        if (!c.powerUp) in.Fail("powerUp", fmt::format("'{}' is not a known power-up", powerUp));
      } else if (!c.IsChest()) {
        in.Fail("powerUp", "is missing (only the chest character, id \"random\", draws its own)");
      }
      c.progressBarBGColor = ReadColor(in, "barBackground");
      c.progressBarFillColor = ReadColor(in, "barFill");
      out.configs.push_back(std::move(c));
    }
    // Spare characters are fine: 7 for 5 buttons gives AssignPowerUps more to draw from, while 4
    // for 5 is refused.
    if (static_cast<int>(out.configs.size()) < out.buttonCount)
      top.Fail("characters",
               fmt::format("{} characters for {} buttons", out.configs.size(), out.buttonCount));
    return R::Success(std::move(out));
  } catch (const engine::JsonError& e) {
    return R::Failure(e.what());
  }
}

engine::Result<FriendshipCharacters> FriendshipCharacters::LoadFile(
    const std::filesystem::path& file, const PowerUpCollection& powerUps) {
  try {
    // ParseFile runs before Load's own try block is entered, so a JsonError from it needs the
    // catch here.
    return Load(file, engine::JsonReader::ParseFile(file), powerUps);
  } catch (const engine::JsonError& e) {
    return engine::Result<FriendshipCharacters>::Failure(e.what());
  }
}

const FriendshipCharacters& FriendshipCharacters::Shared() {
  return GameContext::Current().Slot<SharedCharacters>().characters;
}

void FriendshipCharacters::SetShared(FriendshipCharacters characters) {
  // This assigns into the very object Shared returns, so pointers to configs of the earlier set do
  // not survive the call.
  GameContext::Current().Slot<SharedCharacters>().characters = std::move(characters);
}

std::string FindColorNameByMaterial(std::span<const FriendshipWormColor> colors,
                                    std::string_view materialName) {
  const std::string material = ToLower(materialName);
  for (const FriendshipWormColor& c : colors) {
    std::string name = ToLower(c.ColorName);
    // The first match wins, not the longest: with "Blue" listed before "LightBlue", a material
    // "LightBlue_Mat" gives "blue". A name that contains another has to stand first in the list.
    if (material.find(name) != std::string::npos) return name;
  }
  return {};
}

glm::vec4 ColorForName(std::span<const FriendshipWormColor> colors, std::string_view colorName) {
  const std::string wanted = ToLower(colorName);
  // The whole name must match here, unlike the substring search on materials, so this takes the
  // result of FindColorNameByMaterial or a config's targetColorName.
  for (const FriendshipWormColor& c : colors)
    if (ToLower(c.ColorName) == wanted) return c.color;
  return glm::vec4(1.0f);
}

}  // namespace game
