/*
 * Builds a smaller screen: a title, a picture, a centred click button and a bottom-left counter
 * label. add makes each one a child of the screen and keeps ownership of it in the widgets vector.
 * Each release of the click button raises the count and rewrites the label; show fades the screen
 * in, and updateSelf sets the background colour again.
 */
#include "demoscreen.h"

#include "dozegraphic.h"
#include "dozeimagemaps.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetransition.h"

namespace {

// Background of the screen, a dark slate.
constexpr double BACK_R = 0.13, BACK_G = 0.15, BACK_B = 0.18;
constexpr int MARGIN = 40;

std::string clickText(int clicks) { return "Clicks: " + DOZE::intToString(clicks); }

} // namespace

DemoScreen::DemoScreen()
{
    setName(NAME);
    setUseVirtCoordPos(true, true);
    setUseVirtCoordDim(true, true);
    setVirtSize(1.0, 1.0);
    setVisible(false);
    addWidgets();
}

DemoScreen::~DemoScreen() = default;

template <class W>
W* DemoScreen::add(std::unique_ptr<W> widget)
{
    // The raw pointer is read before the move empties widget.
    W* raw = widget.get();
    addWidget(std::move(widget));
    return raw;
}

void DemoScreen::addWidget(std::unique_ptr<DOZE::Window> widget)
{
    addWindow(widget.get());
    // The widget is registered as a child first. The vector then keeps it alive, and its address
    // does not change when the vector grows.
    widgets.push_back(std::move(widget));
}

// ---- Widgets of the demo screen: add new widgets here, each with add(...). ----
void DemoScreen::addWidgets()
{
    auto title = std::make_unique<DOZE::Label>();
    title->setText("Widgets");
    title->setColour(1.0, 1.0, 1.0, 1.0);
    title->setPixAlPos(MARGIN, MARGIN);
    add(std::move(title));

    auto picture = std::make_unique<DOZE::Graphic>();
    picture->setCellPair(DOZE::ImageMaps::instance()->getPair("gui_arrow_cursor"));
    picture->setAlign(ALIGN_RIGHT, ALIGN_TOP);
    picture->setPixAlPos(MARGIN, MARGIN);
    add(std::move(picture));

    auto button = std::make_unique<DOZE::TextButton>(DOZE::TextButton::NORMAL);
    button->setText("Click");
    button->setPixWidth(240);
    button->setAlign(ALIGN_CENTRE, ALIGN_CENTRE);
    button->setListener(this);
    clickButton = add(std::move(button));

    auto label = std::make_unique<DOZE::Label>();
    // The label starts as "Clicks: 0".
    label->setText(clickText(numClicks));
    label->setColour(1.0, 1.0, 1.0, 1.0);
    label->setAlign(ALIGN_LEFT, ALIGN_BOTTOM);
    label->setPixAlPos(MARGIN, MARGIN);
    clickLabel = add(std::move(label));
}
// ---- End of the widgets of the demo screen. ----

void DemoScreen::show()
{
    // The transition is built and configured here, then given to the screen.
    auto* fadeIn = new DOZE::Transition();
    fadeIn->setType(DOZE::Transition::OPACITY_FADE_IN);
    fadeIn->setTotalTime(SHOW_TIME);
    setTransition(fadeIn);
}

void DemoScreen::updateSelf()
{
    DOZE::Window::updateSelf();
    // Set on every update, so the background stays this slate while the screen updates.
    DOZE::Manager::instance()->setFillBack(BACK_R, BACK_G, BACK_B);
}

void DemoScreen::buttonReleased(DOZE::Button* button)
{
    // Only the click button counts.
    if (button != clickButton)
        return;
    ++numClicks;
    clickLabel->setText(clickText(numClicks));
}
