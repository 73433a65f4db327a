#ifndef EDITORWALK_H
#define EDITORWALK_H

#include "screenwalk.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class ElementEntityDefEditor;
class TextFitCheck;

namespace DOZE {
class Window;
}

// A headless walk through the editors at one screen size: the program started with its
// editors (as with "-editors") in a window of that size; the main menu with its editor
// buttons (for the layout check only); the level editor shown on the level it opens with, with each
// tool and each mode of the paint tool, then every dialog of the level editor (each file, property,
// record, grid, layer, level, multilevel and stages window, the closing question, the yes-or-no
// questions and the pickers), the damaged level (which must not load whole) opened with its
// notice, the animation editor (its animation shown in the preview, Set Anim refused with its
// notice and then taken, taken on the animation of the longest name without renaming it, and
// refused for another animation's name) and the entity-definition editor with their dialogs
// and their quit questions; then shutdown. Each dialog with number fields is also answered with a
// number too large for each field in turn, so that it shows its refusal, the level properties with
// edges the wrong way round and the stages window with a special count too large; each such dialog
// is then answered with its own values and opened again. The entity-definition editor shows the
// definition "ant_base". Names of the longest length each field takes stand where the editors show
// names: the selected layer's (with its tooltip), the multilevel's and its first stage's (the
// stages window with the stage's tooltip, and the closing question), the animation's in the
// yes-or-no questions, a level and a multilevel saved under the longest names the save
// dialogs' Filename fields take and under the longest file name (in the lists of the load and
// add dialogs, the longest chosen: the field holds it whole and draws, caret and all, within
// its box), and an animation of the longest name the animation editor's name field takes (in the
// pickers' lists and the animation editor's animations and showing lists); a wall is selected, so
// that the intersection tool shows its panel. The closing question is also asked about a new level
// and a new multilevel, and must name each. Every drawn frame goes through the text-fit check and
// the layout check; each editor and each dialog, once shown, is told to the screen walk's shown
// listener. Needs what screenwalk::walkFrontEnd needs.
namespace editorwalk {

// What the editors' screens must keep besides what TextFitCheck sees: no dialog over the
// menu bar of the window it stands on (the bar is drawn over it and hides its title), no
// dialog of the small frame (the editors') closer to the screen's other edges than that
// frame reaches out of it, no two text
// buttons over each other, text buttons side by side with one edge in line (a row) in line
// at the other edge too: the same top and height, and the entity-definition editor's
// definition box clear of the widgets beside it and inside the screen.
class LayoutCheck {
public:
    // The small frame reaches this far out of a dialog.
    static constexpr int FRAME_REACH = 6;

    // Checks every shown window under root, each top window of root naming a screen.
    void check(const DOZE::Window& root);
    // The box of the definition the editor shows, against its shown widgets and the screen.
    void checkDefinitionBox(const ElementEntityDefEditor& editor, const DOZE::Window& root);
    // The texts the dialog shows (its labels and text boxes, in order) hold the whole message.
    void checkWholeMessage(const DOZE::Window& dialog, const std::string& message);
    // The editor's own drawing (its preview), read back, lies under none of its widgets.
    void checkPreview(DOZE::Window& editor, const DOZE::Window& root);
    // What the widget draws, alone and as it stands, lies within its box (looked for across
    // the screen in its rows and a margin above and below); what names it.
    void checkDrawnWithin(DOZE::Window& widget, const std::string& what, const std::string& screen);
    // A fault the walk itself finds.
    void note(const std::string& misfit, const std::string& screen);
    // One line per fault: what lies wrong, and the screens it was seen on.
    std::vector<std::string> misfits() const;

private:
    void checkWindow(const DOZE::Window& window, const std::string& screen,
                     const DOZE::Window& root);

    std::map<std::string, std::set<std::string>> screensOfMisfit;
};

void walkEditors(const screenwalk::WindowSize& size, const std::string& damagedLevel,
                 TextFitCheck& check, LayoutCheck& layout);

} // namespace editorwalk

#endif
