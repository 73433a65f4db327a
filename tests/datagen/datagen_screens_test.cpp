// The generated demo data against the front end: starting the program and walking through
// every screen, the HUD and the dialogs of play looks up no name that the data lacks, and
// shows no text that does not fit its box.
#include "dozenamelookups.h"
#include "dozepathnames.h"
#include "screenwalk.h"
#include "textfitcheck.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <set>
#include <string>

namespace {

TEST(DemoScreens, NoNameIsMissingAndEveryTextFits)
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
    screenwalk::walkFrontEnd(DOZE::Pathnames::instance()->getLevels(), &textFit);
    DOZE::NameLookups::setListener(nullptr);
    SDL_Quit();
    EXPECT_GT(lookups, 0) << "the walk looked nothing up";
    for (const std::string& name : missing)
        ADD_FAILURE() << "missing " << name;
    for (const std::string& misfit : textFit.misfits())
        ADD_FAILURE() << misfit;
    // The score server's error dialog is walked at each of these.
    for (const char* size : {"800x600", "1024x768", "1280x1024"})
        EXPECT_EQ(textFit.screenSizes().count(size), 1u) << "nothing was checked at " << size;
}

} // namespace
