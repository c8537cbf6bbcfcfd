/*
 * Checks ParseJson, ReadJsonFile and JsonReader: a limit of 64 nested arrays and objects, reported
 * with the position of the first bracket past it, and the two ways of treating unknown keys, an
 * exception or a logged warning.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/JsonReader.h"
#include "tests/support/TestSupport.h"

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(JsonReader, TextNestedDeeperThanTheLimitIsRefusedBeforeItIsParsed) {
  struct Case {
    const char* what;
    std::string text;
    const char* expected;  // nullptr: parses
  };
  // In the mixed case an opening pair takes 6 characters, so 32 pairs fill 192 columns and 64
  // levels, and the next brace at column 193 is one too many. Brackets inside strings don't count,
  // and the escaped quote there must not end the string. The unclosed text shows that the depth
  // check comes before the parser, which would otherwise report a parse error.
  const Case cases[] = {
      {"64 arrays", Repeat("[", 64) + Repeat("]", 64), nullptr},
      {"65 arrays", Repeat("[", 65) + Repeat("]", 65),
       "deep.json: nested deeper than 64 arrays and objects at line 1, column 65"},
      {"64 objects", Repeat(R"({"a":)", 63) + "{}" + Repeat("}", 63), nullptr},
      {"65 objects and arrays", Repeat(R"({"a":[)", 32) + "{}" + Repeat("]}", 32),
       "nested deeper than 64 arrays and objects at line 1, column 193"},
      {"5000 deep over many lines", Repeat("[\n", 5000) + Repeat("]", 5000),
       "nested deeper than 64 arrays and objects at line 65, column 1"},
      {"brackets in strings", "[\"" + Repeat("[{", 5000) + "\\\"[\", \"]\"]", nullptr},
      {"deep and broken", Repeat("[", 5000), "nested deeper than 64"},
      {"shallow and broken", "[[1,]]", "deep.json: parse error at line 1, column 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Result<nlohmann::json> r = engine::ParseJson(c.text, "deep.json");
    if (!c.expected) {
      EXPECT_TRUE(r) << r.error;
      continue;
    }
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
  }

  // The file form and the typed read go the same way.
  testsupport::TempDir dir;
  // Balanced text, valid but for its depth, so the refusal can come from the limit alone.
  testsupport::WriteFile(dir / "save.json", Repeat("[", 5000) + Repeat("]", 5000));
  const engine::Result<nlohmann::json> r = engine::ReadJsonFile<nlohmann::json>(dir / "save.json");
  EXPECT_FALSE(r);
  EXPECT_TRUE(r.error.starts_with((dir / "save.json").string() + ": nested deeper")) << r.error;
}

TEST(JsonReader, UnknownKeysAreRejectedOrWarnedAboutAsTheCallerChooses) {
  const nlohmann::json object = nlohmann::json::parse(R"({"speed": 1, "sped": 2})");
  const char* file = "tuning.json";

  try {
    engine::JsonReader(file, object, "tunings").CheckKeys({"speed"});
    // Reached if CheckKeys returns without throwing.
    ADD_FAILURE() << "the strict reader accepted a typo";
  } catch (const engine::JsonError& e) {
    EXPECT_STREQ(e.what(), "tuning.json: field 'tunings/sped': unknown key (a typo?)");
  }

  // Installed before the reader checks its keys, so the warning is captured.
  engine::LogCapture logs;
  const engine::JsonReader lenient(file, object, "tunings", engine::JsonReadPolicy::Warn("tw: "));
  lenient.CheckKeys({"speed"});
  EXPECT_EQ(logs.Messages(engine::LogLevel::Warn),
            std::vector<std::string>{"tw: tuning.json: unknown key \"tunings.sped\" ignored"});
  // The unknown key does not stop the known one from being read.
  EXPECT_EQ(lenient.Int("speed"), 1);
}

}  // namespace
