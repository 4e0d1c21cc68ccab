#pragma once
// The bytes this test program holds through operator new, counted by the
// replacement operators in heap_bytes.cpp (link that file into the program).
// Unlike the resident size the kernel reports, the count does not depend on
// page sizes, huge pages or what the allocator keeps for later, so a bound on
// it holds on any machine, loaded or not.

namespace movrant::test {

// Bytes allocated through operator new and not yet deleted.
long long HeapBytes();
// The most HeapBytes() has been since the last ResetHeapPeak().
long long HeapPeakBytes();
// Starts a new peak at the present count.
void ResetHeapPeak();

}  // namespace movrant::test
