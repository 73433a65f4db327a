#ifndef FAILUREWINDOW_H
#define FAILUREWINDOW_H

#include <memory>
#include <string>

#include "playdialog.h"

namespace DOZE {
class TextBox;
class TextButton;
} // namespace DOZE

// The level-failed dialog ("failurewindow"): why the level was lost, and two ways on: the
// same level again or back to the level selection. A controller's activate button counts
// as retry. The game window sets the message and hands over to it (paused).
class FailureWindow : public PlayDialog {
public:
    enum MessageType { EATEN = 0, TIMEOUT = 1, NOTHING_SMALLER = 2 };

    FailureWindow();
    ~FailureWindow() override;

    // The message of that type; any other type leaves the message unchanged.
    void setMessageType(int type);
    // The message of any string-table key.
    void setMessageCustom(const std::string& key);
    const std::string& getMessage() const;

    // The same level again, with the same time mode, players and deadly flag.
    virtual void retryGame();

    DOZE::TextButton* getRetryButton() const { return retryButton.get(); }
    DOZE::TextButton* getLevelSelectButton() const { return levelSelectButton.get(); }

    void updateSelf() override;
    void buttonReleased(DOZE::Button* button) override;

private:
    std::unique_ptr<DOZE::TextButton> retryButton;
    std::unique_ptr<DOZE::TextButton> levelSelectButton;
    std::unique_ptr<DOZE::TextBox> messageBox;
};

#endif
