// The generated demo data against the front end: starting the program and walking through
// every screen, the HUD and the dialogs of play looks up no name that the data lacks.
#include "dozenamelookups.h"
#include "dozepathnames.h"
#include "screenwalk.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <set>
#include <string>

namespace {

TEST(DemoScreens, NoNameAnyScreenAsksForIsMissing)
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
    screenwalk::walkFrontEnd(DOZE::Pathnames::instance()->getLevels());
    DOZE::NameLookups::setListener(nullptr);
    SDL_Quit();
    EXPECT_GT(lookups, 0) << "the walk looked nothing up";
    for (const std::string& name : missing)
        ADD_FAILURE() << "missing " << name;
}

} // namespace
