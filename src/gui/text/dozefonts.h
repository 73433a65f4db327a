#ifndef DOZE_FONTS_H
#define DOZE_FONTS_H

#include <memory>
#include <vector>

#include "dozefont.h"

namespace DOZE {

// The program's fonts in eleven slots, loaded at first use from the fonts folder and
// chosen by the current language. Widgets take them by slot; slots 0 and 5 are empty, and
// several slots may share one font. Singleton; the registry owns every font once.
class Fonts {
public:
    static constexpr int NUM_SLOTS = 11;

    static Fonts* instance();
    static void deleteInstance();

    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The slot's font; null for an empty slot or one outside 0..10.
    Font* getFont(int slot) const;
    // A new title font for the current language; the caller owns it.
    static std::unique_ptr<Font> createTitleFont();

private:
    Fonts();
    ~Fonts() = default;

    static Fonts* pinstance;

    std::vector<std::unique_ptr<Font>> owned;
    std::vector<Font*> slots;
};

} // namespace DOZE

#endif
