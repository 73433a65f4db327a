/*
 * Draws a dialog window in one of two skins and adds a title, owned decoration graphics and
 * dragging by a band at the top. The small skin tiles image-map cells around the window, mirroring
 * one top-left corner and one pair of edge cells onto the other sides. The big skin draws filled
 * colour bands and mirrors one big corner. draw paints these parts before Window::draw, so
 * children appear on top. Title metrics come from setTitle, and a drag keeps its press point in
 * members that messageMousePressed sets and messageMouseDrag reads.
 */
#include "dozefancywindow.h"

#include "dozecelltiles.h"
#include "dozedisplaysettings.h"
#include "dozefont.h"
#include "dozefonts.h"
#include "dozegraphic.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozerandom.h"
#include "dozeservice.h"
#include "dozeshapes.h"
#include "dozetext.h"

namespace DOZE {

namespace {

constexpr int SMALL_TITLE_FONT = 2;
constexpr int BIG_TITLE_FONT = 7;
// Measuring the wrapped title: centred, the font's own line height.
constexpr int LAYOUT_CENTRE = 2;
constexpr float FONT_LINE_HEIGHT = -1.0f;
constexpr int TITLE_LINE_GAP = 24;
// Small skin: corner offsets (the frame reaches outside the window) and the edge overhang.
constexpr int BIG_CORNER_OFFSET = -6;
constexpr int MIDDLE_CORNER_OFFSET = -5;
constexpr int EDGE_OVERHANG = 4;
// Big skin: the bands' outer line and the main-menu allowance.
constexpr int BAND_LINE = 2;
constexpr int MAIN_MENU_OUTSIDE = 14;

const Colour BAND_BLACK("000000");
const Colour BAND_ORANGE("ca6003");
const Colour PANEL_GREY("e3e5ef");
const Colour WHITE;

// genrand_res53 of the Mersenne Twister reference code: a uniform double in [0, 1).
double uniform53(TRandom& random)
{
    // The first draw keeps 27 high bits and the second keeps 26. a * 2^26 + b is a 53-bit integer,
    // which is scaled by 2^-53 into [0, 1).
    const unsigned int a = random.Rand32() >> 5;
    const unsigned int b = random.Rand32() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

} // namespace

FancyWindow::FancyWindow(int windowType, bool hasTitle, const std::string& title)
    : windowType(windowType), hasTitle(hasTitle), title(title)
{
    const ImageMaps* maps = ImageMaps::instance();
    // Only the small skin loads edge and fill cells. The big skin needs just its corner, and any
    // other type loads nothing and draws no skin.
    if (windowType == SMALL) {
        bigCorner = maps->getPair("gui_small_window_bigtopleft");
        middleCorner = maps->getPair("gui_small_window_midtopleft");
        topEdge = maps->getPair("gui_small_window_edge_top");
        leftEdge = maps->getPair("gui_small_window_edge_left");
        fill = maps->getPair("gui_small_window_fill");
    } else if (windowType == BIG) {
        bigCorner = maps->getPair("gui_window_bigtopleft");
    }
}

FancyWindow::~FancyWindow()
{
    // Each graphic is taken out of the tree here; addedGraphics frees them afterwards, when the
    // members are destroyed after this body.
    for (const auto& graphic : addedGraphics)
        removeWindow(graphic.get());
}

Font* FancyWindow::getTitleFont() const
{
    if (ownTitleFont != nullptr)
        return ownTitleFont;
    return Fonts::instance()->getFont(windowType == SMALL ? SMALL_TITLE_FONT : BIG_TITLE_FONT);
}

void FancyWindow::setTitle(const std::string& newTitle)
{
    // An empty title turns the title off and leaves titleLinePos as it was.
    hasTitle = !newTitle.empty();
    title = stringToUpper(newTitle);
    if (!hasTitle)
        return;
    Font* font = getTitleFont();
    // The line position is the title's wrapped height between the margins plus 24 pixels, and it
    // replaces any position set by setTitleLinePosY. The margins are measured from the window's
    // current edges, so the window should already have its place and size.
    titleLinePos = font->getMultilineHeight(title, getLeft() + titleMarginLeft,
                                            getRight() - titleMarginRight, 0, LAYOUT_CENTRE,
                                            font->getKerning(), FONT_LINE_HEIGHT) +
                   TITLE_LINE_GAP;
}

void FancyWindow::setTitleTopMargin(int pixels)
{
    titleTopMargin = pixels;
}

void FancyWindow::setTitleLinePosY(int y)
{
    titleLinePos = y;
    titleLinePosSet = true;
}

int FancyWindow::getTitleTop() const
{
    return getTop() + titleTopMargin;
}

int FancyWindow::getTitleRight() const
{
    // Example: left 100, right 300 and an 80-pixel title give 200 + 40 = 240, the right end of the
    // centred text.
    return (getLeft() + getRight()) / 2 + getTitleFont()->getStringWidth(title) / 2;
}

Graphic* FancyWindow::addGraphic(const std::string& cellName, const Colour& colour, int x,
                                 int y, int halign, int valign)
{
    auto graphic = std::make_unique<Graphic>();
    graphic->setCellPair(ImageMaps::instance()->getPair(cellName));
    graphic->setColour(colour.r, colour.g, colour.b, colour.a);
    graphic->setAlign(halign, valign);
    graphic->setPixAlPos(x, y);
    graphic->setNeverContains(true);
    addWindow(graphic.get());
    // The window owns the graphic and the tree holds only a pointer; the returned pointer lives as
    // long as this window.
    addedGraphics.push_back(std::move(graphic));
    return addedGraphics.back().get();
}

Colour FancyWindow::getRandomColour(TRandom& random)
{
    // Each channel lies in [0.4, 1.0). Red, green and blue take the generator's numbers in that
    // order, two Rand32 draws each.
    const auto channel = [&random] { return static_cast<float>(0.4 + 0.6 * uniform53(random)); };
    const float r = channel();
    const float g = channel();
    const float b = channel();
    return Colour(r, g, b, 1.0f);
}

void FancyWindow::messageMousePressed(int x, int y, int button)
{
    const int localY = pixParToCurY(y);
    // Only a press in the top band, as tall as the manager's dialog drag band, starts a drag;
    // without a manager no drag starts.
    dragging = draggable && Manager::instanceExists() && localY >= 0 &&
               localY < Manager::instance()->getDialogDragBandHeight();
    if (dragging) {
        dragStartX = x;
        dragStartY = y;
        dragStartPosX = getPixAlPosX();
        dragStartPosY = getPixAlPosY();
    }
    Window::messageMousePressed(x, y, button);
}

void FancyWindow::messageMouseDrag(int x, int y, int button, bool moved)
{
    if (dragging) {
        // The window moves by the pointer's travel since the press. Example: pressed at y 205 with
        // the window at 200, a drag to 215 puts it at 210.
        setPixAlPosX(x - dragStartX + dragStartPosX);
        setPixAlPosY(y - dragStartY + dragStartPosY);
    }
    Window::messageMouseDrag(x, y, button, moved);
}

void FancyWindow::draw()
{
    drawFancyParts();
    Window::draw();
}

void FancyWindow::drawFancyParts()
{
    if (windowType == SMALL)
        drawFancyPartsSmall();
    else if (windowType == BIG)
        drawFancyPartsBig();
}

void FancyWindow::drawFancyPartsSmall()
{
    using namespace CellTiles;
    const int L = getLeft(), R = getRight(), T = getTop(), B = getBottom();
    const float alpha = static_cast<float>(getOpacity());
    // The negative offsets put the corners 6 pixels (big) or 5 pixels (middle) outside the
    // window's corner.
    const int topOffset = useBigOnTop ? BIG_CORNER_OFFSET : MIDDLE_CORNER_OFFSET;
    const int bottomOffset = useBigOnBottom ? BIG_CORNER_OFFSET : MIDDLE_CORNER_OFFSET;
    const ImageMapCellPair* topCorner = useBigOnTop ? bigCorner : middleCorner;
    const ImageMapCellPair* bottomCorner = useBigOnBottom ? bigCorner : middleCorner;

    if (fillBackground)
        CellTiles::fill(fill, {L, T, R, B}, WHITE, alpha);

    const int cw = width(topCorner), ch = height(topCorner);
    blit(topCorner, L + topOffset, T + topOffset, WHITE, alpha);
    // The right corner is the left one mirrored across, placed so that it reaches as far outside
    // the right edge as the left corner does outside the left.
    blit(topCorner, R - cw - topOffset, T + topOffset, WHITE, alpha, true, false);

    const int topEdgeY = T - EDGE_OVERHANG;
    // Example: L 0, a 20-pixel corner and offset -6 start the top edge at 14, right where the
    // corner ends.
    const int topL = L + cw + topOffset, topR = R - cw - topOffset;
    tile(topEdge, topL, topEdgeY, ACROSS, topR - topL, {topL, topEdgeY, topR, B}, WHITE, alpha);

    const int bw = width(bottomCorner), bh = height(bottomCorner);
    const int bottomCornerY = B - bh - bottomOffset;
    blit(bottomCorner, L + bottomOffset, bottomCornerY, WHITE, alpha, false, true);
    blit(bottomCorner, R - bw - bottomOffset, bottomCornerY, WHITE, alpha, true, true);

    const int sideTop = T + topOffset + ch;
    // The right edge reuses the left-edge cell mirrored across, with its outer side 4 pixels
    // outside the window.
    const int rightEdgeX = R + EDGE_OVERHANG - width(leftEdge);
    tile(leftEdge, rightEdgeX, sideTop, DOWN, bottomCornerY - sideTop,
         {L, sideTop, R + EDGE_OVERHANG, bottomCornerY}, WHITE, alpha, true, false);

    // The bottom edge reuses the top-edge cell mirrored vertically.
    const int bottomEdgeY = B + EDGE_OVERHANG - height(topEdge);
    const int bottomL = L + bw + bottomOffset, bottomR = R - bw - bottomOffset;
    tile(topEdge, bottomL, bottomEdgeY, ACROSS, bottomR - bottomL,
         {bottomL, T, bottomR, B + EDGE_OVERHANG}, WHITE, alpha, false, true);

    // The left edge overhangs by 4 pixels as well, cut between the lower end of the top corners
    // and the top of the bottom corners.
    tile(leftEdge, L - EDGE_OVERHANG, sideTop, DOWN, bottomCornerY - sideTop,
         {L - EDGE_OVERHANG, sideTop, R, bottomCornerY}, WHITE, alpha);

    if (hasTitle)
        drawTitle();
}

void FancyWindow::drawHorizontalBands(int x1, int x2) const
{
    Shapes* shapes = Shapes::instance();
    const double opacity = getOpacity();
    const int T = getTop(), B = getBottom();
    struct Band {
        int y1, y2;
        const Colour& colour;
    };
    // Each side gets a 2-pixel black outer line and an orange band inward to BAND_DEPTH, and the
    // bottom rows mirror the top ones.
    const Band bands[] = {
        {T,             T + BAND_LINE,  BAND_BLACK},
        {T + BAND_LINE, T + BAND_DEPTH, BAND_ORANGE},
        {T + BAND_DEPTH, T + BAND_DEPTH, BAND_BLACK},
        {B - BAND_LINE, B,              BAND_BLACK},
        {B - BAND_DEPTH, B - BAND_LINE, BAND_ORANGE},
        {B - BAND_DEPTH, B - BAND_DEPTH, BAND_BLACK},
    };
    for (const Band& band : bands)
        shapes->drawFillRect(nullptr, x1, band.y1, x2, band.y2, band.colour.r, band.colour.g,
                             band.colour.b, band.colour.a * opacity);
}

void FancyWindow::drawVerticalBands(int y1, int y2) const
{
    Shapes* shapes = Shapes::instance();
    const double opacity = getOpacity();
    const int L = getLeft(), R = getRight();
    struct Band {
        int x1, x2;
        const Colour& colour;
    };
    const Band bands[] = {
        {L,             L + BAND_LINE,  BAND_BLACK},
        {L + BAND_LINE, L + BAND_DEPTH, BAND_ORANGE},
        {L + BAND_DEPTH, L + BAND_DEPTH, BAND_BLACK},
        {R - BAND_LINE, R,              BAND_BLACK},
        {R - BAND_DEPTH, R - BAND_LINE, BAND_ORANGE},
        {R - BAND_DEPTH, R - BAND_DEPTH, BAND_BLACK},
    };
    for (const Band& band : bands)
        shapes->drawFillRect(nullptr, band.x1, y1, band.x2, y2, band.colour.r, band.colour.g,
                             band.colour.b, band.colour.a * opacity);
}

void FancyWindow::drawFancyPartsBig()
{
    const int L = getLeft(), R = getRight(), T = getTop(), B = getBottom();
    const double opacity = getOpacity();
    const int allowance = mainMenuOutside ? MAIN_MENU_OUTSIDE : 0;
    // Example: with the main-menu allowance, a 1038-pixel window counts as 1024 wide, so it spans
    // a 1024-pixel display.
    const int width = getPixWidth() - allowance;
    const int height = getPixHeight() - allowance;
    const DisplaySettings& options = service<DisplaySettings>();
    // A window at least as tall as the display keeps only its left and right bands, and one at
    // least as wide keeps only the top and bottom bands. Height is tested first, and forceAllSides
    // turns both cases off.
    const bool spansVertically = !forceAllSides && height >= options.getHeight();
    const bool spansHorizontally =
        !forceAllSides && !spansVertically && width >= options.getWidth();

    const int cw = CellTiles::width(bigCorner), ch = CellTiles::height(bigCorner);
    // The grey panel sits inside the bands, inset by BAND_DEPTH on every side.
    if (fillBackground)
        Shapes::instance()->drawFillRect(nullptr, L + BAND_DEPTH, T + BAND_DEPTH, R - BAND_DEPTH,
                                         B - BAND_DEPTH, PANEL_GREY.r, PANEL_GREY.g,
                                         PANEL_GREY.b, PANEL_GREY.a * opacity);
    if (spansHorizontally) {
        drawHorizontalBands(L, R);
    } else if (spansVertically) {
        drawVerticalBands(T, B);
    } else {
        // The bands stop at the corners' size, and the four mirrored big corners are drawn over
        // them.
        drawHorizontalBands(L + cw, R - cw);
        drawVerticalBands(T + ch, B - ch);
        const float alpha = static_cast<float>(opacity);
        CellTiles::blit(bigCorner, L, T, WHITE, alpha);
        CellTiles::blit(bigCorner, R - cw, T, WHITE, alpha, true, false);
        CellTiles::blit(bigCorner, R - cw, B - ch, WHITE, alpha, true, true);
        CellTiles::blit(bigCorner, L, B - ch, WHITE, alpha, false, true);
    }
    if (hasTitle)
        drawTitle();
}

void FancyWindow::drawTitle() const
{
    Manager::endBatchDraws();
    Font* font = getTitleFont();
    const double opacity = getOpacity();
    const int L = getLeft(), R = getRight();
    // The title's top is titleTopMargin below the window's top; titleLinePos is not used here.
    const int y = getTop() + titleTopMargin;
    font->setColour(Manager::titleShadowColourR, Manager::titleShadowColourG,
                    Manager::titleShadowColourB, Manager::titleShadowColourA * opacity);
    // The shadow is drawn first, one pixel left and up, so the title covers all of it except its
    // upper-left fringe.
    font->drawStringCentered(title, L - 1, R - 1, y - 1);
    font->setColour(Manager::titleColourR, Manager::titleColourG, Manager::titleColourB,
                    Manager::titleColourA * opacity);
    font->drawStringCentered(title, L, R, y);
}

} // namespace DOZE
