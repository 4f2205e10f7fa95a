// Counts the program's heap allocations while counting is switched on. Linked into a
// test or benchmark program, it replaces the global operator new of that program only.
#pragma once

#include <cstdint>

namespace alloc_counter {

/// Starts counting from zero.
void start();
/// Stops counting and returns the allocations made since start().
std::uint64_t stop();
/// Allocations counted so far (counting goes on).
std::uint64_t count();
/// With HAULROAD_ALLOC_TRACE set, writes "---- `what`" among the traced allocations (to
/// tell which frame they came from); nothing otherwise.
void mark(const char* what);

} // namespace alloc_counter
