#ifndef CONTENT_LEVELS_SUPPORT_H
#define CONTENT_LEVELS_SUPPORT_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dozedisplaysettings.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "leveldefinitions.h"

// Display settings that report a window of a fixed size.
class FixedWindowSettings : public DOZE::DisplaySettings::Null {
public:
    FixedWindowSettings(int width, int height) : windowWidth(width), windowHeight(height)
    {
    }
    int getWidth() const override { return windowWidth; }
    int getHeight() const override { return windowHeight; }

private:
    int windowWidth;
    int windowHeight;
};

// Starts and ends every test without a catalogue, with the neutral 800 x 600 window and
// with the device flags cleared.
class LevelCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    void useWindow(int width, int height)
    {
        window = std::make_unique<FixedWindowSettings>(width, height);
        DOZE::Service<DOZE::DisplaySettings>::install(window.get());
    }

private:
    void reset()
    {
        LevelDefinitions::deleteInstance();
        DOZE::Service<DOZE::DisplaySettings>::install(nullptr);
        window.reset();
        DOZE::Manager::isIPad = false;
        DOZE::Manager::isIPodIPhone35 = false;
        DOZE::Manager::isIPodIPhone40orAbove = false;
    }

    std::unique_ptr<FixedWindowSettings> window;
};

// Entry number (from 1) of a list.
inline const LevelDefinition& entryAt(const LevelDefinitions& catalogue,
                                      LevelDefinitions::ListIndex list, int number)
{
    return *catalogue.getList(list).at(static_cast<size_t>(number - 1));
}

inline std::string describe(const LevelDefinition& entry)
{
    return entry.name + (entry.deadly ? " (deadly)" : "") + " for " +
           std::to_string(entry.numPlayers);
}

#endif
