/*
 * Reads and writes a small record through ReadJsonFile and WriteJsonFile. Error messages must
 * begin with the file's path; a failed read must return a default record, and a failed write must
 * leave the existing file as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "tests/support/TestSupport.h"

namespace {

// The defaulted operator== lets the tests compare a whole record with an expected one or with
// Save{}.
struct Save {
  int coins = 0;
  std::string name;
  std::vector<int> levels;
  bool operator==(const Save&) const = default;
};
// The generated from_json reads fields with at(), so a missing one throws instead of keeping its
// default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Save, coins, name, levels)

TEST(Json, BadInputFailsWithTheFileNamedAndNoPartialRecord) {
  struct Case {
    const char* what;
    const char* content;  // nullptr: the file does not exist
    const char* expected;
  };
  const Case cases[] = {
      {"not JSON", "coins: 5", "parse error at line 1, column 1"},
      {"truncated", "{\"coins\": 5,\n \"name\": \"wo", "parse error at line 2"},
      {"empty", "", "parse error"},
      {"wrong type", R"({"coins": "many", "name": "a", "levels": []})",
       "type must be number, but is string at /coins"},
      {"wrong nested type", R"({"coins": 5, "name": "a", "levels": [1, "x"]})",
       "type must be number, but is string at /levels/1"},
      {"missing field", R"({"coins": 5, "name": "a"})", "key 'levels' not found"},
      {"missing file", nullptr, "No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    const auto path = dir / "save.json";
    // Null leaves the file absent, while an empty string creates an empty file; the two give
    // different errors.
    if (c.content) testsupport::WriteFile(path, c.content);

    engine::Result<Save> r = engine::ReadJsonFile<Save>(path);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.starts_with(path.string() + ": ")) << r.error;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    // In the nested case coins and name are valid and the second level is not, so fields already
    // converted must not show up in the result.
    EXPECT_EQ(r.value, Save{});
  }
}

TEST(Json, RoundTripIsPrettyPrinted) {
  testsupport::TempDir dir;
  const auto path = dir / "save.json";
  const Save saved{120, "Wörm", {1, 2, 3}};
  std::string error;
  ASSERT_TRUE(engine::WriteJsonFile(path, saved, &error)) << error;

  engine::Result<Save> r = engine::ReadJsonFile<Save>(path);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, saved);
  EXPECT_NE(testsupport::ReadFile(path).find("{\n  \"coins\": 120,\n"), std::string::npos);
}

TEST(Json, UnwritableValueFailsWithoutTouchingTheFile) {
  testsupport::TempDir dir;
  const auto path = dir / "save.json";
  testsupport::WriteFile(path, "previous");
  std::string error;
  // These bytes can't occur in UTF-8, so turning the record into text fails before there is
  // anything to write.
  const Save invalidUtf8{1, "\xff\xfe", {}};
  EXPECT_FALSE(engine::WriteJsonFile(path, invalidUtf8, &error));
  EXPECT_TRUE(error.starts_with(path.string() + ": ")) << error;
  EXPECT_EQ(testsupport::ReadFile(path), "previous");
}

}  // namespace
