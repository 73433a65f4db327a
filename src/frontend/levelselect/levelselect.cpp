/*
 * The level selection screen. calculateScreenState rebuilds every widget from the catalogue list
 * for the current level type (0 for the regular list, 1 for the bonus list) and player count, then
 * reads progress to decide which buttons are enabled. Releasing a level button fills the owned
 * PlayLevelWindow and fades it in. The bonus button fades the screen out, and transitionFinished
 * swaps the level type, rebuilds and fades back in. Leaving the screen deletes its widgets, and
 * messageBecomeVisible rebuilds them. A level that fails to start is reported in the notice
 * dialog.
 */
#include "levelselect.h"

#include "debugfile.h"
#include "dozechunkedimage.h"
#include "dozedebugoutput.h"
#include "dozefancywindow.h"
#include "dozegraphicbutton.h"
#include "dozeimagemaps.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozepathnames.h"
#include "dozestringtable.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "drawatpositiona.h"
#include "graphicbuttonhovertext.h"
#include "levelbutton.h"
#include "leveldefinitions.h"
#include "leveldisplayname.h"
#include "levelprogress.h"
#include "levelstartfailure.h"
#include "notifyokwindow.h"
#include "options.h"
#include "playlevelwindow.h"
#include "screenhandover.h"
#include "titlescreen.h"

namespace {

// Fade lengths in seconds, and grey levels for pressed and disabled buttons.
constexpr double PAGE_FADE = 0.25;
constexpr double DIALOG_FADE_IN = 0.2;
constexpr double DOWN_GREY = 0.8;
constexpr double DISABLED_GREY = 0.4;
constexpr int BACK_BUTTON_WIDTH = 200;
constexpr double BACK_BUTTON_OPACITY = 0.9;


// The catalogue list of a page; null for a level type that has none.
const LevelDefinitions::LevelList* catalogueList(int levelType, int numPlayers)
{
    // Any player count other than 1 picks the two-player lists.
    const bool single = numPlayers == 1;
    switch (levelType) {
    case 0:
        return &LevelDefinitions::instance()->getList(single ? LevelDefinitions::SINGLE_PLAYER_LEVELS
                                                             : LevelDefinitions::TWO_PLAYER_LEVELS);
    case 1:
        return &LevelDefinitions::instance()->getList(single ? LevelDefinitions::SINGLE_PLAYER_BONUS_LEVELS
                                                             : LevelDefinitions::TWO_PLAYER_BONUS_LEVELS);
    default:
        // Other level types have no list, so the page gets no level buttons.
        return nullptr;
    }
}

void placePixels(DOZE::Window& widget, int halign, int valign, int x, int y)
{
    widget.setUseVirtCoordPos(false, false);
    widget.setUseVirtCoordDim(false, false);
    widget.setAlign(halign, valign);
    widget.setPixAlPos(x, y);
}

// Detaches the widget from its parent before destroying it, so the parent keeps no pointer to
// freed memory; an empty pointer is left alone.
template <class W>
void removeAndDelete(DOZE::Window& parent, std::unique_ptr<W>& widget)
{
    if (!widget)
        return;
    parent.removeWindow(widget.get());
    widget.reset();
}

} // namespace

LevelSelect::LevelSelect()
{
    setName(NAME);
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    TitleScreen::place(*this);
    DOZE::ImageMaps* maps = DOZE::ImageMaps::instance();
    // Indexed by the Medal value; NONE has no cell and draws no medal.
    medalCells[LevelButton::GOLD] = maps->getPair("medalgoldsmall");
    medalCells[LevelButton::SILVER] = maps->getPair("medalsilversmall");
    medalCells[LevelButton::BRONZE] = maps->getPair("medalbronzesmall");
    glowCell = maps->getPair("gzguiibuttonglow");
    frame = TitleScreen::makeFrame(*this);
    notice = std::make_unique<NotifyOkWindow>();
    addWindow(notice.get());
    bindScriptFunctions();
    Cheats::instance()->addUnlockListener(this);
}

LevelSelect::~LevelSelect()
{
    if (g_cheats != nullptr)
        g_cheats->removeUnlockListener(this);
    withdrawScriptFunctions();
    removeAndDelete(*this, frame);
    removeAndDelete(*this, notice);
    removeWidgets();
}

// --- Model ---------------------------------------------------------------------------------

void LevelSelect::calculateScreenState()
{
    LevelProgress* progress = LevelProgress::instance();
    // Completion stats are recalculated first, because the timed counts that unlock locked levels
    // come from them.
    progress->calcLevelCompletionStats();
    // The screen is torn down and rebuilt in full on every call, so a change of level type or
    // player count takes effect here.
    deleteButtonsAndBackground();
    createButtonsAndBackground();

    firstOpenLevel = -1;
    bool firstOpenToFind = true;
    const bool allLevels = g_cheats != nullptr && g_cheats->getAllLevels();
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        LevelButton& level = *levelButtons[i];
        level.completed = false;
        // Untimed mode counts a level finished untimed or, failing that, timed. Timed mode reads
        // only timed progress and works out medals. Any other mode leaves every level uncompleted.
        if (timeMode == 0) {
            progress->getProgressVars(0, level.name, numPlayers, level.deadly, level.completed, level.time);
            if (!level.completed)
                progress->getProgressVars(1, level.name, numPlayers, level.deadly, level.completed, level.time);
        } else if (timeMode == 1) {
            progress->getProgressVars(1, level.name, numPlayers, level.deadly, level.completed, level.time);
            level.calculateMedal();
        }
        // The all-levels cheat enables every button regardless of progress.
        if (level.completed || allLevels) {
            level.button->setDisabled(false);
            continue;
        }
        level.button->setDisabled(true);
        // A locked level is enabled only when its needs are met, and it never becomes the first
        // open level.
        if (level.locked) {
            level.button->setDisabled(!level.lockedButtonUnlocked());
        } else if (firstOpenToFind) {
            level.button->setDisabled(false);
            firstOpenLevel = static_cast<int>(i);
            firstOpenToFind = false;
        }
    }
}

void LevelSelect::setNextLevelToLastAvailable()
{
    // The bonus page has no next level; the regular page points at the first open level, or -1
    // when none was found.
    if (levelType == 1)
        nextLevel = -1;
    else if (levelType == 0)
        nextLevel = firstOpenLevel;
}

bool LevelSelect::getLevelButtonAvailable(const std::string& name) const
{
    // The first button with that name decides; an unknown name counts as unavailable.
    for (const auto& level : levelButtons) {
        if (level->name == name)
            return level->button->isEnabled();
    }
    return false;
}

std::string LevelSelect::getBonusNeededString(int needed, int singleCount, int twoCount,
                                              const std::string& medalWord) const
{
    // A player count other than 1 or 2 counts as having none.
    const int have = numPlayers == 1 ? singleCount : numPlayers == 2 ? twoCount : 0;
    const int missing = needed - have;
    if (missing <= 0)
        return std::string();
    // With 5 needed and 3 held this reads "Earn 2 more gold medals to unlock.", and a single
    // missing medal uses "medal". medalWord carries its own trailing space, so the bronze case
    // reads "Earn 2 more medals to unlock.".
    return "Earn " + DOZE::intToString(missing) + " more " + medalWord + (missing == 1 ? "medal" : "medals") +
           " to unlock.";
}

void LevelSelect::updateShowBonusHowToGet(int mouseX, int mouseY)
{
    // Reset every frame; only a disabled button under the mouse sets a hint, and if several match,
    // the last one wins.
    showBonusHint = false;
    bonusHint.clear();
    bonusHintIndex = 0;
    const LevelProgress* progress = LevelProgress::instance();
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        const LevelButton& level = *levelButtons[i];
        if (!level.button->contains(mouseX, mouseY) || level.button->isEnabled())
            continue;
        const auto& needs = level.needs;
        // The first non-zero need among bronze, silver and gold chooses the message; the
        // completed-level need never produces one.
        if (needs[1] > 0) {
            bonusHint = getBonusNeededString(needs[1], progress->getNumSingleBronzeTimed(),
                                             progress->getNumTwoBronzeTimed(), "");
        } else if (needs[2] > 0) {
            bonusHint = getBonusNeededString(needs[2], progress->getNumSingleSilverTimed(),
                                             progress->getNumTwoSilverTimed(), "silver or gold ");
        } else if (needs[3] > 0) {
            bonusHint = getBonusNeededString(needs[3], progress->getNumSingleGoldTimed(),
                                             progress->getNumTwoGoldTimed(), "gold ");
        }
        // This can be true with an empty hint when the chosen medal count is already reached.
        showBonusHint = needs[1] > 0 || needs[2] > 0 || needs[3] > 0;
        bonusHintIndex = static_cast<int>(i);
    }
}

// The last two arguments are ignored; the name depends only on the key and deadliness.
std::string LevelSelect::getLevelDisplayName(const std::string& name, bool deadly, bool, int)
{
    return levelDisplayName(name, deadly);
}

// --- Widgets -------------------------------------------------------------------------------

void LevelSelect::createButtonsAndBackground()
{
    backButton = std::make_unique<DOZE::TextButton>(DOZE::TextButton::NORMAL);
    backButton->setText(DOZE::StringTable::instance()->getString("levelselectbackbutton"));
    backButton->setTooltip(true, DOZE::StringTable::instance()->getString("levelselectbackbuttontip"));
    backButton->setAlwaysOnTop(true);
    placePixels(*backButton, ALIGN_RIGHT, ALIGN_BOTTOM, 2, 0);
    backButton->setPixWidth(BACK_BUTTON_WIDTH);
    backButton->setOpacitySelf(BACK_BUTTON_OPACITY);
    backButton->setListener(this);
    addWindow(backButton.get());

    // Made hidden; a level button's release fills it and fades it in.
    playLevelWindow = std::make_unique<PlayLevelWindow>();
    playLevelWindow->setLevelSelect(this);
    playLevelWindow->setAlwaysOnTop(true);
    playLevelWindow->setVisible(false);
    addWindow(playLevelWindow.get());

    const Options* options = Options::instance();
    // A screen-sized layer holds the level buttons, so that removeWidgets can detach them from it
    // as one group.
    buttonLayer = std::make_unique<DOZE::Window>();
    placePixels(*buttonLayer, ALIGN_LEFT, ALIGN_TOP, 0, 0);
    buttonLayer->setPixSize(options->getWidth(), options->getHeight());
    addWindow(buttonLayer.get());

    if (levelType == 0) {
        // Only the regular page has this background picture.
        background = std::make_unique<DOZE::ChunkedImage>();
        background->loadXML(DOZE::Pathnames::instance()->getGraphics(), "levelscreen1366");
    }

    bonusPageButton = std::make_unique<DOZE::GraphicButton>();
    bonusPageButton->setGraphic("bonuslevelsbutton", "bonuslevelsbutton", "bonuslevelsbutton", "bonuslevelsbutton");
    bonusPageButton->setAlwaysOnTop(true);
    bonusPageButton->setDownColor(DOWN_GREY, DOWN_GREY, DOWN_GREY, 1.0);
    // Drawn by drawPositionA on the top layer instead of in the usual order, so it shows above the
    // level buttons.
    bonusPageButton->setDrawInNormalHierarchy(false);
    placePixels(*bonusPageButton, ALIGN_RIGHT, ALIGN_TOP, 0, 0);
    bonusPageButton->update();
    bonusPageButton->setListener(this);
    const LevelDefinitions::LevelList* bonusList = catalogueList(1, numPlayers);
    // Hidden when there are no bonus levels for this player count.
    bonusPageButton->setVisible(bonusList != nullptr && !bonusList->empty());
    addWindow(bonusPageButton.get());

    if (const LevelDefinitions::LevelList* list = catalogueList(levelType, numPlayers)) {
        for (const auto& definition : *list)
            addLevelButton(definition->name, definition->numPlayers, definition->deadly, definition->locked,
                           definition->lockValues, definition->buttonX, definition->buttonY);
    }

    // Added last and screen-sized, so its medals, glow and frame sit above the button layer.
    medalLayer = std::make_unique<DrawAtPositionA>(*this);
    placePixels(*medalLayer, ALIGN_LEFT, ALIGN_TOP, 0, 0);
    medalLayer->setPixSize(options->getWidth(), options->getHeight());
    addWindow(medalLayer.get());
    // Loads the image maps needed by the widgets just made.
    DOZE::ImageMaps::instance()->loadUnloadNeeded();
}

void LevelSelect::addLevelButton(const std::string& name, int players, bool deadly, bool locked,
                                 const std::array<int, 4>& needs, int x, int y)
{
    int size = BUTTON_SIZE;
    // The catalogue gives centres in design coordinates: the large layout shifts them left by
    // designShift, and the small layout scales them from DESIGN_MIDDLE_LEFT and uses the smaller
    // button.
    int centreX = x - TitleScreen::designShift();
    int centreY = y;
    if (TitleScreen::small()) {
        centreX = static_cast<int>((x - TitleScreen::DESIGN_MIDDLE_LEFT) * TitleScreen::SMALL_SCALE);
        centreY = static_cast<int>(y * TitleScreen::SMALL_SCALE);
        size = BUTTON_SIZE_SMALL;
    }
    auto button = std::make_unique<GraphicButtonHoverText>();
    const char* cell = "gzguibuttonlevelscreenipad";
    button->setGraphic(cell, cell, cell, cell);
    // Turns the centre into a top-left corner: with a size of 80 and a centre of (500, 300), the
    // button is placed at (460, 260).
    placePixels(*button, ALIGN_LEFT, ALIGN_TOP, centreX - size / 2, centreY - size / 2);
    button->setPixSize(size, size);
    // Clicks count only inside a circle of BUTTON_HIT_RADIUS around the button's middle, not
    // across its whole square.
    button->setContainCircle(size / 2, size / 2, BUTTON_HIT_RADIUS);
    button->setDisabledColor(DISABLED_GREY, DISABLED_GREY, DISABLED_GREY, 1.0);
    button->setDownColor(DOWN_GREY, DOWN_GREY, DOWN_GREY, 1.0);
    button->setListener(this);
    button->setName(name);
    buttonLayer->addWindow(button.get());
    // The LevelButton owns the widget, while the button layer holds only a pointer to it.
    levelButtons.push_back(std::make_unique<LevelButton>(name, players, deadly, locked, needs, std::move(button)));
}

void LevelSelect::deleteButtonsAndBackground()
{
    // Unloads the image maps that only the removed widgets needed.
    removeWidgets();
    DOZE::ImageMaps::instance()->loadUnloadNeeded();
}

void LevelSelect::removeWidgets()
{
    removeAndDelete(*this, backButton);
    removeAndDelete(*this, playLevelWindow);
    removeAndDelete(*this, bonusPageButton);
    removeAndDelete(*this, medalLayer);
    // Each button is detached from the layer before clear() destroys it.
    for (const auto& level : levelButtons)
        buttonLayer->removeWindow(level->button.get());
    levelButtons.clear();
    removeAndDelete(*this, buttonLayer);
    background.reset();
}

// --- Flow ----------------------------------------------------------------------------------

void LevelSelect::buttonReleased(DOZE::Button* button)
{
    if (button == nullptr)
        return;
    if (button == backButton.get()) {
        // The main menu is made active and raised before the handover, so it is ready to take
        // input as this screen fades.
        DOZE::Window* menu = ScreenHandOver::find("mainmenu");
        if (menu != nullptr)
            menu->setAlwaysActive(true);
        DOZE::Manager::instance()->moveChildToTopMes("mainmenu");
        ScreenHandOver::handOver(*this, DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, PAGE_FADE),
                                 DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, PAGE_FADE, 90.0), menu);
        return;
    }
    if (button == bonusPageButton.get()) {
        setTransition(DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, PAGE_FADE));
        // This flag tells transitionFinished to swap pages instead of deleting the widgets. The
        // last played index is dropped because it refers to the other list.
        switchingPage = true;
        lastPlayedLevel = -1;
        return;
    }
    int released = -1;
    // Buttons that are not level buttons are ignored.
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        if (levelButtons[i]->button.get() == button)
            released = static_cast<int>(i);
    }
    if (released < 0)
        return;
    lastPlayedLevel = released;
    const LevelButton& level = *levelButtons[static_cast<std::size_t>(released)];
    // The dialog gets the screen's player count together with the level's name and deadliness.
    playLevelWindow->setLevel(level.name, numPlayers, level.deadly);
    playLevelWindow->setVisible(true);
    playLevelWindow->setAlwaysActive(true);
    playLevelWindow->setTransition(DOZE::Transition::create(DOZE::Transition::OPACITY_FADE_IN, DIALOG_FADE_IN));
}

void LevelSelect::transitionFinished(bool in)
{
    // The base class runs first. The end of a fade-in needs nothing more.
    DOZE::Window::transitionFinished(in);
    if (in)
        return;
    if (switchingPage) {
        // Toggles between the regular and bonus pages; any other type is kept.
        if (levelType == 0 || levelType == 1)
            levelType = 1 - levelType;
        calculateScreenState();
        setNextLevelToLastAvailable();
        setTransition(DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, PAGE_FADE));
        switchingPage = false;
    } else {
        // After leaving the screen, its widgets are freed and the notice hidden;
        // messageBecomeVisible rebuilds them.
        deleteButtonsAndBackground();
        notice->setVisible(false);
    }
}

void LevelSelect::messageBecomeVisible()
{
    // A screen that comes back without recomputing (its buttons went when it left) gets
    // them back here.
    if (!buttonLayer)
        calculateScreenState();
    // A dialog left open from the last visit is hidden at once.
    if (playLevelWindow)
        playLevelWindow->close();
    DOZE::Window::messageBecomeVisible();
}

void LevelSelect::messageMousePressed(int x, int y, int button)
{
    const int localX = pixParToCurX(x);
    const int localY = pixParToCurY(y);
    // Logs the press in screen-local pixels, rounded to even numbers, to the debug output.
    DOZE::debugOutput(DOZE::intToString(2 * DOZE::roundToInt(localX / 2.0)) + ", " +
                      DOZE::intToString(2 * DOZE::roundToInt(localY / 2.0)));
    // A press outside the settled dialog fades it out. A press during its fade does nothing to it,
    // and either way the press still reaches the children.
    if (playLevelWindow && playLevelWindow->isVisible() && playLevelWindow->getTransition() == nullptr) {
        const bool inside = x >= playLevelWindow->getLeft() && x < playLevelWindow->getRight() &&
                            y >= playLevelWindow->getTop() && y < playLevelWindow->getBottom();
        if (!inside)
            playLevelWindow->fadeOut();
    }
    DOZE::Window::messageMousePressed(x, y, button);
}

void LevelSelect::updateSelf()
{
    // Pressing OK hides the notice.
    if (notice->isVisible() && notice->isOkPressed())
        notice->setVisible(false);
    updateHighlightFlash();
    const DOZE::Input* input = DOZE::Input::instance();
    // The mouse is passed in screen-local coordinates, matching the level buttons' contains test.
    updateShowBonusHowToGet(input->getMouseX() - getLeft(), input->getMouseY() - getTop());
    DOZE::Window::updateSelf();
}

void LevelSelect::setTransitionToLevel(const std::string& name, int mode, int players, bool deadly,
                                       DOZE::Window* from)
{
    // Logged before the name check, so even an empty name leaves a line.
    DebugFile::instance()->writeLine("\n\nSetTransitionToLevel: " + name);
    if (name.empty())
        return;
    PlayLevelWindow::transitionToLevel(from, name, mode, players, deadly);
}

void LevelSelect::showStartFailure(const LevelStartFailure& failure)
{
    // The notice replaces any open level dialog.
    if (playLevelWindow)
        playLevelWindow->close();
    notice->setLabelText(noticeText(failure));
    // Above the back button and the level dialog, which are always on top too.
    moveChildToTopMes(notice.get());
    notice->setVisible(true);
    notice->setTransition(
        DOZE::Transition::create(DOZE::Transition::OPACITY_FADE_IN, DIALOG_FADE_IN));
}

std::string LevelSelect::noticeText(const LevelStartFailure& failure) const
{
    const DOZE::StringTable* strings = DOZE::StringTable::instance();
    // The display name is used only when the string table has "<name>_level"; otherwise the raw
    // key is shown.
    const std::string name = strings->stringExists(failure.levelName + "_level")
                                 ? levelDisplayName(failure.levelName, failure.deadly)
                                 : failure.levelName;
    return strings->getString(LevelStartFailure::noticeKey(failure.cause),
                              notice->nameOnALine(name));
}

void LevelSelect::convertWindowPos(int& x, int& y)
{
    // Maps a design position onto the screen: scaled in the small layout, shifted by
    // DESIGN_MIDDLE_LEFT - designShift otherwise.
    if (TitleScreen::small()) {
        x = DOZE::roundToInt(x * TitleScreen::SMALL_SCALE);
        y = DOZE::roundToInt(y * TitleScreen::SMALL_SCALE);
    } else {
        x += TitleScreen::DESIGN_MIDDLE_LEFT - TitleScreen::designShift();
    }
}

// The scale that goes with convertWindowPos.
double LevelSelect::getConvertWindowScale() { return TitleScreen::small() ? TitleScreen::SMALL_SCALE : 1.0; }
