// Turns bytes into a sequence of steps on the small demo level of the editor tests
// (tests/editor/commandplayer.h), opened in a level editor on the GUI manager's offscreen
// window: editor commands, undos and redos built as the level editor's tools and menus build
// them, and the mouse and keys as the editor hands them to its tools (presses, drags, moves,
// releases, keys with Ctrl and Shift, frames) with the tool chosen by its index on the tool
// bar, over every slot, so that a tool joins once the editor has it; an empty slot is
// skipped. After every step the selection must name only elements that lie on the layers it
// records; at the end, undoing everything must give the level's starting ".xml" and ".bin"
// bytes, and redoing it the bytes of the end (the files' bytes as the level saves them, made
// in memory). Ctrl+S is not sent, as saving copies the editor's grid into the level. The GUI
// manager, the editor, the level's files and its starting bytes are made once; after each
// input the level is opened again from its files and the editor shown again
// (Session::reset), so that every input starts alike.
// Seeds: seeds/fuzz_editor_commands.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "closinglevelsavewindow.h"
#include "commandhistory.h"
#include "commandplayer.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozetogglebuttongroup.h"
#include "editortestsupport.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"
#include "gridpropertieswindow.h"
#include "layerpropertieswindow.h"
#include "level.h"
#include "leveleditor.h"
#include "levelpropertieswindow.h"
#include "loadlevelwindow.h"
#include "loadmultilevelwindow.h"
#include "multilevellevelswindow.h"
#include "multilevelpropertieswindow.h"
#include "options.h"
#include "savelevelwindow.h"
#include "savemultilevelwindow.h"
#include "toolselect.h"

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

// The editor, made once with the GUI manager, on the small demo level, and the bytes the
// level saves at the start. Each input ends by putting the editor back as it found it.
class Session {
public:
    Session()
    {
        fuzz::quietDebugFile();
        DOZE::Manager::createKWindow();
        DOZE::Manager::instance()->initRun();
        std::filesystem::create_directories(fixture);
        editortest::makeDemoLevel(fixture, editortest::DemoSize::SMALL);
        editor = std::make_unique<LevelEditor>();
        editor->setLevelsFolder(folder);
        editor->setEditableAssetsFolder(folder);
        DOZE::Manager::instance()->addWindow(editor.get());
        reset();
        start = editortest::savedBytes(*editor->getLevel());
    }
    ~Session() { DOZE::Manager::instance()->removeWindow(editor.get()); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The level opened again from its files, with an empty history, no selection and the
    // level's grid (the editor saves into another folder, so that nothing writes them);
    // the editor's dialogs closed; the editor shown again, which deactivates the tool
    // (ending its gesture and hiding its windows) and chooses the paint tool; an empty
    // clipboard; one frame.
    void reset()
    {
        DOZE::Window* const dialogs[] = {
            editor->getLayerDialog(),          editor->getLevelDialog(),
            editor->getGridDialog(),           editor->getSaveMultiLevelDialog(),
            editor->getSaveLevelDialog(),      editor->getLoadLevelDialog(),
            editor->getLoadMultiLevelDialog(), editor->getStagesDialog(),
            editor->getMultiLevelDialog(),     editor->getClosingLevelSaveWindow()};
        for (DOZE::Window* dialog : dialogs)
            dialog->setVisible(false);
        editor->setLevelsFolder(fixture);
        editor->loadLevel(LEVEL);
        editor->setLevelsFolder(folder);
        editor->setVisible(false);
        editor->setVisible(true);
        // Copying the empty selection empties the select tool's clipboard; a frame deletes
        // the layer list's old boxes.
        static_cast<ToolSelect*>(editor->getTool(LevelEditor::TOOL_SELECT))->copy();
        editor->updateSelf();
    }

    LevelEditor& getEditor() { return *editor; }
    const LevelFiles& getStart() const { return start; }

private:
    static constexpr const char* LEVEL = "demo";

    editortest::DefinitionsInstalled definitions;
    // The editor's levels folder, and the level's own.
    const std::string folder = fuzz::scratchFolder() + "editor/";
    const std::string fixture = folder + "fixture/";
    std::unique_ptr<LevelEditor> editor;
    LevelFiles start;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Session session;
    LevelEditor& editor = session.getEditor();
    Level& level = *editor.getLevel();
    CommandHistory& history = *editor.getCommandHistory();
    editortest::CommandPlayer player(level, editor, history);
    ToolDriver tools(editor);

    editortest::ByteSource bytes(data, size);
    // A menu of the editor can replace its document (and with it the history): the steps
    // end there, with nothing to compare.
    bool sameLevel = true;
    for (int step = 0; step < MAX_STEPS && !bytes.exhausted() && sameLevel; ++step) {
        std::string last;
        if (bytes.pick(8) < TOOL_SHARE) {
            tools.step(bytes);
            last = tools.lastStep();
        } else {
            player.step(bytes);
            last = player.getSteps().empty() ? "" : player.getSteps().back();
        }
        sameLevel = editor.getLevel() == &level;
        std::string problem;
        if (sameLevel && !player.selectionConsistent(problem)) {
            finding(problem + " after " + last);
        }
    }
    if (sameLevel) {
        const LevelFiles end = editortest::savedBytes(level);
        const int executed = history.getCurrent() + 1;
        if (executed == 0) {
            // Nothing to undo or redo: the end must be the start.
            if (!(end == session.getStart())) {
                finding("the level changed outside the history");
            }
        } else {
            player.undoAll();
            if (!(editortest::savedBytes(level) == session.getStart())) {
                finding("undoing everything does not give the starting bytes");
            }
            for (int i = 0; i < executed; ++i) {
                history.redo();
            }
            if (!(editortest::savedBytes(level) == end)) {
                finding("redoing everything does not give the bytes of the end");
            }
        }
    }
    session.reset();
    return 0;
}
