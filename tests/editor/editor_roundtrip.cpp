#include <gtest/gtest.h>

#include "commandhistory.h"
#include "commandplayer.h"
#include "editortestsupport.h"
#include "level.h"

namespace {

class RoundTripTest : public ::testing::TestWithParam<unsigned> {
protected:
    editortest::DefinitionsInstalled definitions;
};

// A seeded random sequence of commands, undos and redos on the demo level: the selection
// stays on existing layers throughout; undoing everything gives the level's starting bytes,
// and redoing all of it the bytes of the end.
TEST_P(RoundTripTest, UndoAllGivesTheStartAndRedoAllTheEnd)
{
    const std::string folder = editortest::freshFolder("roundtrip" + std::to_string(GetParam()));
    std::unique_ptr<Level> level = editortest::makeDemoLevel(folder);
    editortest::FakeEditor editor(level->getElementEngine());
    CommandHistory history;
    editortest::CommandPlayer player(*level, editor, history);
    const LevelFiles start = editortest::savedBytes(*level);
    ASSERT_FALSE(start.bin.empty());

    const std::vector<std::uint8_t> bytes = editortest::seededBytes(GetParam(), 3000);
    editortest::ByteSource source(bytes.data(), bytes.size());
    while (player.step(source)) {
        std::string problem;
        ASSERT_TRUE(player.selectionConsistent(problem))
            << problem << " after " << player.getSteps().back() << " (step "
            << player.getSteps().size() << ")";
    }
    const LevelFiles end = editortest::savedBytes(*level);
    const int executed = history.getCurrent() + 1;
    ASSERT_GT(executed, 0);

    player.undoAll();
    EXPECT_TRUE(editortest::savedBytes(*level) == start);
    EXPECT_TRUE(editor.selection.empty());
    for (int i = 0; i < executed; ++i) {
        history.redo();
    }
    EXPECT_TRUE(editortest::savedBytes(*level) == end);
    std::string problem;
    EXPECT_TRUE(player.selectionConsistent(problem)) << problem;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoundTripTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

} // namespace
