// The generated demo data against the front end: starting the program and walking through
// every screen, the HUD and the dialogs of play looks up no name that the data lacks, and
// shows no text that does not fit its box or the picture drawn for it, and no widgets drawn
// over one another. One case walks in the options' window size and plays, the others start
// the front end at one window size each.
#include "dozenamelookups.h"
#include "dozepathnames.h"
#include "screenwalk.h"
#include "textfitcheck.h"
#include "walkedrenderer.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <functional>
#include <set>
#include <string>

namespace {

void expectEveryNameFoundAndEveryTextFits(const std::function<void(TextFitCheck&)>& walk)
{
    std::set<std::string> missing;
    int lookups = 0;
    DOZE::NameLookups::setListener(
        [&](DOZE::NameLookups::Kind kind, const std::string& name, bool found) {
            ++lookups;
            if (!found)
                missing.insert(std::string(DOZE::NameLookups::kindName(kind)) + " " + name);
        });
    TextFitCheck textFit;
    textFit.setCheckTextBoxes(true);
    textFit.setCheckPictures(true);
    textFit.setCheckContrast(true);
    walk(textFit);
    DOZE::NameLookups::setListener(nullptr);
    SDL_Quit();
    EXPECT_GT(lookups, 0) << "the walk looked nothing up";
    expectDrawnByTheNamedRenderer(textFit);
    for (const std::string& name : missing)
        ADD_FAILURE() << "missing " << name;
    for (const std::string& misfit : textFit.misfits())
        ADD_FAILURE() << misfit;
}

TEST(DemoScreens, ScreensAndPlayLookUpNoMissingNameAndFit)
{
    expectEveryNameFoundAndEveryTextFits([](TextFitCheck& textFit) {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        screenwalk::walkScreensAndPlay(DOZE::Pathnames::instance()->getLevels(), &textFit);
    });
}

std::string sizeName(const screenwalk::WindowSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

class DemoScreenSizes : public testing::TestWithParam<screenwalk::WindowSize> {};

// The front end's window opens the video, as at a start after an earlier window closed: no
// desktop is known to hold the window to (the offscreen driver's is 1024 x 768).
TEST_P(DemoScreenSizes, EveryScreenLooksUpNoMissingNameAndFits)
{
    const screenwalk::WindowSize size = GetParam();
    expectEveryNameFoundAndEveryTextFits([size](TextFitCheck& textFit) {
        screenwalk::walkWindowSize(size, &textFit);
        EXPECT_EQ(textFit.screenSizes(), std::set<std::string>{sizeName(size)});
    });
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, DemoScreenSizes, testing::ValuesIn(screenwalk::WINDOW_SIZES),
                         [](const testing::TestParamInfo<screenwalk::WindowSize>& tested) {
                             return sizeName(tested.param);
                         });

} // namespace
