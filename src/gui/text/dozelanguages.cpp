#include "dozelanguages.h"

namespace DOZE {

Languages* Languages::pinstance = nullptr;

Languages* Languages::instance()
{
    if (!pinstance) {
        pinstance = new Languages();
    }
    return pinstance;
}

void Languages::deleteInstance()
{
    delete pinstance;
    pinstance = nullptr;
}

bool Languages::useJapaneseFont() const
{
    return language == JAPANESE;
}

bool Languages::useInternationalFont() const
{
    return language != ENGLISH && language != JAPANESE;
}

bool Languages::showTitleTranslation() const
{
    return language == GERMAN || language == JAPANESE || language == POLISH ||
           language == SPANISH;
}

bool Languages::showOptionsTranslation() const
{
    return static_cast<unsigned int>(language) >= GERMAN;
}

bool Languages::localizeSubtitles() const
{
    return language != ENGLISH;
}

} // namespace DOZE
