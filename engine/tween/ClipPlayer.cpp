/*
 * Plays clips by turning track curves into property writes. Play resets the head, sorts the events
 * and poses time 0; Update feeds scaled frame time to Advance, which poses the new time, fires the
 * events passed and raises the end event. Pose goes through Bind, which caches a target and a
 * setter per track from a registry shared by all players. Callbacks may change the player while
 * Advance runs, so playId_ is raised by whatever starts or ends a play and Advance compares it
 * after each callback.
 */
#include "engine/tween/ClipPlayer.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using Setter = ClipPlayer::PropertySetter;

template <int Axis>
Setter LocalPositionAxis() {
  return [](GameObject& g, float v) {
    glm::vec3 p = g.transform().localPosition();
    p[Axis] = v;
    g.transform().SetLocalPosition(p);
  };
}

template <int Axis>
Setter LocalScaleAxis() {
  return [](GameObject& g, float v) {
    glm::vec3 s = g.transform().localScale();
    s[Axis] = v;
    g.transform().SetLocalScale(s);
  };
}

template <int Axis>
Setter LocalEulerAxis() {
  return [](GameObject& g, float v) {
    // Curves hold degrees while glm works in radians, hence the conversion both ways. The other
    // two angles are read back from the current rotation.
    glm::vec3 e = glm::degrees(glm::eulerAngles(g.transform().localRotation()));
    e[Axis] = v;
    g.transform().SetLocalRotation(glm::quat(glm::radians(e)));
  };
}

std::unordered_map<std::string, Setter>& Registry() {
  // A function-local static is built at first use, so a property can be registered even during
  // static initialisation elsewhere.
  static std::unordered_map<std::string, Setter> registry = {
      {"localPosition.x", LocalPositionAxis<0>()},
      {"localPosition.y", LocalPositionAxis<1>()},
      {"localPosition.z", LocalPositionAxis<2>()},
      {"localScale.x", LocalScaleAxis<0>()},
      {"localScale.y", LocalScaleAxis<1>()},
      {"localScale.z", LocalScaleAxis<2>()},
      {"localEulerAngles.x", LocalEulerAxis<0>()},
      {"localEulerAngles.y", LocalEulerAxis<1>()},
      {"localEulerAngles.z", LocalEulerAxis<2>()},
      {"active",
       [](GameObject& g, float v) {
         // Tracks are written every frame, so SetActive is called just when the state differs. A
         // value of exactly 0.5 counts as inactive.
         if (g.activeSelf() != (v > 0.5f)) g.SetActive(v > 0.5f);
       }},
  };
  return registry;
}

}  // namespace

void ClipPlayer::RegisterProperty(const std::string& name, PropertySetter setter) {
  if (!setter) {
    log::Warn("ClipPlayer: property '{}' registered without a setter; ignored", name);
    return;
  }
  Registry()[name] = std::move(setter);
}

bool ClipPlayer::HasProperty(const std::string& name) {
  return Registry().count(name) != 0;
}

// Members not listed keep their in-class defaults. The bindings must stay out, since they point at
// objects found from the other player; a new setting has to be added here to be copied.
ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : Component(other),
      clips_(other.clips_),
      defaultClip_(other.defaultClip_),
      triggers_(other.triggers_),
      speed_(other.speed_),
      unscaled_(other.unscaled_) {}

// Clips are appended or replaced in place and not removed, so an index kept in current_ or bound_
// goes on naming the same clip.
int ClipPlayer::Find(const std::string& name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

void ClipPlayer::AddClip(AnimationClip clip) {
  int i = Find(clip.name);
  if (i < 0) {
    clips_.push_back(std::move(clip));
    return;
  }
  clips_[static_cast<size_t>(i)] = std::move(clip);
  // The cached bindings pair up with the old clip's tracks, so they are dropped.
  if (bound_ == i) bound_ = -1;
  // eventOrder_ indexes the old clip's events, so its play ends here, without onClipEnd. Raising
  // playId_ also ends an Advance that is running a callback.
  if (current_ == i) {
    playing_ = false;
    current_ = -1;
    ++playId_;
  }
}

bool ClipPlayer::HasClip(const std::string& name) const {
  return Find(name) >= 0;
}

const AnimationClip* ClipPlayer::GetClip(const std::string& name) const {
  int i = Find(name);
  return i < 0 ? nullptr : &clips_[static_cast<size_t>(i)];
}

float ClipPlayer::ClipLength(const std::string& name) const {
  const AnimationClip* c = GetClip(name);
  return c ? c->Duration() : 0.0f;
}

const std::string& ClipPlayer::CurrentClip() const {
  static const std::string none;
  return current_ < 0 ? none : clips_[static_cast<size_t>(current_)].name;
}

// Targets are looked up once per clip; a missing object or property is
// reported and its track skipped.
void ClipPlayer::Bind(int clip) {
  if (bound_ == clip) return;
  bound_ = clip;
  const AnimationClip& c = clips_[static_cast<size_t>(clip)];
  bindings_.clear();
  bindings_.reserve(c.tracks.size());
  for (const AnimationTrack& t : c.tracks) {
    Binding b;
    GameObject* target = &gameObject();
    if (!t.path.empty()) {
      Transform* found = transform().Find(t.path);
      target = found ? &found->gameObject() : nullptr;
    }
    auto it = Registry().find(t.property);
    if (!target) {
      log::Warn("ClipPlayer on '{}': clip '{}' has a track for '{}', which does not exist",
                gameObject().name(), c.name, t.path);
    } else if (it == Registry().end()) {
      log::Warn("ClipPlayer on '{}': clip '{}' animates unknown property '{}'", gameObject().name(),
                c.name, t.property);
    } else {
      // The setter is copied, so a property registered again reaches this clip at its next bind.
      b.target = Ref<GameObject>(target);
      b.setter = it->second;
    }
    // Added even when the track is skipped: Pose matches bindings to tracks by index, and an empty
    // target makes it pass over this one.
    bindings_.push_back(std::move(b));
  }
}

void ClipPlayer::Pose(int clip, float time) {
  Bind(clip);
  const AnimationClip& c = clips_[static_cast<size_t>(clip)];
  for (size_t k = 0; k < bindings_.size() && k < c.tracks.size(); ++k) {
    Binding& b = bindings_[k];
    if (GameObject* g = b.target.get()) b.setter(*g, c.tracks[k].curve.Evaluate(time));
  }
}

bool ClipPlayer::Play(const std::string& name) {
  int i = Find(name);
  if (i < 0) {
    log::Error("ClipPlayer on '{}': no clip named '{}'", gameObject().name(), name);
    return false;
  }
  current_ = i;
  head_ = 0.0f;
  playing_ = true;
  fresh_ = true;
  ++playId_;
  const AnimationClip& c = clips_[static_cast<size_t>(i)];
  eventOrder_.resize(c.events.size());
  for (size_t k = 0; k < eventOrder_.size(); ++k) eventOrder_[k] = k;
  // Sorts indices and leaves the clip untouched; events of equal time keep the clip's order. Times
  // 0.5, 0, 0.5 give the order 1, 0, 2.
  std::stable_sort(eventOrder_.begin(), eventOrder_.end(),
                   [&](size_t a, size_t b) { return c.events[a].time < c.events[b].time; });
  bound_ = -1;  // the tree may have changed since the last play
  Pose(i, 0.0f);
  return true;
}

bool ClipPlayer::Play() {
  // A default name that matches no clip fails in Play(name); it does not fall back to the first
  // clip.
  if (!defaultClip_.empty()) return Play(defaultClip_);
  if (clips_.empty()) {
    log::Error("ClipPlayer on '{}': no default clip to play", gameObject().name());
    return false;
  }
  return Play(clips_.front().name);
}

void ClipPlayer::BindTrigger(const std::string& trigger, const std::string& clip) {
  for (auto& [name, bound] : triggers_) {
    if (name == trigger) {
      bound = clip;
      return;
    }
  }
  triggers_.emplace_back(trigger, clip);
}

bool ClipPlayer::HasTrigger(const std::string& trigger) const {
  for (const auto& binding : triggers_)
    if (binding.first == trigger) return true;
  return false;
}

bool ClipPlayer::SetTrigger(const std::string& trigger) {
  for (const auto& [name, clip] : triggers_)
    if (name == trigger) return Play(clip);
  // insert reports true just the first time a name is added, which limits the error to once per
  // name.
  if (reportedTriggers_.insert(trigger).second)
    log::Error("ClipPlayer on '{}': no trigger named '{}'", gameObject().name(), trigger);
  return false;
}

void ClipPlayer::Stop() {
  playing_ = false;
  // Ends an Advance that is in the middle of its callbacks, so no later event of that step fires.
  ++playId_;
}

void ClipPlayer::Sample(const std::string& name, float time) {
  int i = Find(name);
  if (i < 0) {
    log::Error("ClipPlayer on '{}': no clip named '{}'", gameObject().name(), name);
    return;
  }
  // Looks the targets up afresh. If another clip is playing, its next Advance sees a different
  // bound_ and binds again.
  bound_ = -1;
  Pose(i, std::clamp(time, 0.0f, clips_[static_cast<size_t>(i)].Duration()));
}

void ClipPlayer::Update() {
  if (!playing_) return;
  Advance((unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed_);
}

void ClipPlayer::Advance(float seconds) {
  if (!playing_ || current_ < 0) return;
  const int clip = current_;
  const float length = clips_[static_cast<size_t>(clip)].Duration();
  const float prev = head_;
  const bool fresh = fresh_;
  // The head does not move backwards and stops at the end. A clip of length 0 therefore ends on
  // its first Advance, even with a step of 0.
  head_ = std::min(prev + std::max(seconds, 0.0f), length);
  fresh_ = false;
  const bool ended = head_ >= length;
  Pose(clip, ended ? length : head_);

  // Events and listeners may stop, replay or destroy this player, or replace
  // its clips; any of these ends this update.
  const std::shared_ptr<LifeBlock> life = Life();
  // The shared block is held here so that alive can still be read after this player is destroyed;
  // it is tested before playId_, which is a member.
  const uint64_t id = playId_;
  const float head = head_;
  for (size_t k = 0; k < eventOrder_.size(); ++k) {
    const AnimationEvent& e = clips_[static_cast<size_t>(clip)].events[eventOrder_[k]];
    // An event placed beyond the clip's length fires at its end, and a negative time counts as 0.
    const float at = std::clamp(e.time, 0.0f, length);
    // The range excludes prev and includes head: moving from 0.5 to 0.75 fires an event at 0.75,
    // while one at 0.5 fired in the step before. On the first step fresh lets events at 0 through.
    if (!((fresh || at > prev) && at <= head)) continue;
    // Name and function are copied because a callback may add or replace clips, which can leave e
    // dangling.
    const std::string name = e.name;
    if (e.fn) {
      const std::function<void()> fn = e.fn;
      fn();
      if (!life->alive || playId_ != id) return;
    }
    if (!name.empty()) {
      onClipEvent.Raise(name);
      if (!life->alive || playId_ != id) return;
    }
  }
  if (ended) {
    // The play is closed before onClipEnd is raised, so a listener can call Play to start again
    // without its new state being overwritten. No member is touched after the raise, as the
    // listener may destroy this player.
    playing_ = false;
    ++playId_;
    const std::string name = clips_[static_cast<size_t>(clip)].name;
    onClipEnd.Raise(name);
  }
}

}  // namespace engine
