#pragma once
// The chain of islands and the saved index of the current one. The last island is the
// placeholder, which counts as completed and is never locked.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class MetaIsland;

class IMetaCameraFocus {
 public:
  virtual ~IMetaCameraFocus() = default;
  virtual void FocusToIsland(MetaIsland* island, bool instant) = 0;
};

class MetaIslandsManager : public engine::Component {
 public:
  static constexpr const char* ISLAND_INDEX_KEY = "meta_island_idx";

  MetaIslandsManager() = default;
  MetaIslandsManager(const MetaIslandsManager&) = delete;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  MetaIsland* CurrentIsland() const;
  MetaIsland* GetCurrentIsland() const { return CurrentIsland(); }
  int CurrentIslandIndex() const { return currentIslandIdx_; }
  int IslandsCount() const { return static_cast<int>(islands_.size()); }
  const std::vector<MetaIsland*>& Islands() const { return islands_; }

  int IndexOf(const MetaIsland* island) const;
  bool IsIslandsCompleted() const;
  MetaIsland* GetIslandAt(int idx) const;
  MetaIsland* GetNextIsland() const;

  void OnFocusedOnIsland(MetaIsland* island);
  void OnIslandCompleted(MetaIsland* island);
  void UpdateIslandIndex();

 private:
  std::vector<MetaIsland*> islands_;
  int currentIslandIdx_ = 0;
  engine::Subscription completedSub_, focusedSub_;
};

}  // namespace game
