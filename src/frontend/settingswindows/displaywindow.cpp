/*
 * Builds the display settings dialog, which holds a list of resolutions from the display-mode
 * singleton beside a column of check boxes, and keeps them in step with the options' saved display
 * values. The list shows either the windowed or the full-screen modes, and displayModes mirrors
 * its rows index for index, so a selected row maps straight to a mode. Changes that need a program
 * or level restart set flags that okAction reads to choose a notice. OK on that notice is polled
 * in updateSelf, which then closes to the options window.
 */
#include "displaywindow.h"

#include "debugfile.h"
#include "dozecheckbox.h"
#include "dozefonts.h"
#include "dozegroupbox.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "notifyokwindow.h"
#include "options.h"

#include <cstdlib>

namespace {

constexpr int LIST_FONT = 3;
constexpr int BOX_X = 230;
constexpr int ROW_STEP = 50;
constexpr int FIRST_ROW_Y = 70;
// A distance far beyond any ordinary width-plus-height gap, so the first real mode replaces it as
// the best.
constexpr int FAR_DISTANCE = 100000;
const char* const VSYNC_TIP = "Turn on to fix screen tearing. Might reduce responsiveness of controls.";

void log(const char* line) { DebugFile::instance()->writeLine(line); }

// The box chooses only when the mode offers both depths; otherwise the mode's one depth is saved.
// For example, a mode with only 32-bit saves 32 whatever the box shows, and a mode with neither
// depth gives -1.
int depthToSave(const BrambleDisplayMode& mode, bool colour32Ticked)
{
    if (mode.has16Bit && mode.has32Bit)
        return colour32Ticked ? 32 : 16;
    if (mode.has16Bit)
        return 16;
    if (mode.has32Bit)
        return 32;
    return -1;
}

} // namespace

DisplayWindow::DisplayWindow()
    : SettingsDialog(NAME, 680, 550, "displaywindowtitle")
{
    okButton = makeOkButton(ALIGN_RIGHT, 30, 30);

    listGroupBox = std::make_unique<DOZE::GroupBox>();
    place(*listGroupBox, 180, 340, ALIGN_LEFT, ALIGN_TOP, 30, 70);
    addWindow(listGroupBox.get());
    resolutionList = std::make_unique<DOZE::ListBox>();
    resolutionList->setFont(DOZE::Fonts::instance()->getFont(LIST_FONT));
    resolutionList->setUseVirtCoordPos(true, true);
    resolutionList->setUseVirtCoordDim(true, true);
    resolutionList->setVirtAlPos(0.0, 0.0);
    resolutionList->setVirtSize(1.0, 1.0);
    resolutionList->addColumn(0, 1000, 0);
    resolutionList->setMustBeSelected(true);
    resolutionList->setListener(this);
    listGroupBox->addWindow(resolutionList.get());

    const bool cursorAvailable = Options::instance()->getCustomCursorAvailable();
    // The cursor's row is left out when the cursor cannot be chosen.
    const int fullScreenY = FIRST_ROW_Y + ROW_STEP * (cursorAvailable ? 3 : 2);
    colour32CheckBox = makeCheckBox("32bitcolour", "", FIRST_ROW_Y);
    highDetailCheckBox = makeCheckBox("highdetail", "highdetailtip", FIRST_ROW_Y + ROW_STEP);
    customCursorCheckBox = makeCheckBox("customcursor", "customcursortip", FIRST_ROW_Y + 2 * ROW_STEP);
    // The box is still created and placed when hidden, so its pointer stays valid for every
    // handler.
    customCursorCheckBox->setVisible(cursorAvailable);
    // With the cursor available, the full-screen box sits at 70 + 50*3 = 220 and the next boxes at
    // 270, 320 and 370; without the cursor they move up one row, to 170, 220, 270 and 320.
    fullScreenCheckBox = makeCheckBox("fullscreen", "", fullScreenY);
    // The empty keys skip the text lookup; the VSync text and tip are set directly below.
    vsyncCheckBox = makeCheckBox("", "", fullScreenY + ROW_STEP);
    vsyncCheckBox->setText("VSync");
    vsyncCheckBox->setTooltip(true, VSYNC_TIP);
    splitScreenCheckBox = makeCheckBox("splitscreen", "splitscreentip", fullScreenY + 2 * ROW_STEP);
    horizontalSplitCheckBox = makeCheckBox("horizontalsplit", "horizontalsplittip", fullScreenY + 3 * ROW_STEP);

    notifyWindow = std::make_unique<NotifyOkWindow>();
    addWindow(notifyWindow.get());
}

DisplayWindow::~DisplayWindow() = default;

// Each box is placed at BOX_X, listened to by this dialog and added as a child, then handed to the
// caller's member, which owns it.
std::unique_ptr<DOZE::CheckBox> DisplayWindow::makeCheckBox(const std::string& label, const std::string& tooltip,
                                                            int y)
{
    auto box = std::make_unique<DOZE::CheckBox>(0);
    if (!label.empty())
        box->setText(text(label));
    if (!tooltip.empty())
        box->setTooltip(true, text(tooltip));
    box->setListener(this);
    place(*box, 0, 0, ALIGN_LEFT, ALIGN_TOP, BOX_X, y);
    addWindow(box.get());
    return box;
}

void DisplayWindow::messageBecomeVisible()
{
    const Options* options = Options::instance();
    // The list is filled from the saved windowed value, not the running one, so it shows the modes
    // that will apply at the next start.
    repopulateDisplayModeListBox(options->getSaveWindowed());
    highDetailCheckBox->setSelected(options->getHighDetail());
    customCursorCheckBox->setSelected(options->getCustomCursor());
    fullScreenCheckBox->setSelected(!options->getSaveWindowed());
    vsyncCheckBox->setSelected(options->getSaveVSync());
    splitScreenCheckBox->setSelected(options->getSaveSplitScreen());
    horizontalSplitCheckBox->setSelected(options->getSaveSplitScreenHorizontal());
    // The order matters: a row must be selected before the depth box state can be derived from its
    // mode.
    setCorrectColour32State();
    if (options->getSaveDepth() == 32)
        colour32CheckBox->setSelected(true);
    // Selecting a row above may have marked a restart through itemSelected; clearing the flags
    // here means only the user's own changes count.
    restartNeeded = false;
    levelRestartNeeded = false;
    SettingsDialog::messageBecomeVisible();
}

void DisplayWindow::repopulateDisplayModeListBox(bool windowed)
{
    // The list and displayModes are cleared together and refilled together, so row i always names
    // displayModes[i].
    resolutionList->clear();
    displayModes.clear();
    const DisplayModes* modes = DisplayModes::instance();
    addDisplayModes(windowed ? modes->getWindowedModes() : modes->getFullScreenModes());
    resolutionList->resetScrollbar();
    const Options* options = Options::instance();
    bool found = false;
    // There is no break: if several modes share the saved size, the last match stays selected.
    for (std::size_t i = 0; i < displayModes.size(); ++i) {
        if (displayModes[i].width == options->getSaveWidth() && displayModes[i].height == options->getSaveHeight()) {
            selectKeepingRestartFlag(static_cast<int>(i));
            found = true;
        }
    }
    // When the saved size is not in this list, for instance after switching between the windowed
    // and full-screen lists, the nearest mode is picked instead.
    if (!found)
        setNextClosestResolutionInListBox();
}

// Selecting a row may reach itemSelected, which marks a restart; the flag is restored so that
// reselecting the saved size counts as no change.
void DisplayWindow::selectKeepingRestartFlag(int row)
{
    const bool restart = restartNeeded;
    resolutionList->setSelected(row);
    restartNeeded = restart;
}

void DisplayWindow::addDisplayModes(const std::vector<BrambleDisplayMode>& modes)
{
    for (const BrambleDisplayMode& mode : modes) {
        displayModes.push_back(mode);
        resolutionList->addItem(DOZE::intToString(mode.width) + "x" + DOZE::intToString(mode.height));
    }
}

// The distance is the sum of the width and height gaps. For a saved 1280x720, the mode 1280x800
// scores 80 and 1366x768 scores 86 + 48 = 134, so 1280x800 wins. On a tie the earlier row is kept,
// and with an empty list row 0 is selected.
void DisplayWindow::setNextClosestResolutionInListBox()
{
    const Options* options = Options::instance();
    int best = -1;
    int bestDistance = FAR_DISTANCE;
    for (std::size_t i = 0; i < displayModes.size(); ++i) {
        const int distance = std::abs(displayModes[i].width - options->getSaveWidth()) +
                             std::abs(displayModes[i].height - options->getSaveHeight());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    resolutionList->setSelected(best >= 0 ? best : 0);
}

const BrambleDisplayMode* DisplayWindow::selectedMode() const
{
    const int row = resolutionList->getSelected();
    // Any row outside displayModes, such as a negative one, gives null.
    if (row < 0 || row >= static_cast<int>(displayModes.size()))
        return nullptr;
    return &displayModes[static_cast<std::size_t>(row)];
}

void DisplayWindow::setCorrectColour32State()
{
    const BrambleDisplayMode* mode = selectedMode();
    if (mode == nullptr)
        return;
    // Only a mode with both depths leaves the choice to the user. Otherwise the box is disabled
    // and shows the mode's single depth, or keeps its state when the mode reports neither.
    if (mode->has16Bit && mode->has32Bit) {
        colour32CheckBox->enable();
        return;
    }
    colour32CheckBox->disable();
    if (mode->has16Bit || mode->has32Bit)
        colour32CheckBox->setSelected(mode->has32Bit);
}

bool DisplayWindow::listBoxResolutionIsOurResolution() const
{
    const BrambleDisplayMode* mode = selectedMode();
    const Options* options = Options::instance();
    // Compares against the running width and height, not the saved ones.
    return mode != nullptr && mode->width == options->getWidth() && mode->height == options->getHeight();
}

// Writes only the saved values; the running display is not touched here. A null selection leaves
// the saved size and depth as they were.
void DisplayWindow::setDisplayOptions()
{
    Options* options = Options::instance();
    options->setSaveWindowed(!fullScreenCheckBox->getSelected());
    options->setSaveVSync(vsyncCheckBox->getSelected());
    options->setSaveSplitScreen(splitScreenCheckBox->getSelected());
    options->setSaveSplitScreenHorizontal(horizontalSplitCheckBox->getSelected());
    if (const BrambleDisplayMode* mode = selectedMode()) {
        options->setSaveWidth(mode->width);
        options->setSaveHeight(mode->height);
        options->setSaveDepth(depthToSave(*mode, colour32CheckBox->getSelected()));
    }
    // The file is written on every call, including each full-screen toggle.
    options->writeXML();
}

// Reads the running windowed flag, not the saved one.
void DisplayWindow::setFullScreenCheckBox() { fullScreenCheckBox->setSelected(!Options::instance()->getWindowed()); }

// Any row change counts as needing a restart, and the depth box follows the new row's mode.
void DisplayWindow::itemSelected(DOZE::Window*, int)
{
    setCorrectColour32State();
    restartNeeded = true;
}

// High detail, the cursor and VSync go into the options at once; the resolution, depth and
// split-screen choices wait for OK.
void DisplayWindow::buttonReleased(DOZE::Button* button)
{
    Options* options = Options::instance();
    if (button == okButton.get()) {
        okAction();
    } else if (button == colour32CheckBox.get()) {
        restartNeeded = true;
    } else if (button == highDetailCheckBox.get()) {
        levelRestartNeeded = true;
        options->setHighDetail(highDetailCheckBox->getSelected());
    } else if (button == customCursorCheckBox.get()) {
        options->setCustomCursor(customCursorCheckBox->getSelected());
    } else if (button == splitScreenCheckBox.get() || button == horizontalSplitCheckBox.get()) {
        // Split-screen changes need only a level restart, not a program restart.
        levelRestartNeeded = true;
    } else if (button == fullScreenCheckBox.get()) {
        fullScreenChanged();
    } else if (button == vsyncCheckBox.get()) {
        restartNeeded = true;
        options->setSaveVSync(vsyncCheckBox->getSelected());
    }
}

// The saved values are written first. The program-restart notice takes precedence over the level
// one, and with neither flag set the dialog closes at once.
void DisplayWindow::okAction()
{
    setDisplayOptions();
    if (restartNeeded) {
        notifyWindow->setLabelText(text("displayrestartmessage"));
        notifyWindow->setVisible(true);
    } else if (levelRestartNeeded) {
        notifyWindow->setLabelText(text("restartleveldisplaychange"));
        notifyWindow->setVisible(true);
    } else {
        closeToOptions();
    }
}

void DisplayWindow::fullScreenChanged()
{
    const bool fullScreen = fullScreenCheckBox->getSelected();
    const DisplayModes* modes = DisplayModes::instance();
    // If the target list has no modes, the click is undone, so the box never points at an empty
    // list.
    if ((fullScreen ? modes->getFullScreenModes() : modes->getWindowedModes()).empty()) {
        fullScreenCheckBox->setSelected(!fullScreen);
        return;
    }
    Options* options = Options::instance();
    log("fullScreenCheckBoxA");
    // setDisplayOptions writes the saved values and the file before validity is checked, so
    // isValidResolution sees the size and depth chosen in the old list together with the new
    // windowed value.
    options->setSaveWindowed(!fullScreen);
    log("fullScreenCheckBoxB");
    setDisplayOptions();
    log("fullScreenCheckBoxC");
    const bool valid = modes->isValidResolution(options->getSaveWidth(), options->getSaveHeight(),
                                                options->getSaveDepth(), options->getSaveWindowed());
    log("fullScreenCheckBoxD");
    // The engine window switches at once only when the listed size is the running one and is valid
    // in the new mode; otherwise the change waits for a restart.
    if (listBoxResolutionIsOurResolution() && valid) {
        log("fullScreenCheckBoxE");
        // Switches the engine window and keeps the manager's own flag in step.
        DOZE::Manager::instance()->setWindowed(!fullScreen);
        log("fullScreenCheckBoxF");
        options->setWindowed(!fullScreen);
    } else {
        restartNeeded = true;
    }
    log("fullScreenCheckBoxG");
    // The list is rebuilt for the new set of modes, keeping the saved size if it is present or
    // else the nearest one.
    repopulateDisplayModeListBox(options->getSaveWindowed());
    log("fullScreenCheckBoxH");
    setCorrectColour32State();
    log("fullScreenCheckBoxI");
}

// Runs every frame: the colour depth cannot be chosen in a window, the horizontal split needs
// split screen, and the full-screen box is usable only when both lists have modes.
void DisplayWindow::updateSelf()
{
    SettingsDialog::updateSelf();
    if (!fullScreenCheckBox->getSelected())
        colour32CheckBox->disable();
    if (splitScreenCheckBox->getSelected())
        horizontalSplitCheckBox->enable();
    else
        horizontalSplitCheckBox->disable();
    const DisplayModes* modes = DisplayModes::instance();
    if (!modes->getFullScreenModes().empty() && !modes->getWindowedModes().empty())
        fullScreenCheckBox->enable();
    else
        fullScreenCheckBox->disable();
    // OK on the restart notice also closes the dialog, so the notice is the last step after
    // okAction.
    if (notifyWindow->isVisible() && notifyWindow->isOkPressed()) {
        notifyWindow->setVisible(false);
        closeToOptions();
    }
}
