/*
 * Static front for reading input: each call looks up the module through InputModule::Current() and
 * forwards to it, or returns an idle value when there is none. Nothing is stored here. Current()
 * adds the module to a running engine that lacks it, so even a plain read can create it.
 */
#include "engine/input/Input.h"

#include "engine/input/InputModule.h"

namespace engine {
namespace {

// Gives inputString() something that outlives the call to refer to when there is no module.
const std::string& EmptyString() {
  static const std::string empty;
  return empty;
}

}  // namespace

int Input::touchCount() {
  InputModule* m = InputModule::Current();
  return m ? static_cast<int>(m->touches().size()) : 0;
}

// An index holds for one frame only, because lifted fingers are removed at the next and later ones
// move down. Follow a finger by its fingerId.
Touch Input::GetTouch(int index) {
  InputModule* m = InputModule::Current();
  if (!m || index < 0 || index >= static_cast<int>(m->touches().size())) return Touch{};
  return m->touches()[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) {
  InputModule* m = InputModule::Current();
  return m && m->mouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
  InputModule* m = InputModule::Current();
  return m && m->mouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
  InputModule* m = InputModule::Current();
  return m && m->mouseButtonUp(button);
}

glm::vec2 Input::mousePosition() {
  InputModule* m = InputModule::Current();
  return m ? m->mousePosition() : glm::vec2(0.0f);
}

glm::vec2 Input::mouseScrollDelta() {
  InputModule* m = InputModule::Current();
  return m ? m->mouseScrollDelta() : glm::vec2(0.0f);
}

// Already includes the vertical wheel movement, so adding mouseScrollDelta() to it would count the
// wheel twice.
float Input::pinchDelta() {
  InputModule* m = InputModule::Current();
  return m ? m->pinchDelta() : 0.0f;
}

glm::vec2 Input::panDelta() {
  InputModule* m = InputModule::Current();
  return m ? m->panDelta() : glm::vec2(0.0f);
}

bool Input::GetKey(Key key) {
  InputModule* m = InputModule::Current();
  return m && m->key(key);
}

bool Input::GetKeyDown(Key key) {
  InputModule* m = InputModule::Current();
  return m && m->keyDown(key);
}

bool Input::GetKeyUp(Key key) {
  InputModule* m = InputModule::Current();
  return m && m->keyUp(key);
}

bool Input::anyKey() {
  InputModule* m = InputModule::Current();
  return m && m->anyKey();
}

bool Input::anyKeyDown() {
  InputModule* m = InputModule::Current();
  return m && m->anyKeyDown();
}

float Input::GetAxis(std::string_view axisName) {
  return GetAxisRaw(axisName);
}

float Input::GetAxisRaw(std::string_view axisName) {
  InputModule* m = InputModule::Current();
  return m ? m->axis(axisName) : 0.0f;
}

// The second argument of button() selects the question: 0 held, 1 pressed this frame, 2 released
// this frame.
bool Input::GetButton(std::string_view buttonName) {
  InputModule* m = InputModule::Current();
  return m && m->button(buttonName, 0);
}

bool Input::GetButtonDown(std::string_view buttonName) {
  InputModule* m = InputModule::Current();
  return m && m->button(buttonName, 1);
}

bool Input::GetButtonUp(std::string_view buttonName) {
  InputModule* m = InputModule::Current();
  return m && m->button(buttonName, 2);
}

const std::string& Input::inputString() {
  InputModule* m = InputModule::Current();
  return m ? m->inputString() : EmptyString();
}

// Without a running engine the query is dropped, so it has to be set once the engine exists.
void Input::SetPointerOverUIQuery(std::function<bool(int fingerId)> query) {
  if (InputModule* m = InputModule::Current()) m->SetPointerOverUIQuery(std::move(query));
}

bool Input::IsPointerOverUI(int fingerId) {
  InputModule* m = InputModule::Current();
  return m && m->IsPointerOverUI(fingerId);
}

}  // namespace engine
