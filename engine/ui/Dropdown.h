#pragma once
// A drop-down list: the closed control shows the chosen option's text; a
// click opens a list of every option below it (built from `itemTemplate`, a
// Button with a Text under it), and a click on an option chooses it, closes
// the list and reports the new index when it changed.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button;
class RectTransform;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  Dropdown() = default;
  Dropdown(const Dropdown& o);

  // Shows the chosen option; may be null.
  Ref<Text> captionText;
  // The open list's container (inactive while closed) and one option's look.
  Ref<RectTransform> listRoot;
  Ref<Button> itemTemplate;
  UIEvent<int> onValueChanged;

  const std::vector<std::string>& options() const { return options_; }
  // Keeps the value when it is still an option, else goes to 0 (-1 when empty).
  void SetOptions(std::vector<std::string> options);
  void AddOptions(const std::vector<std::string>& options);
  void ClearOptions();
  // -1 while there are no options.
  int value() const { return value_; }
  // Clamped to the options; reports a change.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  const std::string& CaptionOf(int index) const;

  bool IsExpanded() const { return expanded_; }
  void Show();
  void Hide();

  void OnPointerClick(PointerEventData& e) override;
  void OnCloned(const CloneMap& map) override;

 protected:
  void OnUIDisable() override;

 private:
  void Set(int index, bool notify);
  void RefreshCaption();
  void ClearItems();

  std::vector<std::string> options_;
  int value_ = -1;
  bool expanded_ = false;
  std::vector<Ref<Button>> items_;
};

}  // namespace engine::ui
