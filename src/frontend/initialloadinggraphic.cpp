/*
 * Lazily created singleton that draws the "startgameloading" string in the title font, centred
 * horizontally and BOTTOM_GAP above the bottom of the screen, in the colour it is given.
 * deleteInstance frees it, and the next instance() call makes a new one.
 */
#include "initialloadinggraphic.h"

#include "dozefont.h"
#include "dozefonts.h"
#include "dozestringtable.h"
#include "options.h"

InitialLoadingGraphic* InitialLoadingGraphic::pinstance = nullptr;

InitialLoadingGraphic* InitialLoadingGraphic::instance()
{
    if (pinstance == nullptr)
        pinstance = new InitialLoadingGraphic();
    return pinstance;
}

void InitialLoadingGraphic::deleteInstance()
{
    delete pinstance;
    pinstance = nullptr;
}

InitialLoadingGraphic::InitialLoadingGraphic()
    : text(DOZE::StringTable::instance()->getString("startgameloading")),
      font(DOZE::Fonts::createTitleFont())
{
}

InitialLoadingGraphic::~InitialLoadingGraphic() = default;

void InitialLoadingGraphic::draw(float r, float g, float b)
{
    // Without a title font nothing is drawn.
    if (!font)
        return;
    const Options* options = Options::instance();
    const int middle = options->getWidth() / 2;
    font->setColour(r, g, b, 1.0);
    font->drawStringCentered(text, middle, middle, options->getHeight() - BOTTOM_GAP);
}
