#ifndef TEXTFITCHECK_H
#define TEXTFITCHECK_H

#include "drawnoverlapcheck.h"
#include "drawnpicture.h"
#include "screenbox.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace DOZE {
class ListBox;
class Window;
}

// Gathers, over the frames of a walk through the screens, every shown text that does not
// fit its box: a button's label wider or taller than the button, a dialog's title that
// reaches into its frame, a label or text box that reaches out of the box it lies in or into
// a neighbouring button or text input, a list's row (any row, scrolled into view or not) that
// reaches out of the list's view (under its scroll bar), its dialog or the screen, a tooltip
// that reaches off the screen, a label or text box of a dialog that reaches within a few pixels
// of its frame's bands, a shown text with two blanks in a row or one at an end, and when asked,
// the same for the lines of a text box and a text box whose text is taller than it (it
// scrolls). With overlaps checked, also every
// two shown sibling widgets whose rectangles intersect and every widget that reaches off the
// screen; a dialog that takes the whole screen's mouse and an open menu lie over their
// siblings on purpose.
// One line per misfit: the misfit, then " on" and the screens it was seen on.
std::vector<std::string>
misfitLines(const std::map<std::string, std::set<std::string>>& screensOfMisfit);

class TextFitCheck {
public:
    enum Overlaps { IGNORE_OVERLAPS, FIND_OVERLAPS };
    explicit TextFitCheck(Overlaps overlaps = IGNORE_OVERLAPS) : overlaps(overlaps) {}

    // Text boxes are checked as well from now on; they are not by default.
    void setCheckTextBoxes(bool on) { textBoxes = on; }
    // A text box whose text is taller than it passes while it shows a scroll bar (a text too
    // long for the screen).
    void setAllowScrollingTextBoxes(bool on) { scrollingTextBoxes = on; }
    // Each screen is checked on the pictures its widgets draw as well (DrawnOverlapCheck).
    void setCheckPictures(bool on) { pictures = on; }
    // With the pictures, each text in view is checked to read against what is drawn around
    // it on the screen as the renderer holds it at the check.
    void setCheckContrast(bool on) { contrast = on; }
    // With the contrast, a widget's picture that the data draws a label into, with the label's
    // number of lines, is checked to read too; linesOf gives 0 for any other widget.
    void setLabelledPictures(std::function<int(const DOZE::Window&)> linesOf)
    {
        labelLinesInPicture = std::move(linesOf);
    }
    // Checks every shown window under root; each top window of root names a screen, seen at
    // the root's size.
    void check(DOZE::Window& root);
    // One line per misfit: what does not fit where, and the screens it was seen on.
    std::vector<std::string> misfits() const;
    // The root sizes checked, as "<width>x<height>".
    const std::set<std::string>& screenSizes() const { return sizes; }
    // The renderers that drew the frames checked, by SDL's names ("opengl", "software").
    const std::set<std::string>& rendererNames() const { return renderers; }

private:
    void checkWindow(const DOZE::Window& window, const std::string& screen,
                     const ScreenBox& screenBox);
    void checkListRows(const DOZE::ListBox& list, const std::string& screen,
                       const ScreenBox& screenBox);
    void checkTooltip(const DOZE::Window& root, const std::string& rootSize);
    void checkOverlaps(const DOZE::Window& window, const DOZE::Window& root,
                       const std::string& screen);
    void add(const std::string& misfit, const std::string& screen);

    Overlaps overlaps;
    std::map<std::string, std::set<std::string>> screensOfMisfit;
    std::set<std::string> sizes;
    std::set<std::string> renderers;
    bool textBoxes = false;
    bool scrollingTextBoxes = false;
    bool pictures = false;
    bool contrast = false;
    std::function<int(const DOZE::Window&)> labelLinesInPicture;
    DrawnOverlapCheck drawnOverlaps;
    // The screen read back for the contrast of its texts, kept from one check to the next.
    DrawnPicture frame;
};

#endif
