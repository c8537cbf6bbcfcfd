// The first ten shipped levels played twice in one process, with one seed and
// one frame step, must leave the same state behind: the saved records, the
// key-value store, every worm's transforms and the services' call log. A
// difference means some process-wide state outlived the first run.
//
// With WG_STATE_HASH_FILE set, the hash (first line) and the state it was
// taken of are written there, so that two builds can be compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PrefsDatabase.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "sdk/CallLog.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kSeed = 20260105;

// Positions, angles and distances are rounded to 1e-4 before they are hashed.
// The two builds CI compares (optimised, and -O1 with sanitizers) may inline
// and constant-fold differently, so a sine or a sum can differ in its last
// bits while every game decision stays the same; 1e-4 is far below anything
// a player or a rule can tell apart and far above float noise at level sizes.
double Rounded(double v) {
  const double r = std::round(v * 1e4) / 1e4;
  return r == 0.0 ? 0.0 : r;  // no "-0"
}

std::string Number(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.4f", Rounded(v));
  return buf;
}

template <class Json>
Json RoundedJson(Json j) {
  if (j.is_number_float()) return Json(Rounded(j.template get<double>()));
  if (j.is_structured())
    for (auto& item : j) item = RoundedJson(item);
  return j;
}

uint64_t Fnv1a(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string Hex(uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// A worm's object and everything under it, as local transforms.
void DescribeTree(const engine::Transform& t, const std::string& path, std::ostringstream& out) {
  const glm::vec3 p = t.localPosition();
  const glm::quat q = t.localRotation();
  const glm::vec3 s = t.localScale();
  out << "  " << path << (t.gameObject().activeSelf() ? "" : " (inactive)") << " p " << Number(p.x)
      << ' ' << Number(p.y) << ' ' << Number(p.z) << " q " << Number(q.w) << ' ' << Number(q.x)
      << ' ' << Number(q.y) << ' ' << Number(q.z) << " s " << Number(s.x) << ' ' << Number(s.y)
      << ' ' << Number(s.z) << '\n';
  for (size_t i = 0; i < t.childCount(); ++i) {
    const engine::Transform& child = *t.GetChild(i);
    DescribeTree(child, path + "/" + child.gameObject().name(), out);
  }
}

void DescribeWorms(const game::Level& level, std::ostringstream& out) {
  out << "worms of " << level.Name() << '\n';
  int index = 0;
  for (const engine::Ref<game::Worm>& ref : level.Worms()) {
    const game::Worm* worm = ref.get();
    if (!worm) {
      out << "  " << index++ << " gone\n";
      continue;
    }
    DescribeTree(worm->transform(), std::to_string(index++), out);
  }
}

// Every file in the data directory but the key-value store's own, which is
// described by its values.
void DescribeRecords(const fs::path& dataDir, std::ostringstream& out) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dataDir))
    if (entry.is_regular_file() &&
        !entry.path().filename().string().starts_with(engine::KeyValueStore::kDefaultFileName))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string text = testsupport::ReadFile(file);
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    out << "file " << file.filename().string() << ' '
        << (json.is_discarded() ? "bytes " + Hex(Fnv1a(text)) : RoundedJson(json).dump()) << '\n';
  }
}

void DescribeStore(const fs::path& file, std::ostringstream& out) {
  engine::PrefsDatabase db;
  engine::PrefsMap values;
  std::string reason;
  if (db.Open(file, &values, &reason) != engine::PrefsDatabase::OpenStatus::kOk) {
    out << "store unreadable: " << reason << '\n';
    return;
  }
  std::vector<std::string> keys;
  for (const auto& [key, value] : values) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  for (const std::string& key : keys) {
    const engine::PrefsValue& v = values.at(key);
    out << "pref " << key << ' ';
    if (const int* i = std::get_if<int>(&v)) out << "int " << *i;
    if (const float* f = std::get_if<float>(&v)) out << "float " << Number(*f);
    if (const std::string* s = std::get_if<std::string>(&v)) out << "string " << *s;
    out << '\n';
  }
}

void DescribeCalls(const sdk::CallLog& calls, std::ostringstream& out) {
  for (const sdk::CallRecord& r : calls.Records())
    out << "call " << Number(r.t) << " #" << r.frame << ' ' << r.service << '.' << r.name
        << (r.isEvent ? " event " : " ") << RoundedJson(r.args).dump() << '\n';
}

struct RunState {
  std::string text;
  uint64_t hash = 0;
};

// Plays levels 1 to 10 the player's way, then describes what the run left.
// Fatal failures end the run early; callers check HasFatalFailure().
void PlayTenLevels(RunState& state) {
  HarnessOptions options;
  options.seed = kSeed;
  options.fixedDt = 1.0 / 60.0;
  // Neither the machine's locale nor its time zone may reach the run.
  options.services.device.country = "US";
  options.services.device.timeZone = "UTC";
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();

  std::ostringstream out;
  for (int number = 1; number <= 10; ++number) {
    SCOPED_TRACE("level " + std::to_string(number));
    ASSERT_TRUE(game.RunUntilPlaying());
    game::Level* level = game.CurrentLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(game.PlayCurrentLevel()) << level->CurrentWormCount() << " worms left";
    // The level's record is zeroed once it is unloaded: take it now.
    DescribeWorms(*level, out);
    DescribeRecords(game.DataDir(), out);
    DescribeStore(game.Store().Path(), out);
    ASSERT_TRUE(TapButton(game, "LevelCompleteNextButton"));
  }
  // From level 11 the home screen comes between levels; its play loads
  // level 11, and level 10's record is written back.
  ASSERT_TRUE(TapButton(game, "HomePlayButton"));
  ASSERT_TRUE(game.RunUntilPlaying());
  game.Store().Commit();

  out << "at the end\n";
  DescribeRecords(game.DataDir(), out);
  DescribeStore(game.Store().Path(), out);
  DescribeCalls(game.Calls(), out);
  state.text = out.str();
  state.hash = Fnv1a(state.text);
}

std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool ha = static_cast<bool>(std::getline(sa, la));
    const bool hb = static_cast<bool>(std::getline(sb, lb));
    if (!ha && !hb) return "none";
    if (!ha || !hb || la != lb)
      return "line " + std::to_string(line) + ":\n  first:  " + (ha ? la : "<end>") +
             "\n  second: " + (hb ? lb : "<end>");
  }
}

TEST(TenLevelsStateHash, TwoRunsInOneProcessLeaveTheSameState) {
  RunState first, second;
  PlayTenLevels(first);
  ASSERT_FALSE(HasFatalFailure());
  PlayTenLevels(second);
  ASSERT_FALSE(HasFatalFailure());

  // Each part of the state is there: records, worms, the store, calls.
  EXPECT_NE(first.text.find("\nfile "), std::string::npos);
  EXPECT_NE(first.text.find("worms of "), std::string::npos);
  EXPECT_NE(first.text.find("\npref level_ int 11\n"), std::string::npos);
  EXPECT_NE(first.text.find("\ncall "), std::string::npos);
  EXPECT_EQ(first.hash, second.hash) << FirstDifference(first.text, second.text);

  if (const char* path = std::getenv("WG_STATE_HASH_FILE"); path && *path)
    testsupport::WriteFile(path, Hex(first.hash) + "\n" + first.text);
}

}  // namespace
}  // namespace gametest
