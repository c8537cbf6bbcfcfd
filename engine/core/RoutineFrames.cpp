// The pool behind Routine frames: size classes of 64 bytes up to 1 KiB, carved
// from 64 KiB blocks, with a free list per class. Larger frames go to the heap.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 16;  // up to 1 KiB
constexpr std::size_t kBlockSize = 64 * 1024;

struct FreeNode {
  FreeNode* next;
};

class FramePool {
 public:
  ~FramePool() {
    for (void* b : blocks_) std::free(b);
  }
  void* Allocate(std::size_t cls) {
    if (FreeNode* n = free_[cls]) {
      free_[cls] = n->next;
      return n;
    }
    const std::size_t size = (cls + 1) * kGranule;
    if (!cursor_ || cursor_ + size > end_) {
      auto* block = static_cast<char*>(std::aligned_alloc(kGranule, kBlockSize));
      if (!block) throw std::bad_alloc();
      blocks_.push_back(block);
      cursor_ = block;
      end_ = block + kBlockSize;
    }
    void* p = cursor_;
    cursor_ += size;
    return p;
  }
  void Release(void* p, std::size_t cls) {
    auto* n = static_cast<FreeNode*>(p);
    n->next = free_[cls];
    free_[cls] = n;
  }

 private:
  FreeNode* free_[kClasses] = {};
  std::vector<void*> blocks_;
  char* cursor_ = nullptr;
  char* end_ = nullptr;
};

// Leaked on purpose at thread exit order: frames may be destroyed by static
// destructors after the pool would otherwise be gone.
FramePool& Pool() {
  thread_local FramePool* pool = new FramePool();
  return *pool;
}

std::size_t ClassOf(std::size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  if (size > kGranule * kClasses) return ::operator new(size);
  return Pool().Allocate(ClassOf(size));
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  if (size > kGranule * kClasses) {
    ::operator delete(frame);
    return;
  }
  Pool().Release(frame, ClassOf(size));
}

}  // namespace engine
