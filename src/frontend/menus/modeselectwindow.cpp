/*
 * Builds the mode choice dialog from one table with a row per Mode value, giving each button its
 * label key, vertical position, time mode, level type and description key. Each frame, updateSelf
 * picks the row under the mouse and shows its description. Releasing a mode button passes that
 * row's time mode and level type, plus the player count, to the level selection and then hands
 * over to it. Bonus rows start disabled. calculateButtonLocks runs on activation and on the unlock
 * callback and may enable them. drawBetweenWindowAndTransition paints a shadowed lock over each
 * bonus button that is still disabled.
 */
#include "modeselectwindow.h"

#include "dozegraphicgroupbox.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "levelprogress.h"
#include "levelselect.h"
#include "screenhandover.h"

#include <string>
#include <vector>

namespace {

// Seconds for each fade of a hand-over: out of this dialog, then into the next screen.
constexpr double FADE_TIME = 0.25;
constexpr int MODE_BUTTON_WIDTH = 200;
// The frame is 10 pixels larger than the box, DESCRIPTION_INSET on each side: 180 + 2 × 5 = 190.
constexpr int DESCRIPTION_FRAME_SIZE = 190;
constexpr int DESCRIPTION_BOX_SIZE = 180;
// Also the top of the first mode row (70), so the frame starts level with the first button.
constexpr int DESCRIPTION_FRAME_TOP = 70;
// The box lies this far inside the frame on every side.
constexpr int DESCRIPTION_INSET = 5;
constexpr int BACK_BOTTOM = 20;
// Text key shown in place of a bonus row's own description while the main game is not completed.
const char* const LOCKED_DESCRIPTION = "locked_desc";
// Alpha of the black copy of the lock, drawn 2 pixels right of and below the lock itself.
constexpr float LOCK_SHADOW_ALPHA = 0.3f;

// One mode button; timeMode and levelType go to the level selection unchanged, and only rows with
// bonus set are ever locked.
struct ModeRow {
    const char* buttonKey;
    int top;
    int timeMode;
    int levelType;
    const char* descriptionKey;
    bool bonus;
};

// Indexed by Mode, so the rows must keep the enum's order; tops step by 50 pixels from 70.
const ModeRow MODES[ModeSelectWindow::NUM_MODES] = {
    {"timedbutton",        70,  1, 0, "timed_mode_desc",    false},
    {"untimedbutton",      120, 0, 0, "untimed_mode_desc",  false},
    {"timedbonusbutton",   170, 1, 1, "timed_bonus_desc",   true},
    {"untimedbonusbutton", 220, 0, 1, "untimed_bonus_desc", true},
};

} // namespace

// lockCell may be null or have no image map; drawBetweenWindowAndTransition then draws no lock.
ModeSelectWindow::ModeSelectWindow()
    : FrontEndDialog(NAME, WIDTH, HEIGHT, 1.0)
    , lockCell(DOZE::ImageMaps::instance()->getPair("mode_lock"))
{
    setTitle(text("modeselecttitle"));
    descriptionFrame = std::make_unique<DOZE::GraphicGroupBox>(0);
    // The frame sits 30 from the right; the box below sits 35 from the right and 5 lower, so it
    // lies inside the frame's inset.
    place(*descriptionFrame, DESCRIPTION_FRAME_SIZE, DESCRIPTION_FRAME_SIZE, ALIGN_RIGHT, ALIGN_TOP, 30,
          DESCRIPTION_FRAME_TOP);
    addWindow(descriptionFrame.get());
    descriptionBox = makeTextBox(ALIGN_LEFT, ALIGN_TOP, "", DESCRIPTION_BOX_SIZE, DESCRIPTION_BOX_SIZE, ALIGN_RIGHT,
                                 ALIGN_TOP, 35, DESCRIPTION_FRAME_TOP + DESCRIPTION_INSET);
    for (int mode = 0; mode < NUM_MODES; ++mode) {
        modeButtons[mode] = makeButton(MODES[mode].buttonKey, MODE_BUTTON_WIDTH, ALIGN_LEFT, ALIGN_TOP, 30,
                                       MODES[mode].top);
        // Bonus buttons start locked; calculateButtonLocks decides their real state when the
        // dialog is activated.
        if (MODES[mode].bonus)
            modeButtons[mode]->setDisabled(true);
    }
    backButton = makeButton("modebackbutton", 150, ALIGN_RIGHT, ALIGN_BOTTOM, 30, BACK_BOTTOM);
    backButton->setTooltip(true, text("modebackbuttontip"));
    // Must come after the back button is made, because the fit reads that button's height to keep
    // the text clear of it.
    fitDescriptions();
    // Registers for allLevelsUnlocked, which reruns calculateButtonLocks; the destructor
    // unregisters.
    Cheats::instance()->addUnlockListener(this);
}

void ModeSelectWindow::fitDescriptions()
{
    // The locked text is measured alongside every mode's own text because setDescription can show
    // either, so the box fits the longest of them; its top is 70 + 5 = 75, its width 180, and its
    // bottom limit clears the back button by the inset.
    std::vector<std::string> descriptions = {text(LOCKED_DESCRIPTION)};
    for (const ModeRow& row : MODES)
        descriptions.push_back(text(row.descriptionKey));
    const int boxHeight =
        fitTextBox(*descriptionBox, descriptions,
                   {DESCRIPTION_FRAME_TOP + DESCRIPTION_INSET, DESCRIPTION_BOX_SIZE,
                    BACK_BOTTOM + backButton->getPixHeight() + DESCRIPTION_INSET, HEIGHT});
    // The frame's height is the box height plus the inset twice, so a 180-high box gets a 190-high
    // frame.
    descriptionFrame->setPixHeight(boxHeight + 2 * DESCRIPTION_INSET);
}

ModeSelectWindow::~ModeSelectWindow()
{
    // Unregistering is skipped when g_cheats is null at destruction.
    if (g_cheats != nullptr)
        g_cheats->removeUnlockListener(this);
}

bool ModeSelectWindow::mainGameCompleted() const { return LevelProgress::getCompletedMainGame(1, numPlayers); }

void ModeSelectWindow::calculateButtonLocks()
{
    // Either condition opens both bonus rows; non-bonus buttons are never touched here.
    const bool open = mainGameCompleted() || (g_cheats != nullptr && g_cheats->getAllLevels());
    for (int mode = 0; mode < NUM_MODES; ++mode) {
        if (MODES[mode].bonus)
            modeButtons[mode]->setDisabled(!open);
    }
}

void ModeSelectWindow::messageActivate()
{
    calculateButtonLocks();
    // Clears the description left from the last visit until the mouse rests on a row again.
    descriptionBox->setText("");
}

void ModeSelectWindow::setDescription(int mode)
{
    const ModeRow& row = MODES[mode];
    // Only a bonus row with the main game not completed shows the locked text; non-bonus rows
    // always show their own.
    descriptionBox->setText(text(row.bonus && !mainGameCompleted() ? LOCKED_DESCRIPTION : row.descriptionKey));
}

const std::string& ModeSelectWindow::getDescription() const { return descriptionBox->getText(); }

void ModeSelectWindow::updateSelf()
{
    // While a transition runs, the description is left unchanged.
    if (getTransition() == nullptr) {
        int described = -1;
        // A hovered or pressed button is found first, the lowest row winning, since the loop stops
        // at the first match.
        for (int mode = 0; mode < NUM_MODES && described < 0; ++mode) {
            const int state = modeButtons[mode]->getState();
            if (state == DOZE::Button::STATE_OVER || state == DOZE::Button::STATE_DOWN)
                described = mode;
        }
        const DOZE::Input* input = DOZE::Input::instance();
        // The second pass runs only when the first found nothing and finds a row by position
        // alone, whatever the button's state; the mouse is made relative to this dialog to match
        // the buttons' coordinates.
        const int mouseX = input->getMouseX() - getLeft();
        const int mouseY = input->getMouseY() - getTop();
        for (int mode = 0; mode < NUM_MODES && described < 0; ++mode) {
            if (modeButtons[mode]->contains(mouseX, mouseY))
                described = mode;
        }
        if (described >= 0)
            setDescription(described);
        else
            descriptionBox->setText("");
    }
    FrontEndDialog::updateSelf();
}

void ModeSelectWindow::drawBetweenWindowAndTransition()
{
    if (lockCell == nullptr || lockCell->imageMap == nullptr)
        return;
    // The lock uses the dialog's opacity so it fades along with it.
    const auto opacity = static_cast<float>(getOpacity());
    for (int mode = 0; mode < NUM_MODES; ++mode) {
        const DOZE::TextButton& button = *modeButtons[mode];
        // Only disabled bonus rows get the lock.
        if (!MODES[mode].bonus || button.isEnabled())
            continue;
        lockCell->setCell();
        // Shadow first, then the lock in white on top, 2 pixels up and left: for a button at left
        // 30 and top 70, the shadow is at (20, 68) and the lock at (18, 66).
        lockCell->imageMap->setBlitColour(0.0f, 0.0f, 0.0f, LOCK_SHADOW_ALPHA);
        lockCell->imageMap->blitAlphaRectFx(button.getLeft() - 10, button.getTop() - 2, 0.0f, 1.0f, opacity, false,
                                            false);
        // Restores white so later blits with this image map are not tinted black.
        lockCell->imageMap->setBlitColourWhite();
        lockCell->imageMap->blitAlphaRectFx(button.getLeft() - 12, button.getTop() - 4, 0.0f, 1.0f, opacity, false,
                                            false);
    }
}

void ModeSelectWindow::buttonReleased(DOZE::Button* button)
{
    if (button == backButton.get()) {
        goToMainMenu();
        return;
    }
    for (int mode = 0; mode < NUM_MODES; ++mode) {
        if (button != modeButtons[mode].get())
            continue;
        // A missing level selection just skips these settings, and goToLevelSelect then returns
        // without moving.
        if (auto* levelSelect = dynamic_cast<LevelSelect*>(ScreenHandOver::find(LevelSelect::NAME))) {
            levelSelect->setTimeMode(MODES[mode].timeMode);
            levelSelect->setNumPlayers(numPlayers);
            levelSelect->setLevelType(MODES[mode].levelType);
        }
        goToLevelSelect();
    }
}

void ModeSelectWindow::goToLevelSelect()
{
    auto* levelSelect = dynamic_cast<LevelSelect*>(ScreenHandOver::find(LevelSelect::NAME));
    if (levelSelect == nullptr)
        return;
    // Raises this dialog's own entry under the manager, where goToMainMenu raises the main menu
    // instead.
    DOZE::Manager::instance()->moveChildToTopMes(NAME);
    // Recalculated first so setNextLevelToLastAvailable works from the current progress.
    levelSelect->calculateScreenState();
    levelSelect->setNextLevelToLastAvailable();
    ScreenHandOver::handOver(*this, DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, FADE_TIME, 90.0),
                             DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, FADE_TIME), levelSelect);
}

void ModeSelectWindow::goToMainMenu()
{
    // Without a main menu window nothing happens and the dialog stays.
    DOZE::Window* menu = ScreenHandOver::find("mainmenu");
    if (menu == nullptr)
        return;
    DOZE::Manager::instance()->moveChildToTopMes("mainmenu");
    ScreenHandOver::handOver(*this, DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, FADE_TIME),
                             DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, FADE_TIME, 90.0), menu);
}
