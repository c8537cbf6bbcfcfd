/*
 * Loads the power-up collection, then the friendship characters that refer to it, and installs the
 * collection as the shared one for the length of a test. The asset paths are relative, so the
 * tests must run from the directory that holds assets.
 */
#pragma once
// The shipped characters over the shipped power-ups, for the Playmate tests.
#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/JsonReader.h"
#include "game/challenges/playmate/FriendshipCharacters.h"
#include "game/puzzle/powerups/PowerUpCollection.h"

namespace game::test {

inline const char* kCharactersFile = "assets/challenges/playmate_characters.json";

inline std::shared_ptr<PowerUpCollection> ShippedPowerUps() {
  const std::filesystem::path settings = "assets/settings/GameSettings.json";
  auto root = engine::JsonReader::ParseFile(settings);
  auto r = PowerUpCollection::Load(settings, root.at("powerUpCollection"));
  // EXPECT and not ASSERT, because the fatal form needs a function that returns void.
  EXPECT_TRUE(r.ok) << r.error;
  return r.value;
}

// Sets the run's power-ups too, so that the chest draws from them.
struct PlaymateFixture : ::testing::Test {
  std::shared_ptr<PowerUpCollection> powerUps = ShippedPowerUps();
  FriendshipCharacters characters;

  void SetUp() override {
    PowerUpCollection::SetShared(powerUps);
    auto r = FriendshipCharacters::LoadFile(kCharactersFile, *powerUps);
    ASSERT_TRUE(r.ok) << r.error;
    characters = std::move(r.value);
  }
  void TearDown() override { PowerUpCollection::SetShared(nullptr); }

  int IndexOfId(std::string_view id) const {
    for (size_t i = 0; i < characters.configs.size(); ++i)
      if (characters.configs[i].AnalyticId == id) return static_cast<int>(i);
    // No character has this id; callers must not use -1 as an index into configs.
    return -1;
  }
};

}  // namespace game::test
