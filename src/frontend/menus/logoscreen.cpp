/*
 * Plays one timed picture page. start loads the picture and zeroes the clock. update advances the
 * clock by the game step and turns it into an opacity. draw centres the picture at that opacity,
 * and stop frees the picture again. The owner calls start, then update and draw each frame until
 * isDone, then stop.
 */
#include "logoscreen.h"

#include "debugfile.h"
#include "dozechunkedimage.h"
#include "dozeimagemap.h"
#include "dozemanager.h"
#include "dozetimer.h"
#include "introloop.h"

#include <algorithm>

LogoScreen::LogoScreen() = default;

LogoScreen::~LogoScreen() = default;

void LogoScreen::setChunkedImage(const std::string& pictureFolder, const std::string& name)
{
    folder = pictureFolder;
    chunkedImageName = name;
}

void LogoScreen::setSingleImage(const std::string& pictureFolder, const std::string& name)
{
    folder = pictureFolder;
    singleImageName = name;
}

void LogoScreen::start()
{
    // A chunked picture that fails to load is dropped. With no other picture, hasPicture is then
    // false and isDone ends the page at once.
    if (!chunkedImageName.empty() && !chunkedImage) {
        chunkedImage = std::make_unique<DOZE::ChunkedImage>();
        chunkedImage->loadXML(folder, chunkedImageName);
        if (!chunkedImage->isImageLoaded())
            chunkedImage.reset();
    }
    if (!singleImageName.empty() && !singleImage) {
        singleImage = std::make_unique<DOZE::ImageMap>(folder, singleImageName);
        singleImage->loadAllGraphics();
        singleImage->addFullImageCell();
    }
    elapsed = 0.0;
    if (playIntroMusic) {
        DebugFile::instance()->writeLine("Play IntroLoop");
        IntroLoop::instance()->play();
    }
}

void LogoScreen::update()
{
    elapsed += DOZE::Timer::dt;
    // Example with 0.5, 3 and 0.5 seconds: at 0.25 s opacity is 0.5; from 0.5 s to 3.5 s it is 1;
    // at 3.75 s it is (4 - 3.75) / 0.5 = 0.5; and from 4 s on it is 0.
    if (elapsed < fadeInTime)
        opacity = elapsed / fadeInTime;
    else if (elapsed < fadeInTime + showTime)
        opacity = 1.0;
    else if (elapsed < fadeInTime + showTime + fadeOutTime)
        opacity = (fadeInTime + showTime + fadeOutTime - elapsed) / fadeOutTime;
    else
        opacity = 0.0;
    opacity = std::clamp(opacity, 0.0, 1.0);
    DOZE::Manager::instance()->setFillBack(0.0, 0.0, 0.0);
}

void LogoScreen::draw()
{
    const DOZE::Manager* manager = DOZE::Manager::instance();
    const int screenWidth = manager->getWidth();
    const int screenHeight = manager->getHeight();
    const auto alpha = static_cast<float>(opacity);
    if (chunkedImage) {
        // Centred on the screen: on a 1366-wide screen, an 800-wide picture starts at x = (1366 -
        // 800) / 2 = 283.
        chunkedImage->blitAlphaRectFx((screenWidth - chunkedImage->getWidth()) / 2,
                                      (screenHeight - chunkedImage->getHeight()) / 2, alpha);
    }
    if (singleImage) {
        singleImage->setCell(0);
        singleImage->blitAlphaRectFx((screenWidth - singleImage->getCellWidth()) / 2,
                                     (screenHeight - singleImage->getCellHeight()) / 2, 0.0f, 1.0f, alpha, false,
                                     false);
    }
}

void LogoScreen::stop()
{
    chunkedImage.reset();
    singleImage.reset();
}

bool LogoScreen::isDone() const
{
    if (!hasPicture())
        return true;
    return elapsed >= fadeInTime + showTime + fadeOutTime;
}
