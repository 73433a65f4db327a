/*
 * Wraps the engine's text drawing for one font, backed by either a TrueType face or a bitmap face,
 * and writes load details to the debug file. Every call goes to the face that face() picks, which
 * is the TrueType one whenever it exists. Each call does nothing or returns a fallback when no
 * face is loaded. Kerning is stored rounded and passed to each measure and draw, multiline drawing
 * and measuring need the TrueType face, and only drawStringFromLeft checks the clip rectangle.
 */
#include "dozefont.h"

#include <cstdint>
#include <vector>

#include "KGraphic.h"
#include "KText.h"
#include "KTrueText.h"
#include "debugfile.h"
#include "dozefilenames.h"
#include "dozemath.h"
#include "dozestringtable.h"
#include "dozetext.h"

namespace DOZE {

namespace {

// The debug-file lines that start every load: the call with its path, then whether the file
// is there.
void logLoad(const char* call, const std::string& path)
{
    DebugFile* const log = DebugFile::instance();
    log->writeLine(call + path);
    log->writeLine(fileExists(path) ? "1" : "0");
}

std::string addressText(const void* object)
{
    // Gives the object's address as a decimal number for the load log.
    return std::to_string(reinterpret_cast<std::uintptr_t>(object));
}

} // namespace

Font::Font() = default;

Font::~Font() = default;

void Font::loadTrueTypeFont(const std::string& path, float newKerning)
{
    // Glyphs are rendered for the characters the program can show: those of the string table.
    const std::vector<std::string> texts = StringTable::instance()->getAllStrings();
    std::vector<const char*> pointers;
    pointers.reserve(texts.size());
    for (const std::string& text : texts) {
        pointers.push_back(text.c_str());
    }
    KTrueText::initializeAsUnicode(static_cast<long>(pointers.size()), pointers.data(),
                                   K_ENCODING_UTF8);

    fontName = path;
    logLoad("loadTrueTypeFont: ", path);
    trueText = std::make_unique<KTrueText>(path.c_str());
    DebugFile::instance()->writeLine("kTrueFont: " + addressText(trueText.get()));
    // setKerning only stores a rounded value, so calling it after the face is created has no
    // effect on the face itself.
    setKerning(newKerning);
}

void Font::loadBitmapFont(const std::string& path, const KFont* table, float newKerning)
{
    fontName = path;
    logLoad("loadBitmapFont: ", path);
    bitmapText = std::make_unique<KText>(path.c_str(), table);
    setKerning(newKerning);
    DebugFile* const log = DebugFile::instance();
    log->writeLine("kFont: " + addressText(bitmapText.get()));
    // Page 0's size is logged only when the face has a graphic for that page.
    if (KGraphic* const page = bitmapText->getKGraphicPtr(0)) {
        log->writeLine("Font Width: " + doubleToString(page->getWidth()));
        log->writeLine("Font Height: " + doubleToString(page->getHeight()));
    }
    log->writeLine("kerning: " + doubleToString(getKerning()));
}

KTextFace* Font::face() const
{
    // Neither load resets the other face, so once a TrueType font is loaded it wins over any
    // bitmap face.
    if (trueText) {
        return trueText.get();
    }
    return bitmapText.get();
}

void Font::setKerning(float newKerning)
{
    // The value is stored through roundToIntF, so every measure and draw uses a whole-number
    // kerning.
    kerning = roundToIntF(newKerning);
}

void Font::setColour(double r, double g, double b, double a)
{
    if (KTextFace* const colouring = face()) {
        colouring->setColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                           static_cast<float>(a));
    }
}

void Font::setHeightPt(int points)
{
    if (trueText) {
        trueText->setHeightPt(points);
    }
}

void Font::setHeightPix(int pixels)
{
    if (trueText) {
        trueText->setHeightPix(pixels);
    } else {
        // A bitmap face gets no height from here; the value is only kept for getHeightPix and the
        // clip check.
        bitmapHeight = pixels;
    }
}

int Font::getHeightPix() const
{
    if (trueText) {
        return static_cast<int>(trueText->getHeightPix());
    }
    // With no face at all the height is 1, matching getStringWidth's fallback width.
    return bitmapText ? bitmapHeight : 1;
}

void Font::addToYOffset(unsigned long code, int dy)
{
    if (trueText) {
        trueText->addToYOffset(code, dy);
    }
}

int Font::getStringWidth(const std::string& text) const
{
    KTextFace* const measuring = face();
    if (!measuring) {
        return 1;
    }
    return static_cast<int>(measuring->getStringWidth(text.c_str(), static_cast<float>(kerning), 1.0f,
                                                     K_ENCODING_FONT));
}

void Font::drawStringFromLeft(const std::string& text, int x, int y)
{
    KTextFace* const drawing = face();
    if (!drawing) {
        return;
    }
    // Only this draw honours the clip rectangle; the right-aligned and centred draws ignore it.
    if (clipping && !clipAccepts(x, y, getStringWidth(text), getHeightPix())) {
        return;
    }
    drawing->drawStringFromLeft(text.c_str(), x, y, static_cast<float>(kerning), K_ENCODING_FONT);
}

void Font::drawStringFromRight(const std::string& text, int x, int y)
{
    if (KTextFace* const drawing = face()) {
        drawing->drawStringFromRight(text.c_str(), x, y, static_cast<float>(kerning));
    }
}

void Font::drawStringCentered(const std::string& text, int x1, int x2, int y)
{
    if (KTextFace* const drawing = face()) {
        drawing->drawStringCentered(text.c_str(), x1, x2, y, static_cast<float>(kerning));
    }
}

void Font::drawMultiline(const std::string& text, int x1, int x2, int y, int style, float spacing,
                         float lineHeight)
{
    if (trueText) {
        trueText->drawMultiline(text.c_str(), x1, x2, y, dStyleToPtkStyle(style), spacing, lineHeight);
    }
}

void Font::drawMultilineClipped(const std::string& text, int x1, int y1, int x2, int y2, int style,
                                int scrolled, float spacing, float lineHeight)
{
    if (trueText) {
        // The text scrolls up by passing -scrolled as the vertical offset, with a horizontal
        // offset of 0.
        trueText->drawMultilineClipped(text.c_str(), x1, y1, x2, y2, dStyleToPtkStyle(style), 0,
                                       -scrolled, spacing, -1, nullptr, nullptr, lineHeight);
    }
}

int Font::getMultilineHeight(const std::string& text, int x1, int x2, int y, int style,
                             float spacing, float lineHeight) const
{
    if (!trueText) {
        // Returns 0 for a bitmap face, which gets no multiline measuring here.
        return 0;
    }
    return static_cast<int>(trueText->getMultilineHeight(text.c_str(), x1, x2, y,
                                                         dStyleToPtkStyle(style), spacing, lineHeight));
}

int Font::getMultilineWidth(const std::string& text, int x1, int x2, int y, int style,
                            float spacing, float lineHeight) const
{
    if (!trueText) {
        return 0;
    }
    return static_cast<int>(trueText->getMultilineWidth(text.c_str(), x1, x2, y,
                                                        dStyleToPtkStyle(style), spacing, lineHeight));
}

bool Font::clipAccepts(int x, int y, int width, int height) const
{
    if (!clipping) {
        return true;
    }
    // Text is accepted when it is fully inside, or when its vertical span lies within the clip and
    // it overlaps the clip horizontally. Example: with clip x 0..100 and y 0..20, text at x 90,
    // width 30, y 0, height 20 is not inside but not cut, so it draws; at y 5 it is cut and
    // rejected.
    const bool inside = clipX1 <= x && x + width <= clipX2 && clipY1 <= y && y + height <= clipY2;
    const bool cut = y < clipY1 || y + height > clipY2 || x + width <= clipX1 || x >= clipX2;
    return inside || !cut;
}

int Font::dStyleToPtkStyle(int style)
{
    // Styles 1 to 5 pass through unchanged; any other value, such as 7 or -1, becomes 0.
    return style >= 1 && style <= 5 ? style : 0;
}

void Font::setClipping(bool on, int x1, int y1, int x2, int y2)
{
    clipping = on;
    clipX1 = x1;
    clipY1 = y1;
    clipX2 = x2;
    clipY2 = y2;
}

} // namespace DOZE
