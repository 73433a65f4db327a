/*
 * Maps what the program shows, a list of screens topmost first, to one menu action of a soak run.
 * choose waits out the play time first, then lets each draw but the level draw open a screen, and
 * lets the level draw start a level only while levelSelectionShown holds, else bring the level
 * selection in. Both tests of the screens look past hidden screens to the topmost visible one,
 * found by topOf.
 */
#include "soakchoice.h"

#include "comicwindow.h"
#include "gamewindowcontrol.h"
#include "levelselect.h"

#include <algorithm>

namespace soakchoice {

namespace {

constexpr int LEVEL_DRAW = 0;

bool takesInput(const Screen& screen) { return screen.visible && screen.active; }

std::vector<Screen>::const_iterator topOf(const std::vector<Screen>& screens)
{
    return std::find_if(screens.begin(), screens.end(), [](const Screen& s) { return s.visible; });
}

} // namespace

Kind kindOf(const std::string& screenName)
{
    if (screenName == LevelSelect::NAME)
        return Kind::LEVEL_SELECTION;
    const bool play = screenName == GameWindowControl::NAME || screenName == ComicWindow::NAME ||
                      screenName == LevelLoadingControl::NAME;
    return play ? Kind::PLAY : Kind::OTHER;
}

bool levelSelectionShown(const std::vector<Screen>& screens)
{
    const auto top = topOf(screens);
    if (top == screens.end() || top->kind != Kind::LEVEL_SELECTION || !top->active || !top->settled)
        return false;
    // A level still taking input under the level selection blocks the start: {LEVEL_SELECTION,
    // hidden menu, PLAY} gives false.
    return std::none_of(top + 1, screens.end(),
                        [](const Screen& s) { return s.kind == Kind::PLAY && takesInput(s); });
}

bool levelInPlay(const std::vector<Screen>& screens)
{
    const auto top = topOf(screens);
    return top != screens.end() && top->kind == Kind::PLAY && takesInput(*top);
}

bool keepPlaying(double secondsSinceLevelStart) { return secondsSinceLevelStart < PLAY_SECONDS; }

Action choose(const std::vector<Screen>& screens, int draw, double secondsSinceLevelStart)
{
    if (keepPlaying(secondsSinceLevelStart))
        return Action::KEEP_PLAYING;
    if (draw != LEVEL_DRAW)
        return Action::OPEN_SCREEN;
    return levelSelectionShown(screens) ? Action::START_LEVEL : Action::BRING_LEVEL_SELECTION;
}

} // namespace soakchoice
