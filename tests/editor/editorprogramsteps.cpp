/*
 * Scripted steps that drive the running level editor and animation editor through clicks, key
 * events and waits, each queued on a ProgramSteps for later execution, plus checks of the window's
 * picture and of the levels folder's files. Lookups such as editor() are inside the step lambdas,
 * so every step finds its windows as they are when it runs, not when the script is built.
 * runEditors starts the program with "-editors" in a child run with a test screen installed.
 * runEditor wraps it with a fresh copy of the demo levels, opens the level editor, and quits
 * through the closing question's Don't Save.
 */
#include "editorprogramsteps.h"

#include "addlevelwindow.h"
#include "animationeditor.h"
#include "closinglevelsavewindow.h"
#include "darklines.h"
#include "dozecheckbox.h"
#include "dozemenubar.h"
#include "dozemanager.h"
#include "dozemenubutton.h"
#include "dozetogglebuttongroup.h"
#include "editornoticewindow.h"
#include "editortestsupport.h"
#include "mainmenu.h"
#include "multilevellevelswindow.h"
#include "programrun.h"
#include "screentest.h"
#include "spritetoscreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace editorsteps {

namespace {

constexpr int CHANNEL_TOLERANCE = 12;
// At most this share of a screen's pixels may differ from its stored picture, OpenGL's. SDL's
// software renderer rounds the edges of turned creatures on its own (at most 2706 of 480,000
// pixels); pictures drawn a texel short differ at 10182 to 35106.
constexpr double PIXEL_SHARE = 0.0135;
// A name is appended right after this with ".png" added, so the folder string must end with a
// separator for the files to be found inside it.
const std::string REFERENCE_FOLDER = GOO_EDITOR_REFERENCE_DIR;

} // namespace

LevelEditor* editor() { return screen<LevelEditor>(LevelEditor::NAME); }

void openLevelEditor(ProgramSteps& steps, const std::string& levels)
{
    // This runs before the main menu is reached, so the editor already points at the copied folder
    // when it opens.
    steps.add(1, [levels](KWindow*) {
        ASSERT_NE(editor(), nullptr) << "-editors makes the level editor";
        editor()->setLevelsFolder(levels);
        editor()->setEditableAssetsFolder(levels);
    });
    steps.toMainMenu();
    // Button 0 of the main menu is the level editor's; openAnimationEditor uses button 1.
    steps.click(
        [] { return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getEditorButton(0)); });
    steps.waitUntil([](KWindow*) { return settled(editor()); });
}

void clickMenuItem(ProgramSteps& steps, LevelEditor::MenuItem item)
{
    // The menu's button comes first, because the item's own button is only clicked once its menu
    // has opened.
    steps.click([item] {
        return ProgramSteps::centre(
            *editor()->getMenuBar()->getItemButton(LevelEditor::getMenuOf(item)));
    });
    steps.click([item] { return ProgramSteps::centre(*editor()->getMenuItem(item)); });
}

void chooseTool(ProgramSteps& steps, LevelEditor::ToolKind kind)
{
    steps.click([kind] { return ProgramSteps::centre(*editor()->getToolBar()->getButton(kind)); });
}

ProgramSteps::Point pixelOf(const DOZE::Vector2d& p)
{
    // A fresh view, set up as the editor's view of its selected layer, converts sprite
    // coordinates. Each coordinate is rounded to the nearest pixel, so 412.5 becomes 413.
    SpriteToScreen view;
    view.setIsLevelEditor(true);
    editor()->setViewToSelectedLayer(view);
    return {static_cast<int>(std::lround(view.spriteToScreenX(p.x))),
            static_cast<int>(std::lround(view.spriteToScreenY(p.y)))};
}

void selectAt(ProgramSteps& steps, ToolSelect::Filter filter, const DOZE::Vector2d& at)
{
    chooseTool(steps, LevelEditor::TOOL_SELECT);
    // The filter box is clicked before the element, so only elements of that kind are picked at
    // the point.
    steps.click([filter] {
        auto* select = dynamic_cast<ToolSelect*>(editor()->getTool(LevelEditor::TOOL_SELECT));
        return ProgramSteps::centre(*select->getFilterBox(filter));
    });
    steps.click([at] { return pixelOf(at); });
    // ARRIVE updates later, exactly one element must be selected; any other count stops the step.
    steps.add(ARRIVE, [](KWindow*) { ASSERT_EQ(editor()->getSelection().elements.size(), 1u); });
}

void expectLooksLike(KWindow* window, const std::string& name)
{
    // The picture is taken at WIDTH by HEIGHT whatever display the run uses.
    const screentest::Pixels picture = programrun::windowPicture(window, WIDTH, HEIGHT);
    ASSERT_FALSE(picture.empty()) << name << ": the window is not on the screen";
    const std::string reference = REFERENCE_FOLDER + name + ".png";
    // A negative count means no stored picture could be read, which the first expectation reports.
    const int differing =
        screentest::compareWithReference(picture, WIDTH, HEIGHT, reference, CHANNEL_TOLERANCE);
    EXPECT_GE(differing, 0) << name << ": no stored picture";
    EXPECT_LE(differing, WIDTH * HEIGHT * PIXEL_SHARE)
        << name << " differs from its stored picture";
    // This second check is separate from the pixel count: it lists places that are dark in the
    // window but lit in the stored picture, and any such place fails.
    const std::string darkLines = screentest::darkLinesAgainstReference(
        picture, WIDTH, HEIGHT, reference, screentest::rendererName(window));
    EXPECT_TRUE(darkLines.empty()) << name << ": dark where the stored picture is lit:\n"
                                   << darkLines;
}

namespace {

// The search goes depth first and stops at the first field showing its caret. A hidden window's
// children are not searched, so a caret under a hidden parent does not count.
bool showsCaret(const DOZE::Window& window)
{
    if (!window.isVisible())
        return false;
    const auto* field = dynamic_cast<const DOZE::TextInput*>(&window);
    if (field != nullptr && field->isCaretVisible())
        return true;
    const std::vector<DOZE::Window*>& children = window.getChildren();
    return std::any_of(children.begin(), children.end(),
                       [](const DOZE::Window* child) { return showsCaret(*child); });
}

} // namespace

void expectLooksLikeWithoutCaret(ProgramSteps& steps, const std::string& name)
{
    // Waiting from the root covers every field on screen, not only the one that last had the
    // keyboard.
    steps.waitUntil([](KWindow*) { return !showsCaret(*DOZE::Manager::instance()->getRoot()); });
    // A caret stays hidden for half a second: many updates more than the one step.
    steps.add(1, [name](KWindow* window) { expectLooksLike(window, name); });
}

bool drawnAt(KWindow* window, const ProgramSteps::Point& p)
{
    // The manager's current size is used here, so the index matches the window as it is, unlike
    // expectLooksLike's fixed size.
    const int width = DOZE::Manager::instance()->getWidth();
    const screentest::Pixels picture =
        programrun::windowPicture(window, width, DOZE::Manager::instance()->getHeight());
    if (picture.empty())
        return false;
    // Three bytes per pixel, row by row: the point (10, 2) at width 800 starts at byte (2 × 800 +
    // 10) × 3 = 4830.
    const std::size_t at = (static_cast<std::size_t>(p.y) * width + p.x) * 3;
    // A pixel with bytes below 16, above 240 and below 16 counts as the green background.
    return !(picture[at] < 16 && picture[at + 1] > 240 && picture[at + 2] < 16);
}

void clickButton(ProgramSteps& steps, const std::function<DOZE::Window*()>& button)
{
    // button() is called in both steps, so the rectangle is looked up again when each step runs.
    steps.add(ProgramSteps::STEP, [button](KWindow* window) {
        EXPECT_TRUE(drawnAt(window, ProgramSteps::centre(*button())))
            << "no button drawn at the centre of its rectangle";
    });
    steps.click([button] { return ProgramSteps::centre(*button()); });
}

void type(ProgramSteps& steps, const std::string& text)
{
    steps.add(ProgramSteps::STEP,
              [text](KWindow* window) { EXPECT_TRUE(screentest::typeText(window, text)) << text; });
}

void pressCtrl(ProgramSteps& steps, SDL_Scancode key)
{
    // Four separate steps in this order: Ctrl goes down before the key and comes up after it, so
    // the key is seen with Ctrl held.
    for (const auto& press :
         {std::make_pair(SDL_SCANCODE_LCTRL, SDL_KEYDOWN), std::make_pair(key, SDL_KEYDOWN),
          std::make_pair(key, SDL_KEYUP), std::make_pair(SDL_SCANCODE_LCTRL, SDL_KEYUP)})
        steps.add(ProgramSteps::STEP, [press](KWindow* window) {
            screentest::pushKey(window, press.first, press.second);
        });
}

void closeNotice(ProgramSteps& steps)
{
    // The notice must be settled before its Cancel is clicked, and the step after that waits until
    // it is hidden.
    steps.waitUntil([](KWindow*) { return settled(editor()->getNoticeDialog()); });
    clickButton(steps, [] { return editor()->getNoticeDialog()->getCancelButton(); });
    steps.waitUntil([](KWindow*) { return !editor()->getNoticeDialog()->isVisible(); });
}

void runEditors(const std::function<void(ProgramSteps&)>& script, const Display& display,
                const std::function<void()>& afterRun)
{
    // The display is checked before anything is written, and a fresh preferences folder gets the
    // window size and the last option set.
    programrun::requireDisplay(display.renderer);
    const std::string preferences = programrun::freshPreferences();
    programrun::writeOptions(preferences, display.width, display.height, true);
    const programrun::TestScreen testScreen;
    // The test screen is installed only for the child run and removed after it, so later tests do
    // not see it.
    ScreenInfo::install(&testScreen);
    const int run = programrun::runInChild([&] {
        ProgramSteps steps;
        script(steps);
        // afterRun runs only after the steps have ended the program, and it runs inside the child.
        EXPECT_EQ(steps.run(GIVE_UP, "-editors").exitCode, 0);
        if (afterRun)
            afterRun();
    });
    ScreenInfo::install(nullptr);
    // A non-zero result covers failures the child reported through its own expectations.
    EXPECT_EQ(run, 0) << "the run failed (its messages are above)";
}

void runEditor(const std::string& levelsName, const std::function<void(ProgramSteps&)>& script,
               const Display& display)
{
    // Each run edits its own copy, which is deleted after the run, so runs with different names do
    // not share files.
    const std::string levels = editortest::copyOfDemoLevels(levelsName);
    runEditors(
        [&](ProgramSteps& steps) {
            openLevelEditor(steps, levels);
            script(steps);
            // ARRIVE updates after the script, the window is asked to close, which brings up the
            // closing question whose Don't Save ends the program.
            steps.add(ARRIVE, [](KWindow* window) { programrun::requestWindowClose(window); });
            steps.waitUntil(
                [](KWindow*) { return editor()->getClosingLevelSaveWindow()->isVisible(); });
            clickButton(steps,
                        [] { return editor()->getClosingLevelSaveWindow()->getDontSaveButton(); });
        },
        display);
    std::filesystem::remove_all(levels);
}

AnimationEditor* animationEditor() { return screen<AnimationEditor>(AnimationEditor::NAME); }

void openAnimationEditor(ProgramSteps& steps)
{
    steps.toMainMenu();
    steps.click(
        [] { return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getEditorButton(1)); });
    // Being visible is not enough; the editor must also have settled before any click.
    steps.waitUntil(
        [](KWindow*) { return animationEditor()->isVisible() && settled(animationEditor()); });
}

MultiLevelLevelsWindow* stagesWindow() { return editor()->getStagesDialog(); }
AddLevelWindow* addLevelDialog() { return stagesWindow()->getAddLevelWindow(); }
EditorNoticeWindow* levelNotice() { return editor()->getNoticeDialog(); }

void openStages(ProgramSteps& steps)
{
    clickMenuItem(steps, LevelEditor::MULTILEVEL_LEVELS);
    steps.waitUntil([](KWindow*) { return settled(stagesWindow()); });
}

void closeStages(ProgramSteps& steps)
{
    clickButton(steps, [] { return stagesWindow()->getButton(MultiLevelLevelsWindow::OK); });
    steps.waitUntil([](KWindow*) { return !stagesWindow()->isVisible(); });
}

void addStage(ProgramSteps& steps, const std::string& name)
{
    clickButton(steps, [] { return stagesWindow()->getButton(MultiLevelLevelsWindow::ADD); });
    typeAfresh(steps, addLevelDialog, name);
}

void newMultiLevelWithStage(ProgramSteps& steps, const std::string& name)
{
    clickMenuItem(steps, LevelEditor::NEW_MULTILEVEL);
    // The stages window is only opened once the new multilevel exists.
    steps.waitUntil([](KWindow*) { return editor()->getMultiLevel() != nullptr; });
    openStages(steps);
    addStage(steps, name);
    steps.waitUntil([](KWindow*) { return !addLevelDialog()->isVisible(); });
}

void closeNoticeIfShown(ProgramSteps& steps)
{
    // Whether the notice is shown is only known when the steps run, so the choice to close it is
    // made then.
    steps.addWhenDue([](ProgramSteps& due) {
        if (levelNotice()->isVisible())
            closeNotice(due);
    });
}

void addLayers(ProgramSteps& steps, int count)
{
    // A count of zero or less adds no clicks.
    for (int i = 0; i < count; ++i)
        clickMenuItem(steps, LevelEditor::ADD_LAYER);
}

void expectTypingGoesOn(ProgramSteps& steps, const std::function<DOZE::TextInput*()>& field,
                        const std::string& typed)
{
    // Shared so that the text read in the first step reaches the check in the last. It is read
    // when the step runs, not when the script is built.
    auto before = std::make_shared<std::string>();
    steps.add(ProgramSteps::STEP, [field, before](KWindow*) { *before = field()->getText(); });
    type(steps, typed);
    steps.add(ProgramSteps::STEP, [field, before, typed](KWindow*) {
        EXPECT_EQ(field()->getText(), *before + typed) << "the keys did not reach the field";
    });
}

std::shared_ptr<editortest::FolderFiles> keepFiles(ProgramSteps& steps)
{
    // The snapshot is filled only when this step runs. Callers pass the pointer on to later steps
    // such as expectChanged, which read it then.
    auto kept = std::make_shared<editortest::FolderFiles>();
    steps.add(ProgramSteps::STEP,
              [kept](KWindow*) { *kept = editortest::folderFiles(editor()->getLevelsFolder()); });
    return kept;
}

void expectChanged(ProgramSteps& steps, const std::shared_ptr<editortest::FolderFiles>& kept,
                   std::vector<std::string> named)
{
    // Sorted to match changedFiles, which returns its paths in order.
    std::sort(named.begin(), named.end());
    steps.add(ARRIVE, [kept, named](KWindow*) {
        EXPECT_EQ(
            editortest::changedFiles(*kept, editortest::folderFiles(editor()->getLevelsFolder())),
            named);
    });
}

} // namespace editorsteps
