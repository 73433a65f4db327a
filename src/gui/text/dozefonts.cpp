/*
 * Builds the Fonts registry. At construction it picks a file set from the language's font flags
 * and a slot table from whether the language is English, then applies the table's rules in order:
 * each rule loads a new TrueType font at 0 kerning in opaque black, or copies another slot's
 * pointer. NORMAL and LARGE are resolved from the file set, so in English slot 2 gets 20 points
 * and slot 8 gets 26. New fonts are kept in owned, while slots holds plain pointers that several
 * slots may share, so a SAME_AS rule only works after its source slot's rule has run.
 */
#include "dozefonts.h"

#include <string>

#include "debugfile.h"
#include "dozelanguages.h"
#include "dozepathnames.h"
#include "dozesingleton.h"

namespace DOZE {

namespace {

// How a slot is filled: a new font from the main or the second file at a size, the title
// font, another slot's font, or nothing.
enum class Source { MAIN, SECOND, TITLE, SAME_AS, EMPTY };

// Sizes that depend on the language group.
const int NORMAL = -1;
const int LARGE = -2;

struct SlotRule {
    int slot;
    Source source;
    int sizeOrSlot; // points (or NORMAL / LARGE) for new fonts, the other slot for SAME_AS
};

// In the order the slots are filled.
const SlotRule ENGLISH_SLOTS[] = {
    {2,  Source::MAIN,    NORMAL},
    {3,  Source::MAIN,    14},
    {4,  Source::MAIN,    11},
    {6,  Source::MAIN,    8},
    {1,  Source::SAME_AS, 3},
    {5,  Source::EMPTY,   0},
    {7,  Source::TITLE,   0},
    {8,  Source::MAIN,    LARGE},
    {10, Source::SECOND,  LARGE},
    {9,  Source::SAME_AS, 3},
    {0,  Source::EMPTY,   0},
};

// Differs from the English table in two slots: 3 shares slot 2's font at the normal size instead
// of loading a 14-point one, and 10 shares slot 8's large font instead of loading the second file.
const SlotRule OTHER_LANGUAGE_SLOTS[] = {
    {2,  Source::MAIN,    NORMAL},
    {3,  Source::SAME_AS, 2},
    {4,  Source::MAIN,    11},
    {6,  Source::MAIN,    8},
    {1,  Source::SAME_AS, 3},
    {5,  Source::EMPTY,   0},
    {7,  Source::TITLE,   0},
    {8,  Source::MAIN,    LARGE},
    {10, Source::SAME_AS, 8},
    {9,  Source::SAME_AS, 3},
    {0,  Source::EMPTY,   0},
};

struct FontChoice {
    const char* mainFile;
    const char* secondFile;
    int normalSize;
    int largeSize;
    const char* titleFile;
    int titleSize;
};

const FontChoice ENGLISH_FONTS       = {"ar.mf", "of.mf", 20, 26, "sf.mf", 30};
const FontChoice INTERNATIONAL_FONTS = {"internationalfont.mf", "internationalfont.mf", 14, 16,
                                        "internationalfont.mf", 20};
const FontChoice JAPANESE_FONTS      = {"japanesefont.mf", "japanesefont.mf", 14, 16,
                                        "japanesefont.mf", 20};

// Japanese is checked before the international flag; English, the only language for which neither
// holds, gets the English set.
const FontChoice& currentChoice()
{
    const Languages* const languages = Languages::instance();
    if (languages->useJapaneseFont()) {
        return JAPANESE_FONTS;
    }
    if (languages->useInternationalFont()) {
        return INTERNATIONAL_FONTS;
    }
    return ENGLISH_FONTS;
}

std::unique_ptr<Font> loadFont(const std::string& file, int points)
{
    auto font = std::make_unique<Font>();
    font->loadTrueTypeFont(Pathnames::instance()->getFonts() + file, 0.0f);
    font->setHeightPt(points);
    font->setColour(0.0, 0.0, 0.0, 1.0);
    return font;
}

} // namespace

DOZE_DEFINE_SINGLETON(Fonts)

Fonts::Fonts()
    : slots(NUM_SLOTS, nullptr)
{
    DebugFile* const log = DebugFile::instance();
    log->writeLine("---Fonts Constructor---");
    log->writeLine("Num of Fonts: " + std::to_string(NUM_SLOTS));
    log->writeLine("fonts size: " + std::to_string(slots.size()));

    const FontChoice& choice = currentChoice();
    const bool english = Languages::instance()->getCurrentLanguage() == Languages::ENGLISH;
    // The table is chosen by the language number alone, while the file set comes from
    // currentChoice, so every non-English language uses the other table with its own files.
    for (const SlotRule& rule : english ? ENGLISH_SLOTS : OTHER_LANGUAGE_SLOTS) {
        const int size = rule.sizeOrSlot == NORMAL ? choice.normalSize
                         : rule.sizeOrSlot == LARGE ? choice.largeSize
                                                     : rule.sizeOrSlot;
        std::unique_ptr<Font> font;
        switch (rule.source) {
        case Source::MAIN:
            font = loadFont(choice.mainFile, size);
            break;
        case Source::SECOND:
            font = loadFont(choice.secondFile, size);
            break;
        case Source::TITLE:
            font = createTitleFont();
            break;
        case Source::SAME_AS:
            // Copies a pointer only; the source slot must have been filled earlier in the table,
            // or the copy is null.
            slots[static_cast<std::size_t>(rule.slot)] = slots[static_cast<std::size_t>(rule.sizeOrSlot)];
            break;
        case Source::EMPTY:
            break;
        }
        if (font) {
            // owned keeps the only owning pointer, so each font is destroyed once with the
            // registry however many slots share it.
            slots[static_cast<std::size_t>(rule.slot)] = font.get();
            owned.push_back(std::move(font));
        }
    }
}

Font* Fonts::getFont(int slot) const
{
    if (slot < 0 || slot >= NUM_SLOTS) {
        return nullptr;
    }
    return slots[static_cast<std::size_t>(slot)];
}

std::unique_ptr<Font> Fonts::createTitleFont()
{
    const FontChoice& choice = currentChoice();
    return loadFont(choice.titleFile, choice.titleSize);
}

} // namespace DOZE
