#ifndef FIXEDFONT_H
#define FIXEDFONT_H

#include "KText.h"

#include <cstdint>
#include <string>
#include <vector>

// A bitmap font whose printable ASCII glyphs are all 10 pixels wide (boxes 8 x 12 on one
// page row) and 12 pixels high. It records the lines the layout draws instead of drawing.
class FixedFont : public KText {
public:
    static constexpr long ADVANCE = 10;
    static constexpr long HEIGHT = 12;

    struct DrawnLine {
        std::string text;
        long x;
        long y;
        float spacing;
        float spaceAdjustment;
    };

    FixedFont()
        : KText("no-page.png", table().data())
    {
    }

    static const std::vector<KFont>& table()
    {
        static const std::vector<KFont> records = [] {
            std::vector<KFont> list;
            for (long code = 32; code < 127; ++code) {
                const short left = static_cast<short>((code - 32) * ADVANCE);
                list.push_back({code, left, 0, static_cast<short>(left + 7), 11, ADVANCE, HEIGHT, 0, 0, 0});
            }
            list.push_back({});
            return list;
        }();
        return records;
    }

    using KText::drawStringFromLeft;
    void drawStringFromLeft(const char* text, long x, long y, float spacing, long encoding) override
    {
        std::string line;
        long position = 0;
        unsigned long code;
        while (nextChar(resolveEncoding(encoding), text, position, code))
            line += static_cast<char>(code);
        drawn.push_back({line, x, y, spacing, _fSpaceAdjustment});
    }

    std::vector<DrawnLine> drawn;
};

#endif
