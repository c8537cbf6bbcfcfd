#include <gtest/gtest.h>

#include <set>

#include "game/challenges/playmate/PlaymateIcons.h"

namespace game::test {
namespace {

engine::ui::DrawnIcon Icon(const std::string& name) {
  for (auto& icon : PlaymateIcons())
    if (icon.name == name) return icon;
  ADD_FAILURE() << name;
  return {};
}

TEST(PlaymateIcons, EachIsDrawnInsideItsSquareWithDistinctNames) {
  std::set<std::string> names;
  for (const auto& icon : PlaymateIcons()) {
    EXPECT_TRUE(names.insert(icon.name).second) << icon.name;
    // Something is drawn near the middle, nothing at the corners.
    float middle = 0;
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(0, 20), glm::vec2(-20, 0), glm::vec2(0, -30)})
      middle = std::max(middle, icon.alphaAt(p));
    EXPECT_GT(middle, 0.5f) << icon.name;
    for (glm::vec2 p : {glm::vec2(63, 63), glm::vec2(-63, -63), glm::vec2(63, -63)})
      EXPECT_LT(icon.alphaAt(p), 0.01f) << icon.name;
  }
}

TEST(PlaymateIcons, PortraitIsARoundFaceWithEyes) {
  const auto face = Icon("PlaymatePortrait");
  EXPECT_GT(face.alphaAt({0, 40}), 0.9f);    // the forehead
  EXPECT_LT(face.alphaAt({-30, 5}), 0.1f);   // an eye white (left of the pupil)
  EXPECT_GT(face.alphaAt({-16, 15}), 0.9f);  // its pupil
  EXPECT_LT(face.alphaAt({52, 52}), 0.1f);   // round, not square
}

}  // namespace
}  // namespace game::test
