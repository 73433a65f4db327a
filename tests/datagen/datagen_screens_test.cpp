// The generated demo data against the front end: starting the program and walking through
// every screen, the HUD and the dialogs of play looks up no name that the data lacks, and
// shows no text that does not fit its box or the picture drawn for it, and no widgets drawn
// over one another. One case walks in the options' window size and plays, the other starts
// the front end at each window size.
#include "dozenamelookups.h"
#include "dozepathnames.h"
#include "screenwalk.h"
#include "textfitcheck.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <functional>
#include <set>
#include <string>

namespace {

void expectEveryNameFoundAndEveryTextFits(const std::function<void(TextFitCheck&)>& walk)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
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
    for (const std::string& name : missing)
        ADD_FAILURE() << "missing " << name;
    for (const std::string& misfit : textFit.misfits())
        ADD_FAILURE() << misfit;
}

TEST(DemoScreens, ScreensAndPlayLookUpNoMissingNameAndFit)
{
    expectEveryNameFoundAndEveryTextFits([](TextFitCheck& textFit) {
        screenwalk::walkScreensAndPlay(DOZE::Pathnames::instance()->getLevels(), &textFit);
    });
}

TEST(DemoScreens, EveryWindowSizeLooksUpNoMissingNameAndFits)
{
    expectEveryNameFoundAndEveryTextFits([](TextFitCheck& textFit) {
        screenwalk::walkWindowSizes(&textFit);
        // Every screen is walked at each of these.
        for (const char* size : {"800x600", "1024x768", "1280x1024"})
            EXPECT_EQ(textFit.screenSizes().count(size), 1u) << "nothing was checked at " << size;
    });
}

} // namespace
