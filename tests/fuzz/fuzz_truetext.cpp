// Loads untrusted bytes as a font through KTrueText (FreeType reads it through KResource),
// renders its glyph pages at a size chosen by the last byte and measures text with it.
#include "KTrueText.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

const long SIZES[] = {6, 9, 12, 16, 20};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The game's character map is its strings' characters over printable ASCII: here ASCII.
    static const bool characterMap = KTrueText::initializeAsUnicode(0, nullptr, K_ENCODING_UTF8);
    (void)characterMap;
    const std::string path = fuzz::writeScratch("font.ttf", data, size);
    KTrueText font;
    if (!font.loadFontFile(path.c_str()))
        return 0;
    // The new height renders the pages; else the first measure does. A few sizes, up to the
    // one from which glyph pages are 512 pixels a side: more only take longer to fill.
    font.setHeightPix(size > 0 ? SIZES[data[size - 1] % std::size(SIZES)] : 12);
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
