// Turns bytes into a sequence of editor commands, undos and redos on the demo level of the
// editor tests (tests/editor/commandplayer.h), built as the level editor's tools and menus
// build them. After every step the selection must name only elements that lie on the layers
// it records; at the end, undoing everything must give the level's starting ".xml" and ".bin"
// bytes, and redoing it the bytes of the end. Seeds: seeds/fuzz_editor_commands.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "commandhistory.h"
#include "commandplayer.h"
#include "editortestsupport.h"
#include "fuzzsupport.h"
#include "level.h"

namespace {

// Longer inputs only repeat what shorter ones reach.
constexpr int MAX_STEPS = 300;

void finding(const std::string& what)
{
    std::fprintf(stderr, "fuzz_editor_commands: %s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static editortest::DefinitionsInstalled definitions;
    static const std::string folder = fuzz::scratchFolder() + "editor/";
    static const bool made = [] {
        std::filesystem::create_directories(folder);
        return true;
    }();
    (void)made;

    std::unique_ptr<Level> level = editortest::makeDemoLevel(folder);
    editortest::FakeEditor editor;
    CommandHistory history;
    editortest::CommandPlayer player(*level, editor, history);
    const editortest::LevelBytes start = editortest::savedBytes(*level, folder);

    editortest::ByteSource bytes(data, size);
    for (int step = 0; step < MAX_STEPS && player.step(bytes); ++step) {
        std::string problem;
        if (!player.selectionConsistent(problem)) {
            finding(problem + " after " + player.getSteps().back());
        }
    }
    const editortest::LevelBytes end = editortest::savedBytes(*level, folder);
    const int executed = history.getCurrent() + 1;
    player.undoAll();
    if (!(editortest::savedBytes(*level, folder) == start)) {
        finding("undoing everything does not give the starting bytes");
    }
    for (int i = 0; i < executed; ++i) {
        history.redo();
    }
    if (!(editortest::savedBytes(*level, folder) == end)) {
        finding("redoing everything does not give the bytes of the end");
    }
    return 0;
}
