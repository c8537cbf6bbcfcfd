#pragma once
// What the game asked of the outside services and what they answered, one
// record per call or answer. Kept in memory for tests and written as JSON lines
// ({"t": real seconds, "frame": n, "service": ..., "call"|"event": ..., args...})
// through a buffer that is flushed once per frame, never per call.
//
// Queries that the game polls every frame (readiness, states) are not recorded,
// and neither are SDK keys: a key is written as "<hidden>".
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Json.h"

namespace sdk {

struct CallRecord {
  double t = 0.0;
  uint64_t frame = 0;
  std::string service;
  std::string name;
  bool isEvent = false;  // an answer of the service, not a call of the game
  nlohmann::ordered_json args = nlohmann::ordered_json::object();
};

class CallLog {
 public:
  static constexpr const char* kHidden = "<hidden>";

  CallLog() = default;
  ~CallLog();
  CallLog(const CallLog&) = delete;
  CallLog& operator=(const CallLog&) = delete;

  void Call(std::string_view service, std::string_view call,
            nlohmann::ordered_json args = nlohmann::ordered_json::object());
  void Event(std::string_view service, std::string_view event,
             nlohmann::ordered_json args = nlohmann::ordered_json::object());

  const std::vector<CallRecord>& Records() const { return records_; }
  // Calls and events of `service` named `name`.
  size_t Count(std::string_view service, std::string_view name) const;
  const CallRecord* Last(std::string_view service, std::string_view name) const;
  // "service.name" of every record, in order; only the calls unless `events`.
  std::vector<std::string> Sequence(bool events = false) const;
  void Clear() { records_.clear(); }

  // Starts writing to `file` (emptied first). On failure logs why and keeps
  // recording in memory only.
  bool OpenFile(const std::filesystem::path& file);
  void Flush();
  const std::filesystem::path& file() const { return path_; }

 private:
  void Append(std::string_view service, std::string_view name, bool isEvent,
              nlohmann::ordered_json args);

  std::vector<CallRecord> records_;
  std::filesystem::path path_;
  std::ofstream out_;
  std::string buffer_;
  bool writing_ = false;
};

}  // namespace sdk
