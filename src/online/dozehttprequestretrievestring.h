#ifndef DOZE_HTTPREQUESTRETRIEVESTRING_H
#define DOZE_HTTPREQUESTRETRIEVESTRING_H

#include <cstddef>
#include <string>

namespace DOZE {

// Collects a reply as one text, zero bytes included, up to a size cap.
class HttpRequestRetrieveString {
public:
    explicit HttpRequestRetrieveString(std::size_t maxBytes);

    // Appends size x count characters; false, keeping nothing more, when the text would grow
    // past the cap.
    bool addCharacters(const void* data, std::size_t size, std::size_t count);
    const std::string& getString() const { return text; }

private:
    std::string text;
    std::size_t maxBytes;
};

} // namespace DOZE

#endif
