// The comic manager's script globals on the demo scripts, and demo comics played through the
// comic window before a level (back to the game) and after it (to the victory window or
// the credits).
#include "comic.h"
#include "comicmanager.h"
#include "comicwindow.h"
#include "comictext.h"
#include "dozechunkedimage.h"
#include "dozegraphicbutton.h"
#include "dozemanager.h"
#include "dozetransition.h"
#include "frontendfakes.h"
#include "frontendtest.h"
#include "introloop.h"
#include "musicsystem.h"
#include "options.h"
#include "playlevelwindow.h"
#include "screentest.h"
#include "scriptmanager.h"
#include "whiteblock.h"

#include <lua.hpp>

#include <gtest/gtest.h>

namespace {

using frontendtest::ProgramTest;

// Runs a chunk on the main script state; false when it failed.
bool runLua(const std::string& chunk)
{
    lua_State* state = ScriptManager::instance()->getScript();
    // A chunk that does not compile leaves its error message on top of the stack. Popping it
    // leaves the stack as it was before the call, so repeated runs do not make it grow.
    if (luaL_loadstring(state, chunk.c_str()) != LUA_OK) {
        lua_pop(state, 1);
        return false;
    }
    // The chunk runs with no arguments and no results. On failure the one value left on top is
    // popped, for the same reason as above.
    const bool ok = ScriptManager::runFunction(state, 0, 0) == LUA_OK;
    if (!ok)
        lua_pop(state, 1);
    return ok;
}

// Reads a global as an integer. lua_tointeger gives 0 for a nil or non-numeric value, so an unset
// global reads the same as the first comic's index. The pop keeps the stack balanced.
lua_Integer globalInteger(const char* name)
{
    lua_State* state = ScriptManager::instance()->getScript();
    lua_getglobal(state, name);
    const lua_Integer value = lua_tointeger(state, -1);
    lua_pop(state, 1);
    return value;
}

// The two corner points of a rectangle, in the order the comic items' getters give them, so texts
// and white blocks are compared the same way.
struct Box {
    int x1, y1, x2, y2;
};

Box boxOf(const ComicText& text) { return {text.getX1(), text.getY1(), text.getX2(), text.getY2()}; }
Box boxOf(const WhiteBlock& block) { return {block.getX1(), block.getY1(), block.getX2(), block.getY2()}; }

// Each side is its own expectation, so a case that is off on two sides reports both instead of
// stopping at the first.
void expectBox(const Box& actual, const Box& expected)
{
    EXPECT_EQ(actual.x1, expected.x1);
    EXPECT_EQ(actual.y1, expected.y1);
    EXPECT_EQ(actual.x2, expected.x2);
    EXPECT_EQ(actual.y2, expected.y2);
}

class Comics : public ProgramTest {
protected:
    // The level comic manager of the fake game window. The script globals write into it, so every
    // runLua below fills or reads this manager.
    ComicManager& comics() { return frontendfakes::levelComics(); }
    ComicWindow* comicWindow()
    {
        // Looked up by name on each call. dynamic_cast yields null if the child of that name is
        // not a comic window.
        return dynamic_cast<ComicWindow*>(DOZE::Manager::instance()->getChild(ComicWindow::NAME));
    }
    // The comic window shows the game window's comics, arrived, with that next window.
    void showComics(int next)
    {
        ComicWindow* window = comicWindow();
        // The window shows the pages of whatever manager it is given. The next window decides
        // where play goes once the last page is done, for example the victory window or the
        // credits.
        window->setComicManager(&comics());
        window->setNextWindow(next);
        window->setTransition(DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, 0.25));
        // Always active and on top, so the tests' presses reach it. It is then settled, so the
        // 0.25 s colour fade-in has run out before any press.
        window->setAlwaysActive(true);
        DOZE::Manager::instance()->moveChildToTopMes(window);
        settle(*window);
    }
};

TEST_F(Comics, CreateCallsNumberTheComicsAndIndexesNameTheirComic)
{
    // Each create call returns the new comic's zero-based index, even for a description that names
    // no picture. The index given to addText and the others picks the comic: 1 is the second, -3
    // is expected on the first, and 7 on no comic at all. 2.7 scroll panels become 2.
    ASSERT_TRUE(runLua("first = createComicNonChunked('comic_lab_start1')\n"
                       "second = createComic('no_such_description')\n"
                       "addText(1, 'second', 10, 20, 30, 40)\n"
                       "addText(-3, 'first', 10, 20, 30, 40)\n"
                       "addText(7, 'nowhere', 10, 20, 30, 40)\n"
                       "setNumScrollPanels(0, 2.7)\n"
                       "addSnapPoint(0, 5, 6)\n"
                       "alternateComicButtonPos(1)\n"));
    EXPECT_EQ(globalInteger("first"), 0);
    EXPECT_EQ(globalInteger("second"), 1);
    ASSERT_EQ(comics().getNumComics(), 2);
    const Comic* first = comics().getComicByIndex(0);
    const Comic* second = comics().getComicByIndex(1);
    ASSERT_EQ(first->getTexts().size(), 1u);
    EXPECT_EQ(first->getTexts()[0]->getText(), "first");
    ASSERT_EQ(second->getTexts().size(), 1u);
    EXPECT_EQ(second->getTexts()[0]->getText(), "second");
    EXPECT_EQ(first->getNumScrollPanels(), 2) << "truncated, not rounded";
    EXPECT_FALSE(first->getAlternateComicButtonPos());
    EXPECT_TRUE(second->getAlternateComicButtonPos());
    EXPECT_TRUE(first->getPicture()->isImageLoaded()) << "the demo page was drawn by the generator";
    // Creating any comic makes the manager report that it shows one.
    EXPECT_TRUE(comics().showingComic());
}

TEST_F(Comics, ARunawayComicScriptStopsAtTheLastComic)
{
    // Both kinds count; what is refused loads nothing and its index names no comic.
    ASSERT_TRUE(runLua("for i = 1, " + std::to_string(ComicManager::MAX_COMICS) +
                       " do createComicNonChunked('comic_lab_end') end\n"
                       "refused = createComic('comic_lab_start1')\n"
                       "addText(refused, 'lost', 10, 20, 30, 40)\n"
                       "refusedToo = createComicNonChunked('comic_lab_end')\n"));
    // The count stops at MAX_COMICS and both refused indices give nullptr. The loop below checks
    // that the text sent to a refused index reached no stored comic either.
    EXPECT_EQ(comics().getNumComics(), ComicManager::MAX_COMICS);
    EXPECT_EQ(comics().getComicByIndex(static_cast<int>(globalInteger("refused"))), nullptr);
    EXPECT_EQ(comics().getComicByIndex(static_cast<int>(globalInteger("refusedToo"))), nullptr);
    for (int i = 0; i < comics().getNumComics(); ++i)
        EXPECT_TRUE(comics().getComicByIndex(i)->getTexts().empty());
}

TEST_F(Comics, ScriptRectanglesAreScaledToTheLargePage)
{
    struct Case {
        int width, height;
        Box text, block;
    };
    // Texts scale (with a pixel in from each side) only on a large screen; blocks always.
    const Case cases[] = {
        {1024, 768, {129, 128, 255, 192}, {128, 128, 256, 192}},
        {800, 600, {100, 100, 200, 150}, {128, 128, 256, 192}},
    };
    Options* options = Options::instance();
    for (const Case& c : cases) {
        options->setWidth(c.width);
        options->setHeight(c.height);
        // Cleared first, so the new comic is index 0 and the one getActiveComic returns.
        comics().clearComics();
        ASSERT_TRUE(runLua("local c = createComicNonChunked('comic_lab_end')\n"
                           "addText(c, 'x', 100, 100, 200, 150)\n"
                           "addWhiteBlock(c, 100, 100, 200, 150)\n"));
        const Comic* comic = comics().getActiveComic();
        ASSERT_EQ(comic->getTexts().size(), 1u);
        ASSERT_EQ(comic->getWhiteBlocks().size(), 1u);
        expectBox(boxOf(*comic->getTexts()[0]), c.text);
        expectBox(boxOf(*comic->getWhiteBlocks()[0]), c.block);
    }
    // The size lives in the Options singleton, so it is put back to 800 x 600, the size the start
    // comic test reads its frame at.
    options->setWidth(800);
    options->setHeight(600);
}

TEST_F(Comics, LaterRegionsWinAndChildrenHideTheRegions)
{
    // The two regions overlap on 50..100 x 50..100. Indices follow the order of addMouseOver: 0
    // for under, 1 for over.
    ASSERT_TRUE(runLua("local c = createComicNonChunked('comic_lab_end')\n"
                       "addMouseOver(c, 'under', 0, 0, 100, 100, 0, 0)\n"
                       "addMouseOver(c, 'over', 50, 50, 150, 150, 0, 0)\n"));
    Comic* comic = comics().getActiveComic();
    const struct {
        int x, y;
        bool overChild;
        int hovered;
    } cases[] = {
        {10, 10, false, 0}, {60, 60, false, 1}, {149, 149, false, 1}, {150, 150, false, -1}, {60, 60, true, -1},
    };
    for (const auto& c : cases) {
        comics().messageMousePos(c.x, c.y, c.overChild);
        EXPECT_EQ(comic->getHoveredMouseOver(), c.hovered) << c.x << ", " << c.y;
    }
}

TEST_F(Comics, NextComicKeepsTheLastPageAndStopsShowing)
{
    ASSERT_TRUE(runLua("for i = 1, 3 do createComicNonChunked('comic_lab_end') end"));
    Comic* third = comics().getComicByIndex(2);
    comics().nextComic();
    comics().nextComic();
    EXPECT_EQ(comics().getActiveComic(), third);
    EXPECT_TRUE(comics().showingComic());
    // Past the last page the manager stops showing, but it keeps that page as its only comic until
    // clearComics removes it.
    comics().nextComic();
    EXPECT_EQ(comics().getNumComics(), 1) << "the last page stays drawn";
    EXPECT_FALSE(comics().showingComic());
    comics().clearComics();
    EXPECT_EQ(comics().getNumComics(), 0);
}

TEST_F(Comics, TheGlobalsGoWithTheManager)
{
    {
        // A second manager that binds the same globals takes them over, so the chunk below fills
        // it and not the fixture's manager.
        ComicManager other(nullptr);
        other.bindScriptFunctions();
        ASSERT_TRUE(runLua("createComicNonChunked('comic_lab_end')"));
        EXPECT_EQ(other.getNumComics(), 1);
    }
    // Destroying the second manager removes the globals rather than handing them back. The call
    // therefore fails, and the fixture's manager stays empty.
    EXPECT_FALSE(runLua("createComicNonChunked('comic_lab_end')")) << "the global is gone";
    EXPECT_EQ(comics().getNumComics(), 0);
}

TEST_F(Comics, TheStartComicPlaysAndHandsPlayToTheGame)
{
    frontendfakes::GameWindow* game = frontendfakes::gameWindow();
    // The fake game window runs this script function when the level starts; it creates the two
    // pages checked below.
    game->comicStartFunction = "comic_lab_start";
    DOZE::Manager* manager = DOZE::Manager::instance();
    DOZE::Window* levelSelect = manager->getChild("levelselect");
    levelSelect->setVisible(true);
    levelSelect->setAlwaysActive(true);
    // One player. The level selection fades out first, and the comic window is shown only after
    // that has settled.
    PlayLevelWindow::transitionToLevel(levelSelect, "lab3", 0, 1, false);
    ComicWindow* window = comicWindow();
    EXPECT_FALSE(window->isVisible())
        << "the comic takes no press while the level selection leaves";
    EXPECT_TRUE(window->isAlwaysActive());
    EXPECT_EQ(window->getNextWindow(), ComicWindow::NEXT_GAME_WINDOW);
    EXPECT_EQ(window->getComicManager(), &comics());
    EXPECT_TRUE(game->paused) << "the game waits for the comic";
    settle(*levelSelect);
    EXPECT_TRUE(window->isVisible()) << "the comic comes in as the level selection leaves";
    settle(*window);
    EXPECT_FALSE(levelSelect->isVisible());
    ASSERT_EQ(comics().getNumComics(), 2);

    // The page is on screen in the comic window (800 x 600 on this screen).
    const screentest::Pixels page = screentest::readFrame(manager->getWindow(), 800, 600);
    const screentest::Pixels black(page.size(), 0);
    // More than half of the 480,000 pixels must differ from black; a page that failed to draw
    // would leave the frame mostly black.
    EXPECT_GT(screentest::differingPixels(page, black, 800, {0, 0, 800, 600}), 800 * 600 / 2);

    // Presses beside the continue button bring the pulsing arrow.
    DOZE::GraphicButton* button = window->getContinueButton();
    // Without the alternate placement, the button's right edge sits 4 pixels in from the right of
    // the 800-pixel screen.
    EXPECT_EQ(button->getRight(), 800 - 4);
    // Two presses away from the button are counted as missed. A few frames later the arrow has
    // started to show.
    click(100, 100);
    click(100, 120);
    EXPECT_EQ(window->getMissedPresses(), 2);
    frames(5);
    EXPECT_GT(window->getArrowAlpha(), 0.0);

    // The demo page's hover region ("The goo", 470..640 x 280..420 of the page).
    frame(500, 300, false);
    EXPECT_EQ(comics().getActiveComic()->getHoveredMouseOver(), 0);

    // Each continue press leaves one page fewer: two pages, then one, then the comic ends and play
    // goes back to the game.
    clickCentre(*button);
    EXPECT_EQ(comics().getNumComics(), 1) << "the second page";
    EXPECT_TRUE(comics().showingComic());
    clickCentre(*button);
    EXPECT_FALSE(comics().showingComic());
    EXPECT_FALSE(game->paused);
    EXPECT_TRUE(game->isAlwaysActive());
    EXPECT_FALSE(window->isAlwaysActive());
    // The window is hidden, and its manager's comics cleared, only once it has settled out.
    settle(*window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(comics().getNumComics(), 0) << "leaving the window clears the comics";
}

TEST_F(Comics, TheEndComicLeadsToTheVictoryWindowOrTheCredits)
{
    struct Case {
        int next;
        const char* target;
        bool menuMusic;
    };
    // Victory brings the menu music (jukebox off, intro loop fading in), while the credits leave
    // the jukebox on.
    const Case cases[] = {{ComicWindow::NEXT_VICTORY, "victorywindow", true}, {ComicWindow::NEXT_CREDITS, "creditswindow", false}};
    DOZE::Manager* manager = DOZE::Manager::instance();
    for (const Case& c : cases) {
        // Each case starts from game music, with the intro loop stopped and the jukebox on, so the
        // checks below show what the end comic changed.
        IntroLoop::instance()->stopFade(0);
        MusicSystem::instance()->setJukeboxOn(true);
        frontendfakes::gameWindow()->runComicFunction("comic_lab_end");
        ComicWindow* window = comicWindow();
        // Running the script function creates the single end page, and its alternate button
        // position has already moved the button.
        EXPECT_EQ(window->getContinueButton()->getPixAlPosX(), 75) << "the end page moves the button left";
        showComics(c.next);
        clickCentre(*window->getContinueButton());
        EXPECT_FALSE(comics().showingComic()) << "a single page ends at once";
        DOZE::Window* target = manager->getChild(c.target);
        EXPECT_TRUE(target->isAlwaysActive());
        settle(*window);
        EXPECT_TRUE(target->isVisible()) << c.target;
        EXPECT_EQ(MusicSystem::instance()->isJukeboxOn(), !c.menuMusic);
        EXPECT_EQ(IntroLoop::instance()->isFadingIn(), c.menuMusic);
        // Undone for the next case: the target is hidden and inactive again, and the button is
        // back at its usual x of 4.
        target->setVisible(false);
        target->setAlwaysActive(false);
        window->setAlternateComicButtonPos(false);
        EXPECT_EQ(window->getContinueButton()->getPixAlPosX(), 4);
    }
}

} // namespace
