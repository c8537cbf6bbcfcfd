#pragma once
// Plays named AnimationClips on its object: panel show/hide animations and
// the like. Each frame (in Update) the play head moves on, every track's
// property is set from its curve, and events the head passed fire once, in
// time order. At the end every track gets its value at the clip's end and
// onClipEnd is raised.
//
// Properties are set through a registry of named setters. Built in:
// "localPosition.x/y/z", "localScale.x/y/z", "localEulerAngles.x/y/z" and
// "active" (value > 0.5); other modules register theirs (the interface adds
// "CanvasGroup.alpha", "RectTransform.anchoredPosition.x", ...).
//
// A default clip is what Play() plays; named triggers each play the clip
// bound to them, so callers fire "OpenChest" without knowing the clip.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationClip.h"

namespace engine {

class GameObject;

class ClipPlayer : public Component {
 public:
  using PropertySetter = std::function<void(GameObject&, float)>;
  // Replaces any setter of the same name; applies to clips played afterwards.
  static void RegisterProperty(const std::string& name, PropertySetter setter);
  static bool HasProperty(const std::string& name);

  ClipPlayer() = default;
  // Clips and settings are copied; listeners and the play state are not.
  ClipPlayer(const ClipPlayer& other);

  // Replaces a clip of the same name.
  void AddClip(AnimationClip clip);
  bool HasClip(const std::string& name) const;
  const AnimationClip* GetClip(const std::string& name) const;
  // 0 for an unknown clip.
  float ClipLength(const std::string& name) const;

  // Starts `name` from its beginning (posing it at time 0 at once); false,
  // with an error, for an unknown clip.
  bool Play(const std::string& name);
  // Plays the default clip: the one set with SetDefaultClip, else the first
  // clip added. False, with an error, when there is none.
  bool Play();
  void SetDefaultClip(const std::string& name) { defaultClip_ = name; }
  // The default clip's name; empty when none is set.
  const std::string& defaultClip() const { return defaultClip_; }

  // Binds `trigger` to a clip (replacing an earlier binding); the clip need
  // not be added yet.
  void BindTrigger(const std::string& trigger, const std::string& clip);
  bool HasTrigger(const std::string& trigger) const;
  // Plays the clip bound to `trigger`. An unknown trigger does nothing and is
  // reported once per name; false whenever nothing started.
  bool SetTrigger(const std::string& trigger);

  // Stops where it is: no end event.
  void Stop();
  bool IsPlaying() const { return playing_; }
  // The clip playing or last played; empty if none.
  const std::string& CurrentClip() const;
  float time() const { return head_; }
  // Poses `name` at `time` without playing it or firing its events.
  void Sample(const std::string& name, float time);

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }
  bool unscaledTime() const { return unscaled_; }
  // true: real time, unaffected by the time scale.
  void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

  Event<const std::string&> onClipEnd;    // the clip's name
  Event<const std::string&> onClipEvent;  // an event's name

  void Update() override;
  // Advances the play head by `seconds` (already scaled by the caller).
  void Advance(float seconds);

 private:
  struct Binding {
    Ref<GameObject> target;
    PropertySetter setter;
  };
  int Find(const std::string& name) const;
  void Bind(int clip);
  void Pose(int clip, float time);

  std::vector<AnimationClip> clips_;
  std::string defaultClip_;
  std::vector<std::pair<std::string, std::string>> triggers_;  // trigger, clip
  std::set<std::string> reportedTriggers_;
  std::vector<Binding> bindings_;  // one per track of the bound clip
  std::vector<size_t> eventOrder_;
  int bound_ = -1;
  int current_ = -1;
  float head_ = 0.0f;
  float speed_ = 1.0f;
  uint64_t playId_ = 0;
  bool playing_ = false;
  bool fresh_ = false;  // nothing passed yet: events at time 0 still fire
  bool unscaled_ = false;
};

}  // namespace engine
