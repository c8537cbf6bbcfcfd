#pragma once
// Saves, loads and deletes JSON records in the data directory. A file that
// cannot be read, is not valid JSON, is cut short or holds a member of the
// wrong type leaves the record exactly as it was, logs the read-failure line
// and reports false.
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
  // key-value store and the logs are left alone.
  static void ClearAllData();
};

}  // namespace game
