// Replaces the global allocation operators of the test program that links this
// file; the others in libstdc++ (arrays, nothrow) forward to these. Sizes are taken from the allocator on both sides, so a delete
// subtracts exactly what its new added.
#include "support/heap_bytes.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> heapBytes{0};
std::atomic<long long> heapPeak{0};

void Count(long long change) {
    const long long now = heapBytes.fetch_add(change, std::memory_order_relaxed) + change;
    long long peak = heapPeak.load(std::memory_order_relaxed);
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    Count(static_cast<long long>(malloc_usable_size(block)));
    return block;
}

void operator delete(void* block) noexcept {
    if (!block) return;
    Count(-static_cast<long long>(malloc_usable_size(block)));
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace movrant::test {

long long HeapBytes() { return heapBytes.load(std::memory_order_relaxed); }
long long HeapPeakBytes() { return heapPeak.load(std::memory_order_relaxed); }
void ResetHeapPeak() { heapPeak.store(heapBytes.load(std::memory_order_relaxed), std::memory_order_relaxed); }

}  // namespace movrant::test
