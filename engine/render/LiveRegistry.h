#pragma once
// The components of one type that are currently active and enabled, in the order they became
// so. Components add themselves in OnEnable and leave in OnDisable (and their destructor), so
// the render system walks exactly what it must draw without visiting the whole scene.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class LiveRegistry {
 public:
  static void Add(T* item) {
    auto& v = items();
    if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
  }
  static void Remove(T* item) {
    auto& v = items();
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
  }
  static std::vector<T*>& items() {
    static std::vector<T*> list;
    return list;
  }
};

}  // namespace engine
