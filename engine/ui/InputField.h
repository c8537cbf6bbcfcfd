#pragma once
// A one-line text entry. A press focuses it; while focused it takes the
// text typed each frame (UIModule feeds it: '\b' deletes the last character,
// '\n' or '\r' ends editing) up to `characterLimit` characters (0: none), and
// a press anywhere else ends editing. The label shows the text with a caret
// while focused; the placeholder shows while the text is empty.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

  InputField() = default;
  InputField(const InputField& o);
  ~InputField() override;

  const std::string& text() const { return text_; }
  // Cut to the character limit; raises onValueChanged when it changed.
  void SetText(std::string s);
  void SetTextWithoutNotify(std::string s);
  int characterLimit() const { return limit_; }
  void SetCharacterLimit(int n);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t) { contentType_ = t; }
  Text* textComponent() const { return label_.get(); }
  // The label is drawn without rich text, so typed '<' stays a character.
  void SetTextComponent(Text* t);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends editing: raises onEndEdit with the text.
  void DeactivateInputField();
  void ProcessTypedText(std::string_view typed);
  // The field being edited, if any.
  static InputField* focusedField();

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData&) override {}
  void OnCloned(const CloneMap& map) override;

 protected:
  void OnUIEnable() override;
  void OnUIDisable() override;

 private:
  void Assign(std::string s, bool notify);
  bool Accepts(uint32_t codepoint) const;
  void UpdateLabel();
  std::string text_;
  int limit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  Ref<Text> label_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
};

}  // namespace engine::ui
