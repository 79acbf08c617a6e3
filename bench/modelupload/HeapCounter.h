#pragma once

#include <cstddef>

// Measures the peak heap of one operation: between start() and stopAndPeak(), every block taken
// or given back through malloc and its kin (where Qt's containers and operator new both end) is
// counted, and the highest excess over the heap at start() is the peak. Outside a measurement
// the allocator runs uncounted, so timings are not affected.
namespace HeapCounter {

void start();
std::size_t stopAndPeak();
// The blocks taken during the last measurement.
std::size_t allocations();

} // namespace HeapCounter
