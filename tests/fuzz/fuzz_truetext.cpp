// Loads untrusted bytes as a font through KTrueText (FreeType reads it through KResource),
// renders its glyph pages at a size taken from the last byte and measures text with it.
#include "KTrueText.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::writeScratch("font.ttf", data, size);
    KTrueText font;
    if (!font.loadFontFile(path.c_str()))
        return 0;
    // Up to just over the size from which glyph pages are 512 pixels a side: larger ones
    // only take longer to fill.
    // The new height renders the pages; else the first measure does.
    font.setHeightPix(size > 0 ? 6 + data[size - 1] % 18 : 12);
    const char* text = "Grey goo eats whatever is smaller\nthen grows. AV To";
    font.getStringWidth(text);
    font.getNCharWidth(text, 12, 1.5f);
    font.getCharXOffset('A');
    font.getAscenderPix();
    font.getDescenderPix();
    font.getHeightPixNatural();
    font.getMultilineHeight(text, 0, 90, 0, K_ALIGN_JUSTIFY);
    for (const KTrueText::GlyphRecord& glyph : font.getGlyphs())
        font.getCharWidth(glyph.code);
    return 0;
}
