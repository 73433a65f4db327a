#ifndef LEVELEDITOR_H
#define LEVELEDITOR_H

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozelistener.h"
#include "dozequitrequest.h"
#include "dozevector2d.h"
#include "dozewindow.h"
#include "editordocument.h"
#include "editorgrid.h"
#include "elementselection.h"
#include "leveleditingdatatable.h"
#include "leveltoolhost.h"
#include "multilevelstageshost.h"
#include "retiredwindows.h"

class AddLevelWindow;
class ClosingLevelSaveWindow;
class Command;
class CommandHistory;
class Element;
class ElementEngine;
class EditorNoticeWindow;
class ElementEntity;
class GridPropertiesWindow;
class Layer;
class LayerPropertiesWindow;
class Level;
class LevelPropertiesWindow;
class LoadLevelWindow;
class LoadMultiLevelWindow;
class MultiLevel;
class MultiLevelLevelsWindow;
class MultiLevelPropertiesWindow;
class SaveLevelWindow;
class SaveMultiLevelWindow;
class SpriteCamera;
class SpriteToScreen;
class Tool;
struct lua_State;

namespace DOZE {
class CheckBox;
class Label;
class MenuBar;
class MenuButton;
class PopupMenu;
class TextButton;
class ToggleButtonGroup;
} // namespace DOZE

// The level editor ("leveleditor"): a full-screen window in which levels and multilevels
// are built. It owns the edited document, the undo history, its camera (in level-editor
// mode, moved only by the editor), the editing grid, the selection, the tools, a menu bar
// of six menus, a tool bar, the layer list with a visibility box per layer, three status
// labels and its dialogs. Mouse and keys go to the current tool unless a dialog is open;
// every change of the level is a command run through the history. It hosts the select
// tool's element property windows and their sub-dialogs.
//
// Start-up makes it only when asked ("-editors"); the main menu opens it. It must have
// become visible before it is updated, drawn or given input: the first showing chooses the
// paint tool and loads the level "bone1a" (a new level where the folder has none). Main thread
// only.
class LevelEditor : public DOZE::Window,
                    public DOZE::Listener,
                    public LevelToolHost,
                    public MultiLevelStagesHost,
                    public DOZE::QuitListener {
public:
    static constexpr const char* NAME = "leveleditor";
    // How its notices name it.
    static constexpr const char* TITLE = "Level Editor";
    static constexpr const char* FIRST_LEVEL = "bone1a";

    // The menu items, in menu order.
    enum MenuItem {
        NEW_MULTILEVEL,
        NEW_LEVEL,
        LOAD_MULTILEVEL,
        LOAD_LEVEL,
        SAVE_MULTILEVEL,
        SAVE_MULTILEVEL_AS,
        SAVE_LEVEL,
        SAVE_LEVEL_AS,
        LEVEL_PROPERTIES,
        EXIT,
        UNDO,
        REDO,
        CUT,
        COPY,
        PASTE,
        SELECT_NONE,
        PROPERTIES,
        SHOW_GRID,
        SNAP_TO_GRID,
        GRID_PROPERTIES,
        GO_TO_ORIGIN,
        ZOOM_ONE_TO_ONE,
        ZOOM_100,
        ZOOM_50,
        ZOOM_25,
        ZOOM_10,
        ZOOM_5,
        QUALITY_ZOOM_OUT,
        ZOOM_OUT_GRID,
        BACKGROUND_WHITE,
        BACKGROUND_GREY,
        BACKGROUND_BLACK,
        BACKGROUND_RED,
        BACKGROUND_GREEN,
        BACKGROUND_BLUE,
        BACKGROUND_RAINBOW,
        ADD_LAYER,
        REMOVE_LAYER,
        LAYER_UP,
        LAYER_DOWN,
        LAYER_PROPERTIES,
        MULTILEVEL_LEVELS,
        MULTILEVEL_PROPERTIES,
        NUM_MENU_ITEMS
    };
    // The tools, in the tool bar's order.
    enum ToolKind { TOOL_SELECT, TOOL_PAINT, TOOL_INTERSECTION, TOOL_PATH, TOOL_RULER, NUM_TOOLS };

    // Arrow-key panning in screen pixels per second, and the factor while "F" is held.
    static constexpr double KEY_PAN_SPEED = 600.0;
    static constexpr double FAST_PAN_FACTOR = 10.0;
    // The level is drawn only at zooms strictly between these.
    static constexpr double MIN_DRAW_ZOOM = 0.01;
    static constexpr double MAX_DRAW_ZOOM = 500.0;
    // Stages drawn over the edited one need more opacity than this.
    static constexpr double MIN_PREVIEW_OPACITY = 0.01;
    static constexpr double RAINBOW_PERIOD = 0.15;

    LevelEditor();
    // Writes the editing data file, then deletes everything it owns.
    ~LevelEditor() override;

    // Where documents are loaded and saved (the data's levels folder unless set) and where
    // "leveleditingdata.xml" lies (the editable-assets folder unless set); both end with a
    // slash. Setting the second reads the file there.
    void setLevelsFolder(const std::string& folder) { document.setLevelsFolder(folder); }
    const std::string& getLevelsFolder() const override { return document.getLevelsFolder(); }
    void setEditableAssetsFolder(const std::string& folder);

    // --- Window and listener ---
    void updateSelf() override;
    void draw() override;
    void messageMouseMove(int x, int y, int button, bool moved) override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void messageMousePressed(int x, int y, int button) override;
    void messageMouseReleased(int x, int y, int button) override;
    void messageMouseReleasedOut(int x, int y, int button) override;
    void messageBecomeVisible() override;
    // The window manager's close, while shown with changes that leaving would lose: asks
    // the closing question (quitting after Save or Don't Save) and keeps the program running.
    bool quitRequested() override;
    void messageCallback(DOZE::DEvent& e) override;
    void buttonReleased(DOZE::Button* button) override;
    void itemSelected(DOZE::Window* window, int index) override;

    // --- What tools and dialogs use ---
    CommandHistory* getCommandHistory() const override { return history.get(); }
    CommandTarget* getCommandTarget() override { return this; }
    DOZE::Window* getHostWindow() override { return this; }
    SpriteCamera* getSpriteCamera() const override { return camera.get(); }
    // The current level's engine; null without a current level.
    ElementEngine* getElementEngine() const override;
    Level* getLevel() const override { return document.getLevel(); }
    MultiLevel* getMultiLevel() const override { return document.getMultiLevel(); }
    int getCurrentLevelIndex() const override { return document.getCurrentLevelIndex(); }
    ClosingLevelSaveWindow* getClosingLevelSaveWindow() const { return closingDialog.get(); }
    // A dialog of the editor, or one of the current tool's, is open.
    bool anySubwindowsOpen() const override;
    DOZE::MenuButton* getMenuItem(MenuItem item) const { return menuItems[item].get(); }
    DOZE::MenuButton* getEditMenuItem(EditItem item) const override;
    DOZE::MenuBar* getMenuBar() const { return menuBar.get(); }
    int getMenuBarBottom() const override;
    // The index on the menu bar of the menu that holds the item.
    static int getMenuOf(MenuItem item);
    DOZE::ToggleButtonGroup* getLayerList() const { return layerList.get(); }
    DOZE::CheckBox* getLayerBox(int index) const
    {
        return layerBoxes[static_cast<std::size_t>(index)].get();
    }
    DOZE::ToggleButtonGroup* getToolBar() const override { return toolBar.get(); }
    DOZE::Label* getPointerLabel() const override { return pointerLabel.get(); }
    float getBackgroundRed() const { return background.red; }
    float getBackgroundGreen() const { return background.green; }
    float getBackgroundBlue() const { return background.blue; }
    bool getRainbow() const { return background.rainbow; }

    // The dialogs, for their owner's flows and for tests.
    LayerPropertiesWindow* getLayerDialog() const { return layerDialog.get(); }
    LevelPropertiesWindow* getLevelDialog() const { return levelDialog.get(); }
    GridPropertiesWindow* getGridDialog() const { return gridDialog.get(); }
    SaveMultiLevelWindow* getSaveMultiLevelDialog() const { return saveMultiLevelDialog.get(); }
    SaveLevelWindow* getSaveLevelDialog() const { return saveLevelDialog.get(); }
    LoadLevelWindow* getLoadLevelDialog() const { return loadLevelDialog.get(); }
    LoadMultiLevelWindow* getLoadMultiLevelDialog() const { return loadMultiLevelDialog.get(); }
    MultiLevelLevelsWindow* getStagesDialog() const { return stagesDialog.get(); }
    MultiLevelPropertiesWindow* getMultiLevelDialog() const { return multiLevelDialog.get(); }
    EditorNoticeWindow* getNoticeDialog() const { return noticeDialog.get(); }
    // Shows the notice with this message above every dialog.
    void showNotice(const std::string& text);

    // The tools: the tool bar chooses among them; a slot without a tool leaves no current
    // tool. A tool installed into the chosen slot becomes current (activated).
    void setTool(ToolKind kind, std::unique_ptr<Tool> tool);
    Tool* getTool(ToolKind kind) const { return tools[kind].get(); }
    Tool* getCurrentTool() const { return currentTool; }

    // --- Layers (CommandTarget) ---
    int getSelectedLayer() const override;
    void setSelectedLayer(int index) override;
    // The last index holding the layer; -1 (clamped by the list) when absent.
    void setSelectedLayer(const Layer* layer);
    int getNumLayers() const;
    // One flag per layer box, in layer order.
    void getVisibleLayers(std::vector<bool>& visible) const override;
    // One button and one visibility box per layer of the current level; keeps the selected
    // index when it still exists.
    void repopulateLayerListBox() override;
    void clearLayerVisibleCheckBoxes();

    // --- Coordinates ---
    // A screen point in sprite units of the selected layer; unchanged without one.
    DOZE::Vector2d screenToSpriteCurrentLayer(const DOZE::Vector2d& p) const;
    double screenToSpriteCurrentLayerX(double x) const override;
    double screenToSpriteCurrentLayerY(double y) const override;
    // The camera's view with parallax 1 over the whole screen.
    boost::shared_ptr<SpriteToScreen> getSpriteToScreen() const override;
    // The camera's view of the selected layer (parallax 1 without one) over the whole screen.
    void setViewToSelectedLayer(SpriteToScreen& view) const override;
    void setElementInfo(const std::string& line1, const std::string& line2) override;
    void updatePointerPosLabel(int x, int y);

    // --- Grid (CommandTarget) ---
    void getGridProperties(int& sizeX, int& sizeY, int& offsetX, int& offsetY) const override;
    void setGridProperties(int sizeX, int sizeY, int offsetX, int offsetY) override;
    bool getShowGrid() const override { return grid.getShow(); }
    void setShowGrid(bool on) override;
    bool getSnapGrid() const override { return grid.getSnap(); }
    void setSnapGrid(bool on) override;
    void showGridToggle();
    void snapGridToggle();
    void openGridProperties();
    // Appends the positions that a paint drag from start to end lays out for elements of
    // width x height on the given grid (see gridsnapping.h), judged by how long the button
    // has been held in the editor: the tools ask before the release resets that time.
    void getDragCreationPoints(double startX, double startY, double endX, double endY, double width,
                               double height, int sizeX, int sizeY, int offsetX, int offsetY,
                               bool snap, std::vector<DOZE::Vector2d>& points) const override;

    // --- Selection (CommandTarget) ---
    ElementSelection& getSelection() override { return selection; }

    // --- Documents ---
    void newLevel();
    void newMultiLevel();
    // A name without files (hasFilesToLoad) leaves the document as it is.
    void loadLevel(const std::string& name);
    void loadMultiLevel(const std::string& name);
    // Empty name: the document's own. Saving a level copies the grid into it first.
    // True when everything was written; otherwise the notice says what was not, and why.
    bool saveCurrentLevel(const std::string& name) override;
    bool saveCurrentMultiLevel(const std::string& name) override;
    // Leaving the document would lose changes.
    bool needClosingSaveWindow() const;
    // Runs the action now, or asks first through the closing dialog when changes would be
    // lost (name for the loads).
    void replaceDocument(FollowUp followUp, const std::string& name) override;
    void runFollowUp(FollowUp followUp, const std::string& name) override;
    // Drops the document's unsaved edits: loads it again from its files (a document without
    // files starts anew).
    void discardChanges() override;
    void goToMainMenu();
    void setCurrentLevelIndex(int index) override;
    void clearOldLevelOrMultiLevel();
    std::string getCurrentFilename() const override;
    std::string getCurrentMultiLevelFilename() const override;
    void setMultiLevelChanged(bool changed) override { document.setMultiLevelChanged(changed); }
    bool getMultiLevelChanged() const { return document.getMultiLevelChanged(); }
    // Camera records by level name.
    void writeLevelEditingData(const Level* level);
    void readLevelEditingData(const Level* level);
    const LevelEditingDataTable& getLevelEditingData() const { return editingData; }

    // --- Menu actions; each does nothing while a dialog is open ---
    void undo();
    void redo();
    // The layer actions and the level dialog need a current level.
    void addLayer();
    void removeLayer();
    void layerUp();
    void layerDown();
    void openLayerProperties();
    void openLevelProperties();
    void showMultiLevelLevelsWindow();
    void showMultiLevelPropertiesWindow();

    // --- Frame ---
    // The Background menu's choice; any other button clears the marks and keeps the colour.
    void setBackgroundColour(DOZE::Button* item);
    bool allowScrollZoom() const;
    bool allowKeyPan() const;

    // An edit of an element's copy.
    using ElementEdit = std::function<void(const boost::shared_ptr<Element>& copy)>;

    // --- Script functions (leveleditorlua.cpp), globals of the same name without "lua"
    // while the editor exists. The batch edits work on the selection while the select tool
    // is current, a layer is selected and no dialog is open; each batch, level-wide edit and
    // reordering is one undo step. Sizes, factors and ranges that are not finite, and sizes
    // and factors that are not positive, change nothing. Each returns its number of results.
    int luaSetTransferLevel(lua_State* state);
    int luaSetSpecial(lua_State* state);
    int luaSetMaxSpeedAccelToDefaults(lua_State* state);
    int luaRandomizeColour(lua_State* state);
    int luaRandomizeOpacity(lua_State* state);
    int luaRandomizeInitAngVel(lua_State* state);
    int luaSetToAverageWidth(lua_State* state);
    int luaGetSelectedArea(lua_State* state);
    int luaSetSelectedArea(lua_State* state);
    int luaGetSelectedWidth(lua_State* state);
    int luaSetSelectedWidth(lua_State* state);
    int luaSetEntityTypeToArea(lua_State* state);
    int luaSetEntityTypeToWidth(lua_State* state);
    int luaConvertLevelDistance(lua_State* state);
    int luaSetSelectedPrioritySmallToLarge(lua_State* state);
    int luaGetNumSelected(lua_State* state);
    int luaScaleIndividualSizes(lua_State* state);
    int luaResaveAllLevels(lua_State* state);

private:
    struct MenuRow;
    static const MenuRow MENU_ROWS[NUM_MENU_ITEMS];

    void buildLabels();
    void buildToolBar();
    void buildDialogs();
    void buildMenus();
    void runMenuItem(MenuItem item);
    void chooseTool(int index);
    // After every change of the current level: history, grid, layer list and tools.
    void currentLevelChanged();
    // False, with the notice telling why, when the level (or multilevel) to load has no files.
    bool hasFilesToLoad(bool multiLevel, const std::string& name);
    // The notice, when the document just loaded did not load whole or holds stages of one
    // name, which it will not save.
    void warnOfDamage(const std::string& kind, const std::string& name,
                      const std::string& saveItem);
    // A composite of the layer command and a refresh of the selection, by name.
    void runLayerCommand(const char* name, std::unique_ptr<Command> layerCommand);
    template <class Dialog>
    void showOnTop(Dialog& dialog);

    void menuNewMultiLevel();
    void menuNewLevel();
    void menuLoadMultiLevel();
    void menuLoadLevel();
    void menuSaveMultiLevel();
    void menuSaveMultiLevelAs();
    void menuSaveLevel();
    void menuSaveLevelAs();
    void menuExit();
    void goToOrigin();
    void zoomOneToOne();
    void markZoom(MenuItem item);

    void updateMenuStates();
    void panWithKeys();
    void zoomWithWheel(bool in);
    void initEntityVisualReps();
    void drawStagePreviews(int width, int height);
    void drawGridLines(const SpriteToScreen& view) const;
    void drawWaterLevel(const SpriteToScreen& view, int width) const;

    // Script functions (leveleditorlua.cpp).
    void registerScriptFunctions();
    void withdrawScriptFunctions();
    // The select tool is current and a layer is selected.
    bool selectToolReady() const;
    // That, and there is a level and no dialog is open.
    bool scriptSelectionReady() const;
    // One undo step replacing each selected element by a copy that change edited (kinds it
    // does not handle left as they are); nothing unless the selection is ready.
    void batchEdit(const ElementEdit& change);
    // One undo step editing each entity of the current level named name; nothing without a
    // level or while a dialog is open.
    void editEntitiesNamed(const std::string& name,
                           const std::function<void(ElementEntity& copy)>& change);
    // The value of the last selected entity; 0 without one or unless the select tool is ready.
    double lastSelectedEntityValue(double (*value)(const ElementEntity&)) const;

    std::unique_ptr<CommandHistory> history;
    std::unique_ptr<SpriteCamera> camera;
    std::unique_ptr<DOZE::Label> pointerLabel;
    std::unique_ptr<DOZE::Label> infoLabel1;
    std::unique_ptr<DOZE::Label> infoLabel2;
    std::unique_ptr<DOZE::ToggleButtonGroup> layerList;
    std::vector<std::unique_ptr<DOZE::CheckBox>> layerBoxes;
    // Boxes of a rebuilt layer list, deleted at the next update.
    RetiredWindows retiredBoxes;
    std::unique_ptr<DOZE::ToggleButtonGroup> toolBar;
    std::unique_ptr<LayerPropertiesWindow> layerDialog;
    std::unique_ptr<LevelPropertiesWindow> levelDialog;
    std::unique_ptr<GridPropertiesWindow> gridDialog;
    std::unique_ptr<ClosingLevelSaveWindow> closingDialog;
    std::unique_ptr<SaveMultiLevelWindow> saveMultiLevelDialog;
    std::unique_ptr<SaveLevelWindow> saveLevelDialog;
    std::unique_ptr<LoadLevelWindow> loadLevelDialog;
    std::unique_ptr<LoadMultiLevelWindow> loadMultiLevelDialog;
    std::unique_ptr<MultiLevelLevelsWindow> stagesDialog;
    std::unique_ptr<MultiLevelPropertiesWindow> multiLevelDialog;
    std::unique_ptr<EditorNoticeWindow> noticeDialog;
    std::unique_ptr<DOZE::MenuBar> menuBar;
    std::vector<std::unique_ptr<DOZE::PopupMenu>> menus;
    std::array<std::unique_ptr<DOZE::MenuButton>, NUM_MENU_ITEMS> menuItems;

    EditorDocument document;
    LevelEditingDataTable editingData;
    std::string editableAssetsFolder;
    EditorGrid grid;
    struct Background {
        float red = 0.0f;
        float green = 0.0f;
        float blue = 0.0f;
        bool rainbow = false;
        double countdown = 0.0;
    } background;
    ElementSelection selection;
    std::array<std::unique_ptr<Tool>, NUM_TOOLS> tools;
    Tool* currentTool = nullptr;
    // The tool bar's choice; -1 until the editor is first shown.
    int currentKind = -1;
    bool scriptFunctionsRegistered = false;
};

#endif
