/*
 * Loads the start-up loading line from the string table and the title font once, and draws it
 * centred near the bottom of the screen in whatever colour the caller passes.
 */
#include "initialloadinggraphic.h"

#include "dozefont.h"
#include "dozefonts.h"
#include "dozesingleton.h"
#include "dozestringtable.h"
#include "options.h"

DOZE_DEFINE_SINGLETON(InitialLoadingGraphic)

InitialLoadingGraphic::InitialLoadingGraphic()
    : text(DOZE::StringTable::instance()->getString("startgameloading")),
      font(DOZE::Fonts::createTitleFont())
{
}

InitialLoadingGraphic::~InitialLoadingGraphic() = default;

void InitialLoadingGraphic::draw(float r, float g, float b)
{
    if (!font)
        return;
    const Options* options = Options::instance();
    // The same column is given as both the left and right bound, so the text centres on it. For
    // example, a width of 1024 gives 512 and a height of 768 puts the top at 684.
    const int middle = options->getWidth() / 2;
    font->setColour(r, g, b, 1.0);
    font->drawStringCentered(text, middle, middle, options->getHeight() - BOTTOM_GAP);
}
