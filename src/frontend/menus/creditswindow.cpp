/*
 * Shows the credits as a block of text that scrolls up from the bottom of the screen, with a skip
 * button in the bottom right corner. Activation places the block's top at the screen height, and
 * each update moves it up by SCROLL_SPEED times dt. Once the whole text has passed above the top,
 * the credits are marked as played and the window leaves. Leaving, either at the end of the scroll
 * or through the skip button, hands over to the victory window, fades the menu music in and stops
 * the song. The leaving flag keeps the end-of-scroll check from firing again.
 */
#include "creditswindow.h"

#include "dozemanager.h"
#include "dozemath.h"
#include "dozestringtable.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetimer.h"
#include "dozetransition.h"
#include "introloop.h"
#include "musicsystem.h"
#include "options.h"
#include "screenhandover.h"
#include "textblock.h"

namespace {

constexpr int WINDOW_FONT = 3;
constexpr int SKIP_BUTTON_WIDTH = 200;
constexpr double FADE_OUT_TIME = 1.0;
constexpr double VICTORY_IN_TIME = 0.5;
constexpr double MENU_MUSIC_FADE_IN = 1.5;
constexpr double SONG_FADE_OUT = 0.6;

} // namespace

CreditsWindow::CreditsWindow()
    : textBlock(std::make_unique<TextBlock>())
{
    setName(NAME);
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    // The window covers the full size set in the options.
    setPixSize(Options::instance()->getWidth(), Options::instance()->getHeight());
    setAlign(ALIGN_CENTRE, ALIGN_CENTRE);
    setFont(WINDOW_FONT);

    skipButton = std::make_unique<DOZE::TextButton>(DOZE::TextButton::NORMAL);
    skipButton->setText(DOZE::StringTable::instance()->getString("skipcredits"));
    skipButton->setUseVirtCoordPos(false, false);
    skipButton->setUseVirtCoordDim(false, false);
    skipButton->setPixWidth(SKIP_BUTTON_WIDTH);
    skipButton->setAlign(ALIGN_RIGHT, ALIGN_BOTTOM);
    // Anchors the button's bottom right corner to the in-game safe corner.
    skipButton->setPixAlPos(DOZE::Manager::getInGameSafeRight(), DOZE::Manager::getInGameSafeBottom());
    skipButton->setListener(this);
    addWindow(skipButton.get());

    textBlock->setText(creditsText());
    textBlock->setWidth(TEXT_WIDTH);
    textBlock->setHeight(TEXT_HEIGHT);
    textBlock->setHAlign(TextBlock::CENTRED);
    textBlock->setVAlign(TextBlock::TOP);
    textBlock->setFont(getFont());
    textBlock->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}

CreditsWindow::~CreditsWindow() = default;

// Joins the string table entries credits1 through creditsN, each followed by a newline. For
// example, 3 lines give three text lines ending in "\n".
std::string CreditsWindow::creditsText()
{
    std::string text;
    for (int line = 1; line <= NUM_CREDIT_LINES; ++line)
        text += DOZE::StringTable::instance()->getString("credits" + DOZE::intToString(line)) + "\n";
    return text;
}

void CreditsWindow::messageActivate()
{
    leaving = false;
    // The text starts with its top just below the visible bottom.
    scrollPosition = DOZE::Manager::instance()->getHeight();
}

void CreditsWindow::updateSelf()
{
    DOZE::Manager::instance()->setFillBack();
    DOZE::Window::updateSelf();
    scrollPosition += DOZE::Timer::dt * -SCROLL_SPEED;
    // Only the full scroll marks the credits played; the skip button does not. For example, with a
    // text 2000 high on a 720 screen, this fires after (720 + 2000) / SCROLL_SPEED of accumulated
    // dt.
    if (!leaving && scrollPosition < -textBlock->getTextHeight()) {
        Options::instance()->setPlayedCredits(true);
        setTransitionOut();
    }
}

void CreditsWindow::draw()
{
    // Centres the text block horizontally in the window, with its top following the rounded scroll
    // position.
    const int x = getPixWidth() / 2 - TEXT_WIDTH / 2;
    const int y = getTop() + DOZE::roundToInt(scrollPosition);
    textBlock->setOpacity(1.0f);
    textBlock->draw(x, y);
    DOZE::Window::draw();
}

void CreditsWindow::buttonReleased(DOZE::Button* button)
{
    if (button == skipButton.get())
        setTransitionOut();
}

void CreditsWindow::setTransitionOut()
{
    ScreenHandOver::handOver(*this, DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, FADE_OUT_TIME),
                             DOZE::Transition::create(DOZE::Transition::OPACITY_FADE_IN, VICTORY_IN_TIME, 90.0,
                                                  DOZE::Transition::SLIDE_FROM),
                             ScreenHandOver::find("victorywindow"));
    // The menu music fades in over 1.5 while the song fades out over 0.6, and the jukebox is
    // switched off.
    IntroLoop::instance()->playFade(MENU_MUSIC_FADE_IN);
    MusicSystem::instance()->stop(SONG_FADE_OUT);
    MusicSystem::instance()->setJukeboxOn(false);
    leaving = true;
}
