#ifndef DOZE_SPLASHADSBUTTONDEFINITION_H
#define DOZE_SPLASHADSBUTTONDEFINITION_H

#include <string>

namespace DOZE {

// One click area of an advertisement, as the advertisement list gives it.
struct SplashAdsButtonDefinition {
    enum Action { ACTION_URL = 0, ACTION_CLOSE = 1 };

    // Corners in picture pixels.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int action = ACTION_CLOSE;
    // The page that ACTION_URL opens.
    std::string url;
};

} // namespace DOZE

#endif
