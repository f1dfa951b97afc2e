// The small-block heap behind operator new: blocks never overlap, keep their contents and
// alignment, come back after a free, and large or foreign blocks go through malloc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "engine/SmallHeap.h"

using engine::SmallHeap::Allocate;
using engine::SmallHeap::Free;
using engine::SmallHeap::kMaxSmall;
using engine::SmallHeap::Owns;

namespace {
struct Block {
    unsigned char* p;
    size_t size;
    unsigned char fill;
};
bool Intact(const Block& b) {
    return std::all_of(b.p, b.p + b.size, [&](unsigned char c) { return c == b.fill; });
}
}  // namespace

TEST(SmallHeapTest, RandomAllocationsKeepTheirBytesAndAlignment) {
    std::mt19937 rng(3);
    std::vector<Block> live;
    for (int i = 0; i < 40000; ++i) {
        if (!live.empty() && rng() % 5 < 2) {
            size_t k = rng() % live.size();
            ASSERT_TRUE(Intact(live[k])) << "block of " << live[k].size << " bytes overwritten";
            Free(live[k].p);
            live[k] = live.back();
            live.pop_back();
            continue;
        }
        // mostly small, now and then one past the small sizes
        size_t size = rng() % 8 == 0 ? kMaxSmall - 8 + rng() % 64 : rng() % 200;
        auto* p = (unsigned char*)Allocate(size);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ((uintptr_t)p % 16, 0u) << size;
        EXPECT_EQ(Owns(p), size <= kMaxSmall) << size;
        unsigned char fill = (unsigned char)(rng() | 1);
        std::memset(p, fill, size);
        live.push_back({p, size, fill});
    }
    for (auto& b : live) {
        ASSERT_TRUE(Intact(b));
        Free(b.p);
    }
    Free(nullptr);
}

TEST(SmallHeapTest, AFreedBlockIsTheNextOfItsSize) {
    void* a = Allocate(40);
    void* b = Allocate(48);  // the same size class
    Free(a);
    EXPECT_EQ(Allocate(33), a);
    void* c = Allocate(24);  // another class: not a
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    Free(a);
    Free(b);
    Free(c);
}

// The lists belong to the thread that allocated first (this one, before main); another
// thread gets malloc's blocks, and what it frees of the lists comes back to them.
TEST(SmallHeapTest, OtherThreadsUseMallocAndGiveBlocksBack) {
    // a size nothing else here uses, so the lists hold no other block of it
    constexpr size_t kSize = 1000;
    std::vector<void*> mine(200), theirs(3000);
    for (void*& p : mine) p = Allocate(kSize);
    size_t theirsOwned = 0;
    std::thread other([&] {
        for (size_t i = 0; i < theirs.size(); ++i) {
            theirs[i] = Allocate(i % 300);
            std::memset(theirs[i], 0x5a, i % 300);
            theirsOwned += Owns(theirs[i]);
        }
        for (void* p : mine) Free(p);  // back to this thread's lists
        for (void* p : theirs) Free(p);
    });
    other.join();
    EXPECT_EQ(theirsOwned, 0u);
    std::vector<void*> again;
    // what is left of the last slab goes first, then the blocks given back
    for (size_t i = 0; i < mine.size() + 64 * 1024 / kSize; ++i) again.push_back(Allocate(kSize));
    std::sort(mine.begin(), mine.end());
    size_t reused = 0;
    for (void* p : again) reused += std::binary_search(mine.begin(), mine.end(), p);
    EXPECT_EQ(reused, mine.size());
    for (void* p : again) Free(p);
}
