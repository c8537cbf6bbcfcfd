#pragma once
// One A/B test: a key, the control group's default value and the current
// value. A test is in its control group while its value equals the default.
// Values are never saved; every start sets them afresh.
//
// The test object holds only its key and default: its value, group and
// listeners belong to the run (GameContext), so the tests declared once for
// the whole program start every run at their defaults. A run that has not
// touched a test reads it as (default, control group).
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Event.h"
#include "game/core/GameContext.h"

namespace game {

template <class T>
class ABTestBase {
  struct RunValue {
    T value{};
    bool isControlGroup = true;
    engine::Event<const T&> onValueUpdated;
  };
  // Keyed by the test object.
  using RunValues = std::unordered_map<const ABTestBase*, RunValue>;

 public:
  // Subscribe and Raise go to the current run's listeners of this test.
  class ValueUpdatedEvent {
   public:
    explicit ValueUpdatedEvent(const ABTestBase& test) : test_(test) {}
    template <class Fn>
    [[nodiscard]] engine::Subscription Subscribe(Fn fn, const engine::Object* owner = nullptr,
                                                 int priority = 0) {
      return test_.Run().onValueUpdated.Subscribe(std::move(fn), owner, priority);
    }
    void Raise(const T& value) { test_.Run().onValueUpdated.Raise(value); }
    size_t ListenerCount() const { return test_.Run().onValueUpdated.ListenerCount(); }

   private:
    const ABTestBase& test_;
  };

  // Touches no run: the program's tests are made before any context.
  ABTestBase(std::string key, T defaultValue)
      : Key(std::move(key)), DefaultValue(std::move(defaultValue)), OnValueUpdated(*this) {}
  virtual ~ABTestBase() {
    // A later test made at the same address must not inherit this one's value.
    if (GameContext* context = GameContext::CurrentIfAny())
      if (RunValues* values = context->Find<RunValues>()) values->erase(this);
  }
  ABTestBase(const ABTestBase&) = delete;
  ABTestBase& operator=(const ABTestBase&) = delete;

  const T& Value() const { return Run().value; }
  // Every write updates the control-group flag and raises OnValueUpdated,
  // also when the value does not change.
  void SetValue(T value) {
    RunValue& run = Run();
    run.value = std::move(value);
    run.isControlGroup = run.value == DefaultValue;
    run.onValueUpdated.Raise(run.value);
  }
  bool IsControlGroup() const { return Run().isControlGroup; }

  // Reads the test's value from the remote configuration, where it has one.
  virtual void GetRemoteValue() = 0;

  const std::string Key;
  const T DefaultValue;
  ValueUpdatedEvent OnValueUpdated;

 private:
  // The run's entries are the run's, not the test object's: reading one is const.
  RunValue& Run() const {
    RunValues& values = GameContext::Current().Slot<RunValues>();
    auto it = values.find(this);
    if (it == values.end()) {
      it = values.try_emplace(this).first;
      it->second.value = DefaultValue;
    }
    return it->second;
  }
};

}  // namespace game
