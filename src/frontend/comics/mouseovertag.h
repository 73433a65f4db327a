#ifndef MOUSEOVERTAG_H
#define MOUSEOVERTAG_H

#include "dozevector2d.h"

#include <string>

namespace DOZE {
class ImageMapCellPair;
class Window;
}

// A small framed box with a cream fill and a line of text, drawn next to a point of the
// screen or of a window's world view, and kept on the screen. Its frame pieces are the
// image-map cells "mouseovertag_topleft", "_top", "_topright", "_right", "_bottomright",
// "_bottom", "_bottomleft" and "_left"; without all eight the tag draws nothing. The content
// area is 50 x 20 pixels, or the text's size in font slot 3 when that is larger.
class MouseOverTag {
public:
    enum Piece { TOP_LEFT, TOP, TOP_RIGHT, RIGHT, BOTTOM_RIGHT, BOTTOM, BOTTOM_LEFT, LEFT, NUM_PIECES };

    // The window converts world targets to the screen (not owned; may be null when only
    // screen targets are used).
    explicit MouseOverTag(DOZE::Window* worldView);

    void setText(const std::string& newText);
    const std::string& getText() const { return text; }
    // A target in the world view's units; the screen target is no longer used.
    void setDesiredWorldPos(const DOZE::Vector2d& pos);
    // A target in screen pixels.
    void setDesiredScreenPos(const DOZE::Vector2d& pos);
    void setBackOpacityMult(float mult) { backOpacityMult = mult; }
    float getBackOpacityMult() const { return backOpacityMult; }
    void setColour(float r, float g, float b, float a);
    void setVisible(bool visible) { isShown = visible; }
    bool isVisible() const { return isShown; }
    bool hasFramePieces() const;

    // Margins plus content: 57 x 22 with the default content.
    int getWidth() const;
    int getHeight() const;

    void update() {}
    void draw(float opacity);

    // Where the last draw put the inner rectangle (screen pixels); for checks.
    int getDrawnLeft() const { return drawnLeft; }
    int getDrawnRight() const { return drawnRight; }

private:
    struct Edges {
        int left, right, top, bottom;
    };
    static constexpr int DEFAULT_CONTENT_WIDTH = 50;
    static constexpr int DEFAULT_CONTENT_HEIGHT = 20;

    DOZE::Vector2d target() const;
    void drawTiles(Piece piece, int from, int to, int fixed, bool across, float alpha);
    void drawPiece(Piece piece, int x, int y, float alpha);

    DOZE::Window* worldView;
    DOZE::Vector2d desiredWorldPos;
    DOZE::Vector2d desiredScreenPos;
    bool useScreenPos = false;
    bool isShown = false;
    std::string text;
    int contentWidth = DEFAULT_CONTENT_WIDTH;
    int contentHeight = DEFAULT_CONTENT_HEIGHT;
    float backOpacityMult = 0.8f;
    DOZE::ImageMapCellPair* pieces[NUM_PIECES] = {};
    Edges insets{7, 5, 6, 5};
    Edges margins{3, 4, 1, 1};
    float backColour[4] = {0.912f, 0.882f, 0.769f, 1.0f};
    float tint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int drawnLeft = 0;
    int drawnRight = 0;
};

#endif
