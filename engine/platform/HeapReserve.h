#pragma once

#include <cstddef>

namespace engine {

// Memory the process has touched once, kept for the frames that make whole
// scenes. A level's first frame makes hundreds of nodes, and every page of
// the heap the process has never touched costs a page fault inside that
// frame (about a microsecond each on the machines measured): together a third
// of the frame on the tallest boards. At start-up the main heap is grown by
// `bytes` in small blocks, each touched, then freed; freed memory is no
// longer handed back to the system, so later scenes take it without faults.
// Only where the C library is glibc; elsewhere nothing happens.
class HeapReserve {
public:
    static void reserve(std::size_t bytes);
};

}  // namespace engine
