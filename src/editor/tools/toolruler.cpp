/*
 * Measures the straight distance from a press point to the last dragged point, in sprite
 * coordinates of the current layer. It draws that distance as a black-outlined line with end caps
 * and a label centred under it in display units. With "Always Show" unchecked only draw shows the
 * ruler, and with it checked only drawFromEditor does. start and end persist after the release, so
 * the last measurement stays visible.
 */
#include "toolruler.h"

#include <algorithm>
#include <cmath>

#include "dozecheckbox.h"
#include "dozefont.h"
#include "dozefonts.h"
#include "dozemath.h"
#include "dozeshapes.h"
#include "dozetextoutline.h"
#include "editorlook.h"
#include "level.h"
#include "leveltoolhost.h"
#include "options.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "unitconverter.h"

namespace {

// Index into DOZE::Fonts for the label.
constexpr int LABEL_FONT = 2;

struct Colour {
    double r, g, b;
};
constexpr Colour OUTLINE{0.0, 0.0, 0.0};
// Colour of the line, caps and label; OUTLINE is the black halo drawn behind them.
constexpr Colour RULER{0.7, 0.7, 1.0};

int roundToInt(double v) { return static_cast<int>(std::lround(v)); }

} // namespace

// The check box is pinned at pixel (10,50), starts unchecked and stays hidden until activation.
ToolRuler::ToolRuler(LevelToolHost* editor)
    : Tool(editor), editor(editor), alwaysShow(editorlook::overLevelCheckBox("Always Show"))
{
    alwaysShow->setUseVirtCoordPos(false, false);
    alwaysShow->setUseVirtCoordDim(false, false);
    alwaysShow->setAlign(DOZE::Window::ALIGN_LEFT, DOZE::Window::ALIGN_TOP);
    alwaysShow->setPixAlPos(10, 50);
    alwaysShow->setSelected(false);
    editor->getHostWindow()->addWindow(alwaysShow.get());
    deactivate();
}

ToolRuler::~ToolRuler() { editor->getHostWindow()->removeWindow(alwaysShow.get()); }

void ToolRuler::activate()
{
    Tool::activate();
    alwaysShow->setVisible(true);
}

void ToolRuler::deactivate()
{
    Tool::deactivate();
    alwaysShow->setVisible(false);
}

void ToolRuler::messageMousePressed(int x, int y, int button)
{
    Tool::messageMousePressed(x, y, button);
    // Only start moves on a press; end keeps its old value until a drag actually moves.
    start = DOZE::Vector2d(editor->screenToSpriteCurrentLayerX(x),
                           editor->screenToSpriteCurrentLayerY(y));
}

void ToolRuler::messageMouseDrag(int x, int y, int button, bool moved)
{
    Tool::messageMouseDrag(x, y, button, moved);
    // A press without movement (a click) leaves the end where it was.
    if (isDragging() && moved)
        end = DOZE::Vector2d(editor->screenToSpriteCurrentLayerX(x),
                             editor->screenToSpriteCurrentLayerY(y));
}

void ToolRuler::draw(SpriteCamera* camera)
{
    Tool::draw(camera);
    if (!alwaysShow->getSelected())
        drawRuler(camera);
}

void ToolRuler::drawFromEditor(SpriteCamera* camera)
{
    if (alwaysShow->getSelected())
        drawRuler(camera);
}

std::string ToolRuler::getReading() const
{
    const Level* level = editor->getLevel();
    if (level == nullptr)
        return "";
    // Length in sprite units times metres per pixel, then formatted by UnitConverter. Example: d =
    // (30,40) is 50 units, and at 0.02 metres per pixel that is 1 metre.
    const DOZE::Vector2d d = end - start;
    return UnitConverter::instance()->metersToDisplay(
        std::hypot(d.x, d.y) * level->getMeterPerPix(), true);
}

void ToolRuler::drawRuler(SpriteCamera* camera) const
{
    const Options* options = Options::instance();
    SpriteToScreen view;
    view.setToCamera(camera, 1.0, 1.0, 0, 0, options->getWidth(), options->getHeight());
    const DOZE::Vector2d a(view.spriteToScreenX(start.x), view.spriteToScreenY(start.y));
    const DOZE::Vector2d b(view.spriteToScreenX(end.x), view.spriteToScreenY(end.y));
    const DOZE::Vector2d d = b - a;
    // A cap of half length CAP_HALF is turned by the line's angle, computed with screen y negated,
    // minus 90 degrees, so it lies across the line at each end.
    DOZE::Vector2d cap(CAP_HALF, 0.0);
    cap.rotatePoint(DOZE::aTan2Deg(-d.y, d.x) - 90.0);
    DOZE::Shapes* shapes = DOZE::Shapes::instance();
    auto drawLines = [&](const DOZE::Vector2d& shift, const Colour& c) {
        const DOZE::Vector2d lines[3][2] = {{a, b}, {a - cap, a + cap}, {b - cap, b + cap}};
        for (const auto& line : lines) {
            shapes->drawLine(nullptr, line[0].x + shift.x, line[0].y + shift.y, line[1].x + shift.x,
                             line[1].y + shift.y, c.r, c.g, c.b, 1.0);
        }
    };
    // Drawing black at four diagonal one-pixel shifts and then the colour on top gives an outline
    // that keeps the line visible on any background.
    for (const DOZE::Vector2d shift : {DOZE::Vector2d(1, 1), DOZE::Vector2d(-1, -1),
                                       DOZE::Vector2d(1, -1), DOZE::Vector2d(-1, 1)})
        drawLines(shift, OUTLINE);
    drawLines(DOZE::Vector2d(0, 0), RULER);

    const std::string reading = getReading();
    DOZE::Font* font = DOZE::Fonts::instance()->getFont(LABEL_FONT);
    // The line is drawn even without a level or font; only the label needs both.
    if (editor->getLevel() == nullptr || font == nullptr)
        return;
    // Takes the endpoint with the larger sprite y, converts it to screen and offsets it by
    // LABEL_BELOW pixels.
    const int labelY = roundToInt(view.spriteToScreenY(std::max(start.y, end.y)) + LABEL_BELOW);
    const DOZE::Colour colour(static_cast<float>(RULER.r), static_cast<float>(RULER.g),
                              static_cast<float>(RULER.b), 1.0f);
    editorlook::overLevelOutline().draw(*font, colour, 1.0, [&](int dx, int dy) {
        // Centred between the screen x of start and end, with every outline offset applied to both
        // bounds and the baseline.
        font->drawStringCentered(reading, roundToInt(a.x) + dx, roundToInt(b.x) + dx, labelY + dy);
    });
}
