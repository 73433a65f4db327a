#ifndef DISPLAYWINDOW_H
#define DISPLAYWINDOW_H

#include "displaymodes.h"
#include "settingsdialog.h"

#include <vector>

class NotifyOkWindow;

namespace DOZE {
class CheckBox;
class GroupBox;
class ListBox;
}

// "displaywindow": the resolution, full screen or a window, 32-bit colour, VSync, high
// detail, the game's own cursor and split screen. Most choices are saved in the options'
// saved display values and take effect at the next start; OK then shows a notice that the
// program (or the level) must restart. The cursor and high detail act at once, and so does
// the change between full screen and a window when the chosen resolution is the one the
// program runs in.
class DisplayWindow : public SettingsDialog {
public:
    static constexpr const char* NAME = "displaywindow";

    DisplayWindow();
    ~DisplayWindow() override;

    void updateSelf() override;
    // Every widget from the options; no change is counted yet.
    void messageBecomeVisible() override;
    void buttonReleased(DOZE::Button* button) override;
    void itemSelected(DOZE::Window* window, int index) override;

    // The options window's origin code, kept for it.
    void setFromWindow(int from) { fromWindow = from; }
    int getFromWindow() const { return fromWindow; }

    void repopulateDisplayModeListBox(bool windowed);
    void addDisplayModes(const std::vector<BrambleDisplayMode>& modes);
    void setNextClosestResolutionInListBox();
    void setCorrectColour32State();
    // A row is selected and it is the size the program runs in now.
    bool listBoxResolutionIsOurResolution() const;
    // The widgets into the saved display values, then "options.xml".
    void setDisplayOptions();
    void setFullScreenCheckBox();

    bool isRestartNeeded() const { return restartNeeded; }
    bool isLevelRestartNeeded() const { return levelRestartNeeded; }
    const std::vector<BrambleDisplayMode>& getDisplayModes() const { return displayModes; }
    DOZE::TextButton* getOkButton() const { return okButton.get(); }
    DOZE::ListBox* getResolutionList() const { return resolutionList.get(); }
    DOZE::CheckBox* getColour32CheckBox() const { return colour32CheckBox.get(); }
    DOZE::CheckBox* getHighDetailCheckBox() const { return highDetailCheckBox.get(); }
    DOZE::CheckBox* getCustomCursorCheckBox() const { return customCursorCheckBox.get(); }
    DOZE::CheckBox* getFullScreenCheckBox() const { return fullScreenCheckBox.get(); }
    DOZE::CheckBox* getVSyncCheckBox() const { return vsyncCheckBox.get(); }
    DOZE::CheckBox* getSplitScreenCheckBox() const { return splitScreenCheckBox.get(); }
    DOZE::CheckBox* getHorizontalSplitCheckBox() const { return horizontalSplitCheckBox.get(); }
    NotifyOkWindow* getNotifyWindow() const { return notifyWindow.get(); }

private:
    std::unique_ptr<DOZE::CheckBox> makeCheckBox(const std::string& label, const std::string& tooltip, int y);
    // The mode of the selected row; null when no row of the list is selected.
    const BrambleDisplayMode* selectedMode() const;
    void selectKeepingRestartFlag(int row);
    void fullScreenChanged();
    void okAction();

    std::unique_ptr<DOZE::TextButton> okButton;
    std::unique_ptr<DOZE::GroupBox> listGroupBox;
    std::unique_ptr<DOZE::ListBox> resolutionList;
    std::unique_ptr<DOZE::CheckBox> colour32CheckBox;
    std::unique_ptr<DOZE::CheckBox> highDetailCheckBox;
    std::unique_ptr<DOZE::CheckBox> customCursorCheckBox;
    std::unique_ptr<DOZE::CheckBox> fullScreenCheckBox;
    std::unique_ptr<DOZE::CheckBox> vsyncCheckBox;
    std::unique_ptr<DOZE::CheckBox> splitScreenCheckBox;
    std::unique_ptr<DOZE::CheckBox> horizontalSplitCheckBox;
    std::unique_ptr<NotifyOkWindow> notifyWindow;
    std::vector<BrambleDisplayMode> displayModes;
    int fromWindow = 1;
    bool restartNeeded = false;
    bool levelRestartNeeded = false;
};

#endif
