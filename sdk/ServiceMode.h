#pragma once
// How a local stand-in answers: as a working service (fill), with failures
// (fail), or never (unready).
#include <optional>
#include <string_view>

namespace sdk {

enum class ServiceMode { Fill, Fail, Unready };

std::string_view ToString(ServiceMode mode);
// "fill", "fail" or "unready"; nullopt for anything else.
std::optional<ServiceMode> ParseServiceMode(std::string_view text);

}  // namespace sdk
