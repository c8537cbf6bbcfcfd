#pragma once
// Shows the whole balance of one currency on the text of its object, kept
// current. CurrencyBalanceText says which wallet; CoinText and GemText are it
// for each currency.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/Currency.h"

namespace engine::ui {
class Text;
}

namespace game {

class CurrencyText : public engine::Component {
 public:
  void OnCloned(const engine::CloneMap& map) override;

  engine::ui::Text* TextComponent() const { return textComp_.get(); }

 protected:
  // The balance, or nothing while the scenes have no wallet of the currency.
  using Balance = std::function<std::optional<int64_t>()>;

  // Takes the object's text and shows the balance now and after each change;
  // without a wallet (`changes` null) logs it under `owner` and shows nothing.
  void Show(engine::Event<int64_t>* changes, Balance balance, const char* owner,
            const char* currency);

 private:
  void Refresh();

  engine::Ref<engine::ui::Text> textComp_;
  Balance balance_;
};

// The text of the scene's wallet of Currency; Self's class name is the owner
// the log lines give.
template <class Self, class Currency>
class CurrencyBalanceText : public CurrencyText {
 public:
  void Start() override {
    using Wallet = typename Currency::Wallet;
    Wallet* wallet = engine::FindObjectOfType<Wallet>();
    Show(
        wallet ? &wallet->OnCountChange() : nullptr,
        []() -> std::optional<int64_t> {
          if (Wallet* found = engine::FindObjectOfType<Wallet>()) return found->Count();
          return std::nullopt;
        },
        engine::TypeNameOf<Self>().c_str(), Currency::NAME);
  }
};

}  // namespace game
