#pragma once
// Local date and time, from a replaceable source so that daily and weekly
// rules can be tested. Times are UTC time points; the local view applies the
// source's UTC offset.
#include <chrono>
#include <optional>
#include <string>

namespace engine {

using SystemTime = std::chrono::system_clock::time_point;

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 4;      // 0 = Sunday
  int64_t dayNumber = 0;  // days since 1970-01-01 in local time
};

class IWallClock {
 public:
  virtual ~IWallClock() = default;
  virtual SystemTime Now() const = 0;
  // Offset of local time from UTC at `t`, in minutes.
  virtual int UtcOffsetMinutes(SystemTime t) const = 0;
};

class SystemWallClock final : public IWallClock {
 public:
  SystemTime Now() const override;
  int UtcOffsetMinutes(SystemTime t) const override;
};

// A clock that moves only when told; for tests and tools.
class ManualWallClock final : public IWallClock {
 public:
  explicit ManualWallClock(SystemTime start = SystemTime{}, int utcOffsetMinutes = 0)
      : now_(start), offset_(utcOffsetMinutes) {}
  SystemTime Now() const override { return now_; }
  int UtcOffsetMinutes(SystemTime) const override { return offset_; }
  void Set(SystemTime t) { now_ = t; }
  void Advance(std::chrono::milliseconds d) { now_ += d; }
  void SetUtcOffsetMinutes(int m) { offset_ = m; }

 private:
  SystemTime now_;
  int offset_;
};

// The system clock moved to start at `start`: it runs on in real time from
// there, in the system's time zone. For trying a day change (`--now`).
class StartedWallClock final : public IWallClock {
 public:
  explicit StartedWallClock(SystemTime start) : shift_(start - std::chrono::system_clock::now()) {}
  SystemTime Now() const override { return std::chrono::system_clock::now() + shift_; }
  int UtcOffsetMinutes(SystemTime t) const override { return system_.UtcOffsetMinutes(t); }

 private:
  std::chrono::system_clock::duration shift_;
  SystemWallClock system_;
};

namespace WallClock {
const IWallClock& Source();
// Replaces the source; nullptr restores the system clock. Not owned.
void SetSource(const IWallClock* clock);
SystemTime Now();
LocalDateTime LocalNow();
LocalDateTime ToLocal(SystemTime t);
// The moment a local date and time names, by the source's UTC offset there
// (year, month, day, hour, minute, second and millisecond are read).
SystemTime FromLocal(const LocalDateTime& local);
// The same at a fixed UTC offset (an offset kept from another moment, so a
// daylight-saving change between does not move the result). In both, a day
// past the month's end runs on into the next months ("December 35" is 4 January).
SystemTime FromLocal(const LocalDateTime& local, int utcOffsetMinutes);
}  // namespace WallClock

// "2026-12-26T09:08:37.123Z": culture-independent, round-trips exactly to the millisecond.
std::string FormatIso8601(SystemTime t);
// The years a parsed date may fall in: the whole years a SystemTime holds,
// with months to spare for a UTC offset.
inline constexpr int kEarliestParsedYear = 1678;
inline constexpr int kLatestParsedYear = 2261;
// Accepts the form above, with or without fraction, with "Z" or "+hh:mm", in
// the years above; nullopt otherwise.
std::optional<SystemTime> ParseIso8601(const std::string& text);
SystemTime MakeUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
int64_t ToUnixMillis(SystemTime t);
SystemTime FromUnixMillis(int64_t ms);

}  // namespace engine
