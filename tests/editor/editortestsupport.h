#ifndef EDITORTESTSUPPORT_H
#define EDITORTESTSUPPORT_H

// What the editor's tests, fuzz target and benchmark share: a stand-in for the level editor
// as the commands see it, the entity definitions and level reader of the game tests installed
// for one scope, a demo level of every kind of element on three layers in an editing engine,
// and the bytes the level saves.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "commandtarget.h"
#include "dozevector2d.h"
#include "editorgrid.h"
#include "elementselection.h"
#include "gamelevels.h"
#include "level.h"

class Element;
class ElementEngine;

namespace editortest {

// The level editor as the commands reach it: the grid, the selection, and a layer list that
// follows the engine's layers when rebuilt. Counts the rebuilds.
class FakeEditor : public CommandTarget {
public:
    explicit FakeEditor(ElementEngine* engine = nullptr);

    void repopulateLayerListBox() override;
    int getSelectedLayer() const override { return selectedLayer; }
    // Clamped into the list, -1 when it is empty.
    void setSelectedLayer(int index) override;
    void getGridProperties(int& sizeX, int& sizeY, int& offsetX, int& offsetY) const override
    {
        grid.getProperties(sizeX, sizeY, offsetX, offsetY);
    }
    void setGridProperties(int sizeX, int sizeY, int offsetX, int offsetY) override
    {
        grid.setProperties(sizeX, sizeY, offsetX, offsetY);
    }
    bool getShowGrid() const override { return grid.getShow(); }
    void setShowGrid(bool on) override { grid.setShow(on); }
    bool getSnapGrid() const override { return grid.getSnap(); }
    void setSnapGrid(bool on) override { grid.setSnap(on); }
    ElementSelection& getSelection() override { return selection; }

    ElementEngine* engine;
    EditorGrid grid;
    ElementSelection selection;
    int selectedLayer = -1;
    int listedLayers = 0;
    int repopulations = 0;
};

// The game tests' entity definitions ("goo", "crumb", "gem", "rider", "cat", "fog") and the
// level reader's factory, installed for the object's lifetime.
class DefinitionsInstalled {
public:
    DefinitionsInstalled();
    ~DefinitionsInstalled();
    DefinitionsInstalled(const DefinitionsInstalled&) = delete;
    DefinitionsInstalled& operator=(const DefinitionsInstalled&) = delete;

private:
    gametest::DefinitionFactory factory;
};

// Elements as the paint tool makes them: at the layer's new front priority.
boost::shared_ptr<Element> makeEntity(const std::string& definition, const DOZE::Vector2d& pos,
                                      double area);
boost::shared_ptr<Element> makeWall(const DOZE::Vector2d& centre, double width, double height);
boost::shared_ptr<Element> makeDecoration(const DOZE::Vector2d& pos, double width);
boost::shared_ptr<Element> makeGooStart(const DOZE::Vector2d& pos);
boost::shared_ptr<Element> makePath(const std::string& name, const DOZE::Vector2d& start);
// Gives e the layer's next front priority and adds it.
void addAtFront(ElementEngine& engine, int layer, const boost::shared_ptr<Element>& e);

// A level with an editing engine and no layers.
std::unique_ptr<Level> makeEditingLevel();
// The demo level: three layers ("back", "middle", "front"), each with entities, walls,
// decorations and a path spread over a few hundred units, overlapping pairs among them, and
// a goo start on the first; every element at its own priority. The small one has the first
// two layers with one element of each kind (a crumb and a cat for the entities). Saved to
// folder as "demo" and loaded back for editing, as the editor opens a level.
enum class DemoSize { FULL, SMALL };
std::unique_ptr<Level> makeDemoLevel(const std::string& folder, DemoSize size = DemoSize::FULL);

// The ".xml" and ".bin" bytes the level saves.
LevelFiles savedBytes(const Level& level);

// A fresh empty folder under TMPDIR (or /tmp), ending with a slash.
std::string freshFolder(const std::string& name);

// A fresh folder under TMPDIR (or /tmp) holding a copy of the demo data's levels folder,
// ending with a slash.
std::string copyOfDemoLevels(const std::string& name);

// Every file under the folder (ending with a slash), by its path within it, with its bytes.
using FolderFiles = std::map<std::string, std::string>;
FolderFiles folderFiles(const std::string& folder);
// The files of after that are not in before, or not with the same bytes, by path; and those
// of before that after lacks. Empty when the two are alike.
std::vector<std::string> changedFiles(const FolderFiles& before, const FolderFiles& after);

} // namespace editortest

#endif
