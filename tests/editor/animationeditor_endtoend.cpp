// The animation editor and the entity-definition editor as a designer meets them, on a real
// display: the program started with "-editors", the main menu's "Animations" button, a demo
// animation chosen, shown and played (screenshot), then "Exit" and the "Entity Def Editor"
// button, a creature chosen with a circle added to its shapes (screenshot). The pictures are
// left in the build folder ("editorscreens/") for a look by eye. And the animation editor's
// Add and Set Anim clicked as a designer clicks them, with "animationdefs.xml" watched.
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"

#include "KWindow.h"

#include "animationeditor.h"
#include "dozeanimationdefs.h"
#include "dozelistbox.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "editornoticewindow.h"
#include "elemententity.h"
#include "elemententitydefeditor.h"
#include "intersectioneditor.h"
#include "mainmenu.h"
#include "settingstestsupport.h"
#include "shapedefs.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr int GIVE_UP = 6000;
constexpr int PLAY_UPDATES = 20;
const std::string ANIMATION = "fish_swim";
// At least this share of the middle of the screen is drawn over the background.
constexpr double DRAWN_SHARE = 0.001;

AnimationEditor* animations() { return screen<AnimationEditor>(AnimationEditor::NAME); }
ElementEntityDefEditor* definitions()
{
    return screen<ElementEntityDefEditor>(ElementEntityDefEditor::NAME);
}

// The window's picture as the X screen shows it, saved as a PNG; the share of its middle
// quarter whose colour is not the background's.
double screenshot(KWindow* window, const std::string& name, const unsigned char background[3])
{
    const screentest::Pixels picture = programrun::windowPicture(window, WIDTH, HEIGHT);
    if (picture.empty())
        return 0.0;
    long drawn = 0, middle = 0;
    for (int y = HEIGHT * 3 / 8 + 1; y < HEIGHT * 5 / 8; ++y)
        for (int x = WIDTH * 3 / 8 + 1; x < WIDTH * 5 / 8; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * WIDTH + x) * 3;
            bool same = true;
            for (int c = 0; c < 3; ++c)
                same = same && std::abs(picture[at + c] - background[c]) < 16;
            drawn += same ? 0 : 1;
            ++middle;
        }
    const std::string folder = GOO_EDITOR_SCREENS_DIR;
    std::filesystem::create_directories(folder);
    EXPECT_NE(stbi_write_png((folder + name).c_str(), WIDTH, HEIGHT, 3, picture.data(), WIDTH * 3),
              0);
    return static_cast<double>(drawn) / middle;
}

// The program started with "-editors" on the display, in a child process: the steps the
// script adds, then afterRun once the program has ended.
void runEditors(const std::function<void(ProgramSteps&)>& script,
                const std::function<void()>& afterRun = {})
{
    programrun::requireDisplay();
    const std::string preferences = programrun::freshPreferences();
    programrun::writeOptions(preferences, WIDTH, HEIGHT, true);
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);
    const int status = programrun::runInChild([&] {
        ProgramSteps steps;
        script(steps);
        const programrun::Result result = steps.run(GIVE_UP, "-editors");
        EXPECT_EQ(result.exitCode, 0);
        if (afterRun)
            afterRun();
    });
    EXPECT_EQ(status, 0);
}

void openAnimationEditor(ProgramSteps& steps)
{
    steps.toMainMenu();
    steps.click(
        [] { return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getEditorButton(1)); });
    steps.waitUntil([](KWindow*) { return animations()->isVisible() && settled(animations()); });
}

void clickMenuEntry(ProgramSteps& steps, std::function<DOZE::MenuBar*()> bar, int menu,
                    std::function<DOZE::Window*()> entry)
{
    steps.click([bar, menu] { return ProgramSteps::centre(*bar()->getItemButton(menu)); });
    steps.click([entry] { return ProgramSteps::centre(*entry()); });
}

TEST(EditorsEndToEnd, AnAnimationPlaysAndACreatureShowsItsShapes)
{
    runEditors([](ProgramSteps& steps) {
        steps.add(1, [](KWindow*) {
            ASSERT_NE(animations(), nullptr) << "-editors makes the animation editor";
            ASSERT_NE(definitions(), nullptr) << "-editors makes the entity-definition editor";
        });
        openAnimationEditor(steps);
        steps.add(ProgramSteps::STEP, [](KWindow*) {
            animations()->getAnimationsList()->setSelected(ANIMATION);
            ASSERT_EQ(animations()->getAnimationsList()->getSelectedString(), ANIMATION);
            // "S(h)ow" lies below a 768-pixel screen: its action directly.
            animations()->showAnimationAction();
        });
        steps.click([] { return ProgramSteps::centre(*animations()->findButton("Play")); });
        steps.add(PLAY_UPDATES, [](KWindow* window) {
            EXPECT_GT(animations()->getTimePosition(), 0.0);
            const unsigned char black[3] = {0, 0, 0};
            EXPECT_GT(screenshot(window, "animationeditor.png", black), DRAWN_SHARE);
        });
        clickMenuEntry(
            steps, [] { return animations()->getMenuBar(); }, 0,
            [] { return animations()->findButton("Exit"); });
        steps.waitUntil([](KWindow*) { return !animations()->isVisible(); });
        steps.click([] {
            return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getEditorButton(2));
        });
        steps.waitUntil(
            [](KWindow*) { return definitions()->isVisible() && settled(definitions()); });
        steps.add(ProgramSteps::STEP, [](KWindow*) {
            DOZE::ListBox* list = definitions()->getDefinitionList();
            bool found = false;
            for (int i = 0; i < list->getNumItems() && !found; ++i) {
                list->setSelected(i);
                const auto entity = definitions()->getEntity();
                found = entity && entity->getNaturalWidth() > 0 &&
                        !entity->getShapes()->getShapes().empty();
            }
            ASSERT_TRUE(found) << "a creature with a picture and shapes";
        });
        steps.click([] {
            return ProgramSteps::centre(*definitions()->getPanel()->getButton("Add Circle"));
        });
        steps.add(ProgramSteps::STEP, [](KWindow* window) {
            const unsigned char grey[3] = {128, 128, 128};
            EXPECT_GT(screenshot(window, "entitydefeditor.png", grey), DRAWN_SHARE);
            window->setQuit(true);
        });
    });
}

// Add draws a random number from 0 to 499 for the new animation's name. With all but a few of
// those numbers taken already (as after many Adds), 40 clicks of Add make 40 animations, each
// selected as it is made. Set Anim with the name emptied, or spaces alone, is refused in the
// notice and keeps the selection. "animationdefs.xml" keeps its bytes until File > Save, and
// the program's end writes nothing more.
TEST(EditorsEndToEnd, EveryAddAddsOneAnimationAndABlankNameIsRefused)
{
    constexpr int TAKEN_NUMBERS = 480;
    constexpr int ADDS = 40;
    struct Watch {
        std::string path, original, saved, selected;
        std::size_t count = 0;
        std::set<std::string> added;
    };
    const auto watch = std::make_shared<Watch>();
    const auto registry = [] { return DOZE::AnimationDefs::instance(); };
    const auto script = [=](ProgramSteps& steps) {
        openAnimationEditor(steps);
        steps.add(ProgramSteps::STEP, [=](KWindow*) {
            watch->path = registry()->getXmlPath();
            watch->original = settingstest::readFile(watch->path);
            ASSERT_FALSE(watch->original.empty());
            for (int n = 0; n < TAKEN_NUMBERS; ++n)
                registry()->addAnimation(std::to_string(n));
            watch->count = registry()->getNames().size();
        });
        for (int i = 1; i <= ADDS; ++i) {
            steps.click([] { return ProgramSteps::centre(*animations()->findButton("Add")); });
            steps.add(1, [=](KWindow*) {
                EXPECT_EQ(registry()->getNames().size(), watch->count + i) << "click " << i;
                const std::string name = animations()->getAnimationsList()->getSelectedString();
                EXPECT_TRUE(watch->added.insert(name).second) << name << " selected again";
                EXPECT_NE(registry()->get(name), nullptr) << name;
            });
        }
        for (const std::string typed : {"", "   "}) {
            steps.add(ProgramSteps::STEP, [=](KWindow*) {
                watch->selected = animations()->getAnimationsList()->getSelectedString();
                animations()->getAnimationField(AnimationEditor::ANIM_NAME)->setText(typed);
            });
            steps.click([] { return ProgramSteps::centre(*animations()->findButton("Set Anim")); });
            steps.add(1, [=](KWindow*) {
                EditorNoticeWindow* notice = animations()->getNotice();
                ASSERT_TRUE(notice->isVisible()) << "\"" << typed << "\" is refused in words";
                EXPECT_EQ(notice->getMessage(), typed.empty()
                                                    ? "Animation Name must not be empty"
                                                    : "Animation Name must not be spaces alone");
                EXPECT_EQ(animations()->getAnimationsList()->getSelectedString(), watch->selected);
                EXPECT_EQ(registry()->getNames().size(), watch->count + ADDS);
            });
            steps.click(
                [] { return ProgramSteps::centre(*animations()->getNotice()->getOkButton()); });
        }
        steps.add(ProgramSteps::STEP, [=](KWindow*) {
            EXPECT_FALSE(animations()->getNotice()->isVisible());
            EXPECT_EQ(settingstest::readFile(watch->path), watch->original) << "nothing saved yet";
        });
        clickMenuEntry(
            steps, [] { return animations()->getMenuBar(); }, 0,
            [] { return animations()->findButton("Save"); });
        steps.add(ProgramSteps::STEP, [=](KWindow* window) {
            watch->saved = settingstest::readFile(watch->path);
            EXPECT_NE(watch->saved, watch->original);
            for (const std::string& name : watch->added)
                EXPECT_NE(watch->saved.find("name=\"" + name + "\""), std::string::npos) << name;
            window->setQuit(true);
        });
    };
    runEditors(script, [=] {
        EXPECT_EQ(watch->added.size(), static_cast<std::size_t>(ADDS));
        EXPECT_EQ(settingstest::readFile(watch->path), watch->saved) << "only Save wrote it";
    });
}

} // namespace
