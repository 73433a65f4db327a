#ifndef DRAWNOVERLAPCHECK_H
#define DRAWNOVERLAPCHECK_H

#include <functional>
#include <map>
#include <string>

class DrawnPicture;

namespace DOZE {
class Window;
}

// One screen as it is drawn, checked on the pictures its widgets draw (DrawnPicture), not on
// their boxes: each push button's label lies on the picture drawn for the button; no text
// runs into another widget's picture or text; a text that is not a button's label keeps a
// third of its height clear of the pictures beside it on its line; no two widgets draw over
// one another. A widget may lie on the panel of a group box (the flat fill it holds its
// widgets on), wholly, but not across the panel's edge. What lies over the rest on purpose is
// checked on its own: an open menu, a dialog (a decorated frame) and what takes the whole
// screen's mouse. Windows fading in or out are left until they are settled.
// Given the screen as drawn, every text that a reader can see (a dialog's title and a label drawn
// into a picture too) also reads at the least contrast its height needs against what is drawn
// around it (textContrast). A slider's end labels stay clear of its thumb as well.
class DrawnOverlapCheck {
public:
    using Report = std::function<void(const std::string& misfit)>;
    // The screen as drawn, which windows lie in view (not under a dialog), and the lines of
    // the label drawn into a widget's own picture by the data (0 for none; PictureLabel).
    struct Contrast {
        const DrawnPicture& frame;
        std::function<bool(const DOZE::Window&)> inView;
        std::function<int(const DOZE::Window&)> labelLinesInPicture;
    };

    // Checks the screen, unless it is drawn as at its last check under this name: the same
    // widgets in the same places and states, with the same texts, as much in view.
    void check(DOZE::Window& screen, const std::string& name, const Report& report,
               const Contrast* contrast = nullptr);

private:
    std::map<std::string, std::string> lastDrawn;
};

#endif
