/*
 * Keeps a list of option strings and a chosen index, and builds a fresh button per option whenever
 * the list opens. The index changes in Set and SetOptions, which both refresh the caption, but
 * only Set can raise onValueChanged. A click on the control toggles Show and Hide; a click on an
 * item sets the value and then hides the list, which destroys the items.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// The open state, the items and onValueChanged are left out, so a copy starts closed and owns no
// items.
Dropdown::Dropdown(const Dropdown& o)
    : Selectable(o),
      IPointerClickHandler(o),
      captionText(o.captionText),
      listRoot(o.listRoot),
      itemTemplate(o.itemTemplate),
      options_(o.options_),
      value_(o.value_) {}

void Dropdown::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  // The copied references still name the source's objects until the map redirects them.
  map.Remap(captionText);
  map.Remap(listRoot);
  map.Remap(itemTemplate);
  items_.clear();
  expanded_ = false;
}

const std::string& Dropdown::CaptionOf(int index) const {
  static const std::string kNone;
  return index >= 0 && index < static_cast<int>(options_.size()) ? options_[index] : kNone;
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // With value 4 and three new options the value becomes 0; coming from -1, a non-empty list also
  // selects 0. No event is raised.
  const int keep = value_ >= 0 && value_ < static_cast<int>(options_.size()) ? value_ : 0;
  value_ = options_.empty() ? -1 : keep;
  if (expanded_) Hide();
  RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  std::vector<std::string> all = options_;
  all.insert(all.end(), options.begin(), options.end());
  SetOptions(std::move(all));
}

void Dropdown::ClearOptions() {
  SetOptions({});
}

void Dropdown::SetValue(int index) {
  Set(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
  Set(index, false);
}

void Dropdown::Set(int index, bool notify) {
  if (options_.empty()) return;
  const int clamped = std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
  // Compared after clamping: with three options and value 2, SetValue(9) clamps to 2 and raises
  // nothing.
  const bool changed = clamped != value_;
  value_ = clamped;
  RefreshCaption();
  if (changed && notify) onValueChanged.Raise(value_);
}

void Dropdown::RefreshCaption() {
  if (Text* t = captionText.get()) t->SetText(CaptionOf(value_));
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (expanded_)
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  RectTransform* list = listRoot.get();
  Button* templ = itemTemplate.get();
  if (!list || !templ || options_.empty()) return;
  // Show can be called while the list is open, so the old items go first.
  ClearItems();
  const float h = templ->rectTransform() ? templ->rectTransform()->rect().height : 60.0f;
  for (size_t i = 0; i < options_.size(); ++i) {
    GameObject* copy = Instantiate(templ->gameObject(), &list->gameObject().transform());
    copy->SetName("Item " + std::to_string(i) + ": " + options_[i]);
    copy->SetActive(true);
    auto* button = copy->GetComponent<Button>();
    // Items stack downwards: with a height of 60, item 2 sits at y = -120.
    if (RectTransform* rt = RectTransform::Of(*copy))
      rt->SetAnchoredPosition({0.0f, -h * static_cast<float>(i)});
    if (Text* label = copy->GetComponentInChildren<Text>(true)) label->SetText(options_[i]);
    // The listener tests this Ref when it runs, since the dropdown may be gone by then.
    Ref<Dropdown> self(this);
    const int index = static_cast<int>(i);
    if (button)
      button->onClick.AddListener(
          [self, index] {
            if (!self) return;
            self->SetValue(index);
            self->Hide();
          },
          this);
    items_.emplace_back(button);
  }
  list->gameObject().SetActive(true);
  expanded_ = true;
}

void Dropdown::Hide() {
  ClearItems();
  if (RectTransform* list = listRoot.get()) list->gameObject().SetActive(false);
  expanded_ = false;
}

void Dropdown::ClearItems() {
  for (auto& item : items_)
    if (Button* b = item.get()) Destroy(&b->gameObject());
  items_.clear();
}

void Dropdown::OnUIDisable() {
  Selectable::OnUIDisable();
  if (expanded_) Hide();
}

}  // namespace engine::ui
