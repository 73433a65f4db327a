// The entity-definition editor on the offscreen program: its list, the fit of the chosen
// definition, the zoom, the shadow dialog, a shadow shape and a shape edited through the panel,
// saved, and read by a newly built registry, and no save over an intersection file that could
// not be read.
#include "dialogkit_testsupport.h"
#include "dozefont.h"
#include "dozeimagemaps.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozeslider.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"
#include "elemententity.h"
#include "elemententitydefeditor.h"
#include "elemententitydefs.h"
#include "entityshadowwindow.h"
#include "intersectioneditor.h"
#include "KWindow.h"
#include "options.h"
#include "quitquestionwindow.h"
#include "settingstestsupport.h"
#include "shapedefcircle.h"
#include "shapedefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <tinyxml.h>

namespace {

// Fixture whose every test gets an entity-definition editor shown on its own copy of the
// intersections file. The dataXml path outlives a restart, so a second SetUp reopens the file that
// the first editor saved instead of taking a fresh copy. This is how the tests stand in for a
// second start of the program.
class EntityDefEditorTest : public dialogkittest::EditorWindowTest {
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        // Saves go to a copy of the demo file of the test's own.
        if (dataXml.empty()) {
            // Only the first SetUp of a test copies the demo file into a new folder. A restart
            // skips this block, so the edits saved before the restart stay in place for the
            // rebuilt editor to read.
            const std::string folder = freshFolder("entitydefeditor");
            dataXml = folder + ElementEntityDefs::INTERSECTIONS_XML;
            std::filesystem::copy_file(ElementEntityDefs::instance()->getIntersectionsXmlPath(),
                                       dataXml);
        }
        // The registry is pointed at the copy and a ".bin" beside it before the editor is built.
        // Both the editor's reads and its saves then go to the test's file and never to the demo
        // data.
        ElementEntityDefs::instance()->setIntersectionsPaths(dataXml, dataXml + ".bin");
        editor = show(std::make_unique<ElementEntityDefEditor>());
    }

    // Tears down only the base fixture, then runs SetUp again. The editor pointer is replaced by a
    // newly shown editor, while dataXml keeps its value, so the same saved file is read.
    void restart()
    {
        EditorWindowTest::TearDown();
        SetUp();
    }

    // Clicks the menu-bar button of the menu with index menu first, so that its entry can be found
    // and clicked at its centre. Index 0 holds Save and Exit; index 1 holds Shadow.
    void chooseMenu(int menu, const std::string& entry)
    {
        clickCentre(*editor->getMenuBar()->getItemButton(menu));
        clickCentre(*editor->findEntry(entry));
    }

    // The screen point of shape coordinates of the shown definition, at zoom 1.
    int screenX(double shapeX) const
    {
        // The display centre plus the shape coordinate times the displayed width, with the two
        // parts truncated separately. For example, a centre x of 400, a width of 200 and shapeX
        // 0.2 give 400 + 40 = 440.
        return static_cast<int>(editor->getDisplayCentre().x) +
               static_cast<int>(shapeX * editor->getDisplayedWidth());
    }
    int screenY(double shapeY) const
    {
        // Uses the displayed width on this axis too, so one shape unit is the same number of
        // pixels across and down.
        return static_cast<int>(editor->getDisplayCentre().y) +
               static_cast<int>(shapeY * editor->getDisplayedWidth());
    }

    int indexOf(const std::string& name) const
    {
        // The tests treat a negative result as "not listed" and check for >= 0 before selecting.
        return editor->getDefinitionList()->getItem(name);
    }

    // A click on the list's row that shows the text.
    void clickRow(const DOZE::ListBox& list, const std::string& text)
    {
        // Aims at a row's middle. The row index times the font height is added to the list's top,
        // plus half a row. For example, row 2 with a 16-pixel font is clicked 40 pixels below the
        // top and 10 pixels in from the left edge.
        const int row = list.getItem(text);
        ASSERT_GE(row, 0) << text;
        const int height = list.getFont()->getHeightPix();
        click(list.getLeft() + 10, list.getTop() + row * height + height / 2);
    }

    EntityShadowWindow* openShadow(const std::string& definition)
    {
        // Selects first, because the Shadow entry shows no dialog while nothing is chosen. The
        // window is returned whether or not it became visible, so callers assert its visibility.
        editor->getDefinitionList()->setSelected(indexOf(definition));
        chooseMenu(1, "Shadow");
        return editor->getShadowWindow();
    }

    std::string dataXml;
    ElementEntityDefEditor* editor = nullptr;
};

// A definition is listed exactly when it does not borrow another's intersection shapes. The demo
// data must hold both kinds, so the filter is really exercised. Hiding and showing the editor
// again lists the same number of rows, with no row selected.
TEST_F(EntityDefEditorTest, TheListNamesDefinitionsWithTheirOwnShapesEachTimeItIsShown)
{
    const ElementEntityDefs::DefTable& defs = ElementEntityDefs::instance()->getDefs();
    int own = 0;
    for (const auto& entry : defs) {
        const bool listed = indexOf(entry.first) >= 0;
        EXPECT_EQ(listed, !entry.second->getUseOthersInterVars()) << entry.first;
        own += listed ? 1 : 0;
    }
    EXPECT_GT(own, 0);
    EXPECT_LT(own, static_cast<int>(defs.size())) << "the demo has borrowers";
    editor->setVisible(false);
    editor->setVisible(true);
    EXPECT_EQ(editor->getDefinitionList()->getNumItems(), own);
    EXPECT_EQ(editor->getDefinitionList()->getSelected(), -1);
}

TEST_F(EntityDefEditorTest, AChosenDefinitionFitsTheBoxAtTheOrigin)
{
    bool sawTall = false, sawWide = false;
    // Stops early once both a tall and a wide definition have been seen. Only the wide case is
    // required, because the demo data may hold no tall one.
    for (int i = 0; i < editor->getDefinitionList()->getNumItems() && !(sawTall && sawWide); ++i) {
        editor->getDefinitionList()->setSelected(i);
        const ElementEntity& entity = *editor->getEntity();
        const bool tall = entity.getHeight() > entity.getWidth();
        (tall ? sawTall : sawWide) = true;
        // The larger side of the entity is scaled to exactly the display box, whichever side that
        // is.
        EXPECT_NEAR(tall ? entity.getHeight() : entity.getWidth(), editor->getDisplayBox(), 1e-6)
            << editor->getDefinitionList()->getString(i);
        EXPECT_DOUBLE_EQ(editor->getDisplayedWidth(), entity.getWidth());
        EXPECT_DOUBLE_EQ(entity.getPos().x, 0.0);
    }
    EXPECT_TRUE(sawWide);
}

TEST_F(EntityDefEditorTest, ZoomSliderEndsGiveCameraZoomTenAndAHalf)
{
    // Pairs of slider value and expected camera zoom. The left end gives 10, the right end 0.5,
    // and the middle gives 1.
    const std::pair<double, double> cases[] = {{0.0, 10.0}, {1.0, 0.5}, {0.5, 1.0}};
    for (const auto& c : cases) {
        editor->getZoomSlider()->setSliderValue(c.first);
        // One frame lets the editor read the slider before the zoom is checked.
        frames(1);
        EXPECT_DOUBLE_EQ(editor->getCameraZoom(), c.second) << c.first;
    }
}

TEST_F(EntityDefEditorTest, ShadowDialogEditsLiveAndCancelRestoresEverything)
{
    chooseMenu(1, "Shadow");
    // With no definition selected, choosing Shadow shows nothing.
    EXPECT_FALSE(editor->getShadowWindow()->isVisible()) << "nothing chosen";
    editor->getDefinitionList()->setSelected(0);
    const boost::shared_ptr<ElementEntity> entity = editor->getEntity();
    // The shadow values are recorded before the dialog opens, so that Cancel can be checked
    // against them.
    const int type = entity->getShadowType();
    DOZE::ImageMapCellPair* picture = entity->getShadowPair();
    const double opacity = entity->getShadowOpacity();
    const double width = entity->getShadowWidthEnt();
    chooseMenu(1, "Shadow");
    EntityShadowWindow* shadow = editor->getShadowWindow();
    ASSERT_TRUE(shadow->isVisible());
    clickCentre(*shadow->getTypeList());
    typeInto(*shadow->getField(EntityShadowWindow::OPACITY), "0.25");
    typeInto(*shadow->getField(EntityShadowWindow::WIDTH), "");
    // The typed values reach the entity after one frame, with no Ok pressed. This is why Cancel
    // has to put them back.
    frames(1);
    EXPECT_DOUBLE_EQ(entity->getShadowOpacity(), 0.25);
    EXPECT_DOUBLE_EQ(entity->getShadowWidthEnt(), 0.0) << "an empty field reads as 0";
    clickCentre(*shadow->getCancelButton());
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_EQ(entity->getShadowType(), type);
    EXPECT_EQ(entity->getShadowPair(), picture);
    EXPECT_DOUBLE_EQ(entity->getShadowOpacity(), opacity);
    EXPECT_DOUBLE_EQ(entity->getShadowWidthEnt(), width);

    chooseMenu(1, "Shadow");
    // The same window object is opened again. Ok keeps the typed offset.
    typeInto(*shadow->getField(EntityShadowWindow::OFFSET_Y), "-12.5");
    clickCentre(*shadow->getOkButton());
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_DOUBLE_EQ(entity->getShadowOffsetEnt().y, -12.5);
}

TEST_F(EntityDefEditorTest, AShapeEditedWithTheMouseIsSavedAndTheNewRegistryCarriesIt)
{
    editor->getDefinitionList()->setSelected(0);
    const std::string name = editor->getDefinitionList()->getString(0);
    const boost::shared_ptr<ShapeDefs> shapes = editor->getEntity()->getShapes();
    const std::size_t before = shapes->getShapes().size();
    IntersectionEditor* panel = editor->getPanel();
    clickCentre(*panel->getButton("Add Circle"));
    // Add Circle appends exactly one shape to the selected definition and makes it the chosen
    // shape.
    ASSERT_EQ(shapes->getShapes().size(), before + 1);
    // The new circle (radius 0.5 at the centre) is chosen: a drag from a point inside half
    // its radius moves it, a drag on its rim resizes it.
    drag(screenX(0.0), screenY(0.1), screenX(0.2), screenY(0.1));
    auto* circle = dynamic_cast<ShapeDefCircle*>(shapes->getShapes().back().get());
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->getCenter().x, 0.2, 0.01);
    EXPECT_NEAR(circle->getCenter().y, 0.0, 0.01);
    // From 0.4 to 0.25 from the centre: the rim follows in proportion.
    drag(screenX(0.6), screenY(0.0), screenX(0.45), screenY(0.0));
    EXPECT_NEAR(circle->getRadius(), 0.5 * 0.25 / 0.4, 0.01);
    const double radius = circle->getRadius();
    const double centreX = circle->getCenter().x;
    chooseMenu(0, "Save");

    // The editor is rebuilt on the saved file, and the registry rereads it. The circle must come
    // back as the last shape, with the same radius and centre.
    restart();
    ElementEntityDefs* registry = ElementEntityDefs::instance();
    registry->readIntersectionsXML();
    const auto& reread = registry->getDef(name)->getShapes()->getShapes();
    ASSERT_EQ(reread.size(), before + 1);
    auto* again = dynamic_cast<ShapeDefCircle*>(reread.back().get());
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->getRadius(), radius, 1e-6);
    EXPECT_NEAR(again->getCenter().x, centreX, 1e-6);
}

// Each definition's attributes and those of its shapes, in file order, by name.
std::map<std::string, std::vector<std::string>> definitionsOf(const std::string& text)
{
    // Keyed by each entitydef's name attribute. Definitions that share a name append to the same
    // list.
    std::map<std::string, std::vector<std::string>> definitions;
    DOZE::XmlDocument document;
    document.loadString(text);
    DOZE::XmlElement root = document.getRoot();
    // Held in a std::function so that the lambda can call itself through the captured reference,
    // walking every descendant depth first.
    const std::function<void(const TiXmlElement&, std::vector<std::string>&)> collect =
        [&collect](const TiXmlElement& element, std::vector<std::string>& out) {
            for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
                out.push_back(element.ValueStr() + " " + a->Name() + "=\"" + a->Value() + "\"");
            for (const TiXmlElement* child = element.FirstChildElement(); child;
                 child = child->NextSiblingElement())
                collect(*child, out);
        };
    // Each call to iterateChildren yields the next entitydef child, and the loop ends when the
    // element returned is no longer valid.
    for (DOZE::XmlElement def = root.iterateChildren("entitydef"); def.isValid();
         def = root.iterateChildren("entitydef")) {
        std::string name;
        def.queryStringAttribute("name", name);
        collect(*def.getTiXmlElement(), definitions[name]);
    }
    return definitions;
}

// A save without a change writes the file as it was; a save after the shadow of one definition
// is set to "self" leaves every other definition's attributes, and its shapes', as they were.
TEST_F(EntityDefEditorTest, ASaveOfOneDefinitionLeavesEveryOtherAsItWas)
{
    // A save with no change must reproduce the file byte for byte.
    const std::string before = settingstest::readFile(dataXml);
    chooseMenu(0, "Save");
    EXPECT_EQ(settingstest::readFile(dataXml), before) << "saved without a change";

    const std::string edited = "ant_base";
    ASSERT_GE(indexOf(edited), 0);
    editor->getDefinitionList()->setSelected(indexOf(edited));
    chooseMenu(1, "Shadow");
    EntityShadowWindow* shadow = editor->getShadowWindow();
    ASSERT_TRUE(shadow->isVisible());
    shadow->getTypeList()->setSelected("self");
    frames(1);
    clickCentre(*shadow->getOkButton());
    // Choosing "self" in the dialog gives shadow type 2.
    ASSERT_EQ(editor->getEntity()->getShadowType(), 2);
    chooseMenu(0, "Save");

    const auto was = definitionsOf(before);
    const auto now = definitionsOf(settingstest::readFile(dataXml));
    // Saving must neither add nor drop a definition.
    ASSERT_EQ(now.size(), was.size());
    ASSERT_GT(was.size(), 1u);
    for (const auto& [name, attributes] : was) {
        ASSERT_EQ(now.count(name), 1u) << name;
        if (name == edited)
            continue;
        const std::vector<std::string>& saved = now.at(name);
        EXPECT_EQ(saved.size(), attributes.size()) << name;
        // The loop stops at the shorter list, so that a length difference, already reported above,
        // cannot index past the end.
        for (std::size_t i = 0; i < std::min(saved.size(), attributes.size()); ++i)
            EXPECT_EQ(saved[i], attributes[i]) << name;
    }
    const std::vector<std::string>& changed = now.at(edited);
    // The changed attribute is checked on the entitydef element itself.
    EXPECT_NE(std::find(changed.begin(), changed.end(), "entitydef shadowtype=\"self\""),
              changed.end());
}

// Each shape the dialog offers, chosen with the mouse, is saved under its name, shown again by
// the dialog of a program that reads the file, and carried by the copies that levels play.
TEST_F(EntityDefEditorTest, AChosenShadowShapeIsSavedReopenedAndPlayed)
{
    const std::string edited = "ant_base";
    ASSERT_GE(indexOf(edited), 0);
    // Each pass restarts the editor at its end, so the next shape is chosen in an editor that read
    // the file saved by the previous pass.
    for (const std::string shape : EntityShadowWindow::SHAPE_NAMES) {
        SCOPED_TRACE(shape);
        EntityShadowWindow* shadow = openShadow(edited);
        ASSERT_TRUE(shadow->isVisible());
        clickRow(*shadow->getTypeList(), "shape");
        clickRow(*shadow->getShapeList(), shape);
        frames(1);
        clickCentre(*shadow->getOkButton());
        // The shape must exist among the loaded image pairs. Otherwise the comparison below would
        // match two null pointers.
        ASSERT_NE(DOZE::ImageMaps::instance()->getPair(shape), nullptr) << "not in the data";
        EXPECT_EQ(editor->getEntity()->getShadowPair(),
                  DOZE::ImageMaps::instance()->getPair(shape));
        chooseMenu(0, "Save");
        const std::vector<std::string> saved =
            definitionsOf(settingstest::readFile(dataXml)).at(edited);
        const std::string attributes[] = {"shadowtype=\"shape\"", "shadowshape=\"" + shape + "\""};
        for (const std::string& attribute : attributes)
            EXPECT_NE(std::find(saved.begin(), saved.end(), "entitydef " + attribute), saved.end())
                << attribute;

        restart();
        ElementEntityDefs* registry = ElementEntityDefs::instance();
        registry->readIntersectionsXML();
        DOZE::ImageMapCellPair* picture = DOZE::ImageMaps::instance()->getPair(shape);
        // A level's creature is a copy of the definition.
        const auto played =
            boost::dynamic_pointer_cast<ElementEntity>(registry->getDef(edited)->clone());
        ASSERT_TRUE(played);
        EXPECT_EQ(played->getShadowType(), 1);
        EXPECT_EQ(played->getShadowPair(), picture);
        shadow = openShadow(edited);
        ASSERT_TRUE(shadow->isVisible());
        EXPECT_EQ(shadow->getTypeList()->getSelectedString(), "shape");
        EXPECT_EQ(shadow->getShapeList()->getSelectedString(), shape);
        frames(1);
        clickCentre(*shadow->getOkButton());
        // Opening the dialog and pressing Ok with no change must not reset the shape.
        EXPECT_EQ(editor->getEntity()->getShadowPair(), picture) << "kept by a look and Ok";
    }
}

TEST_F(EntityDefEditorTest, ExitSavesButNeverOverAnUnreadableFile)
{
    // With the file deleted, Exit still writes it, and the editor stops being always active.
    std::filesystem::remove(dataXml);
    chooseMenu(0, "Exit");
    EXPECT_FALSE(editor->isAlwaysActive());
    EXPECT_TRUE(std::filesystem::exists(dataXml)) << "written even without a change";

    // A cut-off document makes the registry's read fail. A save is then refused, and the broken
    // text is left byte for byte.
    settingstest::writeFile(dataXml, "<entityintersections><entitydef");
    ElementEntityDefs::instance()->readIntersectionsXML();
    EXPECT_TRUE(ElementEntityDefs::instance()->intersectionsLoadFailed());
    EXPECT_FALSE(editor->save());
    EXPECT_EQ(settingstest::readFile(dataXml), "<entityintersections><entitydef");
}

// Closing the program through the window manager with a shadow changed but not saved asks
// first: Cancel keeps the program running, Don't Save quits and leaves the file as it was.
TEST_F(EntityDefEditorTest, TheWindowManagersCloseAsksAboutAnUnsavedEdit)
{
    KWindow* window = DOZE::Manager::instance()->getWindow();
    // With nothing changed, the window manager's close quits at once. The quit flag is cleared so
    // that the test can go on.
    closeThroughWindowManager();
    EXPECT_TRUE(window->isQuit()) << "nothing to lose";
    window->setQuit(false);

    editor->getDefinitionList()->setSelected(0);
    chooseMenu(1, "Shadow");
    EntityShadowWindow* shadow = editor->getShadowWindow();
    ASSERT_TRUE(shadow->isVisible());
    typeInto(*shadow->getField(EntityShadowWindow::OFFSET_Y), "-12.5");
    clickCentre(*shadow->getOkButton());
    ASSERT_DOUBLE_EQ(editor->getEntity()->getShadowOffsetEnt().y, -12.5);
    const std::string onDisk = settingstest::readFile(dataXml);
    // The disk copy is taken before the close, so that Don't Save can be shown to have written
    // nothing.
    closeThroughWindowManager();
    QuitQuestionWindow* question = editor->getQuitQuestion();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(question->isVisible()) << "the unsaved edit is asked about";
    EXPECT_FALSE(window->isQuit()) << "the program waits for the answer";
    // Cancel hides the question and leaves the program running. A second close asks again.
    clickCentre(*question->getCancelButton());
    EXPECT_FALSE(window->isQuit());

    closeThroughWindowManager();
    ASSERT_TRUE(question->isVisible());
    clickCentre(*question->getDontSaveButton());
    EXPECT_TRUE(window->isQuit());
    EXPECT_EQ(settingstest::readFile(dataXml), onDisk) << "Don't Save writes nothing";
    // The quit flag is cleared so that teardown runs on a live window.
    window->setQuit(false);
}

} // namespace
