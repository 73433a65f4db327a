#ifndef TIPWINDOW_H
#define TIPWINDOW_H

#include <memory>
#include <string>

#include "playdialog.h"

namespace DOZE {
class Graphic;
class TextBox;
class TextButton;
} // namespace DOZE

// The tip a level's script shows during play ("tipwindow"): its text unchanged (no string
// table), optionally a picture beside it, and one continue button. While it shows the game
// window holds play; closing it (the button, Return or Escape released, a controller's
// face or activate button) lets play run on. The script's title is kept but never shown.
class TipWindow : public PlayDialog {
public:
    static constexpr int TEXT_WIDTH = 360;

    TipWindow();
    ~TipWindow() override;

    void setTipTitle(const std::string& title) { tipTitle = title; }
    void setTipText(const std::string& newText) { tipText = newText; }
    void setTipImage(const std::string& image) { tipImage = image; }
    const std::string& getTipTitle() const { return tipTitle; }
    const std::string& getTipText() const { return tipText; }
    const std::string& getTipImage() const { return tipImage; }
    // No title, text or picture.
    void clearTipVars();
    // The picture of the tip image's cell pair; an empty or unknown name hides it.
    void loadTipImage();
    // Closes the tip and lets play run on.
    void resumeGame();

    DOZE::Graphic* getPicture() const { return picture.get(); }
    DOZE::TextButton* getContinueButton() const { return continueButton.get(); }

    void transitionFinished(bool) override {}
    void updateSelf() override;
    void draw() override;
    // Lays the tip out for its text and picture.
    void messageActivate() override;
    void messageCallback(DOZE::DEvent& event) override;
    void buttonReleased(DOZE::Button* button) override;

private:
    std::unique_ptr<DOZE::TextButton> continueButton;
    std::unique_ptr<DOZE::TextBox> textBox;
    std::unique_ptr<DOZE::Graphic> picture;
    std::string tipTitle;
    std::string tipText;
    std::string tipImage;
};

#endif
