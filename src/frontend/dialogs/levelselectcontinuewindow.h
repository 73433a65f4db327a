#ifndef LEVELSELECTCONTINUEWINDOW_H
#define LEVELSELECTCONTINUEWINDOW_H

#include "frontenddialog.h"

// "levelselectcontinuewindow": asks whether to continue a level from its resume point or
// to restart it. It records the first answer given since it last became visible; its owner
// reads the answer and closes it.
class LevelSelectContinueWindow : public FrontEndDialog {
public:
    static constexpr const char* NAME = "levelselectcontinuewindow";

    LevelSelectContinueWindow();
    ~LevelSelectContinueWindow() override;

    // Clears both answers.
    void messageBecomeVisible() override;
    void buttonReleased(DOZE::Button* button) override;

    // The question ("continuelevel" with the level's display name); the level type is kept
    // for the owner.
    void setLevel(const std::string& name, int levelType, int players, bool deadly);

    bool isRestartPressed() const { return restartPressed; }
    bool isContinuePressed() const { return continuePressed; }
    const std::string& getQuestion() const;
    int getLevelType() const { return levelType; }
    DOZE::TextButton* getRestartButton() const { return restartButton.get(); }
    DOZE::TextButton* getContinueButton() const { return continueButton.get(); }

private:
    std::unique_ptr<DOZE::TextButton> restartButton;
    std::unique_ptr<DOZE::TextButton> continueButton;
    std::unique_ptr<DOZE::TextBox> textBox;
    bool restartPressed = false;
    bool continuePressed = false;
    std::string levelName;
    int levelType = 0;
    int players = 1;
    bool deadly = false;
};

#endif
