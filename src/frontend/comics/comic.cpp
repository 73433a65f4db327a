/*
 * Holds one comic page: a picture from the graphics folder, white blocks and texts drawn over it,
 * and hover regions of which at most one draws its tag. messageMousePos chooses the hovered region
 * and draw uses that choice. Draw layers the picture, then the blocks, then the texts, then the
 * hovered region, all offset by the page corner. Rectangles of texts and blocks are scaled for the
 * tablet layout as they are added.
 */
#include "comic.h"

#include "comicmouseover.h"
#include "comictext.h"
#include "comicwindow.h"
#include "dozechunkedimage.h"
#include "dozemath.h"
#include "dozepathnames.h"
#include "mouseovertag.h"
#include "options.h"
#include "rootchild.h"
#include "whiteblock.h"

namespace {

// Rounded to the nearest integer. Example: 100 gives 128 and 625 gives 800.
int scaled(int value) { return DOZE::roundToInt(value * Comic::LARGE_PAGE_SCALE); }

} // namespace

Comic::Comic() = default;

Comic::~Comic() = default;

void Comic::loadChunkedImage(const std::string& name)
{
    picture = std::make_unique<DOZE::ChunkedImage>();
    picture->loadXML(DOZE::Pathnames::instance()->getGraphics(), name);
}

void Comic::loadNonChunkedImage(const std::string& name)
{
    picture = std::make_unique<DOZE::ChunkedImage>();
    picture->loadNonChunked(DOZE::Pathnames::instance()->getGraphics(), name);
}

void Comic::addText(const std::string& text, int x1, int y1, int x2, int y2)
{
    const Options* options = Options::instance();
    // After scaling, the text box is narrowed by one pixel on each side. Example: x1 = 100 and x2
    // = 200 become 129 and 255.
    if (options->isIPad() && !options->useSmallScreen()) {
        x1 = scaled(x1) + 1;
        y1 = scaled(y1);
        x2 = scaled(x2) - 1;
        y2 = scaled(y2);
    }
    texts.push_back(std::make_unique<ComicText>(text, x1, y1, x2, y2));
}

void Comic::addWhiteBlock(int x1, int y1, int x2, int y2)
{
    // Unlike texts, blocks scale whenever the tablet flag is set, small screen or not.
    if (Options::instance()->isIPad()) {
        x1 = scaled(x1);
        y1 = scaled(y1);
        x2 = scaled(x2);
        y2 = scaled(y2);
    }
    whiteBlocks.push_back(std::make_unique<WhiteBlock>(x1, y1, x2, y2));
}

void Comic::addMouseOver(const std::string& text, int x1, int y1, int x2, int y2, int tagX, int tagY)
{
    mouseOvers.push_back(std::make_unique<ComicMouseOver>(text, x1, y1, x2, y2, tagX, tagY));
}

void Comic::init()
{
    // Does nothing when no comic window is found among the root children.
    if (auto* window = findRootChild<ComicWindow>(ComicWindow::NAME))
        window->setAlternateComicButtonPos(alternateButtonPos);
}

void Comic::messageMousePos(int x, int y, bool overChild)
{
    // Cleared first, so a pointer over a child or outside every region leaves nothing hovered.
    hovered = -1;
    if (overChild)
        return;
    // Searching from the last region means a later region wins where regions overlap.
    for (int i = static_cast<int>(mouseOvers.size()) - 1; i >= 0; --i) {
        if (mouseOvers[static_cast<std::size_t>(i)]->contains(x, y)) {
            hovered = i;
            return;
        }
    }
}

void Comic::draw(int x, int y, MouseOverTag& tag, double opacity)
{
    if (picture) {
        const Options* options = Options::instance();
        // On a small screen the picture is stretched to the comic size; otherwise it is drawn at
        // its own size.
        if (options->useSmallScreen())
            picture->blitAlphaRectSize(x, y, options->getComicWidth(), options->getComicHeight(),
                                       static_cast<float>(opacity));
        else
            picture->blitAlphaRectFx(x, y, static_cast<float>(opacity));
    }
    for (const auto& block : whiteBlocks)
        block->draw(x, y, opacity);
    for (const auto& text : texts)
        text->draw(x, y, opacity);
    // The range check keeps a stale or -1 index from reaching the vector.
    if (hovered >= 0 && hovered < static_cast<int>(mouseOvers.size()))
        mouseOvers[static_cast<std::size_t>(hovered)]->draw(x, y, tag, opacity);
}
