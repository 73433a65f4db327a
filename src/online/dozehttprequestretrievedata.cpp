/*
 * Stores a binary reply as copied pieces, with the cap clamped to INT_MAX so that the int count
 * handed out cannot overflow, and joins the pieces once when the owner takes them.
 */
#include "dozehttprequestretrievedata.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace DOZE {

HttpRequestRetrieveData::HttpRequestRetrieveData(std::size_t maxBytes)
    : maxBytes(std::min<std::size_t>(maxBytes, INT_MAX))
{
}

bool HttpRequestRetrieveData::addBytes(const void* data, std::size_t size, std::size_t count)
{
    // Dividing the room left avoids multiplying size by count. Since total never exceeds maxBytes,
    // the subtraction cannot wrap. Example: cap 10, total 8, size 1 refuses count 3.
    if (size != 0 && count > (maxBytes - total) / size)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    chunks.emplace_back(bytes, bytes + size * count);
    total += size * count;
    return true;
}

std::unique_ptr<unsigned char[]> HttpRequestRetrieveData::getRetrievedDataAndOwnership(int& size)
{
    auto joined = std::make_unique<unsigned char[]>(total);
    std::size_t at = 0;
    for (const std::vector<unsigned char>& chunk : chunks) {
        if (!chunk.empty())
            std::memcpy(joined.get() + at, chunk.data(), chunk.size());
        at += chunk.size();
    }
    size = static_cast<int>(total);
    clearChunkData();
    return joined;
}

void HttpRequestRetrieveData::clearChunkData()
{
    chunks.clear();
    total = 0;
}

} // namespace DOZE
