#ifndef SPLASHADCONTROL_H
#define SPLASHADCONTROL_H

// What the main menu asks of the advertisement window ("splashad") before it hands over to
// it. The advertisement window derives from it; the main menu finds it by name and shows no
// advertisement while the screen of that name is something else.
class SplashAdControl {
public:
    static constexpr const char* NAME = "splashad";

    virtual ~SplashAdControl() = default;

    // Lays the ready advertisement out over the screen, with its click areas.
    virtual void init() = 0;
};

#endif
