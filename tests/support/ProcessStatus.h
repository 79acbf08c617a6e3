#pragma once

#include <cstddef>

// Figures of the test's own process, read from /proc.
namespace ProcessStatus {

// Whether residentBytes() tells the memory the process uses: not under the address sanitizer,
// which keeps freed memory aside. The tests that measure it are built with
// VORIN_ADDRESS_SANITIZER in that build.
#ifdef VORIN_ADDRESS_SANITIZER
constexpr bool residentBytesTellUse = false;
#else
constexpr bool residentBytesTellUse = true;
#endif

// The memory the process holds resident now, in bytes.
std::size_t residentBytes();
// The threads the process runs now.
std::size_t threadCount();

} // namespace ProcessStatus
