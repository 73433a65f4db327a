// Reads untrusted "%ktext" glyph tables and measures and lays out text with them.
#include "KText.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<KFont> records;
    long pages = 0;
    long glyphs = 0;
    if (!KText::readFontTable(data, static_cast<unsigned long>(size), records, pages, glyphs))
        return 0;
    records.push_back(KFont{});
    // The last byte chooses whether the records' pages and offsets are used.
    KText::g_bExtendedCharData = size > 0 && (data[size - 1] & 1);
    KText font;
    font.setFontTable(records.data());
    const char* text = "Grey goo eats\nwhatever is smaller, then grows.";
    font.getStringWidth(text);
    font.getNCharWidth(text, 9);
    for (const KFont& record : records)
        font.getCharWidth(static_cast<unsigned long>(record.code), 1.0f);
    font.getMultilineHeight(text, 0, 120, 0, K_ALIGN_JUSTIFY);
    font.getMultilineWidth(text, 0, 60, 0, K_ALIGN_JUSTIFY_ANYWHERE);
    long left = 0, top = 0, right = 0, bottom = 0;
    font.getMultilineClippedCharCoord(text, 0, 0, 120, 200, K_ALIGN_CENTER, 0, 0, 0, 20, left, top, right, bottom);
    font.getMultilineClippedCharPos(text, 0, 0, 120, 200, K_ALIGN_RIGHT, 0, 0, 0, 30, 5);
    KText::g_bExtendedCharData = false;
    return 0;
}
