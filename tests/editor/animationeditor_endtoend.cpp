// The animation editor and the entity-definition editor as a designer meets them, on a real
// display: the program started with "-editors", the main menu's "Animations" button, a demo
// animation chosen, shown and played (screenshot), then "Exit" and the "Entity Def Editor"
// button, a creature chosen with a circle added to its shapes (screenshot). The pictures are
// left in the build folder ("editorscreens/") for a look by eye. And the animation editor's
// Add and Set Anim clicked as a designer clicks them, with "animationdefs.xml" watched; typing
// after a refused Set Anim, and what Search & Replace All could not rename, told; told of
// many at 800x600, the notice stays on the screen and its scroll bar moves the text.
#include "editorprogramsteps.h"
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"

#include "KWindow.h"

#include "animationeditor.h"
#include "dozeanimationdefs.h"
#include "dozegraphicbutton.h"
#include "dozelistbox.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "editorlook.h"
#include "editornoticewindow.h"
#include "elemententity.h"
#include "elemententitydefeditor.h"
#include "intersectioneditor.h"
#include "mainmenu.h"
#include "searchandreplaceallwindow.h"
#include "settingstestsupport.h"
#include "shapedefs.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr int PLAY_UPDATES = 20;
const std::string ANIMATION = "fish_swim";
// At least this share of the middle of the screen is drawn over the background.
constexpr double DRAWN_SHARE = 0.001;

AnimationEditor* animations() { return editorsteps::animationEditor(); }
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

// The program with "-editors" at the screens' size, on the renderer the run is given.
void runEditors(const std::function<void(ProgramSteps&)>& script,
                const std::function<void()>& afterRun = {})
{
    editorsteps::runEditors(script, {WIDTH, HEIGHT, programrun::Renderer::SOFTWARE}, afterRun);
}

using editorsteps::openAnimationEditor;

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

// Set Anim refused for another animation's name: keys typed while the notice is open are its
// own; once it is closed, typing goes on into the name field without a click. Search & Replace All
// leaves the copy whose new name the first animation took as it is, and the notice names it and
// why.
TEST(EditorsEndToEnd, TypingGoesOnAfterSetAnimIsRefusedAndReplaceAllNamesWhatItLeft)
{
    const auto nameField = [] {
        return animations()->getAnimationField(AnimationEditor::ANIM_NAME);
    };
    const auto button = [](const char* text) {
        return [text] { return ProgramSteps::centre(*animations()->findButton(text)); };
    };
    // A field emptied, clicked and typed into.
    const auto typeInto = [](ProgramSteps& steps, std::function<DOZE::TextInput*()> field,
                             const std::string& text) {
        steps.add(ProgramSteps::STEP, [field](KWindow*) { field()->setText(""); });
        steps.click([field] { return ProgramSteps::centre(*field()); });
        editorsteps::type(steps, text);
    };
    const auto closeAnimationNotice = [](ProgramSteps& steps) {
        steps.click([] { return ProgramSteps::centre(*animations()->getNotice()->getOkButton()); });
        steps.waitUntil([](KWindow*) { return !animations()->getNotice()->isVisible(); });
    };
    runEditors([&](ProgramSteps& steps) {
        openAnimationEditor(steps);
        steps.click(button("Add"));
        typeInto(steps, nameField, "fish_swim");
        steps.click(button("Set Anim"));
        steps.add(1, [](KWindow*) {
            EXPECT_TRUE(animations()->getNotice()->isVisible());
            EXPECT_EQ(animations()->getNotice()->getMessage(),
                      "Animation Name \"fish_swim\" is another animation's name");
        });
        // While the notice is open the keys are its own.
        editorsteps::type(steps, "q");
        steps.add(1, [nameField](KWindow*) {
            EXPECT_EQ(nameField()->getText(), "fish_swim") << "typed behind the notice";
        });
        closeAnimationNotice(steps);
        editorsteps::expectTypingGoesOn(steps, nameField, "_zz");
        steps.click(button("Set Anim"));
        steps.add(1, [](KWindow*) {
            EXPECT_EQ(animations()->getAnimationsList()->getSelectedString(), "fish_swim_zz");
        });

        // Its copy would lose its suffix to the name the first takes: left as it is, and
        // told.
        steps.click(button("D(u)plicate"));
        typeInto(
            steps, [] { return animations()->getFilterField(); }, "fish_swim_zz*");
        steps.click(button("Filter"));
        steps.click(button("Search & Replace All"));
        const auto dialog = [] { return animations()->getSearchAndReplaceAllWindow(); };
        steps.waitUntil([dialog](KWindow*) { return settled(dialog()); });
        typeInto(
            steps, [dialog] { return dialog()->getSearchField(); }, "zz");
        typeInto(
            steps, [dialog] { return dialog()->getReplaceField(); }, "yy");
        steps.click([dialog] { return ProgramSteps::centre(*dialog()->getOkButton()); });
        steps.waitUntil([dialog](KWindow*) { return !dialog()->isVisible(); });
        steps.add(ProgramSteps::STEP, [](KWindow* window) {
            DOZE::AnimationDefs* registry = DOZE::AnimationDefs::instance();
            EXPECT_NE(registry->get("fish_swim_yy"), nullptr);
            EXPECT_NE(registry->get("fish_swim_zz copy 1"), nullptr);
            EXPECT_TRUE(animations()->getNotice()->isVisible()) << "nothing is told";
            EXPECT_EQ(animations()->getNotice()->getMessage(),
                      "Search And Replace All changed their frames but not the names of\n"
                      "\"fish_swim_zz copy 1\": \"fish_swim_yy\" is another animation's name");
            window->setQuit(true);
        });
    });
}

// Search & Replace All over many copies of an animation, each of whose names it would make
// the original's, at 800x600: the notice names them all on more lines than the screen holds.
// It stays below the menu bar and inside the screen with its buttons, and its text scrolls
// within its box: the down arrow, a drag of the thumb to the track's end (which shows the last
// line) and the wheel each move the text drawn there.
TEST(EditorsEndToEnd, AMessageTallerThanTheScreenScrollsInsideItsNotice)
{
    constexpr int COPIES = 60;
    // A scroll shows other lines: at least this many pixels of the text's view change.
    constexpr int SCROLLED_PIXELS = 100;
    const auto text = [] { return animations()->getNotice()->getText(); };
    const auto picture = std::make_shared<screentest::Pixels>();
    const auto keepPicture = [picture](KWindow* window) {
        int width = 0, height = 0;
        *picture = screentest::readOutput(window, width, height);
        ASSERT_EQ(picture->size(), static_cast<std::size_t>(width) * height * 3);
    };
    // After each way of scrolling, pixels of the text's view differ from the picture kept
    // before it; the picture now is kept for the next.
    const auto scrolled = [=](ProgramSteps& steps, const std::string& how) {
        steps.add(editorsteps::ARRIVE, [=](KWindow* window) {
            const screentest::Pixels before = *picture;
            keepPicture(window);
            const DOZE::TextBox& box = *text();
            EXPECT_GE(screentest::differingPixels(before, *picture, editorsteps::WIDTH,
                                                  {box.getLeft(), box.getTop(),
                                                   box.getLeft() + box.getViewWidth(),
                                                   box.getTop() + box.getViewHeight()}),
                      SCROLLED_PIXELS)
                << how << " moves no text";
        });
    };
    editorsteps::runEditors(
        [&](ProgramSteps& steps) {
            openAnimationEditor(steps);
            steps.add(ProgramSteps::STEP, [](KWindow*) {
                for (int n = 1; n <= COPIES; ++n)
                    DOZE::AnimationDefs::instance()->addAnimation(ANIMATION + " copy " +
                                                                  std::to_string(n));
                animations()->getFilterField()->setText(ANIMATION + " copy*");
            });
            steps.click([] { return ProgramSteps::centre(*animations()->findButton("Filter")); });
            steps.click([] {
                return ProgramSteps::centre(*animations()->findButton("Search & Replace All"));
            });
            const auto dialog = [] { return animations()->getSearchAndReplaceAllWindow(); };
            steps.waitUntil([dialog](KWindow*) { return settled(dialog()); });
            steps.click([dialog] { return ProgramSteps::centre(*dialog()->getOkButton()); });
            steps.waitUntil([](KWindow*) { return settled(animations()->getNotice()); });
            steps.add(editorsteps::ARRIVE, [=](KWindow* window) {
                const EditorNoticeWindow& notice = *animations()->getNotice();
                const std::string& message = notice.getMessage();
                EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), COPIES) << message;
                EXPECT_GE(notice.getTop(), editorlook::MENU_BAR_ROOM);
                EXPECT_LE(notice.getBottom(), editorsteps::HEIGHT - editorlook::SCREEN_MARGIN);
                const DOZE::TextBox& box = *text();
                EXPECT_GE(box.getTop(), notice.getTop());
                EXPECT_LE(box.getBottom(), notice.getOkButton()->getTop()) << "text under Ok";
                EXPECT_LE(notice.getCancelButton()->getBottom(), notice.getBottom());
                ASSERT_TRUE(box.hasVerticalBar()) << "the long message does not scroll";
                keepPicture(window);
            });
            steps.click([text] { return ProgramSteps::centre(*text()->getDownButton()); });
            scrolled(steps, "the down arrow");
            // From the thumb's middle to the end of the track.
            steps.drag(
                [text] {
                    const DOZE::TextBox& box = *text();
                    const int trackTop = box.getUpButton()->getBottom();
                    const int track = box.getDownButton()->getTop() - trackTop;
                    return ProgramSteps::Point{
                        box.getLeft() + box.getViewWidth() + box.getBarWidth() / 2,
                        trackTop + track * (2 * box.getContentY() + box.getViewHeight()) /
                                       (2 * box.getContentHeight())};
                },
                [text](ProgramSteps::Point start) {
                    return ProgramSteps::Point{start.x, text()->getDownButton()->getTop()};
                });
            scrolled(steps, "a drag of the thumb");
            steps.add(ProgramSteps::STEP, [text](KWindow*) {
                const DOZE::TextBox& box = *text();
                EXPECT_EQ(box.getContentY() + box.getViewHeight(), box.getContentHeight())
                    << "the last line is not in view";
            });
            steps.moveTo([text] { return ProgramSteps::centre(*text()); });
            steps.add(ProgramSteps::STEP,
                      [](KWindow* window) { screentest::pushWheel(window, 1); });
            scrolled(steps, "the wheel");
            steps.click(
                [] { return ProgramSteps::centre(*animations()->getNotice()->getCancelButton()); });
            steps.waitUntil([](KWindow*) { return !animations()->getNotice()->isVisible(); });
            steps.add(ProgramSteps::STEP, [](KWindow* window) { window->setQuit(true); });
        },
        {editorsteps::WIDTH, editorsteps::HEIGHT, programrun::Renderer::SOFTWARE});
}

} // namespace
