#pragma once
// The gaming-services core: an asynchronous start with an environment name,
// and a state the game polls.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

enum class GamingServicesState { Uninitialized, Initializing, Initialized };
std::string_view ToString(GamingServicesState state);

struct GamingServicesOptions {
  std::string environmentName;
};

class IGamingServices {
 public:
  virtual ~IGamingServices() = default;
  // `done` is called later with no error, or with the error's message.
  virtual void InitializeAsync(const GamingServicesOptions& options,
                               std::function<void(std::optional<std::string> error)> done) = 0;
  virtual GamingServicesState State() const = 0;
};

}  // namespace sdk
