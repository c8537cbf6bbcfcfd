/*
 * Supplies the date and time through a replaceable clock source and converts between UTC moments,
 * local calendar fields, ISO 8601 text and Unix milliseconds. The WallClock functions that need
 * the present moment or a UTC offset ask g_source, so replacing it changes them all together. The
 * formatting, parsing and Unix conversions don't use the source.
 */
#include "engine/core/WallClock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {
const SystemWallClock g_system;
const IWallClock* g_source = &g_system;

using namespace std::chrono;
}  // namespace

SystemTime SystemWallClock::Now() const {
  return system_clock::now();
}

// The offset is that of the moment `t`, daylight saving included. tm_gmtoff counts seconds east of
// UTC.
int SystemWallClock::UtcOffsetMinutes(SystemTime t) const {
  std::time_t tt = system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&tt, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

namespace WallClock {
const IWallClock& Source() {
  return *g_source;
}
// Null brings back the system clock, so g_source is never null. Only the pointer is kept: the
// clock must outlive its use here.
void SetSource(const IWallClock* clock) {
  g_source = clock ? clock : &g_system;
}
SystemTime Now() {
  return g_source->Now();
}
LocalDateTime LocalNow() {
  return ToLocal(Now());
}

// Local time is UTC plus the offset, so the offset is subtracted: 12:00 at 120 minutes is 10:00
// UTC.
SystemTime FromLocal(const LocalDateTime& local, int utcOffsetMinutes) {
  return MakeUtc(local.year, local.month, local.day, local.hour, local.minute, local.second) +
         milliseconds(local.millisecond) - minutes(utcOffsetMinutes);
}

SystemTime FromLocal(const LocalDateTime& local) {
  const SystemTime asUtc =
      MakeUtc(local.year, local.month, local.day, local.hour, local.minute, local.second) +
      milliseconds(local.millisecond);
  // The offset is that of the moment itself: a second pass settles a change of offset between.
  SystemTime t = asUtc - minutes(g_source->UtcOffsetMinutes(asUtc));
  // Say the offset goes from 60 to 120 at 01:00 UTC and the local time is 01:30. The first pass
  // finds 120 and gives 23:30 the day before; the offset there is 60, so this pass gives 00:30
  // UTC.
  t = asUtc - minutes(g_source->UtcOffsetMinutes(t));
  return t;
}

LocalDateTime ToLocal(SystemTime t) {
  auto local = t + minutes(g_source->UtcOffsetMinutes(t));
  // floor rounds down before 1970 as well, so the time of day isn't negative. The day number
  // counts local days from 1970-01-01.
  auto day = floor<days>(local);
  year_month_day ymd{day};
  hh_mm_ss hms{floor<milliseconds>(local - day)};
  LocalDateTime out;
  out.year = static_cast<int>(ymd.year());
  out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  out.hour = static_cast<int>(hms.hours().count());
  out.minute = static_cast<int>(hms.minutes().count());
  out.second = static_cast<int>(hms.seconds().count());
  out.millisecond = static_cast<int>(hms.subseconds().count());
  out.dayOfWeek = static_cast<int>(weekday{day}.c_encoding());
  out.dayNumber = day.time_since_epoch().count();
  return out;
}
}  // namespace WallClock

std::string FormatIso8601(SystemTime t) {
  // Cuts to whole milliseconds without rounding, so 1.2349 seconds prints as 01.234.
  auto ms = floor<milliseconds>(t);
  auto day = floor<days>(ms);
  year_month_day ymd{day};
  hh_mm_ss hms{ms - day};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
                static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(hms.hours().count()),
                static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()),
                static_cast<int>(hms.subseconds().count()));
  return buf;
}

std::optional<SystemTime> ParseIso8601(const std::string& text) {
  int y, mo, d, h, mi, s;
  int n = 0;
  // The count of 19 characters makes short fields fail: "2024-1-05T10:00:00" ends at 18.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &n) != 6 ||
      n != 19)
    return std::nullopt;
  // Second 60 is let through for leap seconds and runs on into the next minute.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 ||
      s < 0)
    return std::nullopt;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok()) return std::nullopt;
  // The clock counts 64-bit nanoseconds from 1970, which hold only about
  // 1677-09 to 2262-04: a stored year outside the whole years in between
  // would overflow (a stored "9999" or "0001" is damage, not a date).
  if (y < kEarliestParsedYear || y > kLatestParsedYear) return std::nullopt;
  size_t i = 19;
  int millis = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    int digits = 0;
    int frac = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      // Digits after the third are read but dropped, and shorter fractions are filled up below:
      // ".12345" gives 123 and ".5" gives 500.
      if (digits < 3) frac = frac * 10 + (text[i] - '0');
      ++digits;
      ++i;
    }
    if (digits == 0) return std::nullopt;
    for (int k = digits; k < 3; ++k) frac *= 10;
    millis = frac;
  }
  int offsetMin = 0;
  if (i < text.size() && text[i] == 'Z') {
    ++i;
  } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    int sign = text[i] == '-' ? -1 : 1;
    int oh, om;
    if (std::sscanf(text.c_str() + i + 1, "%2d:%2d", &oh, &om) != 2) return std::nullopt;
    offsetMin = sign * (oh * 60 + om);
    // Skips the sign and the five characters of "hh:mm". A shorter offset such as "+2:00" puts `i`
    // past the end, and the length test below refuses it.
    i += 6;
  } else {
    // Text without a zone is refused, since it doesn't name one moment.
    return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  SystemTime t = sys_days{ymd} + hours{h} + minutes{mi} + std::chrono::seconds{s} +
                 milliseconds{millis} - minutes{offsetMin};
  return t;
}

// Nothing is checked here, unlike in ParseIso8601: the month must be 1 to 12, and hour 24 runs on
// into the next day.
SystemTime MakeUtc(int y, int mo, int d, int h, int mi, int s) {
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  return sys_days{ymd} + hours{h} + minutes{mi} + std::chrono::seconds{s};
}

// The cast cuts towards zero, so a moment 1.5 ms before 1970 gives -1.
int64_t ToUnixMillis(SystemTime t) {
  return duration_cast<milliseconds>(t.time_since_epoch()).count();
}
SystemTime FromUnixMillis(int64_t ms) {
  return SystemTime{duration_cast<system_clock::duration>(milliseconds{ms})};
}

}  // namespace engine
