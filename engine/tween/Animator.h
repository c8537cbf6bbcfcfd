#pragma once
// A small state-less animator over a ClipPlayer: named trigger and bool
// parameters, each bound to clips. A trigger plays its clip at the next
// Update and is used up; a bool plays its "on" clip when it turns true and
// its "off" clip (if any) when it turns false, also at the next Update.
// Parameters are found by name or by id (StringToHash).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class ClipPlayer;

class Animator : public Component {
 public:
  Animator() = default;
  // Parameters and their clips are copied; pending changes are not.
  Animator(const Animator& other);

  // The player whose clips the parameters play; null: the one on this object.
  Ref<ClipPlayer> player;

  static int StringToHash(std::string_view name);

  void AddTrigger(const std::string& name, const std::string& clip);
  void AddBool(const std::string& name, const std::string& onClip, const std::string& offClip = "");
  bool HasParameter(const std::string& name) const;

  // False (with a warning) for an unknown parameter or one of another kind.
  bool SetTrigger(const std::string& name);
  bool SetTrigger(int id);
  void ResetTrigger(const std::string& name);
  bool SetBool(const std::string& name, bool value);
  bool SetBool(int id, bool value);
  bool GetBool(const std::string& name) const;
  bool GetBool(int id) const;
  // Whether the trigger is set and not yet used.
  bool IsTriggerSet(const std::string& name) const;

  void OnCloned(const CloneMap& map) override;
  void Update() override;

 private:
  enum class Kind : uint8_t { Trigger, Bool };
  struct Parameter {
    std::string name;
    int id = 0;
    Kind kind = Kind::Trigger;
    std::string onClip;
    std::string offClip;
    bool value = false;
    bool pending = false;
  };
  Parameter* Find(int id);
  const Parameter* Find(int id) const;
  ClipPlayer* Player() const;

  std::vector<Parameter> parameters_;
};

}  // namespace engine
