/*
 * Turns service modes into their config words and back.
 */
#include "sdk/ServiceMode.h"

namespace sdk {

std::string_view ToString(ServiceMode mode) {
  switch (mode) {
    case ServiceMode::Fill:
      return "fill";
    case ServiceMode::Fail:
      return "fail";
    case ServiceMode::Unready:
      return "unready";
  }
  // Reached only by a value outside the three enumerators.
  return "fill";
}

// Matching is exact: "Fill" or an empty text gives nullopt.
std::optional<ServiceMode> ParseServiceMode(std::string_view text) {
  if (text == "fill") return ServiceMode::Fill;
  if (text == "fail") return ServiceMode::Fail;
  if (text == "unready") return ServiceMode::Unready;
  return std::nullopt;
}

}  // namespace sdk
