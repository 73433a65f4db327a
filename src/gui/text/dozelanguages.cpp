/*
 * Answers, from the stored language number alone, which font family and which translated pictures
 * and subtitles the GUI uses; each method is a plain comparison with no other state.
 */
#include "dozelanguages.h"

#include "dozesingleton.h"

namespace DOZE {

DOZE_DEFINE_SINGLETON(Languages)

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
