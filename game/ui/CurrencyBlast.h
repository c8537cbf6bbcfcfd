#pragma once
// Pays a currency the player sees arrive: DoBlast scatters up to 30 pooled
// icons from where the reward was earned and flies them to the counter,
// crediting the wallet as they land; the "+N" fade shows a floating label and
// credits at once. Both report the whole gain to analytics once, through the
// wallet, when asked to pay. Several blasts may run at once. Positions are
// screen pixels for interface elements (UIWorldPosition).
//
// Self (UICoinBlast, UIGemBlast) holds the named templates the builders fill
// in and says where they are (BlastParts); its class name is the owner the
// log lines give.
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "game/core/ResourceItemType.h"
#include "game/core/Singleton.h"
#include "game/ui/Currency.h"
#include "game/ui/CurrencyBlastCore.h"

namespace game {

template <class Self, class Currency>
class CurrencyBlast : public Singleton<Self> {
 public:
  using Wallet = typename Currency::Wallet;

  static constexpr int MAX_COIN_COUNT = CurrencyBlastCore::MAX_ICON_COUNT;
  static constexpr int MAX_POOL_SIZE = CurrencyBlastCore::MAX_POOL_SIZE;
  static constexpr float START_RADIUS = CurrencyBlastCore::START_RADIUS;
  // The radius callers pass, in canvas units.
  static constexpr float BLAST_RADIUS = 250.0f;

  CurrencyBlast()
      : core_(*this, {engine::TypeNameOf<Self>().c_str(), Currency::NAME,
                      [this] { return static_cast<Self*>(this)->BlastParts(); },
                      [this](int credit) { Credit(credit); },
                      [](ResourceItemType sourceType, const std::string& sourceId, int count) {
                        if (Wallet* wallet = engine::FindObjectOfType<Wallet>())
                          wallet->ReportGain(count, sourceType, sourceId);
                      }}) {}
  CurrencyBlast(const CurrencyBlast&) = delete;

  float minDuration = 0.5f;
  float maxDuration = 1.0f;
  engine::AnimationCurve moveCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // The engine's pools always refuse an element released twice.
  bool collectionChecks = true;

  float BlastDuration() const { return 1.5f; }

  void Start() override { core_.Start(); }
  void OnDestroy() override { core_.Clear(); }

  void DoBlast(ResourceItemType sourceType, const std::string& sourceId, glm::vec3 position,
               int count, float radius) {
    if (Pays(count)) core_.Blast(sourceType, sourceId, position, count, radius);
  }

  size_t PooledIconCount() const { return core_.PooledIconCount(); }

 protected:
  // Whether the blast pays `count` at all; false says why in the log.
  virtual bool Pays(int count) const {
    (void)count;
    return true;
  }

  void Fade(ResourceItemType sourceType, const std::string& sourceId, glm::vec3 position,
            int count) {
    if (Pays(count)) core_.Fade(sourceType, sourceId, position, count);
  }
  engine::Routine Fly(glm::vec3 center, glm::vec3 target, int count, float radius,
                      std::function<void(int)> onReachedTarget) {
    return core_.Fly(center, target, count, radius, std::move(onReachedTarget));
  }
  void Credit(int count) {
    if (Wallet* wallet = engine::FindObjectOfType<Wallet>()) {
      wallet->AddNoResourceEvent(count);
    } else {
      engine::log::Error("{}: no {} wallet; {} {}s not credited", engine::TypeNameOf<Self>(),
                         Currency::NAME, count, Currency::NAME);
    }
  }

 private:
  CurrencyBlastCore core_;
};

}  // namespace game
