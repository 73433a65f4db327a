// The generated demo data against the editors: walking headless through every editor window
// and dialog at each window size shows no text that does not fit its box, no two widgets
// over each other, nothing off the screen, no dialog under a menu bar and no row of buttons
// out of line.
#include "editorwalk.h"
#include "textfitcheck.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <string>

namespace {

struct ScreenSize {
    int width, height;
};

class EditorScreens : public testing::TestWithParam<ScreenSize> {};

TEST_P(EditorScreens, NothingOverlapsAndEveryTextFits)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    TextFitCheck check(TextFitCheck::FIND_OVERLAPS);
    check.setCheckTextBoxes(true);
    editorwalk::LayoutCheck layout;
    editorwalk::walkEditors(GetParam().width, GetParam().height, check, layout);
    SDL_Quit();
    for (const std::string& misfit : check.misfits())
        ADD_FAILURE() << misfit;
    for (const std::string& misfit : layout.misfits())
        ADD_FAILURE() << misfit;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, EditorScreens,
                         testing::Values(ScreenSize{800, 600}, ScreenSize{1024, 768},
                                         ScreenSize{1280, 1024}),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
