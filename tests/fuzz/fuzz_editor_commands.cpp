// Turns bytes into a sequence of steps on the demo level of the editor tests
// (tests/editor/commandplayer.h), opened in a level editor of its own on the GUI manager's
// offscreen window: editor commands, undos and redos built as the level editor's tools and
// menus build them, and the mouse and keys as the editor hands them to its tools (presses,
// drags, moves, releases, keys with Ctrl and Shift, frames) with the tool chosen by its index
// on the tool bar, over every slot, so that a tool joins once the editor has it; an empty
// slot is skipped. After every step the selection must name only elements that lie on the
// layers it records; at the end, undoing everything must give the level's starting ".xml"
// and ".bin" bytes, and redoing it the bytes of the end. Ctrl+S is not sent, as saving
// copies the editor's grid into the level. Seeds: seeds/fuzz_editor_commands.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commandhistory.h"
#include "commandplayer.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozetogglebuttongroup.h"
#include "editortestsupport.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"
#include "level.h"
#include "leveleditor.h"
#include "options.h"

namespace {

// Longer inputs only repeat what shorter ones reach.
constexpr int MAX_STEPS = 300;
// Of every eight steps, this many go to the tools, the rest to the command player.
constexpr int TOOL_SHARE = 3;

void finding(const std::string& what)
{
    std::fprintf(stderr, "fuzz_editor_commands: %s\n", what.c_str());
    std::abort();
}

// The keys the editor and its tools react to: arrows, letters, the digits 1 and 2, Delete.
std::vector<int> editorKeys()
{
    std::vector<int> keys = {0, 1, 2, 3, 52, 53, 95};
    for (int key = DOZE::Input::KEY_A; key < DOZE::Input::KEY_A + 26; ++key)
        keys.push_back(key);
    return keys;
}

// The mouse messages, as the window tree delivers them to the editor.
struct PointerMessage {
    const char* name;
    void (*send)(LevelEditor& editor, int x, int y, int button);
};
// clang-format off
const PointerMessage POINTER_MESSAGES[] = {
    {"press",           [](LevelEditor& e, int x, int y, int b) { e.messageMousePressed(x, y, b); }},
    {"drag",            [](LevelEditor& e, int x, int y, int b) { e.messageMouseDrag(x, y, b, true); }},
    {"move",            [](LevelEditor& e, int x, int y, int b) { e.messageMouseMove(x, y, b, true); }},
    {"release",         [](LevelEditor& e, int x, int y, int b) { e.messageMouseReleased(x, y, b); }},
    {"release outside", [](LevelEditor& e, int x, int y, int b) { e.messageMouseReleasedOut(x, y, b); }},
};
// clang-format on
constexpr int NUM_POINTER_MESSAGES = sizeof(POINTER_MESSAGES) / sizeof(POINTER_MESSAGES[0]);

// Mouse and keys to the editor, and its frames.
class ToolDriver {
public:
    explicit ToolDriver(LevelEditor& editor) : editor(editor) {}

    void step(editortest::ByteSource& bytes)
    {
        const int which = bytes.pick(NUM_POINTER_MESSAGES + 3);
        if (which == 0) {
            chooseTool(bytes.pick(LevelEditor::NUM_TOOLS));
            return;
        }
        if (which == 1) {
            key(bytes);
        } else if (which == 2) {
            last = "frame";
            editor.updateSelf();
        } else {
            const PointerMessage& message = POINTER_MESSAGES[which - 3];
            const int x = bytes.range(0, Options::instance()->getWidth() - 1);
            const int y = bytes.range(0, Options::instance()->getHeight() - 1);
            // A press chooses the button that the gesture holds.
            if (&message == &POINTER_MESSAGES[0])
                button = bytes.pick(3);
            last = std::string(message.name) + " " + std::to_string(x) + "," + std::to_string(y);
            message.send(editor, x, y, button);
        }
    }

    const std::string& lastStep() const { return last; }

private:
    void chooseTool(int index)
    {
        last = "tool " + std::to_string(index);
        if (editor.getTool(static_cast<LevelEditor::ToolKind>(index)) != nullptr)
            editor.itemSelected(editor.getToolBar(), index);
    }

    void key(editortest::ByteSource& bytes)
    {
        static const std::vector<int> keys = editorKeys();
        DOZE::DEvent e;
        e.type = bytes.flag() ? DOZE::DEvent::TYPE_KEY_DOWN : DOZE::DEvent::TYPE_KEY_UP;
        e.key = keys[static_cast<std::size_t>(bytes.pick(static_cast<int>(keys.size())))];
        e.control = bytes.flag();
        e.shift = bytes.flag();
        last = "key " + std::to_string(e.key) + (e.control ? " ctrl" : "") +
               (e.type == DOZE::DEvent::TYPE_KEY_DOWN ? " down" : " up");
        if (e.control && e.key == DOZE::Input::KEY_A + ('S' - 'A'))
            return;
        editor.messageCallback(e);
    }

    LevelEditor& editor;
    int button = 0;
    std::string last;
};

void setUp()
{
    static editortest::DefinitionsInstalled definitions;
    static const bool done = [] {
        fuzz::quietDebugFile();
        DOZE::Manager::createKWindow();
        DOZE::Manager::instance()->initRun();
        return true;
    }();
    (void)done;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setUp();
    static const std::string folder = fuzz::scratchFolder() + "editor/";
    // The demo level's files, written once (nothing writes them again), opened in a new
    // editor for each input as the user opens a level.
    static const bool made = [] {
        std::filesystem::create_directories(folder);
        editortest::makeDemoLevel(folder);
        return true;
    }();
    (void)made;
    auto editor = std::make_unique<LevelEditor>();
    editor->setLevelsFolder(folder);
    editor->setEditableAssetsFolder(folder);
    editor->loadLevel("demo");
    DOZE::Manager::instance()->addWindow(editor.get());
    editor->setVisible(false);
    editor->setVisible(true);
    Level& level = *editor->getLevel();
    CommandHistory& history = *editor->getCommandHistory();
    editortest::CommandPlayer player(level, *editor, history);
    ToolDriver tools(*editor);
    const editortest::LevelBytes start = editortest::savedBytes(level, folder);

    editortest::ByteSource bytes(data, size);
    for (int step = 0; step < MAX_STEPS && !bytes.exhausted(); ++step) {
        std::string last;
        if (bytes.pick(8) < TOOL_SHARE) {
            tools.step(bytes);
            last = tools.lastStep();
        } else {
            player.step(bytes);
            last = player.getSteps().empty() ? "" : player.getSteps().back();
        }
        std::string problem;
        if (!player.selectionConsistent(problem)) {
            finding(problem + " after " + last);
        }
    }
    const editortest::LevelBytes end = editortest::savedBytes(level, folder);
    const int executed = history.getCurrent() + 1;
    player.undoAll();
    if (!(editortest::savedBytes(level, folder) == start)) {
        finding("undoing everything does not give the starting bytes");
    }
    for (int i = 0; i < executed; ++i) {
        history.redo();
    }
    if (!(editortest::savedBytes(level, folder) == end)) {
        finding("redoing everything does not give the bytes of the end");
    }
    DOZE::Manager::instance()->removeWindow(editor.get());
    return 0;
}
