// The animation editor and the entity-definition editor as a designer meets them, on a real
// display: the program started with "-editors", the main menu's "Animations" button, a demo
// animation chosen, shown and played (screenshot), then "Exit" and the "Entity Def Editor"
// button, a creature chosen with a circle added to its shapes (screenshot). The pictures are
// left in the build folder ("editorscreens/") for a look by eye.
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"

#include "KWindow.h"

#include "animationeditor.h"
#include "dozelistbox.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozetextbutton.h"
#include "elemententity.h"
#include "elemententitydefeditor.h"
#include "intersectioneditor.h"
#include "mainmenu.h"
#include "shapedefs.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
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

void clickMenuEntry(ProgramSteps& steps, std::function<DOZE::MenuBar*()> bar, int menu,
                    std::function<DOZE::Window*()> entry)
{
    steps.click([bar, menu] { return ProgramSteps::centre(*bar()->getItemButton(menu)); });
    steps.click([entry] { return ProgramSteps::centre(*entry()); });
}

TEST(EditorsEndToEnd, AnAnimationPlaysAndACreatureShowsItsShapes)
{
    programrun::requireDisplay();
    const std::string preferences = programrun::freshPreferences();
    programrun::writeOptions(preferences, WIDTH, HEIGHT, true);
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);

    const int status = programrun::runInChild([&] {
        ProgramSteps steps;
        steps.add(1, [](KWindow*) {
            ASSERT_NE(animations(), nullptr) << "-editors makes the animation editor";
            ASSERT_NE(definitions(), nullptr) << "-editors makes the entity-definition editor";
        });
        steps.toMainMenu();
        steps.click([] {
            return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getEditorButton(1));
        });
        steps.waitUntil(
            [](KWindow*) { return animations()->isVisible() && settled(animations()); });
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
        const programrun::Result result = steps.run(GIVE_UP, "-editors");
        EXPECT_EQ(result.exitCode, 0);
    });
    EXPECT_EQ(status, 0);
}

} // namespace
