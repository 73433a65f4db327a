// The manager's developer overlay: frame-rate labels, the debug info box and the standard
// dialog buttons, all children of the root window and hidden until asked for.
#include "dozemanager.h"

#include "debugfile.h"
#include "dozeframeratetimer.h"
#include "dozelabel.h"
#include "dozestringtable.h"
#include "dozetext.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozewindow.h"

#include <string>

namespace DOZE {

namespace {

// Names by pointer-to-member the Manager field that receives the made label, with the label's gap
// in pixels from the bottom edge.
struct LabelRow {
    Label* Manager::*label;
    int bottomGap;
};

// Names by pointer-to-member the Manager field that receives the made button, with its pixel width
// and the string-table key of its text.
struct ButtonRow {
    TextButton* Manager::*button;
    int width;
    const char* textKey;
};

constexpr int LABEL_RIGHT_GAP = 10;
constexpr int BUTTON_HEIGHT = 30;
constexpr int TEXT_BUTTON_TYPE = 1;

} // namespace

void Manager::createDebugOverlay()
{
    // Both labels sit 10 pixels from the right edge; the update rate at 30 pixels above the bottom
    // lies above the draw rate at 10.
    const LabelRow labels[] = {
        {&Manager::updateFrameRateLabel, 30},
        {&Manager::drawFrameRateLabel,   10},
    };
    for (const LabelRow& row : labels) {
        Label* label = new Label();
        label->setUseVirtCoordPos(false, false);
        label->setUseVirtCoordDim(false, false);
        label->setPixAlPos(LABEL_RIGHT_GAP, row.bottomGap);
        label->setColour(1, 0, 0, 1);
        label->setAlign(Window::ALIGN_RIGHT, Window::ALIGN_BOTTOM);
        label->setAlwaysOnTop(true);
        label->setText("");
        label->setNeverContains(true);
        label->setVisible(false);
        root->addWindow(label);
        // Writes the new label into the field named by the row, so the getters and the per-frame
        // label update find it.
        this->*row.label = label;
    }
    updateFrameRateLabel->setVisible(false);
    drawFrameRateLabel->setVisible(false);

    // Positioned before it has a parent: the aligned offset converts against the default
    // 100 x 100 parent, which puts the box's top edge at 70% of the screen height.
    debugInfoBox = new TextBox(0, 2);
    debugInfoBox->setUseVirtCoordPos(true, true);
    debugInfoBox->setUseVirtCoordDim(true, true);
    debugInfoBox->setAlign(Window::ALIGN_CENTRE, Window::ALIGN_BOTTOM);
    debugInfoBox->setVirtAlPosY(0.05);
    debugInfoBox->setVirtSize(0.5, 0.2);
    debugInfoBox->setPixAlPos(10, 10);
    debugInfoBox->setAlwaysOnTop(true);
    debugInfoBox->setVisible(false);
    root->addWindow(debugInfoBox);

    // All three are 30 pixels high; "ok" is 110 wide, "yes" and "no" 160.
    const ButtonRow buttons[] = {
        {&Manager::okButton,  110, "ok"},
        {&Manager::yesButton, 160, "yes"},
        {&Manager::noButton,  160, "no"},
    };
    for (const ButtonRow& row : buttons) {
        TextButton* button = new TextButton(TEXT_BUTTON_TYPE);
        button->setPixSize(row.width, BUTTON_HEIGHT);
        button->setText(StringTable::instance()->getString(row.textKey));
        button->setAlwaysOnTop(true);
        button->setVisible(false);
        root->addWindow(button);
        this->*row.button = button;
    }
}

void Manager::destroyDebugOverlay()
{
    // The root is gone by now; the overlay windows forgot it when it was deleted.
    DebugFile* debugFile = DebugFile::instance();
    // Takes the field by reference, so nulling it clears the Manager's own pointer; the generic
    // parameter serves labels, the text box and buttons alike.
    auto release = [debugFile](const char* name, auto*& window) {
        debugFile->writeLine(std::string("Delete ") + name);
        delete window;
        window = nullptr;
    };
    release("updateFrameRateLabel", updateFrameRateLabel);
    release("drawFrameRateLabel", drawFrameRateLabel);
    release("debugInfoBox", debugInfoBox);
    release("okButton", okButton);
    release("yesButton", yesButton);
    release("noButton", noButton);
}

void Manager::toggleShowFramerate()
{
    // The update label's visibility decides for both: if it is visible and the draw label hidden,
    // both end hidden.
    const bool show = !updateFrameRateLabel->isVisible();
    updateFrameRateLabel->setVisible(show);
    drawFrameRateLabel->setVisible(show);
}

void Manager::updateFrameRateLabels()
{
    // Only visible labels get fresh text, so hidden ones cost no formatting each frame.
    if (updateFrameRateLabel->isVisible())
        updateFrameRateLabel->setText("Update: " +
                                      doubleToString(updateFramerateTimer->getFramerate()));
    if (drawFrameRateLabel->isVisible())
        drawFrameRateLabel->setText("Draw: " + doubleToString(drawFramerateTimer->getFramerate()));
}

void Manager::updateDebugInfoBox()
{
    // The box shows itself whenever it has text; clearing the text hides it at the next call.
    debugInfoBox->setVisible(!debugInfoBox->getText().empty());
}

} // namespace DOZE
