#ifndef KFONT_H
#define KFONT_H

// One glyph of a bitmap font: a box on one of the font's page pictures. A table of glyphs
// is an array ended by a record with code 0.
struct KFont {
    long code;           // character code; 0 ends the table
    short left, top;     // inclusive box on the page, pixels
    short right, bottom;
    short advance;       // pen advance, pixels
    short height;
    long page;           // 0 to 7; used with extended character data only
    long xOffset;        // pen move before the glyph (extended character data)
    long yOffset;        // added to the line top (extended data or use y offset)
};

#endif
