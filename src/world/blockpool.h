#ifndef BLOCKPOOL_H
#define BLOCKPOOL_H

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

// Blocks of one size, handed out and taken back without a trip to the heap each time: they
// come from chunks that the pool keeps until it goes, and freed blocks are reused first.
// For small objects that one owner makes and frees in great numbers (the nodes of one
// quadtree and its element lists). Every block must be released before the pool goes.
// Not thread-safe.
class BlockPool {
public:
    // blockSize is rounded up to the largest fundamental alignment.
    BlockPool(std::size_t blockSize, std::size_t blocksPerChunk);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    std::size_t getBlockSize() const { return blockSize; }
    void* allocate();
    void release(void* block);

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    const std::size_t blockSize;
    const std::size_t blocksPerChunk;
    std::vector<std::unique_ptr<unsigned char[]>> chunks;
    // Blocks of the last chunk not yet handed out.
    std::size_t unusedInChunk = 0;
    FreeBlock* freeBlocks = nullptr;
};

// A standard allocator over a BlockPool: single objects that fit a block come from the
// pool, anything else from the heap. Allocators over the same pool are equal.
template <class T>
class BlockPoolAllocator {
public:
    using value_type = T;

    explicit BlockPoolAllocator(BlockPool& blocks) : pool(&blocks) {}
    template <class U>
    BlockPoolAllocator(const BlockPoolAllocator<U>& other) : pool(other.getPool())
    {
    }

    T* allocate(std::size_t n)
    {
        if (fitsBlock(n)) {
            return static_cast<T*>(pool->allocate());
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n)
    {
        if (fitsBlock(n)) {
            pool->release(p);
        } else {
            ::operator delete(p);
        }
    }

    BlockPool* getPool() const { return pool; }

private:
    bool fitsBlock(std::size_t n) const
    {
        return n == 1 && sizeof(T) <= pool->getBlockSize() &&
               alignof(T) <= alignof(std::max_align_t);
    }

    BlockPool* pool;
};

template <class T, class U>
bool operator==(const BlockPoolAllocator<T>& a, const BlockPoolAllocator<U>& b)
{
    return a.getPool() == b.getPool();
}

template <class T, class U>
bool operator!=(const BlockPoolAllocator<T>& a, const BlockPoolAllocator<U>& b)
{
    return !(a == b);
}

#endif
