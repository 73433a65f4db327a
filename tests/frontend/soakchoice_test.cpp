#include "soakchoice.h"

#include "comicwindow.h"
#include "gamewindowcontrol.h"
#include "levelselect.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using soakchoice::Action;
using soakchoice::Kind;
using soakchoice::Screen;

// Screens as the program holds them: kind, visible, taking the input, settled.
const Screen LEVEL_SELECTION{Kind::LEVEL_SELECTION, true, true, true};
const Screen LEVEL_SELECTION_COMING{Kind::LEVEL_SELECTION, true, true, false};
const Screen LEVEL_SELECTION_LEAVING{Kind::LEVEL_SELECTION, true, false, false};
const Screen LEVEL_SELECTION_INACTIVE{Kind::LEVEL_SELECTION, true, false, true};
const Screen LEVEL_SELECTION_HIDDEN{Kind::LEVEL_SELECTION, false, false, true};
const Screen PLAY{Kind::PLAY, true, true, true};
const Screen PLAY_LEFT{Kind::PLAY, false, false, true};
const Screen MENU{Kind::OTHER, true, true, true};
const Screen MENU_HIDDEN{Kind::OTHER, false, false, true};

struct ChoiceCase {
    const char* what;
    std::vector<Screen> screens; // topmost first
    bool levelCanStart;
};

const ChoiceCase CASES[] = {
    {"the level selection on top, the menus and a level left hidden",
     {MENU_HIDDEN, LEVEL_SELECTION, MENU_HIDDEN, PLAY_LEFT},
     true},
    {"the level selection over the main menu", {LEVEL_SELECTION, MENU}, true},
    {"play running", {PLAY, LEVEL_SELECTION_HIDDEN, MENU_HIDDEN}, false},
    {"the level selection brought over play", {LEVEL_SELECTION, MENU_HIDDEN, PLAY}, false},
    {"a screen over the level selection", {MENU, LEVEL_SELECTION}, false},
    {"the level selection coming in", {LEVEL_SELECTION_COMING, MENU}, false},
    {"the level selection leaving", {LEVEL_SELECTION_LEAVING, PLAY}, false},
    {"the level selection shown, not taking the input", {LEVEL_SELECTION_INACTIVE, MENU}, false},
    {"only the main menu", {MENU, LEVEL_SELECTION_HIDDEN}, false},
    {"nothing shown", {MENU_HIDDEN, LEVEL_SELECTION_HIDDEN}, false},
    {"no screens", {}, false},
};

TEST(SoakChoice, LevelStartsOnlyFromTheShownLevelSelection)
{
    for (const ChoiceCase& c : CASES) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(soakchoice::levelSelectionShown(c.screens), c.levelCanStart);
        int starts = 0;
        int bringings = 0;
        for (int draw = 0; draw < soakchoice::DRAWS; ++draw) {
            // Play, if any, has had its time.
            const Action action = soakchoice::choose(c.screens, draw, soakchoice::PLAY_SECONDS);
            starts += action == Action::START_LEVEL ? 1 : 0;
            bringings += action == Action::BRING_LEVEL_SELECTION ? 1 : 0;
        }
        // One draw of the choice chooses a level: started where it can start, else after the
        // level selection is brought in. The others bring in a screen.
        EXPECT_EQ(starts, c.levelCanStart ? 1 : 0);
        EXPECT_EQ(bringings, c.levelCanStart ? 0 : 1);
    }
}

struct PlayCase {
    const char* what;
    std::vector<Screen> screens; // topmost first
    bool inPlay;
};

const PlayCase PLAY_CASES[] = {
    {"the game on top", {PLAY, LEVEL_SELECTION_HIDDEN, MENU_HIDDEN}, true},
    {"the game under hidden screens", {MENU_HIDDEN, PLAY}, true},
    {"a screen over play", {MENU, PLAY}, false},
    {"the level selection brought over play", {LEVEL_SELECTION, MENU_HIDDEN, PLAY}, false},
    {"play left", {MENU, PLAY_LEFT}, false},
    {"play leaving, not taking the input", {Screen{Kind::PLAY, true, false, false}, MENU}, false},
    {"no screens", {}, false},
};

// The memory samples see play: a level started is played for a while, its loading and comics
// among it, before a menu choice brings a screen over it; then the choices come again.
TEST(SoakChoice, ALevelStartedIsPlayedForAWhile)
{
    for (const PlayCase& c : PLAY_CASES) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(soakchoice::levelInPlay(c.screens), c.inPlay);
        for (const double since : {0.0, soakchoice::PLAY_SECONDS - 1.0, soakchoice::PLAY_SECONDS}) {
            const bool keep = since < soakchoice::PLAY_SECONDS;
            EXPECT_EQ(soakchoice::keepPlaying(since), keep) << since;
            for (int draw = 0; draw < soakchoice::DRAWS; ++draw)
                EXPECT_EQ(soakchoice::choose(c.screens, draw, since) == Action::KEEP_PLAYING, keep)
                    << since;
        }
    }
}

struct KindCase {
    const char* name;
    Kind kind;
};

// A level is in play from its loading through its comics to the game window.
const KindCase KINDS[] = {
    {LevelSelect::NAME, Kind::LEVEL_SELECTION},
    {GameWindowControl::NAME, Kind::PLAY},
    {ComicWindow::NAME, Kind::PLAY},
    {LevelLoadingControl::NAME, Kind::PLAY},
    {"mainmenu", Kind::OTHER},
    {"optionswindow", Kind::OTHER},
    {"", Kind::OTHER},
};

TEST(SoakChoice, KindOfScreen)
{
    for (const KindCase& c : KINDS) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(soakchoice::kindOf(c.name), c.kind);
    }
}

} // namespace
