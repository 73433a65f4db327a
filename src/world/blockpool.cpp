/*
 * Hands out fixed-size blocks. allocate() pops the free list first; otherwise it carves the next
 * block from the newest chunk, from the chunk's end toward its start, and adds a chunk when that
 * one is used up. release() pushes a block back onto the free list.
 */
#include "blockpool.h"

#include <algorithm>
#include <cassert>

namespace {

std::size_t roundUpToAlignment(std::size_t size)
{
    constexpr std::size_t ALIGN = alignof(std::max_align_t);
    // Every block holds at least a pointer for the free-list link. Example: 20 bytes with 16-byte
    // alignment gives 32.
    return (std::max(size, sizeof(void*)) + ALIGN - 1) / ALIGN * ALIGN;
}

} // namespace

BlockPool::BlockPool(std::size_t size, std::size_t perChunk)
    : blockSize(roundUpToAlignment(size)), blocksPerChunk(perChunk > 0 ? perChunk : 1)
{
}

void* BlockPool::allocate()
{
    if (freeBlocks) {
        FreeBlock* const block = freeBlocks;
        freeBlocks = block->next;
        return block;
    }
    if (unusedInChunk == 0) {
        chunks.emplace_back(new unsigned char[blockSize * blocksPerChunk]);
        unusedInChunk = blocksPerChunk;
    }
    --unusedInChunk;
    return chunks.back().get() + unusedInChunk * blockSize;
}

void BlockPool::release(void* block)
{
    assert(block);
    FreeBlock* const freed = new (block) FreeBlock;
    freed->next = freeBlocks;
    freeBlocks = freed;
}
