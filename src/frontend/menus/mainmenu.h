#ifndef MAINMENU_H
#define MAINMENU_H

#include "dozelistener.h"
#include "dozewindow.h"

#include <memory>
#include <string>

namespace DOZE {
class ChunkedImage;
class FancyWindow;
class GraphicButton;
class Label;
class TextButton;
}

// "mainmenu", the title screen: play for one or two players (the level selection on the
// timed main levels), the options, the player chooser and quitting, with a welcome line for
// the active profile and the legal notice. The version line and the four editor buttons
// exist but stay hidden. A controller's activate button starts one-player play. While idle
// on screen, the menu hands over to the advertisement window once an advertisement is
// ready (DOZE::AdvertService), unless the exit confirmation is up or the left button held.
class MainMenu : public DOZE::Window, public DOZE::Listener {
public:
    static constexpr const char* NAME = "mainmenu";
    static constexpr int PLAY_TOP = 200;
    static constexpr int PLAY_TOP_SMALL = 160;
    static constexpr int TWO_PLAYERS_OFFSET = 144;
    static constexpr int OPTIONS_OFFSET = 244;

    // Builds the menu through initDownloadable.
    MainMenu();
    ~MainMenu() override;
    // The widgets, the background picture and the frame.
    void initDownloadable();

    // An in-transition ending drops the manager's two-player-screen flag.
    void transitionFinished(bool in) override;
    void updateSelf() override;
    void drawBetweenWindowAndTransition() override {}
    // The frame around the title screen, after the outside fill.
    void drawBetweenFillOutsideAndTransition() override;
    void draw() override;
    void messageBecomeVisible() override;
    void messageBecomeInvisible() override;
    void buttonReleased(DOZE::Button* button) override;

    // One-player play, or two when button is the two-player button.
    void playButtonIOS(DOZE::Button* button);
    // Without an active profile: the default profile, made active.
    static void ensureGameWindowInitialized();
    static std::string getVersionString();
    // Readies the advertisement window and hands over to it. False, with one line in the
    // debug log, when there is no advertisement window: the menu then offers none again.
    bool transitionToSplashAd();
    // The way into the online high-score tables, which no screen offers: an active profile
    // made sure of, the stored limits applied to its progress, and a fade to the
    // connect-and-sync window, which starts at its profile check. Nothing without that window.
    void goToHighScoreWindow();
    void setVersionVisible(bool visible);
    // A position and size in the 1366-wide design on this title screen: all scaled by
    // 0.78125 on a small screen, else x moved by 171 - (1366 - title width) / 2.
    static void convertPosition(double& x, double& y, double& w, double& h);
    // Places the button at the design position converted and rounded to pixels.
    static void setupMainButtonPosSize(DOZE::GraphicButton* button, double x, double y);

    DOZE::GraphicButton* getPlayButton() const { return playButton.get(); }
    DOZE::TextButton* getTwoPlayerButton() const { return twoPlayerButton.get(); }
    DOZE::TextButton* getOptionsButton() const { return optionsButton.get(); }
    DOZE::GraphicButton* getExitButton() const { return exitButton.get(); }
    DOZE::GraphicButton* getChangePlayerButton() const { return changePlayerButton.get(); }
    DOZE::Label* getWelcomeLabel() const { return welcomeLabel.get(); }
    DOZE::FancyWindow* getFrame() const { return frame.get(); }
    // Level editor, animations, entity-definition editor, old entity-definition editor.
    DOZE::TextButton* getEditorButton(int index) const { return editorButtons[index].get(); }
    // Shows the button of each editor that is registered with the manager; the others
    // stay hidden. Start-up calls it once the editors exist.
    void showEditorButtons();

private:
    static constexpr int NUM_EDITOR_BUTTONS = 4;

    void openOptions();
    void openChangePlayer();
    void openExitConfirmation();
    void openEditor(int index);
    // Whether a ready advertisement may take the screen now.
    bool splashAdMayInterrupt() const;
    // The menu moves itself to the top and hands over to the window with a colour fade.
    void handOverToDialog(DOZE::Window* target);

    std::unique_ptr<DOZE::GraphicButton> playButton;
    std::unique_ptr<DOZE::TextButton> twoPlayerButton;
    std::unique_ptr<DOZE::TextButton> optionsButton;
    std::unique_ptr<DOZE::GraphicButton> exitButton;
    std::unique_ptr<DOZE::GraphicButton> changePlayerButton;
    std::unique_ptr<DOZE::Label> welcomeLabel;
    std::unique_ptr<DOZE::Label> copyrightLabel;
    std::unique_ptr<DOZE::Label> versionLabel;
    std::unique_ptr<DOZE::TextButton> editorButtons[NUM_EDITOR_BUTTONS];
    std::unique_ptr<DOZE::ChunkedImage> background;
    std::unique_ptr<DOZE::FancyWindow> frame;
    bool splashAdUnavailable = false;
};

#endif
