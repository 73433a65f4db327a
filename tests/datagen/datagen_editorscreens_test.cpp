// The generated demo data against the editors: walking headless through every editor window
// and dialog at each window size, as opened, refused, fixed and opened again, shows no text
// that does not fit its box or reads at too little contrast against what is drawn under it, no
// two texts touching, no two widgets over each other, nothing off the screen, no dialog under
// a menu bar, no row of buttons out of line, no message cut short and no preview under a widget.
#include "editorwalk.h"
#include "support/leveldamage.h"
#include "textfitcheck.h"
#include "walkedrenderer.h"

#include "dozepathnames.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

struct ScreenSize {
    int width, height;
};

// A demo level, and the name of its copy with eight values that do not read as numbers.
const char* const DEMO_LEVEL = "bone1a";
const char* const DAMAGED_LEVEL = "damaged";
const char* const DAMAGED_ATTRIBUTES[] = {"sidescroll", "waterlevel", "edgeleft",   "edgetop",
                                          "edgeright",  "edgebottom", "growthrate", "parx"};

std::string bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Writes the damaged copy into the run's own levels folder.
void writeDamagedLevel()
{
    const std::string levels = DOZE::Pathnames::instance()->getLevels();
    std::string xml = bytes(levels + DEMO_LEVEL + ".xml");
    ASSERT_FALSE(xml.empty()) << "no demo level " << DEMO_LEVEL;
    for (const char* attribute : DAMAGED_ATTRIBUTES)
        xml = leveldamage::withAttribute(xml, attribute, "abc");
    std::ofstream(levels + DAMAGED_LEVEL + ".xml", std::ios::binary) << xml;
    std::ofstream(levels + DAMAGED_LEVEL + ".bin", std::ios::binary)
        << bytes(levels + DEMO_LEVEL + ".bin");
}

class EditorScreens : public testing::TestWithParam<ScreenSize> {};

TEST_P(EditorScreens, NothingOverlapsAndEveryTextFitsAndReads)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    writeDamagedLevel();
    TextFitCheck check(TextFitCheck::FIND_OVERLAPS);
    check.setCheckTextBoxes(true);
    check.setCheckPictures(true);
    check.setCheckContrast(true);
    editorwalk::LayoutCheck layout;
    editorwalk::walkEditors({GetParam().width, GetParam().height}, DAMAGED_LEVEL, check, layout);
    SDL_Quit();
    expectDrawnByTheNamedRenderer(check);
    for (const std::string& misfit : check.misfits())
        ADD_FAILURE() << misfit;
    for (const std::string& misfit : layout.misfits())
        ADD_FAILURE() << misfit;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, EditorScreens,
                         testing::Values(ScreenSize{800, 600}, ScreenSize{1024, 768},
                                         ScreenSize{1280, 1024}),
                         [](const testing::TestParamInfo<ScreenSize>& tested) {
                             return std::to_string(tested.param.width) + "x" +
                                    std::to_string(tested.param.height);
                         });

} // namespace
