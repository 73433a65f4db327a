#ifndef DARKLINES_H
#define DARKLINES_H

#include "screentest.h"

#include <string>
#include <vector>

class KWindow;

// The lines that SDL's software renderer leaves dark where OpenGL draws: a seam between the
// pieces of a frame, an edge a picture was drawn short of. Two pictures of one screen, one
// drawn on each renderer, are walked row by row and column by column for runs of pixels that
// are black on software and not dark on OpenGL. What the two renderers legitimately draw
// apart (OpenGL smooths the edges of turned and scaled pictures, glyph edges differ by a
// shade) makes short runs or differs by less; only long straight runs count.
namespace screentest {

// A software pixel is black when no channel is above this.
inline constexpr int BLACK_CHANNEL = 24;
// An OpenGL pixel is lit when some channel reaches this.
inline constexpr int LIT_CHANNEL = 72;
// Fewer pixels in a run are an edge's or a glyph's difference, not a line.
inline constexpr int MIN_DARK_LINE = 8;

struct Rgb {
    int r, g, b;
};

struct DarkLine {
    bool column; // a run down a column, else along a row
    int x, y;    // its first pixel
    int length;
    Rgb software; // the mean colour along it on each renderer
    Rgb opengl;
};

// Every run of at least MIN_DARK_LINE pixels in a row or a column that is black in software
// and lit in opengl, two pictures of the same size; rows first, each from the top left.
std::vector<DarkLine> darkLines(const Pixels& software, const Pixels& opengl, int width,
                                int height);

// How far a software pixel's channel may lie outside the range of that channel over OpenGL's
// pixels within one pixel of it.
inline constexpr int UNLIKE_CHANNEL = 48;

// Every run of at least MIN_DARK_LINE pixels in a row or a column where software shows a
// colour that OpenGL shows nowhere near: some channel lies more than UNLIKE_CHANNEL outside its
// range over OpenGL's pixel and its eight neighbours. A texel edge that lands a pixel apart on
// the two renderers, or an edge that OpenGL smooths, stays inside that range; a row of texels
// shown in another texel's colour, or a line left out, does not. As darkLines otherwise.
std::vector<DarkLine> unlikeLines(const Pixels& software, const Pixels& opengl, int width,
                                  int height);

// "row 161, x 236..787 (552 pixels): software (0,0,0), OpenGL (227,229,239)", one line each,
// the first few of many followed by the count of the rest; empty for none.
std::string describe(const std::vector<DarkLine>& lines);

// The name of the renderer SDL draws the window's frames with ("opengl", "software").
std::string rendererName(KWindow* window);

// The dark lines of a frame drawn by the named renderer against the stored picture, which
// OpenGL drew (compareWithReference stores the OpenGL run's frames), described as above: a
// line that the software renderer leaves out fails however few pixels it is. Empty for a frame
// OpenGL drew and when the picture is missing or of another size (compareWithReference tells).
std::string darkLinesAgainstReference(const Pixels& frame, int width, int height,
                                      const std::string& referencePath,
                                      const std::string& frameRenderer);

} // namespace screentest

#endif
