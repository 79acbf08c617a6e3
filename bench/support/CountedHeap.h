#pragma once

#include <cstddef>

// The bytes the process's heap hands out, counted at every allocation and release: the
// benchmark executable that links CountedHeap.cpp routes malloc and its kin through the count.
// Unlike mallinfo2(), the count takes in the blocks the allocator maps apart (large buffers and
// tables), costs an atomic addition per call and takes no lock, so reading it while a load runs
// neither slows the load nor misses a peak between two samples.
namespace CountedHeap {

// Whether the count runs: not in a sanitizer's build, whose runtime owns the allocator.
bool counts();
// Bytes in use right now.
std::size_t bytesInUse();
// The highest use since the last resetPeak().
std::size_t peakBytes();
// Starts the peak afresh from the present use.
void resetPeak();

} // namespace CountedHeap
