#ifndef PLAYLEVELWINDOW_H
#define PLAYLEVELWINDOW_H

#include "frontenddialog.h"

namespace DOZE {
class Font;
class Graphic;
class Label;
}

// The dialog that the level selection opens over itself for the chosen level: its display
// name, the best time with the medal it earned, the gold, silver and bronze times, and
// either a play button or, with a resume point, restart and continue. It always works in
// the timed mode. The level selection owns it as a child, shows it with setLevel and
// closes it with fadeOut, or at once with close. A name too wide for the frame shows in a
// smaller title font.
class PlayLevelWindow : public FrontEndDialog {
public:
    static constexpr int TIME_MODE = 1;
    static constexpr int WIDTH = 440;
    static constexpr int HEIGHT = 310;

    // False at program start, true once a level has been started.
    static bool loadedLevelSinceGameStart;

    PlayLevelWindow();
    ~PlayLevelWindow() override;

    void updateSelf() override;
    void buttonReleased(DOZE::Button* button) override;

    // The screen that owns the dialog and is left when a level starts (not owned).
    void setLevelSelect(DOZE::Window* owner) { levelSelect = owner; }
    void setLevel(const std::string& name, int players, bool deadly);
    void updateMedalTimeDisplay();
    // Fades the dialog out over 0.2 s; it stops being always active.
    void fadeOut();
    // Hides the dialog at once; it stops being always active, so that, hidden, it no longer
    // takes every click.
    void close();
    virtual void backAction() { fadeOut(); }
    // Starts the chosen level: through the level-loading window for the first level of a
    // run, for levels of several stages and for "lab2" and "futurepart2"; else at once.
    virtual void playAction();

    // Starts the level in the game window: leaving fades out, the game window loads the
    // level and runs its start comic, then the comic window (when a comic shows) or the
    // game window fades in, and the jukebox gets the level's songs. The time mode is not
    // used: levels load timed.
    static void transitionToLevel(DOZE::Window* leaving, const std::string& name, int timeMode, int players,
                                  bool deadly);

    DOZE::TextButton* getPlayButton() const { return playButton.get(); }
    DOZE::TextButton* getRestartButton() const { return restartButton.get(); }
    DOZE::TextButton* getContinueButton() const { return continueButton.get(); }
    DOZE::Graphic* getMedalGraphic() const { return medalGraphic.get(); }
    const std::string& getTimeText() const;
    const std::string& getMedalTimeText(int medal) const;

private:
    // The title in the skin's font, or, when that is wider than the room between the title
    // margins, in the dialog's own smaller copy of it.
    void setFittingTitle(const std::string& text);
    std::unique_ptr<DOZE::Label> makeLabel(DOZE::Window& parent, const std::string& content, int halign, int x,
                                           int y);

    // Made at the first title that needs it.
    std::unique_ptr<DOZE::Font> smallTitleFont;
    std::unique_ptr<DOZE::TextButton> playButton;
    std::unique_ptr<DOZE::TextButton> restartButton;
    std::unique_ptr<DOZE::TextButton> continueButton;
    std::unique_ptr<DOZE::Graphic> medalGraphic;
    std::unique_ptr<DOZE::Window> timesPanel;
    std::unique_ptr<DOZE::Label> timeCaption;
    std::unique_ptr<DOZE::Label> timeValue;
    // Gold, silver, bronze.
    std::unique_ptr<DOZE::Label> medalCaptions[3];
    std::unique_ptr<DOZE::Label> medalValues[3];
    DOZE::Window* levelSelect = nullptr;
    std::string levelName;
    int players = 1;
    bool deadly = false;
};

#endif
