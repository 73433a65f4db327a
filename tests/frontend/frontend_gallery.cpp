// The entity gallery opened, left and opened again on a real display, as a player goes there
// from the options window and back, with things eaten in between: each opening draws its
// cells and shows the counts of that moment.
#include "programsteps.h"
#include "revisitsteps.h"

#include "KWindow.h"

#include "eatenentitydefs.h"
#include "elemententity.h"
#include "entitygallery.h"
#include "galleryitem.h"
#include "totalentitieseaten.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int GIVE_UP = 20000;
// The first cells' kinds are eaten this many times (and one more for each further cell)
// between the two openings.
constexpr int EATEN = 7;
constexpr int KINDS_EATEN = 3;

// Every cell shows its kind's count of the active profile.
void expectCurrentCounts()
{
    const TotalEntitiesEaten* totals = TotalEntitiesEaten::instance();
    const EntityGallery* shown = revisit::gallery();
    ASSERT_FALSE(shown->getCells().empty());
    for (const auto& cell : shown->getCells()) {
        const EntityNum* record = cell->getEntityNum();
        const auto row = EatenEntityDefs::instance()->getDef(record->index);
        ASSERT_TRUE(row);
        EXPECT_EQ(record->num, totals->getNumEatenSpecificType(row->getName())) << row->getName();
    }
}

// Eats more of the kinds of the first cells, as the end of a level adds what was eaten.
void eatSome()
{
    const EntityGallery* shown = revisit::gallery();
    for (int i = 0; i < KINDS_EATEN; ++i) {
        const auto row = EatenEntityDefs::instance()->getDef(shown->getCells()[static_cast<std::size_t>(i)]->getEntityNum()->index);
        TotalEntitiesEaten::instance()->addEntities(*row->getDef(), EATEN + i);
    }
}

TEST(FrontendGallery, EveryOpeningShowsTheCountsOfThatMoment)
{
    ProgramSteps steps;
    steps.toMainMenu();
    revisit::openOptions(steps);
    revisit::openGallery(steps);
    steps.add(ProgramSteps::STEP, [](KWindow*) { expectCurrentCounts(); });
    revisit::leaveGallery(steps);
    steps.add(ProgramSteps::STEP, [](KWindow*) { eatSome(); });
    revisit::openGallery(steps);
    steps.add(ProgramSteps::STEP, [](KWindow*) {
        expectCurrentCounts();
        EXPECT_GT(TotalEntitiesEaten::instance()->getTotalEntitiesEaten(), 0);
    });
    revisit::leaveGallery(steps);
    revisit::closeOptions(steps);
    EXPECT_EQ(revisit::runSteps(steps, GIVE_UP), 0) << "the run failed (its messages are above)";
}

} // namespace
