#pragma once
// Saves, loads and deletes JSON records in the data directory. A file that
// cannot be read, is not valid JSON, is cut short or holds a member of the
// wrong type leaves the record exactly as it was, logs the read-failure line
// and reports false. A file that was read but holds no valid record is also
// moved aside to "<name>.damaged-YYYYMMDD-HHMMSS" (logged), as the key-value
// store does with a damaged store: the next save starts the record fresh and
// the damaged file is kept.
//
// Record names follow RecordFileName; any other name is refused (logged),
// whoever asks, so no record is ever written over another of the game's files.
#include <string>

namespace game {

class IPersistentData;

class PersistentDataManager {
 public:
  static bool DataExists(const std::string& name);
  static bool SaveData(const IPersistentData& data);
  static bool WriteToFile(const std::string& fileName, const std::string& contents);
  static bool LoadData(IPersistentData& data);
  static bool LoadFromFile(const std::string& fileName, std::string& contents);
  static void ClearData(const IPersistentData& data);
  // Deletes every record file directly in the data directory; folders, the
  // key-value store, the stand-ins' files, the logs and moved-aside damaged
  // records are left alone.
  static void ClearAllData();
};

}  // namespace game
