#include "dozexmlscan.h"

#include <cstring>

namespace DOZE::xmlscan {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

const char* skipSpace(const char* p)
{
    while (isSpace(*p)) {
        ++p;
    }
    return p;
}

// A quoted value without entities, markup or non-ASCII bytes; past its closing quote, or null.
const char* plainValueEnd(const char* p, std::string_view& value)
{
    const char quote = *p;
    if (quote != '"' && quote != '\'') {
        return nullptr;
    }
    const char* const start = ++p;
    for (; *p != quote; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == 0 || c == '&' || c == '<' || c >= 0x80) {
            return nullptr;
        }
    }
    value = std::string_view(start, static_cast<std::size_t>(p - start));
    return p + 1;
}

bool taken(const StartTag& tag, std::string_view name)
{
    for (const Attribute& attribute : tag.attributes) {
        if (attribute.name == name) {
            return true;
        }
    }
    return false;
}

} // namespace

const char* nameEnd(const char* p)
{
    if (!isNameStart(*p)) {
        return p;
    }
    while (isNameChar(*p)) {
        ++p;
    }
    return p;
}

bool readStartTag(const char* p, StartTag& tag)
{
    tag.attributes.clear();
    const char* end = nameEnd(++p);
    if (end == p) {
        return false;
    }
    tag.name = std::string_view(p, static_cast<std::size_t>(end - p));
    for (p = skipSpace(end);; p = skipSpace(p)) {
        if (*p == '>' || (p[0] == '/' && p[1] == '>')) {
            tag.empty = *p == '/';
            tag.end = p + (tag.empty ? 2 : 1);
            return true;
        }
        end = nameEnd(p);
        const std::string_view name(p, static_cast<std::size_t>(end - p));
        p = skipSpace(end);
        if (name.empty() || *p != '=' || taken(tag, name)) {
            return false;
        }
        std::string_view value;
        if (!(p = plainValueEnd(skipSpace(p + 1), value))) {
            return false;
        }
        tag.attributes.push_back({name, value});
    }
}

const char* plainElementEnd(const char* p)
{
    std::vector<std::string_view> open;
    StartTag tag;
    do {
        if (p[0] == '<' && p[1] == '/') {
            const char* const name = p + 2;
            const char* const end = nameEnd(name);
            p = skipSpace(end);
            if (open.empty() || *p != '>' ||
                open.back() != std::string_view(name, static_cast<std::size_t>(end - name))) {
                return nullptr;
            }
            open.pop_back();
            ++p;
        } else if (std::strncmp(p, "<!--", 4) == 0) {
            const char* const close = std::strstr(p + 4, "-->");
            if (!close) {
                return nullptr;
            }
            p = close + 3;
        } else if (*p == '<') {
            if (!readStartTag(p, tag)) {
                return nullptr;
            }
            if (!tag.empty) {
                open.push_back(tag.name);
            }
            p = tag.end;
        } else {
            return nullptr; // text, or the end of the file inside the element
        }
        if (!open.empty()) {
            p = skipSpace(p);
        }
    } while (!open.empty());
    return p;
}

} // namespace DOZE::xmlscan
