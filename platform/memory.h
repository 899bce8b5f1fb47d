#pragma once
// The C library's allocator, tuned for a long-running player: every file loaded starts and ends
// a set of streaming threads, and every video frame shown full screen is a large temporary.

namespace tarvina {

// Before the first threads: a few allocation arenas. With one per thread that ever ran, each
// keeps its own freed memory, and the resident size creeps up for as long as files come and go.
void limitAllocationArenas();

// After a large release (a file's pipeline torn down): freed pages go back to the system.
void returnFreedMemory();

}  // namespace tarvina
