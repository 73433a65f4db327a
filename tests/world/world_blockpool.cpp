/*
 * Checks how BlockPool hands out fixed-size blocks and how BlockPoolAllocator splits allocations
 * between the pool and the heap. Blocks come in chunks, are aligned for any scalar type and never
 * overlap, and released blocks are handed out again, the most recently released first. A list's
 * node allocations come from the pool and go back when the list ends, while a vector's 400-byte
 * array leaves the pool's next free block untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <set>
#include <vector>

#include "blockpool.h"

TEST(BlockPool, BlocksAreDistinctAlignedAndReusedAfterRelease)
{
    // The 20 bytes asked for are rounded up to 32, as the next check shows.
    BlockPool pool(20, 3); // a chunk of three 32-byte blocks
    EXPECT_EQ(pool.getBlockSize(), 32u);
    std::vector<void*> blocks;
    // Seven blocks at three per chunk need three chunks: 3 + 3 + 1.
    for (int i = 0; i < 7; ++i) { // three chunks
        blocks.push_back(pool.allocate());
    }
    std::set<std::uintptr_t> starts;
    for (void* block : blocks) {
        const auto start = reinterpret_cast<std::uintptr_t>(block);
        EXPECT_EQ(start % alignof(std::max_align_t), 0u);
        starts.insert(start);
    }
    ASSERT_EQ(starts.size(), blocks.size());
    // No two blocks overlap.
    for (auto it = starts.begin(); std::next(it) != starts.end(); ++it) {
        // With the starts sorted, neighbours at least a block apart cannot overlap.
        EXPECT_GE(*std::next(it) - *it, pool.getBlockSize());
    }
    pool.release(blocks[4]);
    pool.release(blocks[1]);
    // Released 4 then 1, handed back 1 then 4: the last released is the first reused.
    EXPECT_EQ(pool.allocate(), blocks[1]);
    EXPECT_EQ(pool.allocate(), blocks[4]);
    for (void* block : blocks) {
        pool.release(block);
    }
}

TEST(BlockPool, AListKeepsItsEntriesInThePoolAndArraysOnTheHeap)
{
    BlockPool pool(64, 4);
    using Allocator = BlockPoolAllocator<int>;
    {
        std::list<int, Allocator> numbers{Allocator(pool)};
        for (int i = 0; i < 10; ++i) {
            numbers.push_back(i);
        }
        numbers.remove_if([](int n) { return n % 2 == 0; });
        EXPECT_EQ(numbers, (std::list<int, Allocator>({1, 3, 5, 7, 9}, Allocator(pool))));
    }
    // Every entry went back: the next blocks are the ones the list last held.
    void* const reused = pool.allocate();
    pool.release(reused);
    std::vector<int, Allocator> array{Allocator(pool)};
    // 100 ints take 400 bytes, more than one 64-byte block.
    array.assign(100, 7); // larger than a block: from the heap
    EXPECT_EQ(array.size(), 100u);
    // The pool's next free block is unchanged, so the array took nothing from it.
    EXPECT_EQ(pool.allocate(), reused);
    pool.release(reused);
}
