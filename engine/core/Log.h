#pragma once
// Logging over spdlog. Messages carry their own tags ("GM:: ", "TW--> "), so the
// pattern adds only the level. Tests attach a LogCapture to read what was logged.
#include <fmt/format.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Trace, Debug, Info, Warn, Error, Off };

namespace log {

void Write(LogLevel level, std::string_view message);

template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

// Console threshold (the capture sees everything regardless).
void SetLevel(LogLevel level);
LogLevel GetLevel();
// Also append every line to a file (the data directory's log); empty path stops it.
void SetFile(const std::string& path);

}  // namespace log

struct LogRecord {
  LogLevel level;
  std::string message;
};

// Collects every message written while it is alive. Thread-safe.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogRecord> Records() const;
  std::vector<std::string> Messages(LogLevel atLeast = LogLevel::Trace) const;
  // True when some message contains `text`.
  bool Contains(std::string_view text, LogLevel atLeast = LogLevel::Trace) const;
  size_t Count(std::string_view text) const;
  void Clear();

  void Push(LogLevel level, std::string_view message);

 private:
  mutable std::mutex mutex_;
  std::vector<LogRecord> records_;
};

}  // namespace engine
