/*
 * Feeds scripted pointers and typing into a real UIModule, so tests can drive the interface
 * without a window. Calls on ScriptedInput change a pending state, which reaches the interface
 * when the module polls it; events meant for different frames therefore need an engine tick
 * between them. UIWorld ties engine, module, input and canvas together.
 */
#pragma once
// A headless interface world for tests: an engine at 60 frames a second, the
// reference-size screen, a UIModule reading a scripted pointer source.
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIInputSource.h"
#include "engine/ui/UIModule.h"

namespace uitest {

using engine::ui::UIPointer;

class ScriptedInput : public engine::ui::IUIInputSource {
 public:
  void Down(int id, glm::vec2 p) { pending_[id] = {id, p, UIPointer::Phase::Began}; }
  // A press not yet polled stays a press and only changes place; marking it as moved would lose
  // its beginning.
  void MoveTo(int id, glm::vec2 p) {
    auto& s = pending_[id];
    s.id = id;
    s.position = p;
    if (s.phase != UIPointer::Phase::Began) s.phase = UIPointer::Phase::Moved;
  }
  // Keeps the last position. Called before the press was polled, it replaces the press, and only
  // the release is reported.
  void Up(int id) { pending_[id].phase = UIPointer::Phase::Ended; }
  void Type(std::string s) { typed_ += std::move(s); }
  void Hover(glm::vec2 p) {
    hover_ = p;
    hasHover_ = true;
  }

  // Reading also advances the state: a release is reported once and then erased, and whatever is
  // still down turns to resting until the next move. erase() returns the next entry, so only the
  // other branch steps the iterator.
  void GetPointers(std::vector<UIPointer>& out) override {
    for (auto it = pending_.begin(); it != pending_.end();) {
      out.push_back(it->second);
      if (it->second.phase == UIPointer::Phase::Ended) {
        it = pending_.erase(it);
      } else {
        it->second.phase = UIPointer::Phase::Stationary;
        ++it;
      }
    }
  }
  // Leaves the output untouched until Hover has been called.
  bool GetHoverPosition(glm::vec2* out) override {
    if (hasHover_) *out = hover_;
    return hasHover_;
  }
  glm::vec2 GetScrollDelta() override { return {0, 0}; }
  // Hands the text over once and leaves the buffer empty, so it is not typed again in the next
  // frame.
  std::string GetTypedText() override { return std::exchange(typed_, {}); }
  bool GetPointerPosition(int id, glm::vec2* out) override {
    auto it = pending_.find(id);
    if (it == pending_.end()) return false;
    *out = it->second.position;
    return true;
  }

 private:
  std::map<int, UIPointer> pending_;
  std::string typed_;
  glm::vec2 hover_{0, 0};
  bool hasHover_ = false;
};

struct UIWorld {
  UIWorld() {
    engine::Screen::SetSize(1080, 1920);
    auto src = std::make_unique<ScriptedInput>();
    // Taken before the move empties src. The module owns the source from then on, and this pointer
    // only observes it.
    input = src.get();
    module = &engine.AddModule<engine::ui::UIModule>();
    module->SetInputSource(std::move(src));
    canvas = engine::ui::UIFactory::CreateCanvas()->GetComponent<engine::ui::RectTransform>();
  }
  // An element at the canvas centre offset by `pos`, of `size` (canvas units = pixels here).
  engine::ui::RectTransform* Element(const std::string& name, engine::ui::RectTransform* parent,
                                     glm::vec2 pos, glm::vec2 size) {
    auto* rt = engine::ui::UIFactory::CreateUIObject(name, parent)
                   ->GetComponent<engine::ui::RectTransform>();
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
  }
  // Press and release need a frame each; without the first tick, the release would overwrite the
  // press.
  void Tap(glm::vec2 p) {
    input->Down(0, p);
    engine.Tick();
    input->Up(0);
    engine.Tick();
  }
  // Screen point of an element's centre.
  static glm::vec2 Centre(engine::ui::RectTransform* rt) { return rt->screenRect().center(); }

  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  ScriptedInput* input = nullptr;
  engine::ui::UIModule* module = nullptr;
  engine::ui::RectTransform* canvas = nullptr;
};

}  // namespace uitest
