#pragma once
// Heap allocations made by the whole process so far (the bench binary
// replaces the global operator new to count them).
#include <cstdint>

namespace benchpuzzle {
uint64_t AllocationCount();
}
