/*
 * Scans plain XML in place by walking pointers. nameEnd and plainValueEnd read the smallest
 * pieces, and readStartTag builds a StartTag whose name and attributes are views into the text.
 * walkElement steps through an element's tags and comments with a stack of open names, checking
 * that each end tag matches the innermost open one. plainElementEnd and forEachChildTag both run
 * walkElement, the latter handing over direct children's tags. StartTag's queries answer from the
 * views and copy only what they return or parse.
 */
#include "dozexmlscan.h"

#include <cstring>

#include "dozetext.h"
#include "dozexmlbounds.h"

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
        // A zero byte means the text ended before the closing quote; an entity, '<' or a non-ASCII
        // byte makes the value not plain.
        if (c == 0 || c == '&' || c == '<' || c >= 0x80) {
            return nullptr;
        }
    }
    value = std::string_view(start, static_cast<std::size_t>(p - start));
    return p + 1;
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
    // Steps over the '<'; a name that does not start with a letter or '_', such as in "<!DOCTYPE",
    // makes the tag not plain.
    const char* end = nameEnd(++p);
    if (end == p) {
        return false;
    }
    tag.name = std::string_view(p, static_cast<std::size_t>(end - p));
    for (p = skipSpace(end);; p = skipSpace(p)) {
        // For `<a x="1" y='2'/>` this is reached after two attributes, with empty true and end
        // just past "/>".
        if (*p == '>' || (p[0] == '/' && p[1] == '>')) {
            tag.empty = *p == '/';
            tag.end = p + (tag.empty ? 2 : 1);
            return true;
        }
        end = nameEnd(p);
        const std::string_view name(p, static_cast<std::size_t>(end - p));
        p = skipSpace(end);
        // Refuses an attribute without a name or '=', one past MAX_ATTRIBUTES, and a duplicate
        // name.
        if (name.empty() || *p != '=' || tag.attributes.size() == xmlbounds::MAX_ATTRIBUTES ||
            tag.find(name)) {
            return false;
        }
        std::string_view value;
        if (!(p = plainValueEnd(skipSpace(p + 1), value))) {
            return false;
        }
        tag.attributes.push_back({name, value});
    }
}

namespace {

// Walks the plain element at p, handing its children's start tags to visitChild when there is
// one; past the element's end, or null when it is not plain or not well formed.
const char* walkElement(const char* p, const std::function<void(const StartTag&)>* visitChild)
{
    std::vector<std::string_view> open;
    StartTag tag;
    do {
        // Checked before the comment and start-tag cases, so "</" is never read as a start tag.
        if (p[0] == '<' && p[1] == '/') {
            const char* const name = p + 2;
            const char* const end = nameEnd(name);
            p = skipSpace(end);
            // An end tag must close the innermost open name exactly, with only white space before
            // its '>'.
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
            // Only tags met while just the walked element is open are its children; grandchildren
            // are walked but not handed over.
            if (visitChild && open.size() == 1) {
                (*visitChild)(tag);
            }
            if (!tag.empty) {
                // Under the root of its file.
                if (open.size() + 1 == xmlbounds::MAX_DEPTH) {
                    return nullptr;
                }
                open.push_back(tag.name);
            }
            p = tag.end;
        } else {
            return nullptr; // text, or the end of the file inside the element
        }
        // White space is skipped only while inside the element, so the result lies just past the
        // final '>'.
        if (!open.empty()) {
            p = skipSpace(p);
        }
    } while (!open.empty());
    return p;
}

} // namespace

const char* plainElementEnd(const char* p) { return walkElement(p, nullptr); }

void forEachChildTag(const char* p, const std::function<void(const StartTag&)>& visit)
{
    // The end pointer is dropped: a caller has already checked the element with plainElementEnd.
    walkElement(p, &visit);
}

const std::string_view* StartTag::find(std::string_view attribute) const
{
    // A linear search, which is enough within MAX_ATTRIBUTES.
    for (const Attribute& candidate : attributes) {
        if (candidate.name == attribute) {
            return &candidate.value;
        }
    }
    return nullptr;
}

int StartTag::queryStringAttribute(std::string_view attribute, std::string& value) const
{
    const std::string_view* const found = find(attribute);
    if (!found) {
        return 1;
    }
    value.assign(found->data(), found->size());
    return 0;
}

int StartTag::queryIntAttribute(std::string_view attribute, int& value) const
{
    const std::string_view* const found = find(attribute);
    // Copied into a std::string for readIntPrefix; unlike XmlElement, nothing is noted to
    // XmlReadCheck here.
    return found && readIntPrefix(std::string(*found), value) ? 0 : 1;
}

int StartTag::queryBoolAttribute(std::string_view attribute, bool& value) const
{
    const std::string_view* const found = find(attribute);
    if (!found) {
        return 1;
    }
    if (*found == "true") {
        value = true;
    } else if (*found == "false") {
        value = false;
    }
    return 0;
}

} // namespace DOZE::xmlscan
