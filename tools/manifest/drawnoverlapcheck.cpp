#include "drawnoverlapcheck.h"

#include "drawatpositiona.h"
#include "drawnpicture.h"
#include "dozefancywindow.h"
#include "dozegraphicgroupbox.h"
#include "dozelabel.h"
#include "dozescrollable.h"
#include "dozebutton.h"
#include "dozeslider.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetouchscrollarea.h"
#include "screenbox.h"
#include "widgetdescription.h"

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
};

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

    const DrawnPicture& pictureDrawn()
    {
        if (!drawn)
            drawn = DrawnPicture::of(*window);
        return *drawn;
    }
    bool inAText(int x, int y) const
    {
        for (const Text& text : texts)
            if (x >= text.box.left && x < text.box.right && y >= text.box.top && y < text.box.bottom)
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
    std::optional<DrawnPicture> withTexts;
    const DrawnPicture* under = nullptr;
    if (dynamic_cast<DOZE::TextButton*>(entry.window) != nullptr) {
        withTexts = DrawnPicture::of(*entry.window, DrawnPicture::PICTURE_AND_TEXTS);
        under = &entry.pictureDrawn();
    } else {
        withTexts = DrawnPicture::of(*entry.window);
    }
    std::vector<Text> inked;
    for (const Text& text : entry.texts) {
        const ScreenBox ink = withTexts->inkIn(text.box, under);
        if (!ink.empty())
            inked.push_back({text.what, ink, text.standsFree});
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
    return liesOverOnPurpose(window) || dynamic_cast<const DOZE::FancyWindow*>(&window) != nullptr ||
           dynamic_cast<const DOZE::TouchScrollArea*>(&window) != nullptr ||
           dynamic_cast<const DOZE::Scrollable*>(&window) != nullptr;
}

// Layers that draw over other widgets on purpose: the level selection's medal layer draws each
// medal and the glow on its level button.
bool drawsOverOthers(const DOZE::Window& window)
{
    return dynamic_cast<const DrawAtPositionA*>(&window) != nullptr;
}

std::vector<Text> textsOf(const DOZE::Window& window)
{
    std::vector<Text> texts;
    if (const auto* label = dynamic_cast<const DOZE::Label*>(&window)) {
        if (!label->getText().empty())
            texts.push_back({quoted(label->getText()), ScreenBox::of(window)});
    } else if (const auto* box = dynamic_cast<const DOZE::TextBox*>(&window)) {
        if (!box->getText().empty()) {
            const int top = box->getTextTop();
            texts.push_back({quoted(box->getText()),
                             {box->getLeft(), top, box->getRight(), top + box->getContentHeight()}});
        }
    } else if (const auto* button = dynamic_cast<const DOZE::TextButton*>(&window)) {
        if (!button->getText().empty())
            texts.push_back({"the label of the button " + quoted(button->getText()),
                             ScreenBox::of(button->getLabelArea()), false});
    } else if (const auto* slider = dynamic_cast<const DOZE::Slider*>(&window)) {
        if (!slider->getLowLabel().empty())
            texts.push_back({quoted(slider->getLowLabel()) + " of a slider",
                             ScreenBox::of(slider->getLowLabelArea())});
        if (!slider->getHighLabel().empty())
            texts.push_back({quoted(slider->getHighLabel()) + " of a slider",
                             ScreenBox::of(slider->getHighLabelArea())});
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
            if (!a.inAText(x, y) && !b.inAText(x, y) && first.drawnAt(x, y) &&
                second.drawnAt(x, y))
                return true;
    return false;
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
        report(widgetOf(*widget.window) + " is drawn over the frame of " +
               widgetOf(*panel.window));
}

// The texts of one widget against the picture and the texts of another.
void checkTexts(Drawn& widget, Drawn& other, const Report& report)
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
        if (!text.box.overlaps(other.bounds))
            continue;
        if (other.picture && other.pictureDrawn().drawnAnywhereIn(text.box))
            report(text.what + " (" + text.box.describe() + ") runs into the picture of " +
                   widgetOf(*other.window));
        for (const Text& otherText : other.texts)
            if (&widget < &other && text.box.overlaps(otherText.box))
                report(text.what + " (" + text.box.describe() + ") runs into " + otherText.what +
                       " (" + otherText.box.describe() + ")");
    }
}

void checkPair(Drawn& a, Drawn& b, const Report& report)
{
    const bool near = a.reach.overlaps(b.bounds) || b.reach.overlaps(a.bounds);
    if (!near || isAncestor(*a.window, *b.window) || isAncestor(*b.window, *a.window))
        return;
    if (a.panel != b.panel) {
        Drawn& panel = a.panel ? a : b;
        checkOnPanel(a.panel ? b : a, panel, report);
        return;
    }
    if (a.picture && b.picture && picturesTouch(a, b))
        report(widgetOf(*a.window) + " and " + widgetOf(*b.window) + " are drawn over each other");
    checkTexts(a, b, report);
    checkTexts(b, a, report);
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

// The widgets of a screen checked together: the screen's, and each dialog's apart.
std::vector<std::vector<Drawn>> groupsOf(DOZE::Window& screen)
{
    std::vector<std::vector<Drawn>> groups;
    std::vector<DOZE::Window*> pending{&screen};
    while (!pending.empty()) {
        DOZE::Window* top = pending.back();
        pending.pop_back();
        groups.emplace_back();
        collect(*top, true, groups.back(), pending);
    }
    return groups;
}

// What the checks look at, as text: each widget, its place, state, opacity and texts.
std::string signatureOf(const std::vector<std::vector<Drawn>>& groups)
{
    std::ostringstream signature;
    for (const std::vector<Drawn>& group : groups) {
        signature << "|";
        for (const Drawn& entry : group) {
            const auto* button = dynamic_cast<const DOZE::Button*>(entry.window);
            signature << entry.window << typeid(*entry.window).name() << entry.bounds.describe()
                      << (button != nullptr ? button->getState() : -1) << entry.window->getOpacity();
            for (const Text& text : entry.texts)
                signature << text.what << text.box.describe();
            signature << ";";
        }
    }
    return signature.str();
}

} // namespace

void DrawnOverlapCheck::check(DOZE::Window& screen, const std::string& name, const Report& report)
{
    std::vector<std::vector<Drawn>> groups = groupsOf(screen);
    std::string signature = signatureOf(groups);
    std::string& last = lastDrawn[name];
    if (signature == last)
        return;
    last = std::move(signature);
    for (std::vector<Drawn>& drawn : groups) {
        for (Drawn& entry : drawn) {
            resolveInk(entry);
            findReach(entry);
            checkLabelOnButton(entry, report);
        }
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t j = i + 1; j < drawn.size(); ++j)
                checkPair(drawn[i], drawn[j], report);
    }
}
