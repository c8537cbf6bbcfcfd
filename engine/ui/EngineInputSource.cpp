/*
 * Translates the engine's Input state into the pointers, hover position, wheel and text that the
 * interface reads. Create also installs a callback into the UIModule on the InputModule, and
 * Disconnect removes it. Apart from whether the mouse has been seen, the source keeps no state
 * between calls.
 */
#include "engine/ui/EngineInputSource.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UIModule.h"

namespace engine::ui {

std::unique_ptr<IUIInputSource> EngineInputSource::Create(UIModule* module) {
  // The callback holds a bare module pointer, so Disconnect must run before the module is
  // destroyed.
  if (InputModule* input = InputModule::Current())
    input->SetPointerOverUIQuery(
        [module](int fingerId) { return module->IsPointerOverUI(fingerId); });
  return std::make_unique<EngineInputSource>();
}

void EngineInputSource::Disconnect(UIModule*) {
  // Looked up without installing one: the engine may be tearing down.
  if (Engine* e = Engine::TryCurrent())
    if (InputModule* input = e->GetModule<InputModule>()) input->SetPointerOverUIQuery(nullptr);
}

void EngineInputSource::GetPointers(std::vector<UIPointer>& out) {
  const int n = Input::touchCount();
  for (int i = 0; i < n; ++i) {
    Touch t = Input::GetTouch(i);
    // Negative ids are not passed on; GetPointerPosition uses them to mean any pointer.
    if (t.fingerId < 0) continue;
    UIPointer p;
    p.id = t.fingerId;
    p.position = t.position;
    switch (t.phase) {
      case TouchPhase::Began:
        p.phase = UIPointer::Phase::Began;
        break;
      case TouchPhase::Moved:
        p.phase = UIPointer::Phase::Moved;
        break;
      case TouchPhase::Stationary:
        p.phase = UIPointer::Phase::Stationary;
        break;
      case TouchPhase::Ended:
        p.phase = UIPointer::Phase::Ended;
        break;
      case TouchPhase::Canceled:
        p.phase = UIPointer::Phase::Canceled;
        break;
    }
    // Appends without clearing, so entries already in the vector stay.
    out.push_back(p);
  }
}

bool EngineInputSource::GetHoverPosition(glm::vec2* out) {
  glm::vec2 m = Input::mousePosition();
  // Until the mouse has moved there may be no mouse at all (a phone, a test).
  if (!mouseSeen_ && m == glm::vec2(0)) return false;
  // From here on (0, 0) counts as a real mouse position too.
  mouseSeen_ = true;
  *out = m;
  return true;
}

glm::vec2 EngineInputSource::GetScrollDelta() {
  return Input::mouseScrollDelta();
}

std::string EngineInputSource::GetTypedText() {
  std::string s;
  // The order matters to whoever reads the string: backspace first, then characters, then the
  // newline, so "ab" and Return in one frame give "ab\n".
  if (Input::GetKeyDown(Key::Backspace)) s += '\b';
  s += Input::inputString();
  if (Input::GetKeyDown(Key::Return)) s += '\n';
  return s;
}

bool EngineInputSource::GetPointerPosition(int fingerId, glm::vec2* out) {
  const int n = Input::touchCount();
  for (int i = 0; i < n; ++i) {
    Touch t = Input::GetTouch(i);
    // A negative id matches the first touch, whatever its own id is.
    if (t.fingerId == fingerId || (fingerId < 0 && i == 0)) {
      *out = t.position;
      return true;
    }
  }
  // The mouse (finger 0, or "any pointer") without a button held.
  if (fingerId <= 0) return GetHoverPosition(out);
  return false;
}

}  // namespace engine::ui
