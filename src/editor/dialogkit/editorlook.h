#ifndef EDITORLOOK_H
#define EDITORLOOK_H

#include <memory>
#include <string>
#include <vector>

namespace DOZE {
class CheckBox;
class MenuBar;
class PopupMenu;
class TextOutline;
} // namespace DOZE

// The editors' text: one font for every label, field, list, check box, button and menu of the
// editors, small enough for their rows of 15 to 20 pixels and their 240 pixel dialogs.
namespace editorlook {

// The font slot (DOZE::Fonts) of the editors' text.
constexpr int FONT = 6;
// Pixels at the top of the screen kept for an editor's menu bar (fitMenuBar makes the bar
// as high as its titles, which is less), which no dialog covers.
constexpr int MENU_BAR_ROOM = 24;
// Pixels kept free between a dialog and the screen's lower edge: the small frame is drawn
// outside the dialog and must stay in sight.
constexpr int SCREEN_MARGIN = 8;

// The colour of a dialog's refusal: a dark red that reads on the dialogs' light panel.
constexpr float REFUSAL_R = 0.6f;
constexpr float REFUSAL_G = 0.0f;
constexpr float REFUSAL_B = 0.0f;

// A dialog this high fits the current screen between the menu bar's room and the margin.
bool fitsBelowMenuBar(int height);
// The height a dialog may take on the current screen: the room between the menu bar's room
// and the margin.
int dialogRoom();

// The bar's titles and the items of its menus in the editors' font: the titles laid out again
// side by side, the bar as high as they are, the items stacked again (each menu widens them
// to its widest when it updates). Call once every menu is on the bar.
void fitMenuBar(DOZE::MenuBar& bar, const std::vector<DOZE::PopupMenu*>& menus);

// A tall dialog's row step and height, and where its first row stands.
struct RowLayout {
    int step;
    int height;
    int firstTop = 0;
};

// The full layout where its dialog fits below the menu bar (fitsBelowMenuBar), else the
// compact one (closer rows in a dialog that fits a screen 600 pixels high).
const RowLayout& rowLayoutFor(const RowLayout& full, const RowLayout& compact);

// A text drawn straight over the level keeps its own colour and reads on whatever the level
// shows under it through a black outline all round.
const DOZE::TextOutline& overLevelOutline();
// A check box of style 1 standing straight over the level: its text in the editors' font,
// white, with the outline over the level.
std::unique_ptr<DOZE::CheckBox> overLevelCheckBox(const std::string& text);

} // namespace editorlook

#endif
