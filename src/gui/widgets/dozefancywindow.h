#ifndef DOZE_FANCYWINDOW_H
#define DOZE_FANCYWINDOW_H

#include <memory>
#include <string>
#include <vector>

#include "dozecolour.h"
#include "dozewindow.h"

class TRandom;

namespace DOZE {

class Font;
class Graphic;
class ImageMapCellPair;

// The decorated dialog frame with an optional centred title from which most dialogs
// derive (first base; Listener second). Two skins: SMALL, drawn from image-map cells (the
// editors), reaching 4 to 6 pixels outside the window; BIG, coloured bands with corner
// cells (the game's dialogs), which drops the sides that span the whole screen. A
// draggable frame follows the mouse while pressed in the band along its top edge; nothing
// keeps it on screen. Dialogs draw a different frame by overriding drawFancyParts*.
class FancyWindow : public Window {
public:
    enum WINDOW_TYPE { SMALL = 0, BIG = 1 };
    // The title is measured this far inside either side.
    static constexpr int TITLE_MARGIN = 20;
    // The big skin's bands along the sides are this deep.
    static constexpr int BAND_DEPTH = 7;

    // The title is kept as given (setTitle upper-cases).
    FancyWindow(int windowType, bool hasTitle, const std::string& title);
    ~FancyWindow() override;

    void draw() override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void messageMousePressed(int x, int y, int button) override;

    // Dispatches to the skin's frame.
    virtual void drawFancyParts();
    virtual void drawFancyPartsSmall();
    virtual void drawFancyPartsBig();

    // Upper-cases the title, turns it on exactly when it is not empty and measures the
    // title line position from its wrapped height.
    void setTitle(const std::string& newTitle);
    const std::string& getTitle() const { return title; }
    bool getHasTitle() const { return hasTitle; }
    // The skin's title font, or the one set for this window.
    Font* getTitleFont() const;
    // A title font of the window's own (not owned, it must outlive its use here); null
    // returns to the skin's. Takes effect at the next setTitle.
    void setTitleFont(Font* font) { ownTitleFont = font; }
    void setTitleTopMargin(int pixels);
    void setTitleLinePosY(int y);
    int getTitleLinePosY() const { return titleLinePos; }
    int getTitleTop() const;
    int getTitleRight() const;
    // How far the frame reaches inside the window's sides, where a title would touch it: the
    // big skin's bands; the small skin's frame lies outside the window.
    int getSideFrameDepth() const { return windowType == BIG ? BAND_DEPTH : 0; }
    void setDraggable(bool on) { draggable = on; }
    void setUseBigOnTop(bool on) { useBigOnTop = on; }
    void setUseBigOnBottom(bool on) { useBigOnBottom = on; }
    // No skin has a top-middle ornament, so the top edge is drawn plainly either way.
    void setUseTopMiddle(bool on) { useTopMiddle = on; }
    void setFillBackground(bool on) { fillBackground = on; }
    // Big skin: the window counts as 14 pixels smaller when tested against the screen.
    void setMainMenuOutside(bool on) { mainMenuOutside = on; }
    // Big skin: all four sides even when the window spans the screen.
    void setForceAllSides(bool on) { forceAllSides = on; }
    bool isDragging() const { return dragging; }

    // A cell picture in a colour, owned by the frame, as a child that the mouse never hits.
    Graphic* addGraphic(const std::string& cellName, const Colour& colour, int x, int y,
                        int halign, int valign);
    // Red, green and blue each 0.4 + 0.6 × a uniform [0, 1) draw; alpha 1.
    static Colour getRandomColour(TRandom& random);

private:
    // The title shadow, then the title, centred across the frame.
    void drawTitle() const;
    void drawHorizontalBands(int x1, int x2) const;
    void drawVerticalBands(int y1, int y2) const;

    int windowType;
    bool hasTitle;
    std::string title;
    int titleMarginLeft = TITLE_MARGIN, titleMarginRight = TITLE_MARGIN;
    Font* ownTitleFont = nullptr;
    bool draggable = false;
    bool useBigOnTop = true;
    bool useBigOnBottom = true;
    bool useTopMiddle = false;
    int titleTopMargin = 13;
    int titleLinePos = 60;
    bool titleLinePosSet = false;
    bool fillBackground = true;
    bool forceAllSides = false;
    bool mainMenuOutside = false;
    ImageMapCellPair* bigCorner = nullptr;
    ImageMapCellPair* middleCorner = nullptr;
    ImageMapCellPair* topEdge = nullptr;
    ImageMapCellPair* leftEdge = nullptr;
    ImageMapCellPair* fill = nullptr;
    int dragStartX = 0, dragStartY = 0;
    int dragStartPosX = 0, dragStartPosY = 0;
    bool dragging = false;
    std::vector<std::unique_ptr<Graphic>> addedGraphics;
};

} // namespace DOZE

#endif
