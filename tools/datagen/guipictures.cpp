#include "canvas.h"
#include "generators.h"
#include "imagemapsheet.h"
#include "palette.h"

#include <cmath>
#include <utility>

// The widgets' pictures, all on the always-needed map "gui": cursors, push buttons, dialog
// frames, group boxes, sliders, scroll arrows and check boxes; and the growth bar, which the
// front end's map carries beside the HUD's panels. One look throughout: slate bodies lit from
// the top, ink outlines, the warm accent for what the player acts on.

namespace
{

using namespace palette;

// The frame colours that the dialog code draws itself around these cells.
constexpr Rgba BAND_BLACK{0, 0, 0, 255};
constexpr Rgba BAND_ORANGE{0xca, 0x60, 0x03, 255};
constexpr Rgba GROUP_BOX_FILL{140, 143, 186, 255}; // what the group box fills its inside with

// Cuts a nine-part frame into corners and edges of size part, named prefix + suffix.
void addNineParts(ImageMapSheet& sheet, const std::string& prefix, const Canvas& frame, int part)
{
    const int far = frame.width() - part;
    const struct {
        const char* suffix;
        int x, y;
    } PARTS[] = {
        {"topleft", 0, 0}, {"topright", far, 0}, {"bottomright", far, far}, {"bottomleft", 0, far},
        {"top", part, 0},  {"right", far, part}, {"bottom", part, far},     {"left", 0, part},
    };
    for (const auto& piece : PARTS)
        sheet.addCell(prefix + piece.suffix, frame.region(piece.x, piece.y, part, part));
}

// Left cap, fill and right cap cut from one picture.
void addThreeParts(ImageMapSheet& sheet, const std::string& left, const std::string& fill,
                   const std::string& right, const Canvas& picture, int capWidth, int fillWidth)
{
    const int h = picture.height();
    sheet.addCell(left, picture.region(0, 0, capWidth, h));
    sheet.addCell(fill, picture.region(capWidth, 0, fillWidth, h));
    sheet.addCell(
        right, picture.region(capWidth + fillWidth, 0, picture.width() - capWidth - fillWidth, h));
}

// Strokes the closed outline of a polygon.
void strokePolygon(Canvas& canvas, const std::vector<double>& xy, double thickness, Rgba colour)
{
    const size_t count = xy.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        const size_t j = (i + 1) % count;
        canvas.drawLine(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1], thickness, colour);
    }
}

std::vector<double> offsetPoints(std::vector<double> xy, double dx, double dy)
{
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        xy[i] += dx;
        xy[i + 1] += dy;
    }
    return xy;
}

// --- Cursors: 32 x 32, the hot spot where the mouse code expects it ---------------------

void addCursors(ImageMapSheet& sheet)
{
    // Arrow, hot spot (1, 1) at its tip.
    Canvas arrow(32, 32);
    const std::vector<double> arrowShape{1,  1,  1,    22, 6,    17.5, 10,
                                         26, 14, 24.5, 10, 16.5, 17,   16.5};
    arrow.fillPolygon(offsetPoints(arrowShape, 1.5, 1.5), withAlpha(INK, 70));
    arrow.fillPolygon(arrowShape, PAPER);
    strokePolygon(arrow, arrowShape, 1.4, INK);
    sheet.addCell("gui_arrow_cursor", arrow);

    // Pointing hand, hot spot (15, 3) at the fingertip.
    Canvas hand(32, 32);
    const struct {
        int x, y, w, h;
        double radius;
    } HAND_PARTS[] = {
        {12, 2, 7, 17, 3.5},                      // index finger
        {18, 11, 6, 10, 3},                       // folded fingers
        {23, 12, 5, 10, 2.5}, {7, 15, 20, 14, 5}, // palm
        {4, 16, 7, 10, 3.5},                      // thumb
    };
    for (const auto& part : HAND_PARTS)
        hand.fillRoundedRect(part.x + 1, part.y + 2, part.w, part.h, part.radius,
                             withAlpha(INK, 60));
    for (const auto& part : HAND_PARTS)
        hand.fillRoundedRect(part.x - 1, part.y - 1, part.w + 2, part.h + 2, part.radius + 1, INK);
    for (const auto& part : HAND_PARTS)
        hand.fillRoundedRect(part.x, part.y, part.w, part.h, part.radius, PAPER);
    hand.drawLine(18.5, 15, 18.5, 19, 1, STEEL);
    hand.drawLine(23.5, 16, 23.5, 20, 1, STEEL);
    sheet.addCell("gui_hand_cursor", hand);

    // Text caret, hot spot (7, 6) on the beam.
    Canvas caret(32, 32);
    const double beam[][4] = {{7.5, 3, 7.5, 25}, {4, 2.5, 11, 2.5}, {4, 25.5, 11, 25.5}};
    for (const auto& line : beam)
        caret.drawLine(line[0], line[1], line[2], line[3], 3.2, INK);
    for (const auto& line : beam)
        caret.drawLine(line[0], line[1], line[2], line[3], 1.2, PAPER);
    sheet.addCell("gui_carret_cursor", caret);
}

// --- Push buttons -------------------------------------------------------------------------

// The normal skin: a 100 pixel high picture whose body sits where the label is centred. The
// body spans the caps' whole width with little rounding, so that a label as wide as its button
// stays on it, and is no taller than the label needs, so that buttons stacked 50 pixels apart
// keep clear of each other. The body is dark enough that its white label reads on it.
void addNormalButton(ImageMapSheet& sheet)
{
    constexpr int TOP = 23, HEIGHT = 44, RADIUS = 9;
    Canvas button(96, 100);
    button.fillRoundedRect(0, TOP + 3, 96, HEIGHT, RADIUS, withAlpha(INK, 90));
    button.fillRoundedRectGradient(0, TOP, 96, HEIGHT, RADIUS, mix(ACCENT, INK, 0.3),
                                   mix(ACCENT, INK, 0.55));
    button.fillRoundedRect(8, TOP + 4, 80, 12, 6, withAlpha(PAPER, 30));
    button.outlineRoundedRect(2, TOP + 2, 92, HEIGHT - 4, RADIUS - 2, 1.5, withAlpha(PAPER, 110));
    button.outlineRoundedRect(0, TOP, 96, HEIGHT, RADIUS, 2.5, INK);
    addThreeParts(sheet, "gui_button_left", "gui_button_fill", "gui_button_right", button, 40, 16);
}

// The small skin, 36 pixels high, one picture per state.
void addSmallButtons(ImageMapSheet& sheet)
{
    const struct {
        const char* state;
        Rgba top, bottom, outline;
        int lift; // a pressed button sits one pixel lower
    } STATES[] = {
        {"up", mix(SLATE, STEEL, 0.5), mix(SLATE, INK, 0.4), INK, 0},
        // Lit by its outline, its body dark enough for the white label.
        {"over", mix(SLATE, STEEL, 0.35), mix(SLATE, INK, 0.2), ACCENT, 0},
        {"down", mix(SLATE, INK, 0.5), SLATE, INK, 1},
    };
    for (const auto& state : STATES) {
        Canvas button(32, 36);
        button.fillRoundedRect(1, 3, 30, 32, 7, withAlpha(INK, 80));
        button.fillRoundedRectGradient(1, 1 + state.lift, 30, 32, 7, state.top, state.bottom);
        if (state.lift == 0)
            button.drawLine(6, 3.5, 26, 3.5, 1, withAlpha(PAPER, 90));
        button.outlineRoundedRect(1, 1 + state.lift, 30, 32, 7, 1.5, state.outline);
        const std::string prefix = std::string("gui_small_button_") + state.state + "_";
        addThreeParts(sheet, prefix + "left", prefix + "fill", prefix + "right", button, 12, 8);
    }
}

// --- Dialog frames ------------------------------------------------------------------------

// The editors' frame: a 10 pixel band whose outer 4 pixels lie outside the window. The
// corner is drawn 6 pixels out (5 for the middle corner), the edges 4 pixels out.
void addSmallWindowFrame(ImageMapSheet& sheet)
{
    Canvas frame(64, 64);
    frame.outlineRoundedRect(2, 2, 60, 60, 10, 10, SLATE);
    frame.outlineRoundedRect(4, 4, 56, 56, 8, 1.2, withAlpha(STEEL, 200));
    frame.outlineRoundedRect(11, 11, 42, 42, 1, 1, withAlpha(INK, 150));
    frame.outlineRoundedRect(2, 2, 60, 60, 10, 1.5, INK);
    sheet.addCell("gui_small_window_bigtopleft", frame.region(0, 0, 24, 24));
    sheet.addCell("gui_small_window_midtopleft", frame.region(1, 1, 22, 22));
    sheet.addCell("gui_small_window_edge_top", frame.region(24, 2, 16, 10));
    sheet.addCell("gui_small_window_edge_left", frame.region(2, 24, 10, 16));

    // The fill is tiled: its dots keep clear of the edges so that tiles join without seams.
    Canvas fill(32, 32, mix(MIST, PAPER, 0.6));
    for (const auto& dot : {std::pair{8.0, 8.0}, std::pair{24.0, 24.0}})
        fill.fillCircle(dot.first, dot.second, 1.2, withAlpha(STEEL, 60));
    sheet.addCell("gui_small_window_fill", fill);
}

// The game's dialogs draw black and orange bands themselves (2 and 5 pixels wide); the
// corner continues them round.
void addBigWindowCorner(ImageMapSheet& sheet)
{
    Canvas frame(48, 48);
    frame.outlineRoundedRect(0, 0, 48, 48, 14, 2, BAND_BLACK);
    frame.outlineRoundedRect(2, 2, 44, 44, 12, 5, BAND_ORANGE);
    sheet.addCell("gui_window_bigtopleft", frame.region(0, 0, 24, 24));

    Canvas rivet(16, 16);
    rivet.fillCircle(8.5, 9, 6.5, withAlpha(INK, 80));
    rivet.fillCircle(8, 8, 6.5, SKY);
    rivet.outlineCircle(8, 8, 6.5, 1.2, INK);
    rivet.fillCircle(6, 6, 2, withAlpha(PAPER, 180));
    sheet.addCell("rivet_blue", rivet);
}

// --- Group boxes --------------------------------------------------------------------------

void addGroupBoxes(ImageMapSheet& sheet)
{
    // Style 0: 16 pixel parts around a 14 pixel inset that the code fills with its colour. The
    // band is thin and the parts' insides are that colour, so that the panel reaches within
    // a few pixels of the box's sides, where the dialogs put their sliders and the sliders
    // their end labels; the band's top lies a few pixels down, clear of the caption that the
    // dialogs put just above the box.
    constexpr int TOP_MARGIN = 6;
    constexpr int BAND = 3;
    Canvas framed(48, 48);
    const int frameHeight = 48 - TOP_MARGIN;
    framed.fillRoundedRect(0, TOP_MARGIN, 48, frameHeight, 8, GROUP_BOX_FILL);
    framed.outlineRoundedRect(0, TOP_MARGIN, 48, frameHeight, 8, BAND, STEEL);
    framed.outlineRoundedRect(1, TOP_MARGIN + 1, 46, frameHeight - 2, 7, 1, withAlpha(MIST, 150));
    framed.outlineRoundedRect(0, TOP_MARGIN, 48, frameHeight, 8, 1.5, INK);
    addNineParts(sheet, "groupbox_", framed, 16);

    // The other style: 12 pixel parts around a tiled fill.
    Canvas plain(36, 36);
    plain.fillRoundedRect(0, 0, 36, 36, 8, PAPER);
    plain.outlineRoundedRect(0, 0, 36, 36, 8, 9, MIST);
    plain.outlineRoundedRect(9, 9, 18, 18, 2, 1, STEEL);
    plain.outlineRoundedRect(0, 0, 36, 36, 8, 1.2, SLATE);
    addNineParts(sheet, "gui_groupbox_", plain, 12);
    sheet.addCell("gui_groupbox_fill", Canvas(32, 32, PAPER));
}

// --- Sliders ------------------------------------------------------------------------------

// The slider centres its track on its middle and puts a thumb's cell 6 pixels below it. The
// knob's top lies level with the track's top, so that at either end of the track it stays
// clear of the end label drawn just above the track; it hangs below the track, its shadow
// under it. The big thumb travels 6 pixels past the track's right end: its knob leaves that
// much of the cell clear at each side.
Canvas sliderThumb(int width, int height, int trackHeight, int knobWidth, int knobHeight, Rgba top,
                   Rgba bottom, Rgba outline)
{
    Canvas thumb(width, height);
    const int knobX = (width - knobWidth) / 2;
    const int knobY = height / 2 - 6 - trackHeight / 2;
    const double radius = knobWidth / 3.0;
    thumb.fillRoundedRect(knobX + 1, knobY + 3, knobWidth, knobHeight, radius, withAlpha(INK, 80));
    thumb.fillRoundedRectGradient(knobX, knobY, knobWidth, knobHeight, radius, top, bottom);
    for (int grip = -1; grip <= 1; ++grip) {
        const double y = knobY + knobHeight / 2.0 + grip * knobHeight / 6.0;
        thumb.drawLine(knobX + knobWidth * 0.3, y, knobX + knobWidth * 0.7, y, 1,
                       withAlpha(INK, 110));
    }
    thumb.outlineRoundedRect(knobX, knobY, knobWidth, knobHeight, radius, 1.5, outline);
    return thumb;
}

Canvas sliderTrack(int width, int height)
{
    Canvas track(width, height);
    const double radius = height / 2.0;
    track.fillRoundedRect(0, 0, width, height, radius, INK);
    track.fillRoundedRectGradient(1, 1, width - 2, height - 2, radius - 1, mix(INK, SLATE, 0.4),
                                  SLATE);
    return track;
}

void addSliders(ImageMapSheet& sheet)
{
    constexpr int SMALL_TRACK_HEIGHT = 8;
    constexpr int BIG_TRACK_HEIGHT = 20;
    const struct {
        const char* state;
        Rgba top, bottom, outline;
    } SMALL_THUMBS[] = {
        {"up", MIST, STEEL, INK},
        {"over", PAPER, MIST, ACCENT},
        {"down", STEEL, MIST, INK},
    };
    for (const auto& thumb : SMALL_THUMBS)
        sheet.addCell(std::string("gui_small_slider_button_") + thumb.state,
                      sliderThumb(14, 28, SMALL_TRACK_HEIGHT, 12, 12, thumb.top, thumb.bottom,
                                  thumb.outline));
    addThreeParts(sheet, "gui_small_slider_left", "gui_small_slider_middle",
                  "gui_small_slider_right", sliderTrack(20, SMALL_TRACK_HEIGHT), 6, 8);

    sheet.addCell("gui_slider_button_up",
                  sliderThumb(36, 56, BIG_TRACK_HEIGHT, 24, 30, mix(ACCENT, PAPER, 0.35),
                              mix(ACCENT, INK, 0.2), INK));
    addThreeParts(sheet, "gui_slider_left", "gui_slider_middle", "gui_slider_right",
                  sliderTrack(40, BIG_TRACK_HEIGHT), 12, 16);
}

// --- Scroll arrows ------------------------------------------------------------------------

void addScrollArrows(ImageMapSheet& sheet)
{
    // An upward triangle, turned a quarter at a time for the other directions.
    const std::vector<double> upTriangle{10, 6, 15, 13, 5, 13};
    const struct {
        const char* direction;
        int quarterTurns; // clockwise
    } DIRECTIONS[] = {{"up", 0}, {"right", 1}, {"down", 2}, {"left", 3}};
    const struct {
        const char* state;
        Rgba top, bottom;
        double shift;
    } STATES[] = {
        {"up", mix(SLATE, STEEL, 0.5), mix(SLATE, INK, 0.3), 0},
        {"down", mix(SLATE, INK, 0.5), SLATE, 1},
    };
    for (const auto& direction : DIRECTIONS)
        for (const auto& state : STATES) {
            Canvas arrow(20, 20);
            arrow.fillRoundedRectGradient(1, 1, 18, 18, 4, state.top, state.bottom);
            arrow.outlineRoundedRect(1, 1, 18, 18, 4, 1.2, INK);
            std::vector<double> triangle = upTriangle;
            for (int turn = 0; turn < direction.quarterTurns; ++turn)
                for (size_t i = 0; i < triangle.size(); i += 2) {
                    const double x = triangle[i], y = triangle[i + 1];
                    triangle[i] = 20 - y;
                    triangle[i + 1] = x;
                }
            arrow.fillPolygon(offsetPoints(triangle, state.shift, state.shift), PAPER);
            sheet.addCell(std::string("gui_") + direction.direction + "_scroll_" + state.state,
                          arrow);
        }
}

// --- Check boxes --------------------------------------------------------------------------

Canvas checkBox(int size, double outline, Rgba edge)
{
    Canvas box(size, size);
    const int inset = size / 16;
    box.fillRoundedRectGradient(inset, inset, size - 2 * inset, size - 2 * inset, size / 5.0, MIST,
                                PAPER);
    box.outlineRoundedRect(inset, inset, size - 2 * inset, size - 2 * inset, size / 5.0, outline,
                           edge);
    return box;
}

Canvas checkMark(int size, double thickness, Rgba colour)
{
    Canvas mark(size, size);
    const double s = size / 16.0;
    mark.drawLine(4 * s, 8.5 * s, 7 * s, 11.5 * s, thickness, colour);
    mark.drawLine(7 * s, 11.5 * s, 12.5 * s, 4 * s, thickness, colour);
    return mark;
}

void addCheckBoxes(ImageMapSheet& sheet)
{
    sheet.addCell("gui_checkbox_up", checkBox(16, 1.2, SLATE));
    sheet.addCell("gui_checkbox_over", checkBox(16, 1.2, ACCENT));
    sheet.addCell("gui_checkbox_selected", checkMark(16, 2.2, INK));
    sheet.addCell("gui_checkbox_up_big", checkBox(32, 2, SLATE));
    sheet.addCell("gui_checkbox_selected_big", checkMark(32, 4, mix(ACCENT, INK, 0.15)));
}

} // namespace

// --- Growth bar ---------------------------------------------------------------------------

void addGrowthBarPictures(ImageMapSheet& sheet)
{
    Canvas bar(32, 28);
    bar.fillRoundedRect(0, 3, 32, 24, 12, withAlpha(INK, 70));
    bar.fillRoundedRectGradient(0, 2, 32, 24, 12, mix(LEAF, PAPER, 0.35), mix(LEAF, INK, 0.3));
    bar.fillRoundedRect(4, 5, 24, 7, 3.5, withAlpha(PAPER, 80));
    bar.outlineRoundedRect(0, 2, 32, 24, 12, 1.5, INK);
    addThreeParts(sheet, "growthbar_progress_bar_left", "growthbar_progress_bar_middle",
                  "growthbar_progress_bar_right", bar, 12, 8);
}

namespace {

// --- On-screen joystick -------------------------------------------------------------------

// The outline is stretched to the joystick's diameter; the nub is drawn at its own size.
void addJoystick(ImageMapSheet& sheet)
{
    Canvas outline(128, 128);
    outline.fillCircle(64, 64, 61, withAlpha(INK, 50));
    outline.outlineCircle(64, 64, 61, 5, withAlpha(PAPER, 170));
    outline.outlineCircle(64, 64, 61, 1.5, withAlpha(INK, 200));
    sheet.addCell("joystickoutline", outline);

    Canvas nub(80, 80);
    nub.fillCircle(41, 43, 36, withAlpha(INK, 80));
    nub.fillCircle(40, 40, 36, mix(SLATE, STEEL, 0.5));
    nub.fillCircle(34, 32, 18, withAlpha(PAPER, 60));
    nub.outlineCircle(40, 40, 36, 2, INK);
    sheet.addCell("joystickcenter", nub);
}

} // namespace

bool generateGuiPictures(const AssetWriter& writer)
{
    ImageMapSheet sheet = ImageMapSheet::packed("gui", 512);
    sheet.setAlwaysNeeded(true);
    for (void (*add)(ImageMapSheet&) :
         {addCursors, addNormalButton, addSmallButtons, addSmallWindowFrame, addBigWindowCorner,
          addGroupBoxes, addSliders, addScrollArrows, addCheckBoxes, addJoystick})
        add(sheet);
    return sheet.writePng(writer);
}
