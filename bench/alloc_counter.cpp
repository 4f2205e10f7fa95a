/*
 * Replaces the program's global operator new and delete and counts the calls to new made while
 * counting is on. The unaligned forms of new go through allocate and the aligned ones through
 * allocateAligned; both call counted() before asking the C library for memory. Every delete ends
 * in std::free, which releases blocks from both malloc and aligned_alloc. The flag and the total
 * are atomics shared by all threads, so a measurement includes what other threads allocate between
 * start() and stop(). Direct malloc calls are not counted.
 */
#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {
std::atomic<bool> counting{false};
std::atomic<std::uint64_t> allocations{0};
// HAULROAD_ALLOC_TRACE=1 prints where each counted allocation came from (to stderr), to
// find the one that crept into a frame.
const bool tracing = std::getenv("HAULROAD_ALLOC_TRACE") != nullptr;
// Keeps an allocation made by the tracing itself from starting another trace and recursing. It is
// per thread, so one thread's trace does not silence another's. The nested allocation is still
// counted, as the add comes before this check.
thread_local bool inTrace = false;

void counted() {
    if (!counting.load(std::memory_order_relaxed)) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (!tracing || inTrace) return;
    inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    const char line[] = "---- allocation\n";
    (void)!write(2, line, sizeof line - 1);
    backtrace_symbols_fd(frames, n, 2);
    inTrace = false;
}

void* allocate(std::size_t size) {
    counted();
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    counted();
    const std::size_t a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at alignment 16
    // give 35 / 16 * 16 = 32. Size 0 stays 0 and is replaced by one full alignment unit below.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}
} // namespace

namespace alloc_counter {
void start() {
    // Cleared before the flag goes up, so that no allocation counted under the new measurement is
    // wiped.
    allocations = 0;
    counting = true;
}
std::uint64_t stop() {
    counting = false;
    return allocations.load();
}
std::uint64_t count() {
    return allocations.load();
}
void mark(const char* what) {
    if (!tracing) return;
    const char head[] = "---- ";
    (void)!write(2, head, sizeof head - 1);
    (void)!write(2, what, std::strlen(what));
    (void)!write(2, "\n", 1);
}
} // namespace alloc_counter

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
