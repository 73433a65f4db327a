/*
 * Checks the parsing and comparing of heap profiles on two hand-written sanitizer outputs of one
 * state, BEFORE and AFTER. The expected sites follow from their byte counts: the picture site
 * holds the same, a surface site comes in, the draw queue grows and the string site shrinks.
 */
#include "soakheapprofile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Two profiles of one state as the sanitizer prints them, 60 s apart: the pictures held the
// same, a surface the size of the window came in, a vector grew, the quarantine took a string.
const char* const BEFORE =
    R"(Live Heap Allocations: 55268352 bytes in 9120 chunks; quarantined: 0 bytes in 0 chunks; 812 other chunks; total chunks: 9932; showing top 100% (at most 400 unique contexts)
50331648 byte(s) (91%) in 12 allocation(s)
    #0 0x55d0c3 in malloc (/build/bin/goo_soak+0xa418e) (BuildId: e2b6ae083cee7702)
    #1 0x7fba8d2a57b9 in SDL_CreateRGBSurfaceWithFormat (/lib/x86_64-linux-gnu/libSDL2-2.0.so.0+0x9a7b9) (BuildId: 289ee39f)
    #2 0x55603727655a in KGraphicSDL::loadPicture(std::string const&) /src/vaziz/src/sdl/KGraphicSDL.cpp:144:12

1048576 byte(s) (1%) in 1 allocation(s)
    #0 0x55d0c3 in operator new(unsigned long) (/build/bin/goo_soak+0xa518e) (BuildId: e2b6ae083cee7702)
    #1 0x55603727777a in KDrawQueue::add() /src/vaziz/src/generic/KDrawQueue.cpp:40:5

200000 byte(s) (0%) in 50 allocation(s)
    #0 0x55d0c3 in malloc (/build/bin/goo_soak+0xa418e) (BuildId: e2b6ae083cee7702)
    #1 0x55603727888a in Lab::strings() /src/game/lab.cpp:10:3

)";

// AFTER holds a frame with no function name, a stray line with no blank line before the next
// record, and no blank line at its end, so parse must close a site at a header and at the end of
// the input.
const char* const AFTER =
    R"(Live Heap Allocations: 59042000 bytes in 9122 chunks; quarantined: 4096 bytes in 1 chunks; 812 other chunks; total chunks: 9935; showing top 100% (at most 400 unique contexts)
50331648 byte(s) (85%) in 12 allocation(s)
    #0 0x55d0c3 in malloc (/build/bin/goo_soak+0xa418e) (BuildId: e2b6ae083cee7702)
    #1 0x7fba8d2a57b9 in SDL_CreateRGBSurfaceWithFormat (/lib/x86_64-linux-gnu/libSDL2-2.0.so.0+0x9a7b9) (BuildId: 289ee39f)
    #2 0x55603727655a in KGraphicSDL::loadPicture(std::string const&) /src/vaziz/src/sdl/KGraphicSDL.cpp:144:12

3932160 byte(s) (6%) in 1 allocation(s)
    #0 0x55d0c3 in malloc (/build/bin/goo_soak+0xa418e) (BuildId: e2b6ae083cee7702)
    #1 0x7fba8d2a1111  (/lib/x86_64-linux-gnu/libSDL2-2.0.so.0+0x95111) (BuildId: 289ee39f)
    #2 0x55603727999a in ConfirmExitWindow::snapshot() /src/frontend/confirmexitwindow.cpp:77:9
a line of another thread's output
1310720 byte(s) (2%) in 1 allocation(s)
    #0 0x55d0c3 in operator new(unsigned long) (/build/bin/goo_soak+0xa518e) (BuildId: e2b6ae083cee7702)
    #1 0x55603727777a in KDrawQueue::add() /src/vaziz/src/generic/KDrawQueue.cpp:40:5

100000 byte(s) (0%) in 25 allocation(s)
    #0 0x55d0c3 in malloc (/build/bin/goo_soak+0xa418e) (BuildId: e2b6ae083cee7702)
    #1 0x55603727888a in Lab::strings() /src/game/lab.cpp:10:3
)";

SoakHeapProfile parse(const char* text)
{
    std::istringstream stream(text);
    return SoakHeapProfile::parse(stream);
}

TEST(SoakHeapProfile, SitesThatHoldTheGrowth)
{
    const SoakHeapProfile before = parse(BEFORE);
    const SoakHeapProfile after = parse(AFTER);
    const std::vector<SoakHeapProfile::Site> grown = before.grownInto(after, 5);
    // The pictures held the same and the strings shrank: neither holds the growth.
    ASSERT_EQ(grown.size(), 2u);
    // The surface site is absent from BEFORE, so it counts whole: 3932160 bytes in 1 allocation.
    EXPECT_EQ(grown[0].bytes, 3932160);
    EXPECT_EQ(grown[0].allocations, 1);
    // Frame #0, the allocator's, is dropped, and with no function name frame #1 keeps only its
    // number and module.
    EXPECT_EQ(grown[0].stack,
              "#1 (/lib/x86_64-linux-gnu/libSDL2-2.0.so.0+0x95111)\n"
              "#2 ConfirmExitWindow::snapshot() /src/frontend/confirmexitwindow.cpp:77:9\n");
    // The draw queue went from 1048576 to 1310720 bytes in the same one allocation: 262144 bytes
    // and 0 allocations of growth.
    EXPECT_EQ(grown[1].bytes, 1310720 - 1048576);
    EXPECT_EQ(grown[1].allocations, 0);
    EXPECT_EQ(grown[1].stack, "#1 KDrawQueue::add() /src/vaziz/src/generic/KDrawQueue.cpp:40:5\n");

    // With maxSites 1 only the largest growth, the surface, is kept.
    ASSERT_EQ(before.grownInto(after, 1).size(), 1u);
    EXPECT_EQ(before.grownInto(after, 1)[0].bytes, 3932160);
    // Backwards only the strings grew.
    const std::vector<SoakHeapProfile::Site> backwards = after.grownInto(before, 5);
    ASSERT_EQ(backwards.size(), 1u);
    // 200000 bytes in 50 before against 100000 in 25 after gives 100000 and 25; the surface is no
    // site of the later profile, so it is never looked at.
    EXPECT_EQ(backwards[0].bytes, 100000);
    EXPECT_EQ(backwards[0].allocations, 25);
    // Compared with itself a profile holds no more anywhere, so no site is grown.
    EXPECT_TRUE(after.grownInto(after, 5).empty());
}

} // namespace
