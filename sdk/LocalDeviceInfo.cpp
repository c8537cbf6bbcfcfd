/*
 * Answers questions about the device from the config where a value is set there, and otherwise
 * from the desktop's environment variables, system files or screen. The system lookups try one
 * source after another and end in a fixed default, so they return a value even when nothing can be
 * read.
 */
#include "sdk/LocalDeviceInfo.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Screen.h"
#include "sdk/CallLog.h"
#include "sdk/ServicesConfig.h"

namespace sdk {
namespace {

constexpr const char* kService = "device";

// "en_GB.UTF-8" -> "GB"; empty when the locale names no country ("C", "POSIX").
std::string CountryOfLocale(std::string_view locale) {
  size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return {};
  std::string_view rest = locale.substr(underscore + 1);
  // Drops an encoding or modifier, so "de_DE@euro" leaves "DE". Without either, end is npos and
  // substr keeps the whole rest.
  size_t end = rest.find_first_of(".@");
  rest = rest.substr(0, end);
  // Regions that are not two characters long, as in "es_419", count as no country.
  if (rest.size() != 2) return {};
  return std::string(rest);
}

// The zone name from a path like "/usr/share/zoneinfo/Europe/Paris".
std::string ZoneOfPath(const std::string& path) {
  const std::string marker = "zoneinfo/";
  size_t at = path.find(marker);
  if (at == std::string::npos) return {};
  return path.substr(at + marker.size());
}

}  // namespace

std::string LocalDeviceInfo::SystemCountry() {
  // The first variable that names a country wins, not the first one set: LC_ALL=C with
  // LANG=en_GB.UTF-8 gives "GB".
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value) {
      std::string country = CountryOfLocale(value);
      if (!country.empty()) return country;
    }
  }
  return "US";
}

std::string LocalDeviceInfo::SystemTimeZone() {
  if (const char* tz = std::getenv("TZ"); tz && *tz) {
    // TZ may start with a colon, so ":Europe/Paris" becomes "Europe/Paris".
    std::string zone = tz[0] == ':' ? std::string(tz + 1) : std::string(tz);
    // A value with a slash is either a zone name, kept as it is, or a path into the zone database,
    // cut down to the name.
    if (zone.find('/') != std::string::npos) {
      std::string fromPath = ZoneOfPath(zone);
      return fromPath.empty() ? zone : fromPath;
    }
    // Other values without a slash, such as "EST5EDT", are passed over in favour of the system
    // files.
    if (zone == "UTC") return zone;
  }
  std::ifstream file("/etc/timezone");
  std::string line;
  if (file && std::getline(file, line) && !line.empty()) return line;
  std::error_code ec;
  // The error_code overload does not throw; if the path is missing or is no symlink, the lookup
  // goes on to "UTC".
  auto target = std::filesystem::read_symlink("/etc/localtime", ec);
  if (!ec) {
    std::string zone = ZoneOfPath(target.string());
    if (!zone.empty()) return zone;
  }
  return "UTC";
}

engine::Result<std::string> LocalDeviceInfo::CountryCode() {
  log_.Call(kService, "getCountry");
  // Tested first, so a forced failure wins over a configured country.
  if (config_.device.failReads)
    return engine::Result<std::string>::Failure("the locale cannot be read");
  return engine::Result<std::string>::Success(config_.device.country ? *config_.device.country
                                                                     : SystemCountry());
}

engine::Result<std::string> LocalDeviceInfo::TimeZoneId() {
  log_.Call(kService, "getTimeZone");
  if (config_.device.failReads)
    return engine::Result<std::string>::Failure("the time zone cannot be read");
  return engine::Result<std::string>::Success(config_.device.timeZone ? *config_.device.timeZone
                                                                      : SystemTimeZone());
}

// Unlike TimeZoneId, this neither logs nor heeds failReads.
std::string LocalDeviceInfo::RuntimeTimeZoneId() const {
  return config_.device.timeZone ? *config_.device.timeZone : SystemTimeZone();
}

float LocalDeviceInfo::ScreenDpi() const {
  return config_.device.dpi ? *config_.device.dpi : engine::Screen::dpi();
}

NetworkReachability LocalDeviceInfo::Reachability() const {
  // The offline flag overrides the configured network.
  return config_.offline ? NetworkReachability::NotReachable : config_.device.network;
}

DevicePlatform LocalDeviceInfo::Platform() const {
  return config_.device.platform;
}

void LocalDeviceInfo::OpenURL(const std::string& url) {
  log_.Call(kService, "openURL", {{"url", url}});
}

}  // namespace sdk
