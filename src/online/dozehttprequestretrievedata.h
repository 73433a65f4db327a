#ifndef DOZE_HTTPREQUESTRETRIEVEDATA_H
#define DOZE_HTTPREQUESTRETRIEVEDATA_H

#include <cstddef>
#include <memory>
#include <vector>

namespace DOZE {

// Collects a binary reply as the pieces that arrive, up to a size cap (at most the largest
// int), and joins them when the owner takes them.
class HttpRequestRetrieveData {
public:
    explicit HttpRequestRetrieveData(std::size_t maxBytes);

    // Keeps a copy of size x count bytes; false, keeping nothing more, past the cap.
    bool addBytes(const void* data, std::size_t size, std::size_t count);
    // All bytes in arrival order as one buffer (never null, also when empty), and their
    // count in size; the pieces are dropped.
    std::unique_ptr<unsigned char[]> getRetrievedDataAndOwnership(int& size);
    void clearChunkData();

private:
    std::vector<std::vector<unsigned char>> chunks;
    std::size_t total = 0;
    std::size_t maxBytes;
};

} // namespace DOZE

#endif
