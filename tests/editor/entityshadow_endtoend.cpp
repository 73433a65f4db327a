// The shadow of a creature as a designer sets it, at 800 x 600 on a real display: the program
// started with "-editors", the main menu's "Entity Def Editor" button, a creature chosen, the
// "Shadow" dialog given a shape shadow below the creature with the mouse, Ok and "Save". The
// preview draws the shadow and the file names its picture; a second start of the program reads
// the file: its dialog shows the shape, the preview draws it again, and the copies that the
// levels play carry it. The pictures stay in the build folder ("editorscreens/").
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"

#include "KWindow.h"

#include "debugfile.h"
#include "dozefont.h"
#include "dozeimagemaps.h"
#include "dozelistbox.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"
#include "elemententity.h"
#include "elemententitydefeditor.h"
#include "elemententitydefs.h"
#include "entityshadowwindow.h"
#include "mainmenu.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int GIVE_UP = 6000;
constexpr int ARRIVE = 30;
const std::string EDITED = "ant_base";
const std::string SHAPE = EntityShadowWindow::SHAPE_NAMES[1];
// Copies of the definition, as the tables make them for the levels.
const std::string PLAYED_COPIES[] = {"ant_dino1", "ant_dino2"};
// The shadow lies below the creature (widths below its centre), small and opaque, where
// neither the list nor the panel covers it.
constexpr double BELOW = 0.6;
const std::pair<int, const char*> SHADOW_FIELDS[] = {
    {EntityShadowWindow::OPACITY, "1"},    {EntityShadowWindow::SOURCE_X, "0"},
    {EntityShadowWindow::SOURCE_Y, "0"},   {EntityShadowWindow::OFFSET_X, "0"},
    {EntityShadowWindow::OFFSET_Y, "0.6"}, {EntityShadowWindow::WIDTH, "0.3"},
    {EntityShadowWindow::HEIGHT, "0.3"},
};
// The editor's grey background, and how far from it a shadowed pixel lies at least.
constexpr int GREY = 128;
constexpr int SHADOWED = 40;

ElementEntityDefEditor* definitions()
{
    return screen<ElementEntityDefEditor>(ElementEntityDefEditor::NAME);
}

EntityShadowWindow* shadowDialog() { return definitions()->getShadowWindow(); }

// Where the shadow's middle is drawn, on the window.
ProgramSteps::Point shadowPoint()
{
    const DOZE::Vector2d centre = definitions()->getDisplayCentre();
    return {static_cast<int>(centre.x),
            static_cast<int>(centre.y + BELOW * definitions()->getDisplayedWidth())};
}

// The grey of the window's picture at the shadow's middle (the mean of its channels); the
// picture is saved under the name.
int greyAtShadow(KWindow* window, const std::string& name)
{
    const screentest::Pixels picture = programrun::windowPicture(window, WIDTH, HEIGHT);
    if (picture.empty())
        return -1;
    const std::string folder = GOO_EDITOR_SCREENS_DIR;
    std::filesystem::create_directories(folder);
    EXPECT_NE(stbi_write_png((folder + name).c_str(), WIDTH, HEIGHT, 3, picture.data(), WIDTH * 3),
              0);
    const ProgramSteps::Point p = shadowPoint();
    const std::size_t at = (static_cast<std::size_t>(p.y) * WIDTH + p.x) * 3;
    return (picture[at] + picture[at + 1] + picture[at + 2]) / 3;
}

ProgramSteps::Point rowOf(const DOZE::ListBox& list, const std::string& text)
{
    const int height = list.getFont()->getHeightPix();
    return {list.getLeft() + 10, list.getTop() + list.getItem(text) * height + height / 2};
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The saved shadow shape of the definition, or "(none)" when the file does not list it.
std::string savedShape(const std::string& definition)
{
    DOZE::XmlDocument document;
    document.loadString(fileText(ElementEntityDefs::instance()->getIntersectionsXmlPath()));
    DOZE::XmlElement root = document.getRoot();
    for (DOZE::XmlElement def = root.iterateChildren("entitydef"); def.isValid();
         def = root.iterateChildren("entitydef")) {
        std::string name, shape;
        def.queryStringAttribute("name", name);
        def.queryStringAttribute("shadowshape", shape);
        if (name == definition)
            return shape;
    }
    return "(none)";
}

// From the logo screens to the entity-definition editor with the creature chosen.
void openEditor(ProgramSteps& steps)
{
    steps.add(1, [](KWindow*) {
        ASSERT_NE(definitions(), nullptr) << "-editors makes the entity-definition editor";
    });
    steps.toMainMenu();
    steps.click(
        [] { return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getEditorButton(2)); });
    steps.waitUntil([](KWindow*) { return definitions()->isVisible() && settled(definitions()); });
    steps.add(ProgramSteps::STEP, [](KWindow*) {
        DOZE::ListBox* list = definitions()->getDefinitionList();
        ASSERT_GE(list->getItem(EDITED), 0);
        list->setSelected(list->getItem(EDITED));
    });
}

void openShadowDialog(ProgramSteps& steps)
{
    steps.click(
        [] { return ProgramSteps::centre(*definitions()->getMenuBar()->getItemButton(1)); });
    steps.click([] { return ProgramSteps::centre(*definitions()->findEntry("Shadow")); });
    steps.waitUntil([](KWindow*) { return shadowDialog()->isVisible(); });
}

void runProgram(const std::function<void(ProgramSteps&)>& script)
{
    const int status = programrun::runInChild([&] {
        ProgramSteps steps;
        openEditor(steps);
        script(steps);
        steps.add(ARRIVE, [](KWindow* window) { window->setQuit(true); });
        EXPECT_EQ(steps.run(GIVE_UP, "-editors").exitCode, 0);
    });
    EXPECT_EQ(status, 0) << "the run failed (its messages are above)";
}

TEST(EntityShadowEndToEnd, AChosenShapeIsDrawnSavedAndReadBack)
{
    programrun::requireDisplay();
    const std::string preferences = programrun::freshPreferences();
    programrun::writeOptions(preferences, WIDTH, HEIGHT, true);
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);

    runProgram([](ProgramSteps& steps) {
        steps.add(ARRIVE, [](KWindow* window) {
            EXPECT_NEAR(greyAtShadow(window, "entityshadow_before.png"), GREY, SHADOWED / 2)
                << "the editor's background below the creature";
        });
        openShadowDialog(steps);
        steps.click([] { return rowOf(*shadowDialog()->getTypeList(), "shape"); });
        steps.click([] { return rowOf(*shadowDialog()->getShapeList(), SHAPE); });
        steps.add(ProgramSteps::STEP, [](KWindow*) {
            for (const auto& [field, text] : SHADOW_FIELDS)
                shadowDialog()->getField(field)->setText(text);
        });
        steps.click([] { return ProgramSteps::centre(*shadowDialog()->getOkButton()); });
        steps.click(
            [] { return ProgramSteps::centre(*definitions()->getMenuBar()->getItemButton(0)); });
        steps.click([] { return ProgramSteps::centre(*definitions()->findEntry("Save")); });
        steps.add(ARRIVE, [](KWindow* window) {
            EXPECT_LT(greyAtShadow(window, "entityshadow_chosen.png"), GREY - SHADOWED);
            EXPECT_EQ(savedShape(EDITED), SHAPE);
            const std::string log = fileText(DebugFile::instance()->getPath());
            EXPECT_EQ(log.find("No image cell named " + SHAPE), std::string::npos);
        });
    });

    runProgram([](ProgramSteps& steps) {
        steps.add(ARRIVE, [](KWindow* window) {
            DOZE::ImageMapCellPair* picture = DOZE::ImageMaps::instance()->getPair(SHAPE);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(definitions()->getEntity()->getShadowPair(), picture);
            EXPECT_LT(greyAtShadow(window, "entityshadow_readback.png"), GREY - SHADOWED);
            // The levels play copies of the definition, made after the file was read.
            for (const std::string& copy : PLAYED_COPIES) {
                const boost::shared_ptr<ElementEntity> played =
                    ElementEntityDefs::instance()->getDef(copy);
                ASSERT_TRUE(played) << copy;
                EXPECT_EQ(played->getShadowPair(), picture) << copy;
            }
        });
        openShadowDialog(steps);
        steps.add(ProgramSteps::STEP, [](KWindow*) {
            EXPECT_EQ(shadowDialog()->getTypeList()->getSelectedString(), "shape");
            EXPECT_EQ(shadowDialog()->getShapeList()->getSelectedString(), SHAPE);
        });
        steps.click([] { return ProgramSteps::centre(*shadowDialog()->getCancelButton()); });
    });
    ScreenInfo::install(nullptr);
}

} // namespace
