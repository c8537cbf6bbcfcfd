/*
 * Turns every call and answer into a record in memory and, while a file is open, also into one
 * JSON line in a buffer. Append does this for both kinds; OpenFile turns file output on, Flush
 * moves the buffer to disk, and a failed write turns output off while recording in memory goes on.
 */
#include "sdk/CallLog.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sdk {

CallLog::~CallLog() {
  Flush();
}

void CallLog::Call(std::string_view service, std::string_view call, nlohmann::ordered_json args) {
  Append(service, call, false, std::move(args));
}

void CallLog::Event(std::string_view service, std::string_view event, nlohmann::ordered_json args) {
  Append(service, event, true, std::move(args));
}

void CallLog::Append(std::string_view service, std::string_view name, bool isEvent,
                     nlohmann::ordered_json args) {
  CallRecord r;
  r.t = engine::Time::realtimeSinceStartup();
  r.frame = engine::Time::frameCount();
  r.service = service;
  r.name = name;
  r.isEvent = isEvent;
  // Null or array arguments are dropped, leaving an empty object that adds no fields.
  if (args.is_object()) r.args = std::move(args);
  if (writing_) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    // Only the file gets milliseconds, 1.23456 becoming 1.235; the record keeps the full value.
    line["t"] = std::round(r.t * 1000.0) / 1000.0;
    line["frame"] = r.frame;
    line["service"] = r.service;
    line[isEvent ? "event" : "call"] = r.name;
    for (auto it = r.args.begin(); it != r.args.end(); ++it) line[it.key()] = it.value();
    // Texts come from the game and the config file; replace bad UTF-8 rather
    // than lose the line.
    buffer_ += line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    buffer_ += '\n';
  }
  // Moved last, because the line above is built from the record's fields.
  records_.push_back(std::move(r));
}

size_t CallLog::Count(std::string_view service, std::string_view name) const {
  size_t n = 0;
  for (const auto& r : records_)
    if (r.service == service && r.name == name) ++n;
  return n;
}

// The pointer leads into records_, so do not keep it past the next record or Clear.
const CallRecord* CallLog::Last(std::string_view service, std::string_view name) const {
  for (auto it = records_.rbegin(); it != records_.rend(); ++it)
    if (it->service == service && it->name == name) return &*it;
  return nullptr;
}

std::vector<std::string> CallLog::Sequence(bool events) const {
  std::vector<std::string> out;
  for (const auto& r : records_)
    if (events || !r.isEvent) out.push_back(r.service + "." + r.name);
  return out;
}

bool CallLog::OpenFile(const std::filesystem::path& file) {
  // Lines still in the buffer belong to the previous file and must go out before it is closed.
  Flush();
  out_.close();
  writing_ = false;
  path_ = file;
  out_.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out_) {
    engine::log::Error("sdk: cannot write the service log {}; recording in memory only",
                       file.string());
    return false;
  }
  writing_ = true;
  return true;
}

void CallLog::Flush() {
  if (!writing_ || buffer_.empty()) return;
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  out_.flush();
  // Emptied even when the write failed, so those lines remain only as records in memory.
  buffer_.clear();
  if (!out_) {
    engine::log::Error("sdk: writing the service log {} failed; recording in memory only",
                       path_.string());
    writing_ = false;
  }
}

}  // namespace sdk
