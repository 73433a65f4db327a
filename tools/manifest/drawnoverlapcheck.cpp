#include "drawnoverlapcheck.h"

#include "contrastratio.h"
#include "dozebutton.h"
#include "dozecheckbox.h"
#include "dozefancywindow.h"
#include "dozefont.h"
#include "dozegraphicgroupbox.h"
#include "dozelabel.h"
#include "dozemenubutton.h"
#include "dozescrollable.h"
#include "dozeslider.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetextoutline.h"
#include "dozetouchscrollarea.h"
#include "drawatpositiona.h"
#include "drawnpicture.h"
#include "picturelabel.h"
#include "screenbox.h"
#include "textcontrast.h"
#include "widgetdescription.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using Report = DrawnOverlapCheck::Report;

// A text and where it is drawn. A button's label lies on the button's own picture; any other
// text stands free on what is under it, and keeps a gap to the pictures beside it.
struct Text {
    std::string what;
    ScreenBox box;
    bool standsFree = true;
    // The height of its font, in pixels.
    int height = 0;
    // Where its ink is drawn: the pixels of inked that are not the same in under.
    const DrawnPicture* inked = nullptr;
    const DrawnPicture* under = nullptr;
    // Drawn with an outline all round, which it reads against.
    bool outlined = false;
};

// Two drawings this close touch: a single blank row between soft-edged letters does not show.
constexpr int TOUCHING = 2;

// The box grown by that many pixels at each side.
ScreenBox grown(const ScreenBox& box, int by)
{
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

// The box grown by the touching distance: what touches the box overlaps it.
ScreenBox withBorder(const ScreenBox& box) { return grown(box, TOUCHING); }

bool inkAt(const Text& text, int x, int y)
{
    return text.inked != nullptr && x >= text.box.left && x < text.box.right && y >= text.box.top &&
           y < text.box.bottom && text.inked->inkAt(x, y, text.under);
}

// Whether an ink pixel of one text lies within the touching distance of one of the other's;
// their boxes touch where their ink is not known.
bool textsTouch(const Text& a, const Text& b)
{
    const ScreenBox part = withBorder(a.box).intersection(b.box);
    if (part.empty() || a.inked == nullptr || b.inked == nullptr)
        return !part.empty();
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x)
            if (inkAt(b, x, y))
                for (int dy = -TOUCHING; dy <= TOUCHING; ++dy)
                    for (int dx = -TOUCHING; dx <= TOUCHING; ++dx)
                        if (inkAt(a, x + dx, y + dy))
                            return true;
    return false;
}

// The least gap between a free text and a picture beside it on its line, as a share of the
// text's height: about a blank's width.
constexpr int SIDE_GAP_SHARE = 3;

// The columns at each side of a text, on its lines, that a picture beside it keeps clear of.
std::pair<ScreenBox, ScreenBox> sideGaps(const ScreenBox& text)
{
    const int gap = text.height() / SIDE_GAP_SHARE;
    return {{text.left - gap, text.top, text.left, text.bottom},
            {text.right, text.top, text.right + gap, text.bottom}};
}

// A shown widget with what it draws: its texts, and whether it draws a picture besides them.
struct Drawn {
    DOZE::Window* window = nullptr;
    std::vector<Text> texts;
    bool picture = false;
    // A group box whose flat fill is the panel its widgets lie on.
    bool panel = false;
    ScreenBox bounds;
    // The bounds with the gaps its free texts keep at their sides.
    ScreenBox reach;
    std::optional<DrawnPicture> drawn;
    // The widget drawn with its texts, and what lies under the texts in that (its picture
    // without them, for a push button).
    std::optional<DrawnPicture> withTexts;
    const DrawnPicture* underTexts = nullptr;

    const DrawnPicture& pictureDrawn()
    {
        if (!drawn)
            drawn = DrawnPicture::of(*window);
        return *drawn;
    }
    bool inAText(int x, int y) const
    {
        for (const Text& text : texts)
            if (x >= text.box.left && x < text.box.right && y >= text.box.top &&
                y < text.box.bottom)
                return true;
        return false;
    }
};

ScreenBox unite(const ScreenBox& a, const ScreenBox& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Where the widget is drawn, or keeps clear: its bounds, with the gaps at its free texts' sides.
void findReach(Drawn& entry)
{
    entry.reach = entry.bounds;
    for (const Text& text : entry.texts)
        if (text.standsFree) {
            const auto [left, right] = sideGaps(text.box);
            entry.reach = unite(entry.reach, unite(left, right));
        }
}

// Each text becomes the box around its ink (the pixels drawn for it within its line), which
// is what a reader sees of it; a text with no ink is left out.
void resolveInk(Drawn& entry)
{
    if (entry.texts.empty())
        return;
    if (dynamic_cast<DOZE::TextButton*>(entry.window) != nullptr) {
        entry.withTexts = DrawnPicture::of(*entry.window, DrawnPicture::PICTURE_AND_TEXTS);
        entry.underTexts = &entry.pictureDrawn();
    } else {
        entry.withTexts = DrawnPicture::of(*entry.window);
    }
    std::vector<Text> inked;
    for (const Text& text : entry.texts) {
        const ScreenBox ink = entry.withTexts->inkIn(text.box, entry.underTexts);
        if (!ink.empty())
            inked.push_back({text.what, ink, text.standsFree, text.height, &*entry.withTexts,
                             entry.underTexts, text.outlined});
    }
    entry.texts = std::move(inked);
    entry.bounds = entry.picture ? DrawnPicture::pictureArea(*entry.window) : ScreenBox{};
    for (const Text& text : entry.texts)
        entry.bounds = unite(entry.bounds, text.box);
}

bool textOnly(const DOZE::Window& window)
{
    return dynamic_cast<const DOZE::Label*>(&window) != nullptr ||
           dynamic_cast<const DOZE::TextBox*>(&window) != nullptr;
}

// A dialog's own frame and widgets are checked apart from the screen under it, and what an
// area scrolls (cut to the area) apart from what lies beside the area.
bool checkedApart(const DOZE::Window& window)
{
    return liesOverOnPurpose(window) ||
           dynamic_cast<const DOZE::FancyWindow*>(&window) != nullptr ||
           dynamic_cast<const DOZE::TouchScrollArea*>(&window) != nullptr ||
           dynamic_cast<const DOZE::Scrollable*>(&window) != nullptr;
}

// Layers that draw over other widgets on purpose: the level selection's medal layer draws each
// medal and the glow on its level button.
bool drawsOverOthers(const DOZE::Window& window)
{
    return dynamic_cast<const DrawAtPositionA*>(&window) != nullptr;
}

int fontHeight(const DOZE::Window& window)
{
    const DOZE::Font* font = window.getFont();
    return font != nullptr ? font->getHeightPix() : 0;
}

std::vector<Text> textsOf(const DOZE::Window& window)
{
    std::vector<Text> texts;
    if (const auto* label = dynamic_cast<const DOZE::Label*>(&window)) {
        if (!label->getText().empty())
            texts.push_back({quoted(label->getText()), ScreenBox::of(window), true,
                             fontHeight(window), nullptr, nullptr, label->getOutline().isOn()});
    } else if (const auto* checkBox = dynamic_cast<const DOZE::CheckBox*>(&window)) {
        // Beside its own box, as a button's label on its button.
        if (!checkBox->getText().empty())
            texts.push_back({"the label of the check box " + quoted(checkBox->getText()),
                             ScreenBox::of(checkBox->getLabelArea()), false, fontHeight(window),
                             nullptr, nullptr, checkBox->getOutline().isOn()});
    } else if (const auto* box = dynamic_cast<const DOZE::TextBox*>(&window)) {
        if (!box->getText().empty()) {
            const int top = box->getTextTop();
            texts.push_back({quoted(box->getText()),
                             {box->getLeft(), top, box->getRight(), top + box->getContentHeight()},
                             true,
                             fontHeight(window)});
        }
    } else if (const auto* button = dynamic_cast<const DOZE::TextButton*>(&window)) {
        if (!button->getText().empty())
            texts.push_back({"the label of the button " + quoted(button->getText()),
                             ScreenBox::of(button->getLabelArea()), false, fontHeight(window)});
    } else if (const auto* slider = dynamic_cast<const DOZE::Slider*>(&window)) {
        const ScreenBox low = ScreenBox::of(slider->getLowLabelArea());
        const ScreenBox high = ScreenBox::of(slider->getHighLabelArea());
        if (!slider->getLowLabel().empty())
            texts.push_back(
                {quoted(slider->getLowLabel()) + " of a slider", low, true, low.height()});
        if (!slider->getHighLabel().empty())
            texts.push_back(
                {quoted(slider->getHighLabel()) + " of a slider", high, true, high.height()});
    }
    return texts;
}

bool isAncestor(const DOZE::Window& ancestor, const DOZE::Window& window)
{
    for (const DOZE::Window* up = window.getParent(); up != nullptr; up = up->getParent())
        if (up == &ancestor)
            return true;
    return false;
}

// The shown widgets under window that are checked together, and the windows checked apart.
void collect(DOZE::Window& window, bool isTop, std::vector<Drawn>& drawn,
             std::vector<DOZE::Window*>& apart)
{
    if (!isTop && checkedApart(window)) {
        apart.push_back(&window);
        return;
    }
    if (drawsOverOthers(window) || (!textOnly(window) && window.getOpacity() < 1.0))
        return;
    Drawn entry;
    entry.window = &window;
    entry.texts = textsOf(window);
    entry.picture = !isTop && !textOnly(window) && typeid(window) != typeid(DOZE::Window);
    const auto* groupBox = dynamic_cast<const DOZE::GraphicGroupBox*>(&window);
    entry.panel = groupBox != nullptr && groupBox->getStyle() == 0;
    entry.bounds = entry.picture ? DrawnPicture::pictureArea(window) : ScreenBox{};
    for (const Text& text : entry.texts)
        entry.bounds = unite(entry.bounds, text.box);
    if (!entry.bounds.empty())
        drawn.push_back(std::move(entry));
    for (DOZE::Window* child : window.getChildren())
        if (child->isVisible())
            collect(*child, false, drawn, apart);
}

// Where a widget's picture (outside its texts) lies on the box of a panel: on the panel's
// fill, on the frame around it, or both.
enum class OnPanel { CLEAR_OF_IT, ON_IT, ON_ITS_FRAME, ACROSS_ITS_EDGE };

OnPanel placeOnPanel(Drawn& panel, Drawn& widget)
{
    const DrawnPicture& box = panel.pictureDrawn();
    const DrawnPicture& picture = widget.pictureDrawn();
    const DOZE::Colour& fill = DOZE::GraphicGroupBox::getFlatFill();
    const ScreenBox part = widget.bounds.intersection(box.box());
    bool on = false, off = false;
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) {
            if (widget.inAText(x, y) || !picture.drawnAt(x, y))
                continue;
            if (box.colouredAt(x, y, fill))
                on = true;
            else if (box.drawnAt(x, y))
                off = true;
        }
    if (on && off)
        return OnPanel::ACROSS_ITS_EDGE;
    if (off)
        return OnPanel::ON_ITS_FRAME;
    return on ? OnPanel::ON_IT : OnPanel::CLEAR_OF_IT;
}

// Whether a text lies on the panel or clear of its picture: every pixel of it.
bool textPlacedOnPanel(Drawn& panel, const ScreenBox& text)
{
    const DrawnPicture& box = panel.pictureDrawn();
    const ScreenBox part = text.intersection(box.box());
    if (part.empty() || !box.drawnAnywhereIn(part))
        return true;
    const DOZE::Colour& fill = DOZE::GraphicGroupBox::getFlatFill();
    if (!text.inside(box.box()))
        return false;
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left; x < text.right; ++x)
            if (!box.colouredAt(x, y, fill))
                return false;
    return true;
}

bool picturesTouch(Drawn& a, Drawn& b)
{
    const ScreenBox part = a.bounds.intersection(b.bounds);
    if (part.empty())
        return false;
    const DrawnPicture& first = a.pictureDrawn();
    const DrawnPicture& second = b.pictureDrawn();
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x)
            if (!a.inAText(x, y) && !b.inAText(x, y) && first.drawnAt(x, y) && second.drawnAt(x, y))
                return true;
    return false;
}

// Whether a drawn pixel of a's picture (outside its texts) lies right beside or on one of b's.
bool picturesMeet(Drawn& a, Drawn& b)
{
    const ScreenBox grown{a.bounds.left - 1, a.bounds.top - 1, a.bounds.right + 1,
                          a.bounds.bottom + 1};
    const ScreenBox part = grown.intersection(b.bounds);
    if (part.empty())
        return false;
    const DrawnPicture& first = a.pictureDrawn();
    const DrawnPicture& second = b.pictureDrawn();
    const auto drawnBeside = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (first.drawnAt(x + dx, y + dy) && !a.inAText(x + dx, y + dy))
                    return true;
        return false;
    };
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x)
            if (second.drawnAt(x, y) && !b.inAText(x, y) && drawnBeside(x, y))
                return true;
    return false;
}

// A push button, not a title of a menu bar (which lie side by side as one bar).
bool isButton(const Drawn& entry)
{
    return entry.picture && dynamic_cast<const DOZE::Button*>(entry.window) != nullptr &&
           dynamic_cast<const DOZE::MenuButton*>(entry.window) == nullptr;
}

// What lies on a panel: its texts and its picture each on the panel or clear of it.
void checkOnPanel(Drawn& widget, Drawn& panel, const Report& report)
{
    for (const Text& text : widget.texts)
        if (!textPlacedOnPanel(panel, text.box))
            report(text.what + " (" + text.box.describe() + ") crosses the edge of the panel of " +
                   widgetOf(*panel.window));
    if (!widget.picture)
        return;
    const OnPanel place = placeOnPanel(panel, widget);
    if (place == OnPanel::ACROSS_ITS_EDGE)
        report(widgetOf(*widget.window) + " crosses the edge of the panel of " +
               widgetOf(*panel.window));
    else if (place == OnPanel::ON_ITS_FRAME)
        report(widgetOf(*widget.window) + " is drawn over the frame of " + widgetOf(*panel.window));
}

// The texts of one widget against the picture of another (within reach of their ink boxes),
// and against its texts too unless they were checked the other way round already.
void checkTexts(Drawn& widget, Drawn& other, const Report& report, bool againstTexts,
                int pictureReach = 0)
{
    for (const Text& text : widget.texts) {
        if (other.picture && text.standsFree) {
            const auto [left, right] = sideGaps(text.box);
            const DrawnPicture& picture = other.pictureDrawn();
            if (!picture.drawnAnywhereIn(text.box) &&
                (picture.drawnAnywhereIn(left) || picture.drawnAnywhereIn(right)))
                report(text.what + " (" + text.box.describe() + ") has " + widgetOf(*other.window) +
                       " closer beside it than a third of its height");
        }
        const ScreenBox reach = grown(text.box, pictureReach);
        if (other.picture && reach.overlaps(other.bounds) &&
            other.pictureDrawn().drawnAnywhereIn(reach))
            report(text.what + " (" + text.box.describe() + ") " +
                   (other.pictureDrawn().drawnAnywhereIn(text.box) ? "runs into" : "touches") +
                   " the picture of " + widgetOf(*other.window));
        for (const Text& otherText : other.texts)
            if (againstTexts && textsTouch(text, otherText))
                report(text.what + " (" + text.box.describe() + ") " +
                       (text.box.overlaps(otherText.box) ? "runs into " : "touches ") +
                       otherText.what + " (" + otherText.box.describe() + ")");
    }
}

void checkPair(Drawn& a, Drawn& b, const Report& report)
{
    const bool aHoldsB = isAncestor(*a.window, *b.window);
    if (aHoldsB || isAncestor(*b.window, *a.window)) {
        // A slider's end labels stay clear of its thumb, wherever the thumb lies.
        Drawn& holder = aHoldsB ? a : b;
        if (dynamic_cast<DOZE::Slider*>(holder.window) != nullptr)
            checkTexts(holder, aHoldsB ? b : a, report, true);
        return;
    }
    // Two buttons whose pictures meet with no pixel between them read as one.
    if (isButton(a) && isButton(b) && picturesMeet(a, b) && !picturesTouch(a, b))
        report(widgetOf(*a.window) + " and " + widgetOf(*b.window) +
               " touch with no gap between them");
    const bool near =
        withBorder(a.reach).overlaps(b.bounds) || withBorder(b.reach).overlaps(a.bounds);
    if (!near)
        return;
    if (a.panel != b.panel) {
        Drawn& panel = a.panel ? a : b;
        checkOnPanel(a.panel ? b : a, panel, report);
        return;
    }
    if (a.picture && b.picture && picturesTouch(a, b))
        report(widgetOf(*a.window) + " and " + widgetOf(*b.window) + " are drawn over each other");
    checkTexts(a, b, report, true);
    checkTexts(b, a, report, false);
}

void checkLabelOnButton(Drawn& entry, const Report& report)
{
    auto* button = dynamic_cast<DOZE::TextButton*>(entry.window);
    if (button == nullptr || entry.texts.empty())
        return;
    const ScreenBox label = entry.texts.front().box;
    if (!entry.pictureDrawn().drawnAllOver(label))
        report(entry.texts.front().what + " (" + label.describe() +
               ") runs out of the picture drawn for it");
}

// The widgets checked together: those of a screen or of a dialog, under the window on top,
// and the group it lies in (none for the screen's).
struct Group {
    DOZE::Window* top = nullptr;
    std::vector<Drawn> drawn;
    std::optional<std::size_t> within;
};

// The widgets of a screen checked together: the screen's, and each dialog's apart.
std::vector<Group> groupsOf(DOZE::Window& screen)
{
    std::vector<Group> groups;
    std::vector<std::pair<DOZE::Window*, std::optional<std::size_t>>> pending{{&screen, {}}};
    while (!pending.empty()) {
        const auto [top, within] = pending.back();
        pending.pop_back();
        groups.push_back({top, {}, within});
        std::vector<DOZE::Window*> apart;
        collect(*top, true, groups.back().drawn, apart);
        for (DOZE::Window* window : apart)
            pending.emplace_back(window, groups.size() - 1);
    }
    return groups;
}

// The dialog a window lies in, if any.
const DOZE::FancyWindow* dialogAround(const DOZE::Window& window)
{
    for (const DOZE::Window* up = &window; up != nullptr; up = up->getParent())
        if (const auto* dialog = dynamic_cast<const DOZE::FancyWindow*>(up))
            return dialog;
    return nullptr;
}

// What lies in a window that is checked apart but on no purpose over the rest (an area that
// scrolls, a text box): its widgets' pictures (scroll arrows) against the buttons of the group
// it lies in.
void checkOverButtons(Group& inner, Group& outer, const Report& report)
{
    if (liesOverOnPurpose(*inner.top) || dynamic_cast<DOZE::FancyWindow*>(inner.top) != nullptr)
        return;
    const DOZE::FancyWindow* dialog = dialogAround(*inner.top);
    const auto* box = dynamic_cast<const DOZE::TextBox*>(inner.top);
    const std::string area = box != nullptr ? "the text box " + quoted(box->getText()) + " at " +
                                                  std::to_string(box->getLeft()) + "," +
                                                  std::to_string(box->getTop())
                                            : widgetOf(*inner.top);
    for (Drawn& widget : inner.drawn)
        for (Drawn& button : outer.drawn)
            if (widget.picture && isButton(button) && picturesTouch(widget, button))
                report((dynamic_cast<const DOZE::Button*>(widget.window) != nullptr
                            ? "a scroll arrow (" + widget.bounds.describe() + ")"
                            : widgetOf(*widget.window)) +
                       " of " + area + " is drawn over " + widgetOf(*button.window) +
                       (dialog != nullptr ? " in " + widgetOf(*dialog) : ""));
}

// Each text of a dialog's group lies inside the dialog's box, clear of its side frames.
void checkInsideDialog(const Group& group, const Report& report)
{
    const DOZE::FancyWindow* dialog = dialogAround(*group.top);
    if (dialog == nullptr)
        return;
    const int frame = dialog->getSideFrameDepth();
    const ScreenBox inner{dialog->getLeft() + frame, dialog->getTop(), dialog->getRight() - frame,
                          dialog->getBottom() - frame};
    for (const Drawn& entry : group.drawn)
        for (const Text& text : entry.texts)
            if (!text.box.inside(inner))
                report(text.what + " (" + text.box.describe() + ") reaches out of " +
                       widgetOf(*dialog) + " (" + inner.describe() + ")");
}

// Whether the window is drawn to be read: in view, settled (the windows it lies in neither
// fading nor moved by a transition, nor it; a text's own opacity is its colour) and not a
// disabled button, whose faded label tells that it cannot be used.
bool readable(const DOZE::Window& window, const DrawnOverlapCheck::Contrast* contrast)
{
    const DOZE::Window* parent = window.getParent();
    const auto* button = dynamic_cast<const DOZE::Button*>(&window);
    if (contrast == nullptr || (parent != nullptr && parent->getOpacity() < 1.0) ||
        (button != nullptr && !button->isEnabled()) || !contrast->inView(window))
        return false;
    for (const DOZE::Window* up = &window; up != nullptr; up = up->getParent())
        if (up->getTransition() != nullptr)
            return false;
    return true;
}

// What the checks look at, as text: each widget, its place, state, opacity and texts, and
// whether it is read.
std::string signatureOf(const std::vector<Group>& groups,
                        const DrawnOverlapCheck::Contrast* contrast)
{
    std::ostringstream signature;
    for (const Group& group : groups) {
        signature << "|";
        if (const auto* dialog = dynamic_cast<const DOZE::FancyWindow*>(group.top))
            signature << dialog->getTitle() << dialog->getTitleTop() << readable(*dialog, contrast);
        for (const Drawn& entry : group.drawn) {
            const auto* button = dynamic_cast<const DOZE::Button*>(entry.window);
            signature << entry.window << typeid(*entry.window).name() << entry.bounds.describe()
                      << (button != nullptr ? button->getState() : -1) << entry.window->getOpacity()
                      << readable(*entry.window, contrast);
            for (const Text& text : entry.texts)
                signature << text.what << text.box.describe() << text.outlined;
            signature << ";";
        }
    }
    return signature.str();
}

// A text that reads at less than its height needs against what it is measured against.
void checkRatio(const std::string& what, int height, double ratio, const std::string& against,
                const Report& report)
{
    const double least = contrastratio::leastFor(height);
    if (ratio <= 0.0 || ratio >= least)
        return;
    char measured[64];
    std::snprintf(measured, sizeof measured, "%.2f:1, less than %.1f:1", ratio, least);
    report(what + " (" + std::to_string(height) + " pixels high) reads at " + measured +
           " against " + against);
}

void checkContrast(const std::string& what, int height, const DrawnPicture& frame,
                   const DrawnPicture& alone, const ScreenBox& ink,
                   const std::function<bool(int x, int y)>& isInk, const Report& report)
{
    checkRatio(what, height, textContrast(frame, alone, ink, isInk), "what is drawn around it",
               report);
}

// The widget drawn alone with its text's outline off for the while: its text's glyphs.
template <class Outlined>
DrawnPicture glyphsOf(Outlined& widget)
{
    const DOZE::TextOutline outline = widget.getOutline();
    widget.setOutline(DOZE::TextOutline());
    DrawnPicture glyphs = DrawnPicture::of(widget);
    widget.setOutline(outline);
    return glyphs;
}

DrawnPicture glyphsOf(DOZE::Window& window)
{
    if (auto* label = dynamic_cast<DOZE::Label*>(&window))
        return glyphsOf(*label);
    return glyphsOf(dynamic_cast<DOZE::CheckBox&>(window));
}

// The ground a widget draws its text on (a text box's fill): the opaque colour that more than
// half of region has in picture; clear where it draws its text straight on what is under it.
std::uint32_t groundIn(const DrawnPicture& picture, const ScreenBox& region)
{
    std::map<std::uint32_t, int> counts;
    for (int y = region.top; y < region.bottom; ++y)
        for (int x = region.left; x < region.right; ++x)
            ++counts[picture.argbAt(x, y)];
    for (const auto& [argb, count] : counts)
        if ((argb >> 24) == 0xFFu && 2 * count > region.width() * region.height())
            return argb;
    return 0;
}

void checkTextContrast(const Drawn& entry, const DrawnPicture& frame, const Report& report)
{
    if (!entry.withTexts)
        return;
    const DrawnPicture& drawn = *entry.withTexts;
    for (const Text& text : entry.texts) {
        if (text.outlined) {
            checkRatio(text.what, text.height,
                       outlinedTextContrast(frame, drawn, glyphsOf(*entry.window), text.box),
                       "its outline", report);
            continue;
        }
        const std::uint32_t ground = entry.underTexts == nullptr ? groundIn(drawn, text.box) : 0;
        checkContrast(
            text.what, text.height, frame, drawn, text.box,
            [&](int x, int y) {
                return x >= text.box.left && x < text.box.right && y >= text.box.top &&
                       y < text.box.bottom && drawn.inkAt(x, y, entry.underTexts) &&
                       (ground == 0 || drawn.argbAt(x, y) != ground);
            },
            report);
    }
}

// A label that the data draws into the widget's picture, against what is drawn around it.
void checkPictureLabelContrast(Drawn& entry, const DrawnOverlapCheck::Contrast& contrast,
                               const Report& report)
{
    const int lines =
        contrast.labelLinesInPicture ? contrast.labelLinesInPicture(*entry.window) : 0;
    if (lines == 0)
        return;
    const DrawnPicture& picture = entry.pictureDrawn();
    const PictureLabel label(picture);
    const std::string what = "the label drawn in the picture of " + widgetOf(*entry.window);
    if (label.inkBox().empty()) {
        report(what + " is not found");
        return;
    }
    checkContrast(
        what, label.inkBox().height() / lines, contrast.frame, picture, label.inkBox(),
        [&](int x, int y) { return label.inkAt(x, y); }, report);
}

// A dialog's title: its letters alone drawn where the dialog draws them, and the text they make.
struct Title {
    DrawnPicture letters;
    Drawn text;
};

std::optional<Title> titleOf(DOZE::FancyWindow& dialog)
{
    DOZE::Font* font = dialog.getTitleFont();
    if (!dialog.getHasTitle() || dialog.getTitle().empty() || font == nullptr)
        return std::nullopt;
    const int top = dialog.getTitleTop();
    const ScreenBox line{dialog.getLeft(), top - 1, dialog.getRight(),
                         top + 2 * font->getHeightPix()};
    Title title{DrawnPicture::ofDrawing(line,
                                        [&] {
                                            font->setColour(1.0, 1.0, 1.0, 1.0);
                                            font->drawStringCentered(dialog.getTitle(),
                                                                     dialog.getLeft(),
                                                                     dialog.getRight(), top);
                                        }),
                {}};
    const ScreenBox ink = title.letters.inkIn(line, nullptr);
    if (ink.empty())
        return std::nullopt;
    title.text.window = &dialog;
    title.text.texts.push_back(
        {"the title " + quoted(dialog.getTitle()), ink, false, font->getHeightPix()});
    title.text.bounds = ink;
    return title;
}

// The title against every widget of its dialog (its own children): their texts and pictures,
// also those checked apart (a list's or a text box's), none of them within touching distance.
void checkTitleAgainstWidgets(Title& title, std::vector<Group>& groups, const Report& report)
{
    title.text.texts.front().inked = &title.letters;
    const DOZE::Window& dialog = *title.text.window;
    for (Group& group : groups) {
        if (dialogAround(*group.top) != &dialog)
            continue;
        for (Drawn& entry : group.drawn)
            checkTexts(title.text, entry, report, true, TOUCHING);
        if (group.top == &dialog)
            continue;
        Drawn area;
        area.window = group.top;
        area.picture = true;
        area.bounds = DrawnPicture::pictureArea(*group.top);
        checkTexts(title.text, area, report, false, TOUCHING);
    }
}

void checkTitleContrast(DOZE::FancyWindow& dialog, const Title& title, const DrawnPicture& frame,
                        const Report& report)
{
    const Text& text = title.text.texts.front();
    checkContrast(
        text.what, text.height, frame, DrawnPicture::of(dialog), text.box,
        [&](int x, int y) { return title.letters.drawnAt(x, y); }, report);
}

} // namespace

void DrawnOverlapCheck::check(DOZE::Window& screen, const std::string& name, const Report& report,
                              const Contrast* contrast)
{
    std::vector<Group> groups = groupsOf(screen);
    std::string signature = signatureOf(groups, contrast);
    std::string& last = lastDrawn[name];
    if (signature == last)
        return;
    last = std::move(signature);
    std::vector<Title> titles;
    for (Group& group : groups) {
        std::vector<Drawn>& drawn = group.drawn;
        for (Drawn& entry : drawn) {
            resolveInk(entry);
            findReach(entry);
            checkLabelOnButton(entry, report);
            if (readable(*entry.window, contrast)) {
                checkTextContrast(entry, contrast->frame, report);
                checkPictureLabelContrast(entry, *contrast, report);
            }
        }
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t j = i + 1; j < drawn.size(); ++j)
                checkPair(drawn[i], drawn[j], report);
        checkInsideDialog(group, report);
        auto* dialog = dynamic_cast<DOZE::FancyWindow*>(group.top);
        std::optional<Title> title = dialog != nullptr ? titleOf(*dialog) : std::nullopt;
        if (!title)
            continue;
        if (readable(*dialog, contrast))
            checkTitleContrast(*dialog, *title, contrast->frame, report);
        titles.push_back(std::move(*title));
    }
    for (Title& title : titles)
        checkTitleAgainstWidgets(title, groups, report);
    for (Group& group : groups)
        if (group.within)
            checkOverButtons(group, groups[*group.within], report);
}
