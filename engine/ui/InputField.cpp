/*
 * Edits one line of UTF-8 text and tracks which field has the focus. Typed text passes through
 * ProcessTypedText, which filters it on a copy, and then through Assign, where the limit is
 * applied, the label refreshed and the change announced. Text set by code skips the character
 * filter but not the limit. One shared slot names the focused field and must agree with that
 * field's focused_ flag.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

Ref<InputField>& Focused() {
  static Ref<InputField> focused;
  return focused;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives one per
// character.
size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Byte length of the first `chars` characters.
size_t Utf8Prefix(std::string_view s, size_t chars) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Stops at the first byte of the next character, so a cut never splits a multi-byte
      // sequence.
      if (n == chars) return i;
      ++n;
    }
  }
  return s.size();
}

// Removes continuation bytes up to and including the lead byte, so one call deletes a whole
// character.
void PopLastChar(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

}  // namespace

// Focus is not copied, since only one field may hold it, and event listeners stay with the source.
// The label and placeholder still refer to the source's objects until OnCloned remaps them.
InputField::InputField(const InputField& o)
    : Selectable(o),
      IPointerClickHandler(o),
      text_(o.text_),
      limit_(o.limit_),
      contentType_(o.contentType_),
      label_(o.label_),
      placeholder_(o.placeholder_) {}

InputField::~InputField() {
  if (Focused().get() == this) Focused().reset();
}

void InputField::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  map.Remap(label_);
  map.Remap(placeholder_);
}

InputField* InputField::focusedField() {
  return Focused().get();
}

void InputField::SetText(std::string s) {
  Assign(std::move(s), true);
}
void InputField::SetTextWithoutNotify(std::string s) {
  Assign(std::move(s), false);
}

void InputField::Assign(std::string s, bool notify) {
  if (limit_ > 0) s.resize(Utf8Prefix(s, static_cast<size_t>(limit_)));
  // Unchanged text raises no event and leaves the label alone.
  if (s == text_) return;
  text_ = std::move(s);
  UpdateLabel();
  if (notify) onValueChanged.Raise(text_);
}

void InputField::SetCharacterLimit(int n) {
  limit_ = n > 0 ? n : 0;
  // Passing the current text again cuts it to the new limit and notifies only if something was
  // lost.
  Assign(text_, true);
}

void InputField::SetTextComponent(Text* t) {
  label_ = t;
  if (t) t->SetSupportRichText(false);
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
  UpdateLabel();
}

void InputField::OnUIEnable() {
  Selectable::OnUIEnable();
  UpdateLabel();
}

void InputField::OnUIDisable() {
  if (focused_) DeactivateInputField();
  Selectable::OnUIDisable();
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  // The previous field finishes first, so its onEndEdit is raised before this one takes the slot.
  if (InputField* other = Focused().get(); other && other != this) other->DeactivateInputField();
  focused_ = true;
  Focused() = this;
  UpdateLabel();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that calls this method again returns at once.
  focused_ = false;
  if (Focused().get() == this) Focused().reset();
  UpdateLabel();
  onEndEdit.Raise(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  ActivateInputField();
}

bool InputField::Accepts(uint32_t cp) const {
  switch (contentType_) {
    case ContentType::Standard:
      return cp >= 32 && cp != 127;
    case ContentType::IntegerNumber:
      // A minus sign is accepted only as the first character.
      return (cp >= '0' && cp <= '9') || (cp == '-' && text_.empty());
    case ContentType::DecimalNumber:
      return (cp >= '0' && cp <= '9') || (cp == '-' && text_.empty()) ||
             (cp == '.' && text_.find('.') == std::string::npos);
    case ContentType::Alphanumeric:
      return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
  }
  return false;
}

void InputField::ProcessTypedText(std::string_view typed) {
  if (!focused_ || typed.empty()) return;
  std::string s = text_;
  bool end = false;
  for (size_t i = 0; i < typed.size() && !end;) {
    unsigned char c = static_cast<unsigned char>(typed[i]);
    size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    len = std::min(len, typed.size() - i);
    std::string_view ch = typed.substr(i, len);
    i += len;
    if (c == '\b') {
      PopLastChar(s);
    } else if (c == '\n' || c == '\r') {
      // Anything typed after the line break is discarded: "12\n34" adds just 12.
      end = true;
    } else {
      uint32_t cp = c < 0x80 ? c : 0x80;  // any non-ASCII character counts as printable
      // Measured on the working copy, so a backspace frees room within the same batch: at limit 3,
      // "abc" followed by "\bd" becomes "abd".
      bool full = limit_ > 0 && Utf8Length(s) >= static_cast<size_t>(limit_);
      // Accepts() looks at the current text for signs and points.
      std::swap(text_, s);
      bool ok = Accepts(cp);
      std::swap(text_, s);
      if (ok && !full) s.append(ch);
    }
  }
  // Assigned once per batch and before editing ends, so onValueChanged is raised at most once here
  // and onEndEdit carries the new text.
  Assign(std::move(s), true);
  if (end) DeactivateInputField();
}

void InputField::UpdateLabel() {
  // The caret exists only in the label and never enters text_.
  if (Text* t = label_.get()) t->SetText(focused_ ? text_ + "|" : text_);
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine::ui
