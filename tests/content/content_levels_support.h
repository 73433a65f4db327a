#ifndef CONTENT_LEVELS_SUPPORT_H
#define CONTENT_LEVELS_SUPPORT_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dozemanager.h"
#include "dozemanagerservices.h"
#include "leveldefinitions.h"

// Manager services that report a window of a fixed size.
class FixedWindowServices : public DOZE::ManagerServices {
public:
    FixedWindowServices(int width, int height) : windowWidth(width), windowHeight(height)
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

    static void useWindow(int width, int height)
    {
        DOZE::Manager::setServices(std::make_unique<FixedWindowServices>(width, height));
    }

private:
    static void reset()
    {
        LevelDefinitions::deleteInstance();
        DOZE::Manager::setServices(nullptr);
        DOZE::Manager::isIPad = false;
        DOZE::Manager::isIPodIPhone35 = false;
        DOZE::Manager::isIPodIPhone40orAbove = false;
    }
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
