#include <gtest/gtest.h>

#include <vector>

#include "engine/render/LiveRegistry.h"

namespace {

struct Item {
  int id;
};
using Registry = engine::LiveRegistry<Item>;

std::vector<int> Ids() {
  std::vector<int> ids;
  for (const Item* i : Registry::items()) ids.push_back(i->id);
  return ids;
}

}  // namespace

TEST(LiveRegistryTest, KeepsTheOrderItemsBecameLiveInThroughLeavingAndComingBack) {
  Item a{1}, b{2}, c{3}, d{4};
  Registry::Add(&a);
  Registry::Add(&b);
  Registry::Add(&c);
  Registry::Add(&b);  // already live: stays where it is
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3}));

  Registry::Remove(&b);
  Registry::Remove(&b);  // already gone: nothing
  EXPECT_EQ(Ids(), (std::vector<int>{1, 3}));

  // Leaving and coming back between two reads puts an item at the end, once.
  Registry::Add(&b);
  Registry::Remove(&a);
  Registry::Add(&d);
  Registry::Remove(&c);
  Registry::Add(&c);
  Registry::Remove(&a);
  EXPECT_EQ(Ids(), (std::vector<int>{2, 4, 3}));

  Registry::Remove(&b);
  Registry::Remove(&c);
  Registry::Remove(&d);
  EXPECT_TRUE(Registry::items().empty());
}
