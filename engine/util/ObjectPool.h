#pragma once
// A pool of reusable elements (usually pointers to objects that are costly to
// make). Get() hands out a pooled element or creates one; Release() returns it.
// At most `maxSize` inactive elements are kept; beyond that a released element
// is destroyed. Inactive elements are destroyed by Clear() and by the destructor;
// active ones belong to whoever holds them.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit ObjectPool(std::function<T()> create, Action onGet = {}, Action onRelease = {},
                      Action onDestroy = {}, size_t defaultCapacity = 10, size_t maxSize = 10000)
      : create_(std::move(create)),
        onGet_(std::move(onGet)),
        onRelease_(std::move(onRelease)),
        onDestroy_(std::move(onDestroy)),
        maxSize_(maxSize) {
    inactive_.reserve(std::min(defaultCapacity, maxSize));
  }
  ~ObjectPool() { Clear(); }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  T Get() {
    T element = inactive_.empty() ? CreateNew() : TakeInactive();
    if (onGet_) onGet_(element);
    return element;
  }

  void Release(T element) {
    // A double entry would later hand the same element to two users.
    if (std::find(inactive_.begin(), inactive_.end(), element) != inactive_.end()) {
      log::Error("ObjectPool: an element that is already in the pool was released again; ignored");
      return;
    }
    if (CountActive() == 0) {
      log::Error("ObjectPool: an element was released while none is out; ignored");
      return;
    }
    if (onRelease_) onRelease_(element);
    if (inactive_.size() < maxSize_) {
      inactive_.push_back(std::move(element));
    } else {
      --countAll_;
      if (onDestroy_) onDestroy_(element);
    }
  }

  // Destroys the inactive elements. Elements still out stay counted as active.
  void Clear() {
    if (onDestroy_) {
      for (T& element : inactive_) onDestroy_(element);
    }
    countAll_ -= inactive_.size();
    inactive_.clear();
  }

  // Elements created and not destroyed, active or inactive.
  size_t CountAll() const { return countAll_; }
  size_t CountActive() const { return countAll_ - inactive_.size(); }
  size_t CountInactive() const { return inactive_.size(); }

 private:
  T CreateNew() {
    ++countAll_;
    return create_();
  }
  T TakeInactive() {
    T element = std::move(inactive_.back());
    inactive_.pop_back();
    return element;
  }

  std::function<T()> create_;
  Action onGet_;
  Action onRelease_;
  Action onDestroy_;
  size_t maxSize_;
  size_t countAll_ = 0;
  std::vector<T> inactive_;
};

}  // namespace engine
