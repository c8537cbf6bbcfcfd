#pragma once
// Shows the whole gem balance on the text of its object, kept current.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace game {

class GemText : public engine::Component {
 public:
  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;

  engine::ui::Text* TextComponent() const { return textComp_.get(); }

 private:
  void OnCoinCountChange(int64_t change);

  engine::Ref<engine::ui::Text> textComp_;
};

}  // namespace game
