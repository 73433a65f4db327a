#ifndef GAMEDISPLAY_H
#define GAMEDISPLAY_H

#include <string>

#include "dozedisplaysettings.h"
#include "dozeservice.h"

namespace gametest {

// The screen of a test that draws play on a real display: a screen and play field of
// width x height, the software renderer, and the GUI manager with its engine window. The
// test deletes the manager when it is done with it; the display settings go with this.
class GameDisplay {
public:
    GameDisplay(int width, int height);
    GameDisplay(const GameDisplay&) = delete;
    GameDisplay& operator=(const GameDisplay&) = delete;

    // Opens SDL's video, sizes the options and creates the manager; false (and why in
    // error) when the video could not start.
    bool open(std::string& error);

private:
    class Settings : public DOZE::DisplaySettings::Null {
    public:
        Settings(int w, int h) : width(w), height(h) {}
        int getWidth() const override { return width; }
        int getHeight() const override { return height; }
        int getGameWidth() const override { return width; }
        int getGameHeight() const override { return height; }

    private:
        int width, height;
    };

    Settings settings;
    DOZE::ScopedService<DOZE::DisplaySettings> slot;
};

} // namespace gametest

#endif
