#pragma once
// One A/B test: a key, the control group's default value and the current
// value. A test is in its control group while its value equals the default.
// Values are never saved; every start sets them afresh.
#include <string>
#include <utility>

#include "engine/core/Event.h"

namespace game {

template <class T>
class ABTestBase {
 public:
  ABTestBase(std::string key, T defaultValue)
      : Key(std::move(key)), DefaultValue(std::move(defaultValue)) {
    SetValue(DefaultValue);
  }
  virtual ~ABTestBase() = default;
  ABTestBase(const ABTestBase&) = delete;
  ABTestBase& operator=(const ABTestBase&) = delete;

  const T& Value() const { return value_; }
  // Every write updates the control-group flag and raises OnValueUpdated,
  // also when the value does not change.
  void SetValue(T value) {
    value_ = std::move(value);
    isControlGroup_ = value_ == DefaultValue;
    OnValueUpdated.Raise(value_);
  }
  bool IsControlGroup() const { return isControlGroup_; }

  // Reads the test's value from the remote configuration, where it has one.
  virtual void GetRemoteValue() = 0;

  const std::string Key;
  const T DefaultValue;
  engine::Event<const T&> OnValueUpdated;

 private:
  T value_{};
  bool isControlGroup_ = true;
};

}  // namespace game
