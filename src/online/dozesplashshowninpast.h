#ifndef DOZE_SPLASHSHOWNINPAST_H
#define DOZE_SPLASHSHOWNINPAST_H

#include <string>

namespace DOZE {

// One record of the advertisements' show history ("splashads.xml").
struct SplashShownInPast {
    std::string name;
    int timesShown = 0;
    // Runs in which the list offered the advertisement and another one was shown, or none.
    int runsSinceLastShown = 0;
};

} // namespace DOZE

#endif
