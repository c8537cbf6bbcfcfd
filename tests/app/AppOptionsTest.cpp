/*
 * Checks the command-line parser from the outside: argument lists go in, and the returned outcome
 * and the filled AppOptions are compared. Two parameterised tables cover the flags, one of lists
 * that must be refused with an exact message and exit code 2, the other of lists that must be
 * read. Parse adds the program name for both, and CaseName builds the test names from the
 * arguments. Two single tests cover --ab and --now.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/core/WallClock.h"

namespace {

app::ParseOutcome Parse(std::vector<std::string> args, app::AppOptions& out) {
  // argv[0] is the program name, so the flags under test must start at index 1.
  args.insert(args.begin(), "wormgame");
  std::vector<const char*> argv;
  // The pointers refer to the strings in args, so args must not change after this loop; it lives
  // until ParseOptions has returned.
  for (const std::string& a : args) argv.push_back(a.c_str());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), out);
}

// "3_frames_1_5": the case's place and its flags, for the test's name.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& p) {
  // The index keeps names unique where the flags alone would clash after replacement. The case at
  // index 2, --frames 1.5, becomes "2___frames_1_5".
  std::string name = std::to_string(p.index);
  if (p.param.args.empty()) name += "_no_flags";
  for (const std::string& arg : p.param.args) {
    name += '_';
    // Test names may hold only letters, digits and underscores. The cast matters because isalnum
    // is undefined for a negative char.
    for (char c : arg) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

struct BadFlag {
  std::vector<std::string> args;
  std::string message;  // the whole line
};

class BadFlagTest : public ::testing::TestWithParam<BadFlag> {};

TEST_P(BadFlagTest, ExitsWithTwoAndOneLineSayingWhatIsWrong) {
  app::AppOptions options;
  app::ParseOutcome outcome = Parse(GetParam().args, options);
  EXPECT_FALSE(outcome.run);
  EXPECT_EQ(outcome.exitCode, 2);
  // The whole text is compared, so a change of wording in the parser must be made in the table
  // too.
  EXPECT_EQ(outcome.message, GetParam().message);
}

// Several cases sit just outside what is accepted: 18446744073709551616 is one above the largest
// uint64_t, and "12abc" starts with a valid number.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFlagTest,
    ::testing::Values(
        BadFlag{{"--frames", "abc"}, "wormgame: --frames: \"abc\" is not a number (see --help)"},
        BadFlag{{"--frames", "12abc"},
                "wormgame: --frames: \"12abc\" is not a number (see --help)"},
        BadFlag{{"--frames", "1.5"},
                "wormgame: --frames: \"1.5\" is not a whole number (see --help)"},
        BadFlag{{"--frames", ""}, "wormgame: --frames: \"\" is not a number (see --help)"},
        BadFlag{{"--frames", "0"},
                "wormgame: --frames: 0 is out of range (1 to 1000000000) (see --help)"},
        BadFlag{{"--frames", "99999999999"},
                "wormgame: --frames: 99999999999 is out of range (1 to 1000000000) (see --help)"},
        BadFlag{{"--fixed-dt", "fast"},
                "wormgame: --fixed-dt: \"fast\" is not a number (see --help)"},
        BadFlag{{"--fixed-dt", "nan"},
                "wormgame: --fixed-dt: \"nan\" is not a number (see --help)"},
        BadFlag{{"--fixed-dt", "2"},
                "wormgame: --fixed-dt: 2 is out of range (0.0001 to 1) (see --help)"},
        BadFlag{{"--seed", "x1"}, "wormgame: --seed: \"x1\" is not a number (see --help)"},
        BadFlag{{"--seed", "-1"},
                "wormgame: --seed: -1 is out of range (0 to 18446744073709551615) (see --help)"},
        BadFlag{{"--seed", "18446744073709551616"},
                "wormgame: --seed: 18446744073709551616 is out of range (0 to "
                "18446744073709551615) (see --help)"},
        BadFlag{{"--data-dir", ""}, "wormgame: --data-dir needs a directory (see --help)"},
        BadFlag{{"--remote", "novalue"},
                "wormgame: --remote needs KEY=VALUE, got \"novalue\" (see --help)"},
        BadFlag{{"--now", "tomorrow"},
                "wormgame: --now needs an ISO 8601 date-time such as 2026-03-02T09:00:00Z, got "
                "\"tomorrow\" (see --help)"},
        BadFlag{{"--ab", "league"}, "wormgame: --ab needs KEY=VALUE, got \"league\" (see --help)"},
        BadFlag{{"--frames"}, "wormgame: --frames: 1 required N missing (see --help)"}),
    CaseName<BadFlag>);

struct GoodFlags {
  std::vector<std::string> args;
  int frames;
  double fixedDt;
  // nullopt expects no seed at all, which differs from a seed of 0.
  std::optional<uint64_t> seed;
};

class GoodFlagsTest : public ::testing::TestWithParam<GoodFlags> {};

TEST_P(GoodFlagsTest, AreRead) {
  app::AppOptions options;
  app::ParseOutcome outcome = Parse(GetParam().args, options);
  ASSERT_TRUE(outcome.run) << outcome.message;
  EXPECT_EQ(options.frames, GetParam().frames);
  EXPECT_DOUBLE_EQ(options.fixedDt, GetParam().fixedDt);
  EXPECT_EQ(options.seed, GetParam().seed);
}

// The first case pins the values without flags: -1 frames, a step of 0 and no seed. The next two
// use the lowest and highest values accepted, with the value as a separate argument or after "=".
INSTANTIATE_TEST_SUITE_P(
    Table, GoodFlagsTest,
    ::testing::Values(
        GoodFlags{{}, -1, 0.0, std::nullopt},
        GoodFlags{{"--frames", "1", "--fixed-dt", "0.0001", "--seed", "0"}, 1, 1e-4, 0},
        GoodFlags{{"--frames=1000000000", "--fixed-dt=1", "--seed", "18446744073709551615"},
                  1000000000,
                  1.0,
                  18446744073709551615ull},
        // Decimal only: a leading zero is not an octal prefix.
        GoodFlags{{"--frames", "010", "--fixed-dt", "1e-2"}, 10, 0.01, std::nullopt}),
    CaseName<GoodFlags>);

}  // namespace

TEST(AppOptionsTest, AbValuesAreKeptInOrder) {
  app::AppOptions options;
  ASSERT_TRUE(Parse({"--ab", "league=01", "--ab", "island_meta=1"}, options).run);
  // Must stop on a wrong size, because the lines below index both elements.
  ASSERT_EQ(options.ab.size(), 2u);
  // The value stays text: "01" keeps its zero.
  EXPECT_EQ(options.ab[0], (std::pair<std::string, std::string>{"league", "01"}));
  EXPECT_EQ(options.ab[1].first, "island_meta");
}

TEST(AppOptions, NowStartsTheWallClockAtTheMomentGiven) {
  app::AppOptions options;
  const char* argv[] = {"wormgame", "--now", "2026-03-03T10:30:00Z"};
  ASSERT_TRUE(app::ParseOptions(3, argv, options).run);
  ASSERT_TRUE(options.now.has_value());
  EXPECT_EQ(*options.now, engine::MakeUtc(2026, 3, 3, 10, 30));
  engine::StartedWallClock clock(*options.now);
  // The clock runs on from the given moment, so the difference is the short time since it was
  // started; 5 seconds leaves room for a slow machine.
  EXPECT_LT(clock.Now() - *options.now, std::chrono::seconds(5));
}
