#ifndef HIGHSCOREWINDOW_H
#define HIGHSCOREWINDOW_H

#include "frontenddialog.h"
#include "highscorelevelchoice.h"
#include "scoreprotocol.h"
#include "scoreserverrequest.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace DOZE {
class Font;
class GraphicButton;
class Label;
}
class ConnectHighScoreWindow;
class HighScoreChangeLevelWindow;
struct HighScoreLevel;

// "highscorewindow": the online high-score table of one level, a page of 15 rows (rank,
// profile name, best time). A visit asks the server for the player's rank on the selected
// level and shows the page around it; the player pages, jumps to the top, picks another
// level, renames the online profile or leaves. Every exchange runs through the state
// machine of updateSelf, one request at a time, with the contacting dialog shown while it
// runs and to report errors.
//
// The selected level is a HighScoreLevels index, -1 for a level without an online table
// (or an empty chooser): such a level is never looked up, nothing is asked of the server
// and the table stays as it was until the player chooses a level.
class HighScoreWindow : public FrontEndDialog, public HighScoreLevelChoice {
public:
    static constexpr const char* NAME = "highscorewindow";
    static constexpr int PAGE_SIZE = 15;
    // The highest first rank of a page around the player's rank, and of a paged one.
    static constexpr int MAX_RANK_START = 100000;
    static constexpr int MAX_PAGED_START = 10000000;

    enum State {
        IDLE = 0,
        SEND_RANK = 1,
        WAIT_RANK = 2,
        SEND_SCORES = 3,
        WAIT_SCORES = 4,
    };

    explicit HighScoreWindow(OnlineSettings settings);
    ~HighScoreWindow() override;

    void updateSelf() override;
    // The frame, the rows' bands, then the rows' texts, the buttons and the dialogs.
    void draw() override;
    void buttonReleased(DOZE::Button* button) override;

    // A fresh visit: the rank is asked for again; the last page stays until the new one.
    void initVars();
    void setSelectedLevel(const std::string& levelName, int numPlayers, bool deadly) override;
    void setConnectionError(int code);
    // The page from rank start: page's rows, then empty rows up to the page size.
    void showPage(int start, const std::vector<ScoreProtocol::ScoreRow>& page);

    void okAction();
    void changePlayerNameAction();
    void changeLevelAction();
    // Paging works only while idle with no error shown.
    void goToTopAction();
    void goUpAction();
    void goDownAction();

    int getState() const { return state; }
    int getSelectedLevel() const { return selectedLevel; }
    int getStartRank() const { return startRank; }
    int getEndRank() const { return endRank; }
    bool isErrorShown() const { return errorShown; }
    const std::vector<ScoreProtocol::ScoreRow>& getRows() const { return rows; }
    // Row index's rank and name as drawn: cut, with "...", to the room left of its score
    // (getLabelRoom pixels in the rows' font).
    std::string getRowLabel(int index) const;
    int getLabelRoom(int index) const;
    ConnectHighScoreWindow* getProgressDialog() const { return progress.get(); }
    HighScoreChangeLevelWindow* getLevelChooser() const { return levelChooser.get(); }
    DOZE::TextButton* getOkButton() const { return okButton.get(); }
    DOZE::TextButton* getChangeNameButton() const { return changeNameButton.get(); }
    DOZE::TextButton* getChangeLevelButton() const { return changeLevelButton.get(); }
    DOZE::GraphicButton* getTopButton() const { return topButton.get(); }
    DOZE::GraphicButton* getUpButton() const { return upButton.get(); }
    DOZE::GraphicButton* getDownButton() const { return downButton.get(); }

private:
    // The selected level's entry; null for -1.
    const HighScoreLevel* selectedEntry() const;
    void showSelectedLevelName();
    void takeChooserAnswer();
    void runStates();
    void sendRank();
    void judgeRank();
    void sendScores();
    void judgeScores();
    // Drops the request and asks for the page starting at start.
    void fetchPage(int start);
    // Each row's texts from rows and the player's online name.
    void showRows();
    std::unique_ptr<DOZE::Label> makeRowText(DOZE::Font* font, int halign, int x, int y);
    void drawBands() const;
    static std::string scoreText(const ScoreProtocol::ScoreRow& row);
    static int labelRoom(const DOZE::Font& font, const ScoreProtocol::ScoreRow& row);
    static std::string rowLabel(const DOZE::Font& font, const ScoreProtocol::ScoreRow& row);

    std::unique_ptr<DOZE::TextButton> okButton;
    std::unique_ptr<DOZE::TextButton> changeNameButton;
    std::unique_ptr<DOZE::TextButton> changeLevelButton;
    std::unique_ptr<DOZE::GraphicButton> topButton;
    std::unique_ptr<DOZE::GraphicButton> upButton;
    std::unique_ptr<DOZE::GraphicButton> downButton;
    std::vector<ScoreProtocol::ScoreRow> rows;
    // Each row's rank and name, and its time.
    std::vector<std::unique_ptr<DOZE::Label>> rowLabels;
    std::vector<std::unique_ptr<DOZE::Label>> rowTimes;
    ScoreServerRequest request;
    std::unique_ptr<ConnectHighScoreWindow> progress;
    std::unique_ptr<HighScoreChangeLevelWindow> levelChooser;
    int selectedLevel = 0;
    int startRank = 1;
    int endRank = PAGE_SIZE + 1;
    int state = IDLE;
    bool errorShown = false;
    // The online name the rows were last shown for: the player's own rows are green.
    std::optional<std::string> rowsShownFor;
};

#endif
