#pragma once
// The outcome of an operation that can fail for reasons from outside (a file,
// the environment): either a value, or an error message naming what went wrong.
// On failure `value` is a default-constructed T, never a partly filled one.
#include <string>
#include <utility>

namespace engine {

template <class T>
struct Result {
  bool ok = false;
  T value{};
  std::string error;

  static Result Success(T v) { return Result{true, std::move(v), {}}; }
  static Result Failure(std::string message) { return Result{false, T{}, std::move(message)}; }

  explicit operator bool() const { return ok; }
};

}  // namespace engine
