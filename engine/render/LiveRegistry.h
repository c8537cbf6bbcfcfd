#pragma once
// The components of one type that are currently active and enabled, in the order they became
// so. Components add themselves in OnEnable and leave in OnDisable (and their destructor), so
// the render system walks exactly what it must draw without visiting the whole scene.
//
// Adding and leaving take constant time, also with tens of thousands of components (a level
// built or taken down whole): a leaving component only empties its slot, and the list closes
// its gaps when it is next read.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T>
class LiveRegistry {
 public:
  static void Add(T* item) {
    State& s = state();
    if (!s.slot.emplace(item, s.list.size()).second) return;
    s.list.push_back(item);
  }
  static void Remove(T* item) {
    State& s = state();
    auto it = s.slot.find(item);
    if (it == s.slot.end()) return;
    s.list[it->second] = nullptr;
    if (it->second < s.firstGap) s.firstGap = it->second;
    s.slot.erase(it);
  }
  static std::vector<T*>& items() {
    State& s = state();
    if (s.firstGap < s.list.size()) Close(s);
    return s.list;
  }

 private:
  struct State {
    std::vector<T*> list;                 // in order; an empty slot is a component that left
    std::unordered_map<T*, size_t> slot;  // where each live component is in `list`
    size_t firstGap = SIZE_MAX;           // the first empty slot, SIZE_MAX when none
  };
  static State& state() {
    static State s;
    return s;
  }
  // Moves the live components down over the empty slots, keeping their order.
  static void Close(State& s) {
    size_t out = s.firstGap;
    for (size_t i = s.firstGap; i < s.list.size(); ++i) {
      T* item = s.list[i];
      if (!item) continue;
      s.slot[item] = out;
      s.list[out++] = item;
    }
    s.list.resize(out);
    s.firstGap = SIZE_MAX;
  }
};

}  // namespace engine
