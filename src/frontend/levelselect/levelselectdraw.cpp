// The level selection's drawing: the page, the medals, the glow and the lock hint.
#include "levelselect.h"

#include "dozechunkedimage.h"
#include "dozefancywindow.h"
#include "dozefont.h"
#include "dozefonts.h"
#include "dozegraphicbutton.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozemanager.h"
#include "dozeshapes.h"
#include "dozestringtable.h"
#include "dozetimer.h"
#include "dozetransition.h"
#include "graphicbuttonhovertext.h"
#include "levelbutton.h"
#include "playlevelwindow.h"
#include "titlescreen.h"

namespace {

// Each update moves flashLevel by FLASH_SPEED times Timer::dt, so one sweep between 0 and 1 spans
// 0.25 of accumulated dt.
constexpr double FLASH_SPEED = 4.0;
constexpr double GLOW_ALPHA = 0.7;
constexpr int GLOW_SIZE = 80;
// Being about half of GLOW_SIZE, this centres the 80-pixel glow square on the button's centre, one
// pixel off.
constexpr int GLOW_OFFSET = 41;
constexpr int NUM_STRIPES = 10;
constexpr int TITLE_MARGIN = 20;
constexpr int HINT_FONT = 3;
constexpr int TITLE_FONT = 7;
constexpr int HINT_SCREEN_MARGIN = 10;

} // namespace

void LevelSelect::updateHighlightFlash()
{
    const DOZE::Transition* transition = getTransition();
    if (transition != nullptr) {
        if (transition->isIn()) {
            flashLevel = 0.0;
            flashRising = true;
        } else {
            flashRising = false;
        }
    }
    // During an incoming transition, the reset above is followed by one step up, so the level
    // holds at FLASH_SPEED times dt. It starts swinging from there once the transition is gone.
    const bool comingIn = transition != nullptr && transition->isIn();
    if ((transition == nullptr && flashRising) || comingIn) {
        flashLevel += FLASH_SPEED * DOZE::Timer::dt;
        if (flashLevel >= 1.0) {
            flashLevel = 1.0;
            flashRising = false;
        }
    } else {
        flashLevel -= FLASH_SPEED * DOZE::Timer::dt;
        if (flashLevel <= 0.0) {
            flashLevel = 0.0;
            flashRising = true;
        }
    }
}

// Draw order is the black fill, then the stripes or the world picture, then the glow. After that
// come the black frame around the design area and the child windows, and the lock hint goes last
// so it lies over everything.
void LevelSelect::draw()
{
    const double opacity = getOpacity();
    DOZE::Shapes* shapes = DOZE::Shapes::instance();
    shapes->drawFillRect(nullptr, getLeft(), getTop(), getRight(), getBottom(), 0.0, 0.0, 0.0, opacity);
    const DOZE::Manager* manager = DOZE::Manager::instance();
    const int screenWidth = manager->getWidth();
    const int screenHeight = manager->getHeight();
    if (levelType == 1) {
        // Integer division: a 1025-pixel screen gives ten 102-pixel stripes, and the 5 pixels left
        // over keep the black fill.
        const int stripe = screenWidth / NUM_STRIPES;
        for (int i = 0; i < NUM_STRIPES; ++i) {
            const double blue = i % 2 == 0 ? 0.4 : 0.3;
            shapes->drawFillRect(nullptr, getLeft() + i * stripe, getTop(), getLeft() + (i + 1) * stripe, getBottom(),
                                 0.0, 0.0, blue, opacity);
        }
        if (DOZE::Font* font = DOZE::Fonts::instance()->getFont(TITLE_FONT)) {
            // Centres the 800 or 1024 design width inside TitleScreen::width. For example, with a
            // width of 1280 and a design of 1024, the title starts at left + 128 + 20.
            const int designWidth = TitleScreen::small() ? 800 : 1024;
            font->setColour(DOZE::Manager::titleShadowColourR, DOZE::Manager::titleShadowColourG,
                            DOZE::Manager::titleShadowColourB, DOZE::Manager::titleShadowColourA * opacity);
            font->drawStringFromLeft(DOZE::StringTable::instance()->getString("bonuslevelstitle"),
                                     getLeft() + (TitleScreen::width() - designWidth) / 2 + TITLE_MARGIN,
                                     getTop() + TITLE_MARGIN);
        }
    } else if (background) {
        TitleScreen::drawBackground(*background, *this);
    }
    drawHighlightFlash();
    // Ends the batched draws made so far before the shape drawing that follows.
    DOZE::Manager::endBatchDraws();
    // Everything outside the centred TitleScreen area is painted black. For example, a 1920 by
    // 1080 screen with a 1280 by 720 area gives margins of 320 and 180.
    const int marginX = (screenWidth - TitleScreen::width()) / 2;
    const int marginY = (screenHeight - TitleScreen::height()) / 2;
    shapes->drawRectCutOut(nullptr, 0, 0, screenWidth, screenHeight, marginX, marginY, screenWidth - marginX,
                           screenHeight - marginY, 0.0, 0.0, 0.0, opacity);
    DOZE::Window::draw();
    drawBonusNeedString();
}

void LevelSelect::drawPositionA()
{
    for (const auto& level : levelButtons)
        drawLevelButtonA(*level);
    drawHighlightFlash();
    if (bonusPageButton && bonusPageButton->isVisible())
        bonusPageButton->draw();
    if (frame)
        frame->draw();
}

// Only medal values from GOLD through BRONZE index medalCells; any other value, and any cell whose
// image is not loaded, draws nothing.
void LevelSelect::drawLevelButtonA(const LevelButton& level)
{
    if (level.medal < LevelButton::GOLD || level.medal > LevelButton::BRONZE)
        return;
    const DOZE::ImageMapCellPair* cell = medalCells[level.medal];
    if (cell == nullptr || cell->imageMap == nullptr)
        return;
    const DOZE::Window& button = *level.button;
    // Finds the button's centre in screen terms by adding the window's left and top, minus one
    // pixel. The medal is drawn at scale 0.8 on the small title screen.
    const float x = static_cast<float>(button.getPixPosX() + button.getPixWidth() / 2 + getLeft() - 1);
    const float y = static_cast<float>(button.getPixPosY() + button.getPixHeight() / 2 + getTop() - 1);
    cell->setCell();
    cell->imageMap->setBlitColourWhite();
    cell->imageMap->blitAlphaFxFCenter(x, y, 0.0f, TitleScreen::small() ? 0.8f : 1.0f,
                                       static_cast<float>(getOpacity()), false, false);
}

void LevelSelect::drawHighlightFlash()
{
    // No glow is drawn while the level dialog is shown, or while nextLevel is -1 (as on the bonus
    // page) or out of range, or before the glow image is loaded.
    if ((playLevelWindow && playLevelWindow->isVisible()) || nextLevel < 0 ||
        nextLevel >= static_cast<int>(levelButtons.size()) || glowCell == nullptr || glowCell->imageMap == nullptr)
        return;
    const DOZE::Window& button = *levelButtons[static_cast<std::size_t>(nextLevel)]->button;
    const int centreX = (button.getLeft() + button.getRight()) / 2;
    const int centreY = (button.getTop() + button.getBottom()) / 2;
    // For example, a button centred at (300, 200) gets the glow square from (259, 159) to (339,
    // 239).
    const float x = static_cast<float>(centreX - GLOW_OFFSET);
    const float y = static_cast<float>(centreY - GLOW_OFFSET);
    glowCell->setCell();
    // Clipping is switched off before stretching. The alpha is opacity times flashLevel times 0.7,
    // so the glow peaks at 0.7.
    glowCell->imageMap->setClip(false, 0, 0, 0, 0);
    glowCell->imageMap->setBlitColourWhite();
    glowCell->imageMap->stretchAlphaRect(x, y, x + GLOW_SIZE, y + GLOW_SIZE, 0.0f,
                                         static_cast<float>(getOpacity() * flashLevel * GLOW_ALPHA), false, false);
}

// Draws a boxed hint under the button under the mouse, centred on it but pushed in to keep 10
// pixels from either screen edge.
void LevelSelect::drawBonusNeedString()
{
    if (!showBonusHint || bonusHintIndex < 0 || bonusHintIndex >= static_cast<int>(levelButtons.size()))
        return;
    DOZE::Font* font = DOZE::Fonts::instance()->getFont(HINT_FONT);
    if (font == nullptr)
        return;
    const DOZE::Window& button = *levelButtons[static_cast<std::size_t>(bonusHintIndex)]->button;
    const int width = font->getStringWidth(bonusHint);
    const int height = font->getHeightPix();
    const int half = width / 2;
    const int screenWidth = DOZE::Manager::instance()->getWidth();
    int centreX = (button.getLeft() + button.getRight()) / 2;
    // For example, text 200 wide under a button centred at x 50 has half 100. Since 50 - 100 is
    // below 10, the centre moves to 110 and the box starts at x 10.
    if (centreX - half < HINT_SCREEN_MARGIN)
        centreX = half + HINT_SCREEN_MARGIN;
    if (centreX + half > screenWidth - HINT_SCREEN_MARGIN)
        centreX = screenWidth - half - HINT_SCREEN_MARGIN;
    const int x1 = centreX - half;
    const int x2 = x1 + width;
    // The text sits 16 pixels below the button. The box starts 12 below it and pads 4 pixels on
    // each side, so the text has room above.
    const int textTop = button.getBottom() + 16;
    DOZE::Shapes* shapes = DOZE::Shapes::instance();
    shapes->drawFillRect(nullptr, x1 - 4, button.getBottom() + 12, x2 + 4, textTop + height + 4, 1.0, 0.96, 0.9, 1.0);
    font->setColour(0.0, 0.0, 0.0, 1.0);
    font->drawStringCentered(bonusHint, x1, x2, textTop);
    shapes->drawRectEdge(nullptr, x1 - 4, button.getBottom() + 12, x2 + 4, textTop + height + 4, 0.0, 0.0, 0.2, 1.0);
}
