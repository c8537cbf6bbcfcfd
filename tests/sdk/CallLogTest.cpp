/*
 * Checks that service calls are recorded in memory at once and reach a file of JSON lines later,
 * at the end of an engine frame or on a flush.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "sdk/IAdMediation.h"
#include "sdk/Services.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(CallLogTest, RecordsInMemoryAndWritesOneLinePerRecordAtFrameEnd) {
  testsupport::TempDir dir;
  engine::Engine engine{engine::EngineConfig{0.25}};
  // Ticked before the services exist, so the clock stands at 0.25 s in frame 1 when the calls are
  // made; the expected line relies on both numbers.
  engine.Tick();
  sdk::Services& services =
      sdk::Services::Install(engine, sdk::ServicesConfig{}, dir / "log.jsonl");
  services.ads().SetSdkKey("secret-key");
  services.ads().SetUserId("USER_ID");
  EXPECT_EQ(services.calls().Records().size(), 2u);
  EXPECT_EQ(testsupport::ReadFile(dir / "log.jsonl"), "") << "written before the frame ended";

  engine.Tick();
  std::istringstream lines(testsupport::ReadFile(dir / "log.jsonl"));
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  // The key is masked before it is written, while the user id on the next line stays readable.
  EXPECT_EQ(first, R"({"t":0.25,"frame":1,"service":"ads","call":"setSdkKey","key":"<hidden>"})");
  EXPECT_EQ(nlohmann::json::parse(second)["userId"], "USER_ID");
  EXPECT_EQ(testsupport::ReadFile(dir / "log.jsonl").find("secret-key"), std::string::npos);
}

TEST(CallLogTest, ATextThatIsNotUtf8StillMakesItsLine) {
  testsupport::TempDir dir;
  sdk::CallLog log;
  ASSERT_TRUE(log.OpenFile(dir / "log.jsonl"));
  // The byte 0xff never occurs in valid UTF-8, and the JSON library by default throws when it
  // writes such a string.
  log.Call("ads", "showRewardedAd", {{"placement", std::string("bad\xff")}});
  log.Flush();
  std::string text = testsupport::ReadFile(dir / "log.jsonl");
  EXPECT_NE(text.find("showRewardedAd"), std::string::npos);
  EXPECT_NO_THROW(nlohmann::json::parse(text));
}

TEST(CallLogTest, AFileThatCannotBeWrittenLeavesTheMemoryRecord) {
  engine::LogCapture logs;
  sdk::CallLog log;
  // Failing to open is reported and logged, but later calls and flushes must still work.
  EXPECT_FALSE(log.OpenFile("/nonexistent-dir/log.jsonl"));
  log.Call("ads", "initialize");
  log.Flush();
  EXPECT_EQ(log.Count("ads", "initialize"), 1u);
  EXPECT_TRUE(logs.Contains("/nonexistent-dir/log.jsonl", engine::LogLevel::Error));
}

}  // namespace
