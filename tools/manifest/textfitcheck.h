#ifndef TEXTFITCHECK_H
#define TEXTFITCHECK_H

#include <map>
#include <set>
#include <string>
#include <vector>

namespace DOZE {
class Window;
}

// Gathers, over the frames of a walk through the screens, every shown text that does not
// fit its box: a button's label wider or taller than the button, a dialog's title that
// reaches into its frame, a label that reaches out of the box it lies in or into
// a neighbouring button or text input.
class TextFitCheck {
public:
    // Checks every shown window under root; each top window of root names a screen.
    void check(const DOZE::Window& root);
    // One line per misfit: what does not fit where, and the screens it was seen on.
    std::vector<std::string> misfits() const;

private:
    void checkWindow(const DOZE::Window& window, const std::string& screen);
    void add(const std::string& misfit, const std::string& screen);

    std::map<std::string, std::set<std::string>> screensOfMisfit;
};

#endif
