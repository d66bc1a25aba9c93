#include "engine/platform/HeapReserve.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

// Small enough to come from the heap itself rather than a mapping of its own.
constexpr std::size_t BLOCK_BYTES = 256;
// Freed memory above this is handed back; the reserve stays well under it.
constexpr int KEEP_BYTES = 64 << 20;

}  // namespace

void HeapReserve::reserve(std::size_t bytes) {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, KEEP_BYTES);
    std::vector<void*> blocks;
    blocks.reserve(bytes / BLOCK_BYTES);
    for (std::size_t grown = 0; grown < bytes; grown += BLOCK_BYTES) {
        void* block = std::malloc(BLOCK_BYTES);
        if (!block) break;
        std::memset(block, 0, BLOCK_BYTES);
        blocks.push_back(block);
    }
    // Last first, so that each one joins the free top of the heap.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
#else
    (void)bytes;
#endif
}

}  // namespace engine
