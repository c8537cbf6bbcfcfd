/*
 * Checks a texture that is painted on the CPU: disc stamps, pixel-wise combining, region copies,
 * and the record of changed rectangles that decides how much is uploaded. Each edit raises the
 * texture's version and notes the rectangle it touched; ChangedSince joins the rectangles noted
 * after a given version. The last test follows that path to the null backend, which uploads just
 * the joined rectangle. Calls that are refused or cover no pixel must leave the version alone, or
 * unchanged pixels would be sent again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PaintTexture.h"

using namespace engine;

namespace {

// The comparison is strict, so a v of 0 counts each pixel with any red at all.
int CountAbove(const PaintTexture& t, float v) {
  int n = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) n += t.Get(x, y).r > v;
  return n;
}

// Left half (x < 4) holds id 1, the right half id 2.
PaintTexture HalvesMask() {
  // An id is stored as id / 255, so the 8-bit pixel holds the id itself as its byte: 2 / 255 is
  // kept as 2.
  PaintTexture m("ids", 8, 8, TextureFormat::R8, TextureFilter::Nearest);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) m.Set(x, y, glm::vec4((x < 4 ? 1 : 2) / 255.0f));
  return m;
}

TEST(PaintTextureTest, HardDiscsCoverThePixelsWhoseCentresLieWithin) {
  const PaintTexture mask = HalvesMask();
  // For a disc at (4, 4), the nearest centres lie 0.5 or 1.5 away on each axis. (0.5, 0.5), (0.5,
  // 1.5) and (1.5, 0.5) are within 2, while (1.5, 1.5) is about 2.12 away and is left out. That
  // makes 3 per quadrant: 12 for the whole disc, 6 when an edge or the mask halves it, and 3 in a
  // corner.
  struct Case {
    const char* what;
    glm::vec2 center;
    float radius;
    bool limited;
    int covered;
  };
  // A pixel's centre is half a pixel in: a radius-2 disc on a pixel corner covers 12 centres.
  const Case cases[] = {
      {"inside", {4, 4}, 2, false, 12},
      {"across the left edge", {0, 4}, 2, false, 6},
      {"at the top-left corner", {0, 0}, 2, false, 3},
      {"limited to id 1 (left half)", {4, 4}, 2, true, 6},
      {"radius 0", {4, 4}, 0, false, 0},
      {"negative radius", {4, 4}, -3, false, 0},
      {"wholly outside", {-10, 4}, 2, false, 0},
      {"far outside (no overflow)", {1e30f, -1e30f}, 1e20f, false, 0},
      {"not a number", {NAN, 4}, 2, false, 0},
      {"covering everything", {4, 4}, 100, false, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PaintTexture t("splash", 8, 8, TextureFormat::R8);
    // Taken from a fresh texture for each case, so an earlier case cannot have moved it.
    const uint64_t before = t.texture()->version;
    DiscStamp disc{c.center, c.radius, false, c.limited ? &mask : nullptr, 1};
    t.StampDisc(disc, glm::vec4(1.0f));
    EXPECT_EQ(CountAbove(t, 0.5f), c.covered);
    EXPECT_EQ(CountAbove(t, 0.0f), c.covered) << "a hard disc has no partly painted rim";
    if (c.covered == 0) {
      EXPECT_EQ(t.texture()->version, before) << "nothing stamped, no change";
    }
  }
}

TEST(PaintTextureTest, SoftDiscsFadeFromTheCentre) {
  // Float pixels keep the falloff exact; 8-bit ones would round it and break the close comparison
  // further down.
  PaintTexture t("soft", 16, 16, TextureFormat::RGBA32F);
  t.StampDisc({{8, 8}, 6, true}, glm::vec4(1.0f));
  const float centre = t.Get(8, 8).r, mid = t.Get(11, 8).r, rim = t.Get(13, 8).r;
  EXPECT_GT(centre, 0.9f);
  // Pixel (8, 8) has its centre at (8.5, 8.5), about 0.7 from the middle of the disc, so even the
  // strongest pixel stays a little below 1.
  EXPECT_LT(centre, 1.0f);
  EXPECT_GT(centre, mid);
  EXPECT_GT(mid, rim);
  EXPECT_GT(rim, 0.0f);
  EXPECT_EQ(t.Get(15, 8).r, 0.0f) << "beyond the radius";
  // A soft stamp blends over what is there, a hard one replaces it.
  t.Clear({0.5f, 0.5f, 0.5f, 0.5f});
  t.StampDisc({{8, 8}, 6, true}, glm::vec4(1.0f));
  // The stamp's weight at this pixel is rim, so the result is 0.5 * (1 - rim) + 1 * rim, which
  // equals 0.5 + 0.5 * rim.
  EXPECT_NEAR(t.Get(13, 8).r, 0.5f + 0.5f * rim, 1e-6f);
  t.StampDisc({{8, 8}, 6, false}, glm::vec4(0.25f));
  EXPECT_EQ(t.Get(13, 8), glm::vec4(0.25f));
}

TEST(PaintTextureTest, PerPixelStampsSeeWhereAndWhatWasThere) {
  PaintTexture t("ids", 8, 8, TextureFormat::RGBA8);
  t.Clear({0, 0, 0, 1});
  // The function receives the pixel's coordinates and its old value, and what it returns is
  // stored. Taking alpha from the old value keeps it at 1 inside the disc.
  t.StampDiscWith({{4, 4}, 2}, [](int x, int y, glm::vec4 old, float) {
    return glm::vec4(x / 255.0f, y / 255.0f, 0, old.a);
  });
  EXPECT_EQ(t.Get(3, 4), glm::vec4(3 / 255.0f, 4 / 255.0f, 0, 1));
  EXPECT_EQ(t.Get(0, 0), glm::vec4(0, 0, 0, 1));
}

TEST(PaintTextureTest, CombinesMapsPixelByPixel) {
  PaintTexture brush("brush", 8, 8, TextureFormat::RGBA32F);
  PaintTexture mask("mask", 8, 8, TextureFormat::R8);
  PaintTexture out("out", 8, 8, TextureFormat::RGBA32F);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      brush.Set(x, y, glm::vec4(x * 0.125f, y * 0.125f, 1, 1));
      mask.Set(x, y, glm::vec4(x < 4 ? 1.0f : 0.0f));
    }
  // With two inputs the function's third argument has no map behind it and is ignored.
  out.Combine({&brush, &mask}, [](glm::vec4 b, glm::vec4 m, glm::vec4) { return b * m.r; });
  EXPECT_EQ(out.Get(2, 5), glm::vec4(0.25f, 0.625f, 1, 1));
  EXPECT_EQ(out.Get(6, 5), glm::vec4(0.0f));
  // Three inputs, one of them the output itself.
  out.Combine({&out, &brush, &mask},
              [](glm::vec4 o, glm::vec4 b, glm::vec4 m) { return o + b * (1.0f - m.r); });
  // The first pass left this pixel at 0 because its mask is 0; now it gains the whole brush, 6 *
  // 0.125 = 0.75 and 5 * 0.125 = 0.625. Where the mask is 1 nothing is added, so the earlier
  // result stays.
  EXPECT_EQ(out.Get(6, 5), glm::vec4(0.75f, 0.625f, 1, 1));
  EXPECT_EQ(out.Get(2, 5), glm::vec4(0.25f, 0.625f, 1, 1));
}

TEST(PaintTextureTest, MismatchedSizesAndBadSizesAreRefusedByName) {
  // The capture has to exist before the refused calls, as their messages are checked afterwards.
  LogCapture log;
  PaintTexture a("a", 8, 8), b("b", 4, 8);
  a.Clear(glm::vec4(0.5f));
  const uint64_t v = a.texture()->version;
  a.Combine({&b}, [](glm::vec4, glm::vec4, glm::vec4) { return glm::vec4(1.0f); });
  a.StampDisc({{4, 4}, 2, false, &b, 0}, glm::vec4(1.0f));
  EXPECT_EQ(a.texture()->version, v);
  // The cleared value is still there: 0.5 is 127.5 in 8 bits and is stored as 128.
  EXPECT_EQ(a.Get(4, 4), glm::vec4(128 / 255.0f));
  EXPECT_TRUE(log.Contains("'a': combine with 'b' refused: sizes differ (8x8 and 4x8)"));
  EXPECT_TRUE(log.Contains("'a': stamp limited by id mask with 'b' refused"));

  // A refused size still gives a usable texture of 1x1 pixels.
  PaintTexture none("none", 0, -2);
  EXPECT_EQ(none.width(), 1);
  EXPECT_EQ(none.height(), 1);
  EXPECT_TRUE(log.Contains("paint texture 'none': size 0x-2 refused"));
}

TEST(PaintTextureTest, CopiesAreClippedAndMayOverlapThemselves) {
  PaintTexture t("t", 4, 1, TextureFormat::R8);
  for (int x = 0; x < 4; ++x) t.Set(x, 0, glm::vec4(x / 255.0f));
  // Shift right by one within the same texture: the source is read before it is overwritten.
  t.CopyRegion(t, {0, 0, 4, 1}, {1, 0});
  EXPECT_EQ(t.Get(0, 0).r, 0.0f);
  EXPECT_EQ(t.Get(1, 0).r, 0.0f);
  EXPECT_EQ(t.Get(2, 0).r, 1 / 255.0f);
  EXPECT_EQ(t.Get(3, 0).r, 2 / 255.0f);
  // A source hanging off the left edge moves its destination with it.
  PaintTexture big("big", 8, 8, TextureFormat::R8);
  big.Clear(glm::vec4(1.0f));
  PaintTexture small("small", 4, 4, TextureFormat::R8);
  // Two columns and two rows of the source lie outside, so 2x2 pixels remain and they land at (2,
  // 2) instead of (0, 0).
  small.CopyRegion(big, {-2, -2, 4, 4}, {0, 0});
  EXPECT_EQ(small.ChangedSince(1), (PixelRect{2, 2, 2, 2}));
  EXPECT_EQ(CountAbove(small, 0.5f), 4);
  EXPECT_EQ(small.Get(2, 2).r, 1.0f);
}

TEST(PaintTextureTest, EditsRecordTheRectangleTheyTouched) {
  PaintTexture t("t", 32, 32, TextureFormat::RGBA8);
  const uint64_t v0 = t.texture()->version;
  EXPECT_EQ(t.ChangedSince(v0), PixelRect{});
  t.StampDisc({{4, 4}, 2}, glm::vec4(1.0f));
  // Rectangles are x, y, width, height. A radius of 2 around (4, 4) touches pixels 2 to 5 on each
  // axis.
  EXPECT_EQ(t.ChangedSince(v0), (PixelRect{2, 2, 4, 4}));
  const uint64_t v1 = t.texture()->version;
  t.StampDisc({{20, 10}, 1}, glm::vec4(1.0f));
  EXPECT_EQ(t.ChangedSince(v1), (PixelRect{19, 9, 2, 2}));
  // The first disc starts at (2, 2) and the second ends before x = 21 and y = 11, which gives 19
  // by 9.
  EXPECT_EQ(t.ChangedSince(v0), (PixelRect{2, 2, 19, 9})) << "the union since v0";
  // A change of unknown extent, or edits older than the record, send all of it.
  t.texture()->MarkChanged();
  EXPECT_EQ(t.ChangedSince(v1), (PixelRect{0, 0, 32, 32}));
  const uint64_t v2 = t.texture()->version;
  // A hundred edits are more than the record holds, so v2 is too old to be answered exactly, while
  // the last 3 versions still are.
  for (int i = 0; i < 100; ++i) {
    t.Set(0, 0, glm::vec4(1.0f));
    t.texture()->MarkChanged({0, 0, 1, 1});
  }
  EXPECT_EQ(t.ChangedSince(v2), (PixelRect{0, 0, 32, 32}));
  EXPECT_EQ(t.ChangedSince(t.texture()->version - 3), (PixelRect{0, 0, 1, 1}));
  // A version bumped by hand has no record either.
  ++t.texture()->version;
  EXPECT_EQ(t.ChangedSince(t.texture()->version - 1), (PixelRect{0, 0, 32, 32}));
}

TEST(PaintTextureTest, TheBackendUploadsOnlyWhatChanged) {
  PaintTexture t("t", 64, 64, TextureFormat::RGBA8);
  NullRenderer r;
  UIDrawList ui;
  ui.vertices.resize(4);
  ui.indices = {0, 1, 2, 0, 2, 3};
  ui.commands.push_back({t.texture().get(), 0, 6});
  // Draws the textured quad in one complete frame and returns that frame's own counts, so each
  // call shows what was uploaded since the call before.
  auto frame = [&] {
    r.BeginFrame(64, 64);
    r.DrawUI(ui);
    r.EndFrame();
    return r.lastFrame().stats;
  };
  EXPECT_EQ(frame().texturePixelsUploaded, 64 * 64) << "first sight: all of it";
  EXPECT_EQ(frame().textureUploads, 0) << "a frame that changed nothing uploads nothing";
  t.StampDisc({{10, 10}, 3}, glm::vec4(1.0f));
  t.StampDisc({{12, 10}, 3}, glm::vec4(1.0f));
  const RenderStats s = frame();
  EXPECT_EQ(s.textureUploads, 1);
  // The discs touch x from 7 to 12 and from 9 to 14, both with y from 7 to 12; together that is 8
  // by 6 pixels in a single upload.
  EXPECT_EQ(s.texturePixelsUploaded, 8 * 6) << "the union of the two discs' rectangles";
  EXPECT_EQ(frame().texturePixelsUploaded, 0);
}

}  // namespace
