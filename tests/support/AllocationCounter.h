#pragma once
// Heap allocations made by the whole process so far. Linking the
// wg_allocation_counter library replaces the global operator new to count
// them; the benchmarks read it around their timed loops.
#include <cstdint>

namespace testsupport {
uint64_t AllocationCount();
}
