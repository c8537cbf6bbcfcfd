/*
 * Checks how an object pool creates, reuses, limits and destroys elements by counting its
 * callbacks. A Tracker supplies the four callbacks and holds the counters, and the tests compare
 * these with the pool's own active and inactive counts. The callbacks point back to the Tracker,
 * so it is declared before the pool and outlives it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/util/ObjectPool.h"

namespace {

struct Thing {
  int uses = 0;
};

// Counts what the pool does through its callbacks.
struct Tracker {
  int created = 0, got = 0, released = 0, destroyed = 0;

  std::unique_ptr<engine::ObjectPool<Thing*>> MakePool(size_t maxSize = 100) {
    return std::make_unique<engine::ObjectPool<Thing*>>(
        [this] {
          ++created;
          return new Thing();
        },
        [this](Thing*& t) {
          ++got;
          // Counts hand-outs per element, so a reused Thing shows 2 where a new one shows 1.
          ++t->uses;
        },
        [this](Thing*&) { ++released; },
        [this](Thing*& t) {
          ++destroyed;
          delete t;
        },
        4, maxSize);
  }
};

TEST(ObjectPool, GetReusesReleasedElements) {
  Tracker tr;
  auto pool = tr.MakePool();
  Thing* a = pool->Get();
  Thing* b = pool->Get();
  Thing* c = pool->Get();
  EXPECT_EQ(pool->CountAll(), 3u);
  EXPECT_EQ(pool->CountActive(), 3u);
  EXPECT_EQ(pool->CountInactive(), 0u);

  pool->Release(a);
  pool->Release(b);
  EXPECT_EQ(pool->CountActive(), 1u);
  EXPECT_EQ(pool->CountInactive(), 2u);
  EXPECT_EQ(tr.released, 2);

  Thing* again = pool->Get();
  EXPECT_TRUE(again == a || again == b);
  // The fourth Get reuses a or b: created stays 3 while got reaches 4.
  EXPECT_EQ(again->uses, 2);
  EXPECT_EQ(tr.created, 3);
  EXPECT_EQ(tr.got, 4);
  EXPECT_EQ(pool->CountAll(), 3u);
  pool->Release(again);
  pool->Release(c);
}

TEST(ObjectPool, DoubleReleaseIsLoggedAndIgnored) {
  Tracker tr;
  auto pool = tr.MakePool();
  Thing* a = pool->Get();
  Thing* keep = pool->Get();
  // Capture starts before the releases so that the error from the second one is recorded.
  engine::LogCapture logs;
  pool->Release(a);
  pool->Release(a);
  EXPECT_EQ(logs.Messages(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(pool->CountInactive(), 1u);
  EXPECT_EQ(tr.released, 1);

  // Handed out once, not twice.
  Thing* first = pool->Get();
  Thing* second = pool->Get();
  EXPECT_NE(first, second);
  pool->Release(first);
  pool->Release(second);
  pool->Release(keep);
}

TEST(ObjectPool, ElementsBeyondMaxSizeAreDestroyed) {
  Tracker tr;
  auto pool = tr.MakePool(2);
  Thing* t[4];
  for (Thing*& x : t) x = pool->Get();
  for (Thing* x : t) pool->Release(x);
  // Four elements come back to a pool that keeps two, so the other two are destroyed and leave the
  // total count.
  EXPECT_EQ(tr.destroyed, 2);
  EXPECT_EQ(pool->CountInactive(), 2u);
  EXPECT_EQ(pool->CountAll(), 2u);
}

TEST(ObjectPool, ClearAndDestructorDestroyOnlyInactiveElements) {
  Tracker tr;
  auto pool = tr.MakePool();
  Thing* out = pool->Get();
  // out is still in use, so this Get creates a second element, which goes straight back and is the
  // one Clear destroys.
  pool->Release(pool->Get());
  EXPECT_EQ(pool->CountInactive(), 1u);

  pool->Clear();
  EXPECT_EQ(tr.destroyed, 1);
  EXPECT_EQ(pool->CountAll(), 1u);
  EXPECT_EQ(pool->CountActive(), 1u);

  // Returned before the pool is destroyed, since the destructor destroys only elements it holds;
  // otherwise out would leak.
  pool->Release(out);
  pool.reset();
  EXPECT_EQ(tr.destroyed, 2);
  EXPECT_EQ(tr.created, tr.destroyed);
}

}  // namespace
