#ifndef LEVELSELECT_H
#define LEVELSELECT_H

#include "cheats.h"
#include "dozelistener.h"
#include "dozewindow.h"

#include <memory>
#include <string>
#include <vector>

class DrawAtPositionA;
class LevelButton;
class NotifyOkWindow;
class PlayLevelWindow;
struct LevelStartFailure;
struct lua_State;

namespace DOZE {
class ChunkedImage;
class FancyWindow;
class GraphicButton;
class ImageMapCellPair;
class TextButton;
}

// "levelselect": one page of level buttons over a picture of the world (main levels) or
// over stripes (the deadly bonus levels). The model decides for the current time mode,
// number of players and level type which levels are listed, completed, playable and
// locked, which medal each earned and which one glows as the next to play; the screen
// draws the medals and the glow, explains under the mouse what a locked bonus level
// needs, and opens the level dialog for a released level button. The script function
// "loadLevel" starts a named level directly.
//
// The widgets exist from calculateScreenState until the next one, or until the window has
// finished leaving the screen.
class LevelSelect : public DOZE::Window, public DOZE::Listener, public CheatsUnlockListener {
public:
    static constexpr const char* NAME = "levelselect";
    static constexpr int BUTTON_SIZE = 50;
    static constexpr int BUTTON_SIZE_SMALL = 40;
    static constexpr int BUTTON_HIT_RADIUS = 35;

    LevelSelect();
    ~LevelSelect() override;

    // --- Model ---------------------------------------------------------------------------
    // 0 untimed, 1 timed.
    void setTimeMode(int mode) { timeMode = mode; }
    int getTimeMode() const { return timeMode; }
    void setNumPlayers(int players) { numPlayers = players; }
    int getNumPlayers() const { return numPlayers; }
    // 0 main levels, 1 bonus levels.
    void setLevelType(int type) { levelType = type; }
    int getLevelType() const { return levelType; }

    // Rebuilds the buttons for the mode and works out completion, medals and which levels
    // are playable: the completed ones, the first uncompleted one, and locked levels whose
    // lock numbers are met (every level with the all-levels cheat).
    void calculateScreenState();
    // The next level: the first open level on the main page, none on the bonus page.
    void setNextLevelToLastAvailable();
    void setNextLevelAfter(const std::string&) { setNextLevelToLastAvailable(); }
    void setNextLevelIndex(int index) { nextLevel = index; }
    int getNextLevelIndex() const { return nextLevel; }
    void setLastPlayedLevel(int index) { lastPlayedLevel = index; }
    int getLastPlayedLevel() const { return lastPlayedLevel; }
    int getFirstOpenLevel() const { return firstOpenLevel; }
    // Whether the first button of that name is enabled; false when none has it.
    bool getLevelButtonAvailable(const std::string& name) const;
    // The hint under a locked level: "Earn n more <medalWord>medal(s) to unlock." with n
    // the count still missing for this number of players; empty when none is missing.
    std::string getBonusNeededString(int needed, int singleCount, int twoCount, const std::string& medalWord) const;
    // The hint for the button under the mouse (position relative to the window).
    void updateShowBonusHowToGet(int mouseX, int mouseY);
    bool isBonusHintShown() const { return showBonusHint; }
    const std::string& getBonusHint() const { return bonusHint; }
    static std::string getLevelDisplayName(const std::string& name, bool deadly, bool, int);

    const std::vector<std::unique_ptr<LevelButton>>& getLevelButtons() const { return levelButtons; }

    // --- Screen ------------------------------------------------------------------------
    void transitionFinished(bool in) override;
    void updateSelf() override;
    void drawBetweenWindowAndTransition() override {}
    void draw() override;
    void messageMousePressed(int x, int y, int button) override;
    void messageBecomeVisible() override;
    void buttonReleased(DOZE::Button* button) override;
    void allLevelsUnlocked() override { calculateScreenState(); }

    void createButtonsAndBackground();
    void deleteButtonsAndBackground();
    // One level button centred on the catalogue's design position (x, y).
    void addLevelButton(const std::string& name, int players, bool deadly, bool locked, const std::array<int, 4>& needs,
                        int x, int y);
    // Starts a level in the game window, leaving from.
    void setTransitionToLevel(const std::string& name, int timeMode, int numPlayers, bool deadly, DOZE::Window* from);
    // loadLevel(name [, deadly]): only while the level selection is shown.
    int luaLoadLevel(lua_State* state);
    // A level that could not start: the level dialog closes and the notice tells the level
    // and the cause (noticeText) until its OK is pressed.
    void showStartFailure(const LevelStartFailure& failure);
    // The notice's text: the string table's text for the cause with the level's display
    // name, or its own name for a level without one (a name typed at the console).
    std::string noticeText(const LevelStartFailure& failure) const;

    // The medal layer's drawing: medals, glow, bonus-page button, frame.
    void drawPositionA();
    void drawLevelButtonA(const LevelButton& level);
    void drawHighlightFlash();
    void drawBonusNeedString();
    void updateHighlightFlash();
    double getFlashLevel() const { return flashLevel; }

    // Design-to-screen conversion for other callers.
    static void convertWindowPos(int& x, int& y);
    static double getConvertWindowScale();

    PlayLevelWindow* getPlayLevelWindow() const { return playLevelWindow.get(); }
    // Hidden until a level cannot start; stays while the widgets come and go.
    NotifyOkWindow* getNotice() const { return notice.get(); }
    DOZE::TextButton* getBackButton() const { return backButton.get(); }
    DOZE::GraphicButton* getBonusPageButton() const { return bonusPageButton.get(); }

private:
    // The widgets and records, without touching the image maps.
    void removeWidgets();
    // The script function "loadLevel", bound to this window while it exists.
    void bindScriptFunctions();
    void withdrawScriptFunctions();

    int timeMode = 0;
    int numPlayers = 1;
    int levelType = 0;
    int firstOpenLevel = -1;
    int nextLevel = -1;
    int lastPlayedLevel = -1;
    std::vector<std::unique_ptr<LevelButton>> levelButtons;
    bool showBonusHint = false;
    std::string bonusHint;
    int bonusHintIndex = 0;

    std::unique_ptr<DOZE::TextButton> backButton;
    std::unique_ptr<PlayLevelWindow> playLevelWindow;
    std::unique_ptr<DOZE::Window> buttonLayer;
    std::unique_ptr<DOZE::ChunkedImage> background;
    std::unique_ptr<DOZE::GraphicButton> bonusPageButton;
    std::unique_ptr<DrawAtPositionA> medalLayer;
    std::unique_ptr<DOZE::FancyWindow> frame;
    std::unique_ptr<NotifyOkWindow> notice;
    DOZE::ImageMapCellPair* medalCells[3] = {};
    DOZE::ImageMapCellPair* glowCell = nullptr;
    bool switchingPage = false;
    double flashLevel = 0.0;
    bool flashRising = true;
};

#endif
