#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/economy/CoinText.h"
#include "game/economy/GemText.h"
#include "game/ui/FadeCoin.h"
#include "game/ui/FadeGem.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIGemBlast.h"
#include "tests/game/core/FrameTestFixture.h"

namespace {

using CurrencyEffectsWithoutWalletTest = gametest::FrameTest;

// The blasts, labels and texts of both currencies share one template each; with
// no wallet in the scenes every one of them still says so under its own name and
// currency.
TEST_F(CurrencyEffectsWithoutWalletTest, EachEffectNamesItselfAndItsCurrency) {
  struct Case {
    const char* effect;
    std::function<void(engine::GameObject&)> pay;
    std::string line;
  };
  const Case cases[] = {
      {"UICoinBlast",
       [](engine::GameObject& g) { g.AddComponent<game::UICoinBlast>()->AddToCoinManager(3); },
       "UICoinBlast: no coin wallet; 3 coins not credited"},
      {"UIGemBlast",
       [](engine::GameObject& g) { g.AddComponent<game::UIGemBlast>()->AddToGemManager(4); },
       "UIGemBlast: no gem wallet; 4 gems not credited"},
      {"FadeCoin", [](engine::GameObject& g) { g.AddComponent<game::FadeCoin>()->Fade(5); },
       "FadeCoin: no coin wallet; 5 coins not credited"},
      {"FadeGem", [](engine::GameObject& g) { g.AddComponent<game::FadeGem>()->Fade(6); },
       "FadeGem: no gem wallet; 6 gems not credited"},
      {"CoinText", [](engine::GameObject& g) { g.AddComponent<game::CoinText>(); },
       "CoinText: no coin wallet in the loaded scenes; \"CoinText\" shows nothing"},
      {"GemText", [](engine::GameObject& g) { g.AddComponent<game::GemText>(); },
       "GemText: no gem wallet in the loaded scenes; \"GemText\" shows nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    logs.Clear();
    engine::GameObject* object = engine::GameObject::Create(c.effect);
    c.pay(*object);
    Frames(1);  // the texts look for their wallet when they start
    EXPECT_TRUE(logs.Contains(c.line, engine::LogLevel::Error));
    engine::Destroy(object);
    Frames(1);
  }
}

}  // namespace
