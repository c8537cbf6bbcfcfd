#include "game/core/PersistentDataManager.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PrefsDatabase.h"
#include "game/core/GameContext.h"
#include "game/core/IPersistentData.h"
#include "game/core/RecordFileName.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct FailingSaves {
  // The data directory while saves into it fail.
  fs::path dir;
};

fs::path& FailingDir() {
  return GameContext::Current().Slot<FailingSaves>().dir;
}

// The path of `fileName`, or an empty path with `why` set.
fs::path PathOf(const std::string& fileName, std::string* why) {
  const fs::path dir = engine::DataDirectory::Current();
  if (dir.empty()) {
    *why = "no data directory is set";
    return {};
  }
  // Whatever the caller: a record never reaches outside the data directory
  // nor over the store, the stand-ins' files or the log.
  if (std::string problem = RecordFileName::Problem(fileName); !problem.empty()) {
    *why = std::move(problem);
    return {};
  }
  return dir / fileName;
}

void LogReadFailure(const fs::path& path, std::string_view error) {
  // Engine messages start with the path, which the line already names.
  const std::string prefix = path.string() + ": ";
  if (error.starts_with(prefix)) error.remove_prefix(prefix.size());
  engine::log::Error("Failed to read from {} with exception {}", path.string(), error);
}

// Only files a record could have written: the store, the stand-ins' files, the
// log, temporaries and moved-aside damaged records all fail the name rule.
bool IsRecordFile(const fs::path& path) {
  const std::string name = path.filename().string();
  if (auto* kv = engine::KeyValueStore::Instance(); kv && !kv->Path().empty())
    if (name.starts_with(kv->Path().filename().string())) return false;
  return RecordFileName::IsValid(name);
}

// A file that was read but holds no valid record goes aside under a new name,
// so the first save starts the record fresh and the damaged one is kept.
void MoveAside(const fs::path& path) {
  std::string error;
  const fs::path aside = engine::PrefsDatabase::MoveAside(path, &error);
  if (aside.empty())
    engine::log::Error("PersistentDataManager: {} is damaged and cannot be moved aside ({})",
                       path.string(), error);
  else
    engine::log::Error("PersistentDataManager: moved the damaged {} to {}; the record starts fresh",
                       path.string(), aside.string());
}

}  // namespace

bool PersistentDataManager::DataExists(const std::string& name) {
  std::string why;
  const fs::path path = PathOf(name, &why);
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool PersistentDataManager::SaveData(const IPersistentData& data) {
  nlohmann::json j = nlohmann::json::object();
  try {
    data.ToJson(j);
    return WriteToFile(data.FileName(), j.dump());
  } catch (const std::exception& e) {
    // Text that is not valid UTF-8 cannot be written as JSON.
    engine::log::Error("Failed to write to {} with exception {}", data.FileName(), e.what());
    return false;
  }
}

bool PersistentDataManager::WriteToFile(const std::string& fileName, const std::string& contents) {
  std::string why;
  const fs::path path = PathOf(fileName, &why);
  if (path.empty()) {
    engine::log::Error("Failed to write to {} with exception {}", fileName, why);
    return false;
  }
  std::string error;
  fs::path& failingDir = FailingDir();
  if (!engine::WriteFileAtomic(path, contents, &error)) {
    // A full disk fails every save, many a frame: said once until one works.
    if (failingDir != path.parent_path())
      engine::log::Error("Failed to write to {} with exception {}", path.string(), error);
    failingDir = path.parent_path();
    return false;
  }
  if (failingDir == path.parent_path()) {
    engine::log::Info("Saves to {} work again", failingDir.string());
    failingDir.clear();
  }
  return true;
}

bool PersistentDataManager::LoadFromFile(const std::string& fileName, std::string& contents) {
  std::string why;
  const fs::path path = PathOf(fileName, &why);
  if (path.empty()) {
    LogReadFailure(fileName, why);
    contents.clear();
    return false;
  }
  std::string error;
  if (!engine::ReadFile(path, &contents, &error)) {
    LogReadFailure(path, error);
    contents.clear();
    return false;
  }
  return true;
}

bool PersistentDataManager::LoadData(IPersistentData& data) {
  const std::string name = data.FileName();
  if (!DataExists(name)) return false;
  std::string why;
  const fs::path path = PathOf(name, &why);
  engine::Result<nlohmann::json> parsed = engine::ReadJsonFile<nlohmann::json>(path);
  if (!parsed) {
    LogReadFailure(path, parsed.error);
    // A file that cannot be read at all may be fine; only one read and found
    // wrong is moved aside.
    std::string text, error;
    if (engine::ReadFile(path, &text, &error)) MoveAside(path);
    return false;
  }
  if (!parsed.value.is_object()) {
    LogReadFailure(path, "the file does not hold a JSON object");
    MoveAside(path);
    return false;
  }
  // Members of the file over the record's current values, applied in one go:
  // if any member has the wrong type the record is put back unchanged.
  nlohmann::json before = nlohmann::json::object();
  data.ToJson(before);
  nlohmann::json merged = before;
  for (auto it = parsed.value.begin(); it != parsed.value.end(); ++it)
    if (merged.contains(it.key())) merged[it.key()] = it.value();
  try {
    data.FromJson(merged);
  } catch (const std::exception& e) {
    data.FromJson(before);
    LogReadFailure(path, e.what());
    MoveAside(path);
    return false;
  }
  return true;
}

void PersistentDataManager::ClearData(const IPersistentData& data) {
  std::string why;
  const fs::path path = PathOf(data.FileName(), &why);
  if (path.empty()) return;
  std::error_code ec;
  fs::remove(path, ec);
}

void PersistentDataManager::ClearAllData() {
  const fs::path dir = engine::DataDirectory::Current();
  if (dir.empty()) return;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::error_code fileEc;
    if (entry.is_regular_file(fileEc) && IsRecordFile(entry.path()))
      fs::remove(entry.path(), fileEc);
  }
}

}  // namespace game
