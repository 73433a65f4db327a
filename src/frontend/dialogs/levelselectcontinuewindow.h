#ifndef LEVELSELECTCONTINUEWINDOW_H
#define LEVELSELECTCONTINUEWINDOW_H

#include "twoanswerdialog.h"

// "levelselectcontinuewindow": asks whether to continue a level from its resume point or
// to restart it. It records the first answer given since it last became visible; its owner
// reads the answer and closes it.
class LevelSelectContinueWindow : public TwoAnswerDialog {
public:
    static constexpr const char* NAME = "levelselectcontinuewindow";

    LevelSelectContinueWindow();
    ~LevelSelectContinueWindow() override;

    // The question ("continuelevel" with the level's display name); the level type is kept
    // for the owner.
    void setLevel(const std::string& name, int levelType, int players, bool deadly);

    bool isRestartPressed() const { return isFirstPressed(); }
    bool isContinuePressed() const { return isSecondPressed(); }
    const std::string& getQuestion() const;
    const std::string& getLevelName() const { return levelName; }
    int getLevelType() const { return levelType; }
    int getPlayers() const { return players; }
    bool getDeadly() const { return deadly; }
    DOZE::TextButton* getRestartButton() const { return getFirstButton(); }
    DOZE::TextButton* getContinueButton() const { return getSecondButton(); }

private:
    // The question in the box, the box and the dialog as tall as its lines need.
    void setQuestion(const std::string& question);

    std::unique_ptr<DOZE::TextBox> textBox;
    std::string levelName;
    int levelType = 0;
    int players = 1;
    bool deadly = false;
};

#endif
