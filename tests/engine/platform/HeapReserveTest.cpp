#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/platform/HeapReserve.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BUBBLE_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BUBBLE_TEST_ASAN 1
#endif

namespace {

#if defined(__GLIBC__) && !defined(BUBBLE_TEST_ASAN)
constexpr bool RESERVE_IS_KEPT = true;
#else
constexpr bool RESERVE_IS_KEPT = false;
#endif

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// What a level's first frame does: a few megabytes of small new objects,
// each written at once.
TEST(HeapReserve, SmallObjectsMadeAfterItTakeNoFreshPages) {
    if (!RESERVE_IS_KEPT) GTEST_SKIP() << "only glibc's own allocator keeps the reserve";
    engine::HeapReserve::reserve(8 << 20);
    constexpr std::size_t BLOCK = 240;
    constexpr std::size_t COUNT = (4 << 20) / BLOCK;
    std::vector<void*> blocks;
    blocks.reserve(COUNT);
    const long before = minorFaults();
    for (std::size_t i = 0; i < COUNT; ++i) {
        void* block = std::malloc(BLOCK);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, BLOCK);
        blocks.push_back(block);
    }
    const long faults = minorFaults() - before;
    for (void* block : blocks) std::free(block);
    // Fresh memory would take about a thousand pages.
    EXPECT_LT(faults, 100) << "4 MB of small objects faulted " << faults << " pages in";
}

}  // namespace
