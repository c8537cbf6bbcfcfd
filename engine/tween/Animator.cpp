/*
 * Turns parameter changes into clip plays. The setters find a parameter by id and mark it pending
 * without playing anything. Update then picks the clip for each pending parameter and hands it to
 * the ClipPlayer, so changes made between two updates take effect together.
 */
#include "engine/tween/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/ClipPlayer.h"

namespace engine {

// Bools are reset as well as triggers, so a copy starts with every parameter false and
// SetBool(true) on it plays the on clip.
Animator::Animator(const Animator& other) : Component(other), player(other.player) {
  parameters_ = other.parameters_;
  for (Parameter& p : parameters_) {
    p.value = false;
    p.pending = false;
  }
}

void Animator::OnCloned(const CloneMap& map) {
  map.Remap(player);
}

int Animator::StringToHash(std::string_view name) {
  // FNV-1a: stable across runs, so ids may be kept in constants.
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast makes a non-ASCII byte hash the same whether char is signed or not.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::AddTrigger(const std::string& name, const std::string& clip) {
  Parameter p;
  p.name = name;
  p.id = StringToHash(name);
  p.kind = Kind::Trigger;
  p.onClip = clip;
  // Adding a known name replaces the whole parameter in place, which also drops its value and any
  // pending change.
  if (Parameter* old = Find(p.id))
    *old = p;
  else
    parameters_.push_back(p);
}

void Animator::AddBool(const std::string& name, const std::string& onClip,
                       const std::string& offClip) {
  Parameter p;
  p.name = name;
  p.id = StringToHash(name);
  p.kind = Kind::Bool;
  p.onClip = onClip;
  p.offClip = offClip;
  if (Parameter* old = Find(p.id))
    *old = p;
  else
    parameters_.push_back(p);
}

bool Animator::HasParameter(const std::string& name) const {
  return Find(StringToHash(name)) != nullptr;
}

Animator::Parameter* Animator::Find(int id) {
  for (Parameter& p : parameters_)
    if (p.id == id) return &p;
  return nullptr;
}

const Animator::Parameter* Animator::Find(int id) const {
  for (const Parameter& p : parameters_)
    if (p.id == id) return &p;
  return nullptr;
}

bool Animator::SetTrigger(const std::string& name) {
  return SetTrigger(StringToHash(name));
}

bool Animator::SetTrigger(int id) {
  Parameter* p = Find(id);
  if (!p || p->kind != Kind::Trigger) {
    log::Warn("Animator '{}': no trigger parameter with id {}", gameObject().name(), id);
    return false;
  }
  p->value = true;
  p->pending = true;
  return true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (Parameter* p = Find(StringToHash(name)); p && p->kind == Kind::Trigger)
    p->value = p->pending = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
  const Parameter* p = Find(StringToHash(name));
  return p && p->kind == Kind::Trigger && p->value;
}

bool Animator::SetBool(const std::string& name, bool value) {
  return SetBool(StringToHash(name), value);
}

bool Animator::SetBool(int id, bool value) {
  Parameter* p = Find(id);
  if (!p || p->kind != Kind::Bool) {
    log::Warn("Animator '{}': no bool parameter with id {}", gameObject().name(), id);
    return false;
  }
  // Setting the value it already has queues nothing: a first SetBool(false) plays no off clip, as
  // bools start false.
  if (p->value != value) p->pending = true;
  p->value = value;
  return true;
}

bool Animator::GetBool(const std::string& name) const {
  return GetBool(StringToHash(name));
}

bool Animator::GetBool(int id) const {
  const Parameter* p = Find(id);
  return p && p->kind == Kind::Bool && p->value;
}

ClipPlayer* Animator::Player() const {
  if (ClipPlayer* p = player.get()) return p;
  return GetComponent<ClipPlayer>();
}

void Animator::Update() {
  // Parameters are taken in the order they were first added. When several are pending, each
  // successful Play restarts the player, so the last of them is the clip that goes on playing.
  for (Parameter& p : parameters_) {
    if (!p.pending) continue;
    // Cleared before the clip is chosen, so the change is used up even when there is no clip or no
    // player.
    p.pending = false;
    const std::string& clip = p.kind == Kind::Trigger || p.value ? p.onClip : p.offClip;
    if (p.kind == Kind::Trigger) p.value = false;
    if (clip.empty()) continue;
    if (ClipPlayer* cp = Player()) cp->Play(clip);
  }
}

}  // namespace engine
