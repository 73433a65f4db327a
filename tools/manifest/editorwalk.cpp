#include "editorwalk.h"

#include "animationeditor.h"
#include "answerdialog.h"
#include "closinglevelsavewindow.h"
#include "confirmwindow.h"
#include "dguiinit.h"
#include "dozemanager.h"
#include "dozetextinput.h"
#include "dozetogglebuttongroup.h"
#include "editorwindows.h"
#include "elemententitydefeditor.h"
#include "KMiscTools.h"
#include "leveleditor.h"
#include "levelfilewindow.h"
#include "multilevel.h"
#include "multilevellevelswindow.h"
#include "options.h"
#include "screeninfo.h"
#include "screenwalk.h"
#include "toolpaint.h"
#include "topwindows.h"

#include <functional>
#include <iterator>
#include <vector>

namespace editorwalk {

namespace {

// Frames a window or a tool is shown for: its first update and draw, and a little more.
constexpr int SHOW_FRAMES = 3;
// A file name the file windows refuse, so that they say why.
const char* const REFUSED_NAME = "../refused";
// The longest question the editors ask: whether to replace a level of a long name.
const char* const LONG_QUESTION = "\"bone1_stage1_the_longer_copy\" exists. Replace it?";
// Stages of the demo data, for the stages window.
const char* const STAGES[] = {"bone1_stage1", "bone1_stage2", "bone1_stage3"};
// A multilevel of more stages than any screen shows rows for.
constexpr int MANY_STAGES = 30;

// A desktop of the walked size, so that a window of that size fits it.
class WalkedScreen : public ScreenInfo {
public:
    WalkedScreen(int width, int height) : width(width), height(height) {}
    int getDesktopWidth() const override { return width; }
    int getDesktopHeight() const override { return height; }
    bool checkWindowedMode(int w, int h) const override { return w <= width && h <= height; }
    void enumerateModes(const std::function<void(int, int, int)>& add) const override
    {
        add(width, height, BITS_PER_PIXEL);
    }

private:
    static constexpr int BITS_PER_PIXEL = 32;
    int width, height;
};

void show(DOZE::Window& window)
{
    window.setVisible(true);
    window.setAlwaysActive(true);
}

void hide(DOZE::Window& window)
{
    window.setVisible(false);
    window.setAlwaysActive(false);
}

// Each editor dialog among the window's children that takes the whole screen's mouse, shown
// over the window for a few frames and then hidden again, with the dialogs it holds in turn;
// a file window also with a refused name, a yes-or-no question with a long question. The
// dialogs that are part of a tool come with the tool.
void walkDialogs(DOZE::Window& window, TextFitCheck& check, bool nested)
{
    const std::vector<DOZE::Window*> children = window.getChildren();
    for (DOZE::Window* child : children) {
        auto* question = dynamic_cast<ConfirmWindow*>(child);
        if (child->isVisible() ||
            (dynamic_cast<AnswerDialog*>(child) == nullptr && question == nullptr) ||
            !(nested || child->getFullScreenContains()))
            continue;
        if (question != nullptr)
            question->setLabelText(LONG_QUESTION);
        show(*child);
        window.moveChildToTop(child);
        screenwalk::walkFrames(SHOW_FRAMES, &check);
        if (auto* files = dynamic_cast<LevelFileWindow*>(child)) {
            files->getNameInput()->setText(REFUSED_NAME);
            files->buttonReleased(files->getFirstButton());
            screenwalk::walkFrames(SHOW_FRAMES, &check);
        }
        walkDialogs(*child, check, true);
        hide(*child);
    }
}

// The stages window with a row for each stage of a new multilevel of the demo level's
// stages, and again with the stages repeated to many more rows than fit the screen.
void walkStages(LevelEditor& editor, TextFitCheck& check)
{
    for (const int count : {static_cast<int>(std::size(STAGES)), MANY_STAGES}) {
        editor.newMultiLevel();
        MultiLevel* multiLevel = editor.getMultiLevel();
        if (multiLevel == nullptr)
            return;
        for (int i = 0; i < count; ++i)
            multiLevel->addLevel(STAGES[i % std::size(STAGES)]);
        editor.setCurrentLevelIndex(0);
        editor.showMultiLevelLevelsWindow();
        screenwalk::walkFrames(SHOW_FRAMES, &check);
        hide(*editor.getStagesDialog());
    }
}

void walkLevelEditor(LevelEditor& editor, TextFitCheck& check)
{
    show(editor);
    screenwalk::walkFrames(SHOW_FRAMES, &check);
    auto* paint = dynamic_cast<ToolPaint*>(editor.getTool(LevelEditor::TOOL_PAINT));
    for (int mode = 0; paint != nullptr && mode < ToolPaint::NUM_MODES; ++mode) {
        paint->getModeButtons()->setSelectedIndex(mode);
        screenwalk::walkFrames(SHOW_FRAMES, &check);
    }
    // The select tool last: its dialogs are walked with it.
    for (int tool : {LevelEditor::TOOL_INTERSECTION, LevelEditor::TOOL_PATH,
                     LevelEditor::TOOL_RULER, LevelEditor::TOOL_PAINT, LevelEditor::TOOL_SELECT}) {
        editor.getToolBar()->setSelectedIndex(tool);
        screenwalk::walkFrames(SHOW_FRAMES, &check);
    }
    editor.getClosingLevelSaveWindow()->setVars(&editor, LevelEditor::GO_TO_MAIN_MENU, "");
    walkDialogs(editor, check, false);
    walkStages(editor, check);
    hide(editor);
}

void walkOtherEditor(DOZE::Window& editor, TextFitCheck& check)
{
    show(editor);
    screenwalk::walkFrames(SHOW_FRAMES, &check);
    walkDialogs(editor, check, true);
    hide(editor);
}

} // namespace

void walkEditors(int width, int height, TextFitCheck& check)
{
    const WalkedScreen screen(width, height);
    ScreenInfo::install(&screen);
    Options* options = Options::instance();
    options->setWindowed(true);
    options->setWidth(width);
    options->setHeight(height);
    TopWindows::setEditorsMaker(makeEditorWindows);
    KMiscTools::initMiscTools();
    DGUIinit();
    DOZE::Manager* manager = DOZE::Manager::instance();
    if (auto* editor = dynamic_cast<LevelEditor*>(manager->getChild(LevelEditor::NAME)))
        walkLevelEditor(*editor, check);
    for (const char* name : {AnimationEditor::NAME, ElementEntityDefEditor::NAME})
        if (DOZE::Window* editor = manager->getChild(name))
            walkOtherEditor(*editor, check);
    DGUIfini();
    TopWindows::setEditorsMaker(TopWindows::EditorsMaker());
    ScreenInfo::install(nullptr);
}

} // namespace editorwalk
