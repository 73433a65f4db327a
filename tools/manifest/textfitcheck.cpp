/*
 * Checks how the texts of a drawn window tree fit: check takes the root, records its size and the
 * renderer's name, checks the tooltip, then walks each visible top-level screen. checkWindow
 * recurses through visible windows, checking button texts, dialog titles, blanks in shown texts,
 * text boxes, label and text-box lines against their enclosing box, dialog frame and boxed
 * siblings, and list rows. Depending on the flags, checkOverlaps also looks for sibling windows
 * that overlap or leave the screen, and drawnOverlaps checks the drawn picture, with a contrast
 * check built from the read frame and inViewUnder. Every finding goes through add into
 * screensOfMisfit, a map from misfit to the screens it was seen on, which misfits turns into
 * lines.
 */
#include "textfitcheck.h"

#include "drawnoverlapcheck.h"
#include "drawnpicture.h"
#include "screenbox.h"
#include "widgetdescription.h"

#include "dozebutton.h"
#include "dozefancywindow.h"
#include "dozefont.h"
#include "dozelabel.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozescrollable.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "dozetooltip.h"
#include "dozetouchscrollarea.h"
#include "dozewindow.h"
#include "KMiscTools.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <typeinfo>
#include <vector>

namespace {

// Where a text is drawn: a label's box, or the lines of a text box (cut to its view where it
// scrolls).
ScreenBox ofText(const DOZE::Window& text)
{
    // A window that is not a text box gives its own box. A text box with a vertical bar gives its
    // view, from its left and top edges. Any other text box gives its full width, from getTextTop
    // down by its content height.
    const auto* box = dynamic_cast<const DOZE::TextBox*>(&text);
    if (box == nullptr)
        return ScreenBox::of(text);
    if (box->hasVerticalBar())
        return {box->getLeft(), box->getTop(), box->getLeft() + box->getViewWidth(),
                box->getTop() + box->getViewHeight()};
    const int top = box->getTextTop();
    return {box->getLeft(), top, box->getRight(), top + box->getContentHeight()};
}

// For example, 800 and 600 give "800x600"; these strings name the root's size in screen names and
// the widgets' sizes in misfits.
std::string size(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// What draws a box that cuts a text where the two overlap.
bool isBoxedWidget(const DOZE::Window& window)
{
    // Only buttons and text inputs count here; labels and text boxes beside a text are not checked
    // against it.
    return dynamic_cast<const DOZE::Button*>(&window) != nullptr ||
           dynamic_cast<const DOZE::TextInput*>(&window) != nullptr;
}

// The box a text lies in: its parent, or past plain windows (which neither draw nor clip
// their children) the first ancestor that is more; none in a window that scrolls its
// contents into view.
const DOZE::Window* enclosingBox(const DOZE::Window& text)
{
    // The climb stops at a window that has no parent, so the root itself can be returned but never
    // passed. The typeid test matches only windows whose exact type is DOZE::Window, so any
    // subclass stops the climb.
    const DOZE::Window* box = text.getParent();
    while (box != nullptr && typeid(*box) == typeid(DOZE::Window) && box->getParent() != nullptr)
        box = box->getParent();
    // Returning null makes the callers skip the box and frame checks, since a scrolled view may
    // carry its text out of sight.
    const bool scrolls = dynamic_cast<const DOZE::TouchScrollArea*>(box) != nullptr ||
                         dynamic_cast<const DOZE::Scrollable*>(box) != nullptr;
    return scrolls ? nullptr : box;
}

// A text box that shows some text.
const DOZE::TextBox* shownTextBox(const DOZE::Window& window)
{
    // An empty text box gives null as well, so checkWindow skips it entirely.
    const auto* box = dynamic_cast<const DOZE::TextBox*>(&window);
    return box != nullptr && !box->getText().empty() ? box : nullptr;
}

// Pixels kept between a dialog's text and the bands of its frame.
constexpr int FRAME_MARGIN = 3;

// Where a dialog's texts keep to: inside the bands of its frame, FRAME_MARGIN clear of them;
// the whole dialog where the frame drops its bands (a dialog that spans the screen) or lies
// outside it.
ScreenBox insideFrame(const DOZE::FancyWindow& dialog, const ScreenBox& screenBox)
{
    // Example: a 400 x 300 dialog at (100, 100) with a frame depth of 12 is inset by 15, leaving
    // (115, 115) to (485, 385).
    const ScreenBox box = ScreenBox::of(dialog);
    const int depth = dialog.getSideFrameDepth();
    if (depth == 0 || box.width() >= screenBox.width() || box.height() >= screenBox.height())
        return box;
    const int inset = depth + FRAME_MARGIN;
    return {box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
}

// What is wrong with the blanks of a shown text: two in a row, or one at its start or end.
std::string blankFault(const std::string& text)
{
    // The double blank is tested first, so a text with both faults reports only that one; an empty
    // text gives an empty string, which callers read as no fault.
    if (text.find("  ") != std::string::npos)
        return "has two blanks in a row";
    if (!text.empty() && (text.front() == ' ' || text.back() == ' '))
        return "begins or ends with a blank";
    return std::string();
}

// The text a widget shows itself, if any.
std::string shownText(const DOZE::Window& window)
{
    // The first cast that matches decides the result. A dialog without a title gives an empty
    // string here.
    if (const auto* label = dynamic_cast<const DOZE::Label*>(&window))
        return label->getText();
    if (const auto* box = dynamic_cast<const DOZE::TextBox*>(&window))
        return box->getText();
    if (const auto* button = dynamic_cast<const DOZE::TextButton*>(&window))
        return button->getText();
    if (const auto* dialog = dynamic_cast<const DOZE::FancyWindow*>(&window);
        dialog != nullptr && dialog->getHasTitle())
        return dialog->getTitle();
    return std::string();
}

// Windows with no width or height are left out of the overlap checks, along with their subtrees.
bool hasArea(const DOZE::Window& window)
{
    return window.getPixWidth() > 0 && window.getPixHeight() > 0;
}

// The shown windows under window in the order they are drawn: a window, then its children from
// the last to the first (the first lies on top).
void inDrawingOrder(const DOZE::Window& window, std::vector<const DOZE::Window*>& order)
{
    // The root is always pushed; its children are visited last to first and depth first, so a
    // larger index means drawn later, on top. Hidden children and those outside the normal
    // hierarchy are skipped along with everything under them.
    order.push_back(&window);
    const std::vector<DOZE::Window*>& children = window.getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if ((*child)->isVisible() && (*child)->getDrawInNormalHierarchy())
            inDrawingOrder(**child, order);
}

bool isWithin(const DOZE::Window& window, const DOZE::Window& ancestor)
{
    // A window counts as within itself.
    for (const DOZE::Window* up = &window; up != nullptr; up = up->getParent())
        if (up == &ancestor)
            return true;
    return false;
}

// Whether a window lies in view: not drawn before the last shown window that holds the whole
// screen's mouse (a dialog that covers or darkens what lies behind it), unless it lies within
// it, nor under a dialog drawn after it (one that stands beside the rest, as a tool's panel).
std::function<bool(const DOZE::Window&)> inViewUnder(const DOZE::Window& root)
{
    std::vector<const DOZE::Window*> order;
    inDrawingOrder(root, order);
    std::map<const DOZE::Window*, std::size_t> place;
    const DOZE::Window* lastHolding = nullptr;
    std::vector<std::size_t> dialogs;
    // If several windows hold the whole screen's mouse, the last one drawn wins. Such a window is
    // never also listed among dialogs, because of the else.
    for (std::size_t i = 0; i < order.size(); ++i) {
        place[order[i]] = i;
        if (order[i]->getFullScreenContains())
            lastHolding = order[i];
        else if (dynamic_cast<const DOZE::FancyWindow*>(order[i]) != nullptr)
            dialogs.push_back(i);
    }
    // The order and indices are built once per check, and the returned function owns them, so each
    // query only looks them up.
    return [order = std::move(order), place = std::move(place), lastHolding,
            dialogs = std::move(dialogs)](const DOZE::Window& window) {
        const auto at = place.find(&window);
        // A window missing from the order (hidden, or outside the normal hierarchy) counts as in
        // view.
        if (at == place.end())
            return true;
        // Example: with the root at 0, a screen at 1 and a holding dialog at 2, the screen's
        // widgets are not in view, while the dialog's own children are.
        if (lastHolding != nullptr && !isWithin(window, *lastHolding) &&
            at->second < place.at(lastHolding))
            return false;
        for (const std::size_t i : dialogs) {
            const DOZE::Window& dialog = *order[i];
            // Nesting in either direction is exempt, so a dialog never hides its own children or
            // the window that holds it.
            if (i > at->second && !isWithin(window, dialog) && !isWithin(dialog, window) &&
                ScreenBox::of(window).overlaps(ScreenBox::of(dialog)))
                return false;
        }
        return true;
    };
}

} // namespace

void TextFitCheck::check(DOZE::Window& root)
{
    const std::string rootSize = size(root.getPixWidth(), root.getPixHeight());
    // Sizes and renderer names are sets, so repeated frames of one size add nothing new.
    sizes.insert(rootSize);
    renderers.insert(KMiscTools::sdlGetRendererName());
    std::optional<DrawnOverlapCheck::Contrast> readability;
    // The contrast check exists only when both pictures and contrast are set. The frame is read
    // first, so it measures the frame drawn for this root.
    if (pictures && contrast) {
        frame.readScreen();
        readability.emplace(
            DrawnOverlapCheck::Contrast{frame, inViewUnder(root), labelLinesInPicture});
    }
    checkTooltip(root, rootSize);
    for (DOZE::Window* screen : root.getChildren())
        if (screen->isVisible()) {
            // For example, "mainmenu at 1024x768"; this name is the screen every misfit of the
            // subtree is filed under.
            const std::string name =
                (screen->getName().empty() ? "(unnamed)" : screen->getName()) + " at " + rootSize;
            checkWindow(*screen, name, ScreenBox::of(root));
            if (overlaps == FIND_OVERLAPS)
                checkOverlaps(*screen, root, name);
            // Misfits the picture check finds are filed through add like the others; without the
            // contrast check it gets a null pointer.
            if (pictures)
                drawnOverlaps.check(
                    *screen, name, [&](const std::string& misfit) { add(misfit, name); },
                    readability ? &*readability : nullptr);
        }
}

void TextFitCheck::checkTooltip(const DOZE::Window& root, const std::string& rootSize)
{
    const DOZE::Tooltip* tooltip = DOZE::Manager::instance()->getTooltip();
    // A missing tooltip, or one that is not showing, is not checked.
    if (tooltip == nullptr || !tooltip->isShowing())
        return;
    // The box drawn around the text reaches a pixel past it.
    const ScreenBox box{tooltip->getX() - 1, tooltip->getY() - 1,
                        tooltip->getX() + tooltip->getWidth() + 1,
                        tooltip->getY() + tooltip->getHeight() + 1};
    // The box is widened by a pixel on each side, so the drawn border, not only the text, must lie
    // within the root.
    if (!box.inside(ScreenBox::of(root)))
        add("the tooltip " + quoted(tooltip->getText()) + " (" + box.describe() +
                ") reaches off the screen",
            "the tooltip at " + rootSize);
}

void TextFitCheck::checkOverlaps(const DOZE::Window& window, const DOZE::Window& root,
                                 const std::string& screen)
{
    if (hasArea(window) && !ScreenBox::of(window).inside(ScreenBox::of(root)))
        add(widgetOf(window) + " (" + size(window.getPixWidth(), window.getPixHeight()) +
                ") reaches off the screen",
            screen);
    std::vector<const DOZE::Window*> shown;
    for (const DOZE::Window* child : window.getChildren())
        if (child->isVisible() && hasArea(*child))
            shown.push_back(child);
    // Each unordered pair is tested once (j above i), so n shown children give n(n-1)/2 tests. A
    // pair is skipped when either one passes liesOverOnPurpose.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (!liesOverOnPurpose(*shown[i]) && !liesOverOnPurpose(*shown[j]) &&
                ScreenBox::of(*shown[i]).overlaps(ScreenBox::of(*shown[j])))
                add(widgetOf(*shown[i]) + " overlaps " + widgetOf(*shown[j]), screen);
    // Overlaps are compared only among siblings; the recursion then repeats this for each shown
    // child's own children.
    for (const DOZE::Window* child : shown)
        checkOverlaps(*child, root, screen);
}

void TextFitCheck::checkWindow(const DOZE::Window& window, const std::string& screen,
                               const ScreenBox& screenBox)
{
    // A list box goes through the remaining checks too; the casts below do not exclude one
    // another.
    if (const auto* list = dynamic_cast<const DOZE::ListBox*>(&window))
        checkListRows(*list, screen, screenBox);
    // A text that is too wide or too tall is reported, with both sizes given.
    if (const auto* button = dynamic_cast<const DOZE::TextButton*>(&window);
        button != nullptr && !button->getText().empty() &&
        (button->getTextWidth() > button->getPixWidth() ||
         button->getTextHeight() > button->getPixHeight()))
        add(textOf(*button) + " (" + size(button->getTextWidth(), button->getTextHeight()) +
                ") is larger than its button (" +
                size(button->getPixWidth(), button->getPixHeight()) + ")",
            screen);
    // The title may reach as far as the inner edge of the right side frame, but no further.
    if (const auto* dialog = dynamic_cast<const DOZE::FancyWindow*>(&window);
        dialog != nullptr && dialog->getHasTitle() &&
        dialog->getTitleRight() > dialog->getRight() - dialog->getSideFrameDepth())
        add("the title " + quoted(dialog->getTitle()) + " (" +
                std::to_string(dialog->getTitleFont()->getStringWidth(dialog->getTitle())) +
                " wide) reaches into the frame of its dialog (" +
                std::to_string(dialog->getPixWidth()) + " wide)",
            screen);
    if (const std::string fault = blankFault(shownText(window)); !fault.empty())
        add(quoted(shownText(window)) + " " + fault, screen);
    // Text boxes are checked only when textBoxes is set. With scrollingTextBoxes, a box that shows
    // a vertical bar may be taller than its height, since it scrolls.
    const DOZE::TextBox* const box = textBoxes ? shownTextBox(window) : nullptr;
    if (box != nullptr && box->getContentHeight() > box->getPixHeight() &&
        !(scrollingTextBoxes && box->hasVerticalBar()))
        add(quoted(box->getText()) + " (" + std::to_string(box->getContentHeight()) +
                " high) is taller than its text box (" +
                size(box->getPixWidth(), box->getPixHeight()) + ")",
            screen);
    const auto* label = dynamic_cast<const DOZE::Label*>(&window);
    // Only shown text boxes and non-empty labels go on to the placement checks. The root, having
    // no parent, is skipped.
    const bool text = box != nullptr || (label != nullptr && !label->getText().empty());
    if (text && window.getParent() != nullptr) {
        const ScreenBox lines = ofText(window);
        const DOZE::Window* enclosing = enclosingBox(window);
        // The frame test runs only when the lines lie inside their box and that box is a dialog.
        // It uses the whole root as the screen, which lets the dialog drop its frame when it spans
        // the screen.
        if (enclosing != nullptr && !lines.inside(ScreenBox::of(*enclosing)))
            add(textOf(window) + " (" + size(lines.right - lines.left, lines.bottom - lines.top) +
                    ") reaches out of its box (" +
                    size(enclosing->getPixWidth(), enclosing->getPixHeight()) + ")",
                screen);
        else if (const auto* dialog = dynamic_cast<const DOZE::FancyWindow*>(enclosing);
                 dialog != nullptr && !lines.inside(insideFrame(*dialog, screenBox)))
            add(textOf(window) + " (" + lines.describe() +
                    ") reaches into the frame of its dialog (" +
                    insideFrame(*dialog, screenBox).describe() + " inside it)",
                screen);
        // Hidden siblings are ignored. A sibling that overlaps the lines is reported even when it
        // lies fully within them.
        for (const DOZE::Window* sibling : window.getParent()->getChildren())
            if (sibling->isVisible() && isBoxedWidget(*sibling) &&
                lines.overlaps(ScreenBox::of(*sibling)))
                add(textOf(window) + " runs into " + textOf(*sibling), screen);
    }
    // The same screen name and root box pass down unchanged through every visible child.
    for (const DOZE::Window* child : window.getChildren())
        if (child->isVisible())
            checkWindow(*child, screen, screenBox);
}

void TextFitCheck::checkListRows(const DOZE::ListBox& list, const std::string& screen,
                                 const ScreenBox& screenBox)
{
    // Left of the scroll bar, inside the dialog the list lies in and on the screen.
    ScreenBox room = ScreenBox{list.getLeft(), list.getTop(), list.getLeft() + list.getViewWidth(),
                               list.getBottom()}
                         .intersection(screenBox);
    // Where the list lies in a scrolling window there is no enclosing box, and the room stays cut
    // to the view and the screen alone.
    const DOZE::Window* box = enclosingBox(list);
    if (box != nullptr)
        room = room.intersection(ScreenBox::of(*box));
    const auto* dialog = dynamic_cast<const DOZE::FancyWindow*>(box);
    const DOZE::Font& font = *list.getFont();
    const std::vector<DOZE::ColumnDescription>& columns = list.getColumns();
    // The content offset shifts every column left as the list scrolls sideways.
    const int x = list.getLeft() - list.getContentX();
    std::string widest;
    int widestWidth = 0;
    int rowsOut = 0;
    for (int row = 0; row < list.getNumItems(); ++row)
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string shown = list.getShownString(row, static_cast<int>(c));
            if (shown.empty())
                continue;
            const DOZE::ColumnDescription& column = columns[c];
            const int width = font.getStringWidth(shown);
            // Where the list draws the string: from the column's left edge, against its right
            // edge, or centred between them.
            const int columnLeft = x + column.left;
            // A column that reaches past the view is cut at the view's width before alignment.
            const int columnRight = x + std::min(column.right, list.getViewWidth());
            int left = columnLeft;
            if (column.alignment == DOZE::ColumnDescription::ALIGN_RIGHT)
                left = columnRight - width;
            else if (column.alignment == DOZE::ColumnDescription::ALIGN_CENTRE)
                left = (columnLeft + columnRight - width) / 2;
            else if (column.alignment != DOZE::ColumnDescription::ALIGN_LEFT)
                continue;
            if (left >= room.left && left + width <= room.right)
                continue;
            // Each string that lies out counts once, so a row with two such columns adds two.
            ++rowsOut;
            // Strict comparison keeps the first of equally wide strings.
            if (width > widestWidth) {
                widestWidth = width;
                widest = shown;
            }
        }
    // A list yields at most one misfit per check, giving its count, its widest string and the room
    // it had.
    if (rowsOut > 0)
        add(std::to_string(rowsOut) + " rows of " + widgetOf(list) +
                (dialog != nullptr ? " in " + widgetOf(*dialog) : std::string()) + ", the widest " +
                quoted(widest) + " (" + std::to_string(widestWidth) +
                " wide), reach out of its view, its dialog or the screen (" +
                std::to_string(room.width()) + " wide at " + std::to_string(room.left) + ")",
            screen);
}

void TextFitCheck::add(const std::string& misfit, const std::string& screen)
{
    // The same misfit found on several screens, or on one screen over many frames, is kept once;
    // the set drops repeated screen names.
    screensOfMisfit[misfit].insert(screen);
}

// Lines follow the map's order, sorted by misfit text, with each misfit's screens in sorted order,
// for example "a overlaps b on mainmenu at 800x600 optionsmenu at 800x600".
std::vector<std::string>
misfitLines(const std::map<std::string, std::set<std::string>>& screensOfMisfit)
{
    std::vector<std::string> lines;
    for (const auto& [misfit, screens] : screensOfMisfit) {
        std::string line = misfit + " on";
        for (const std::string& screen : screens)
            line += " " + screen;
        lines.push_back(line);
    }
    return lines;
}

// One line per distinct misfit found since the check began.
std::vector<std::string> TextFitCheck::misfits() const { return misfitLines(screensOfMisfit); }
