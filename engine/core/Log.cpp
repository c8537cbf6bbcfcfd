/*
 * Sends each message, under one mutex, to the live captures, the console and, when one is set, a
 * file. The threshold is compared for the console only. A LogCapture registers itself on
 * construction and unregisters on destruction, and guards its records with a mutex of its own,
 * taken after the shared one while a message is written.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  std::vector<LogCapture*> captures;
  LogLevel level = LogLevel::Info;
};

LogState& State() {
  static LogState* state = [] {
    // Never deleted, so messages and captures still find it while static objects are destroyed at
    // exit.
    auto* s = new LogState();
    // Logger names stay inside spdlog's registry: the pattern prints none.
    s->console = spdlog::stderr_color_mt("engine");
    s->console->set_pattern("%^[%l]%$ %v");
    // Write does the filtering, so the logger must let everything through; spdlog's default level
    // would drop Debug and Trace.
    s->console->set_level(spdlog::level::trace);
    return s;
  }();
  return *state;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Trace:
      return spdlog::level::trace;
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warn:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Off:
      return spdlog::level::off;
  }
  return spdlog::level::info;
}

}  // namespace

namespace log {

void Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (LogCapture* c : s.captures) c->Push(level, message);
  // With the threshold at Warn, an Info message is captured but not printed, while Error is
  // printed. The test for Off is needed because a message written at level Off would otherwise
  // pass the comparison.
  if (level >= s.level && s.level != LogLevel::Off) s.console->log(ToSpd(level), message);
  if (s.file) s.file->log(ToSpd(level), message);
}

void SetLevel(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.level = level;
}

LogLevel GetLevel() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.level;
}

void SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) {
    s.file->flush();
    // spdlog refuses a second logger of the same name, so the old one must leave its registry
    // before another file is opened.
    spdlog::drop(s.file->name());
    s.file.reset();
  }
  if (path.empty()) return;
  try {
    s.file = spdlog::basic_logger_mt("engine-file", path);
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    // Every line reaches the file as it is written, so a crash keeps the story
    // up to its last line and a person can follow the file while the game runs.
    s.file->flush_on(spdlog::level::trace);
  } catch (const spdlog::spdlog_ex& e) {
    // Goes straight to the console logger: Write would lock the mutex already held here. The file
    // logger stays null and logging continues without it.
    s.console->error("cannot open log file {}: {}", path, e.what());
  }
}

}  // namespace log

LogCapture::LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& s = State();
  // Write pushes under this same mutex, so no message can reach the capture once it is removed.
  std::lock_guard lock(s.mutex);
  s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

void LogCapture::Push(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  records_.push_back({level, std::string(message)});
}

std::vector<LogRecord> LogCapture::Records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

std::vector<std::string> LogCapture::Messages(LogLevel atLeast) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& r : records_)
    if (r.level >= atLeast) out.push_back(r.message);
  return out;
}

bool LogCapture::Contains(std::string_view text, LogLevel atLeast) const {
  std::lock_guard lock(mutex_);
  return std::any_of(records_.begin(), records_.end(), [&](const LogRecord& r) {
    return r.level >= atLeast && r.message.find(text) != std::string::npos;
  });
}

// Counts records, not occurrences: a message holding the text twice adds one. Records of every
// level are searched.
size_t LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(
      std::count_if(records_.begin(), records_.end(),
                    [&](const LogRecord& r) { return r.message.find(text) != std::string::npos; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

}  // namespace engine
