/*
 * Runs the level editor: a full-screen window that edits a level or a multilevel through menus, a
 * tool bar, a layer list and a set of dialogs. Menu items are built from the MENU_ROWS table, and
 * a release is routed by its row's kind, either to a member action or to a check mark. Mouse and
 * key events go first to the current tool (one of five, picked on the tool bar) and then to the
 * child widgets. Edits that change the document go through the command history, so they can be
 * undone. Most menu actions do nothing while any dialog, or any window of the current tool, is
 * visible. Screen positions become sprite positions through the camera and the selected layer.
 */
#include "leveleditor.h"

#include "closinglevelsavewindow.h"
#include "commandaddlayer.h"
#include "commandcomposite.h"
#include "commandgridproperties.h"
#include "commandhistory.h"
#include "commandmovelayer.h"
#include "commandremovelayer.h"
#include "commandselectelements.h"
#include "dozecheckbox.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozelabel.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozepathnames.h"
#include "dozepopupmenu.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetogglebuttongroup.h"
#include "editorbutton.h"
#include "editorlook.h"
#include "editornoticewindow.h"
#include "elementengine.h"
#include "gridpropertieswindow.h"
#include "gridsnapping.h"
#include "layer.h"
#include "layerpropertieswindow.h"
#include "level.h"
#include "levelpropertieswindow.h"
#include "loadlevelwindow.h"
#include "loadmultilevelwindow.h"
#include "multilevel.h"
#include "multilevellevelswindow.h"
#include "multilevelpropertieswindow.h"
#include "options.h"
#include "savelevelwindow.h"
#include "savemultilevelwindow.h"
#include "scriptmanager.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "tool.h"
#include "toolintersection.h"
#include "toolpaint.h"
#include "toolpath.h"
#include "toolruler.h"
#include "toolselect.h"

namespace {

// Pixel distances up from the bottom edge. The pointer label sits lowest, and the first info line
// sits above the second.
constexpr int LABEL_BOTTOM = 10;
constexpr int INFO_LINE_1_BOTTOM = 50;
constexpr int INFO_LINE_2_BOTTOM = 30;
// The pointer label gives its position to hundredths of a unit.
constexpr int POINTER_DECIMALS = 2;
// The layer list hangs from the top-right corner. Each layer's button is 150 px wide and 25 px
// high.
constexpr int LAYER_LIST_RIGHT = 10;
constexpr int LAYER_LIST_TOP = 25;
constexpr int LAYER_BUTTON_WIDTH = 150;
constexpr int LAYER_BUTTON_HEIGHT = 25;
// The list spans 10 to 160 px from the right edge, so a box at 165 px sits 5 px left of its
// layer's button, 4 px below the button's top.
constexpr int LAYER_BOX_RIGHT = 165;
constexpr int LAYER_BOX_DOWN = 4;
// The tool bar's buttons stack downward from its top-left corner, and the bar itself is anchored
// to the bottom-left corner.
constexpr int TOOL_BAR_LEFT = 10;
constexpr int TOOL_BAR_BOTTOM = 25;
constexpr int TOOL_BUTTON_WIDTH = 100;
constexpr int TOOL_BUTTON_HEIGHT = 20;
// The status lines, centred, keep clear of the tool bar on either side by this much.
constexpr int LABEL_BESIDE_TOOL_BAR = 10;

// Both this array and the Menu enum give the order of the menu bar's headings, so they must list
// the menus in the same order. NUM_MENUS counts them.
const char* const MENU_NAMES[] = {"File", "Edit", "View", "Background", "Layers", "MultiLevels"};
enum Menu {
    FILE_MENU,
    EDIT_MENU,
    VIEW_MENU,
    BACKGROUND_MENU,
    LAYERS_MENU,
    MULTILEVELS_MENU,
    NUM_MENUS
};
// Tool bar button i shows name i, and choosing it selects tools[i], so this order must follow the
// tool indices.
const char* const TOOL_NAMES[LevelEditor::NUM_TOOLS] = {"Select", "Paint", "Intersection", "Path",
                                                        "Ruler"};

// Switches the widget from virtual to pixel position and size, then anchors it to the given edges
// with a pixel offset from them.
void place(DOZE::Window& widget, int halign, int valign, int x, int y)
{
    widget.setUseVirtCoordPos(false, false);
    widget.setUseVirtCoordDim(false, false);
    widget.setAlign(halign, valign);
    widget.setPixAlPos(x, y);
}

// Relies on key codes for A to Z being consecutive. For example, keyOf('S') is KEY_A + 18. Only
// upper-case letters map correctly.
int keyOf(char letter) { return DOZE::Input::KEY_A + (letter - 'A'); }

} // namespace

// How a menu item acts when released.
struct LevelEditor::MenuRow {
    // Decides what runMenuItem does with a released item. Only ACTION rows call a member function.
    enum Kind {
        ACTION,      // runs the action
        SELECT_TOOL, // handed to the select tool, which listens to it
        ZOOM_MARK,   // sets its own check mark
        FLIP_MARK,   // flips its own check mark
        BACKGROUND,  // a background colour
    };
    // A Menu value. It chooses the popup the item is added to.
    int menu;
    const char* text;
    Kind kind;
    // Null for every row whose kind is not ACTION.
    void (LevelEditor::*action)();
};

// clang-format off
const LevelEditor::MenuRow LevelEditor::MENU_ROWS[NUM_MENU_ITEMS] = {
    {FILE_MENU,        "New MultiLevel",        MenuRow::ACTION,      &LevelEditor::menuNewMultiLevel},
    {FILE_MENU,        "New Level",             MenuRow::ACTION,      &LevelEditor::menuNewLevel},
    {FILE_MENU,        "Load MultiLevel...",    MenuRow::ACTION,      &LevelEditor::menuLoadMultiLevel},
    {FILE_MENU,        "Load Level...",         MenuRow::ACTION,      &LevelEditor::menuLoadLevel},
    {FILE_MENU,        "Save MultiLevel",       MenuRow::ACTION,      &LevelEditor::menuSaveMultiLevel},
    {FILE_MENU,        "Save MultiLevel As...", MenuRow::ACTION,      &LevelEditor::menuSaveMultiLevelAs},
    {FILE_MENU,        "Save Level",            MenuRow::ACTION,      &LevelEditor::menuSaveLevel},
    {FILE_MENU,        "Save Level As...",      MenuRow::ACTION,      &LevelEditor::menuSaveLevelAs},
    {FILE_MENU,        "Level Properties",      MenuRow::ACTION,      &LevelEditor::openLevelProperties},
    {FILE_MENU,        "Exit",                  MenuRow::ACTION,      &LevelEditor::menuExit},
    {EDIT_MENU,        "Undo",                  MenuRow::ACTION,      &LevelEditor::undo},
    {EDIT_MENU,        "Redo",                  MenuRow::ACTION,      &LevelEditor::redo},
    {EDIT_MENU,        "Cut",                   MenuRow::SELECT_TOOL, nullptr},
    {EDIT_MENU,        "Copy",                  MenuRow::SELECT_TOOL, nullptr},
    {EDIT_MENU,        "Paste",                 MenuRow::SELECT_TOOL, nullptr},
    {EDIT_MENU,        "Select None",           MenuRow::SELECT_TOOL, nullptr},
    {EDIT_MENU,        "Properties",            MenuRow::SELECT_TOOL, nullptr},
    {VIEW_MENU,        "Show Grid",             MenuRow::ACTION,      &LevelEditor::showGridToggle},
    {VIEW_MENU,        "Snap to Grid",          MenuRow::ACTION,      &LevelEditor::snapGridToggle},
    {VIEW_MENU,        "Grid Properties...",    MenuRow::ACTION,      &LevelEditor::openGridProperties},
    {VIEW_MENU,        "Go to Origin",          MenuRow::ACTION,      &LevelEditor::goToOrigin},
    {VIEW_MENU,        "1:1 Zoom",              MenuRow::ACTION,      &LevelEditor::zoomOneToOne},
    {VIEW_MENU,        "100% Zoom",             MenuRow::ZOOM_MARK,   nullptr},
    {VIEW_MENU,        "50% Zoom",              MenuRow::ZOOM_MARK,   nullptr},
    {VIEW_MENU,        "25% Zoom",              MenuRow::ZOOM_MARK,   nullptr},
    {VIEW_MENU,        "10% Zoom",              MenuRow::ZOOM_MARK,   nullptr},
    {VIEW_MENU,        "5% Zoom",               MenuRow::ZOOM_MARK,   nullptr},
    {VIEW_MENU,        "Quality Zoom Out",      MenuRow::FLIP_MARK,   nullptr},
    {VIEW_MENU,        "Zoom Out Grid",         MenuRow::FLIP_MARK,   nullptr},
    {BACKGROUND_MENU,  "White",                 MenuRow::BACKGROUND,  nullptr},
    {BACKGROUND_MENU,  "Grey",                  MenuRow::BACKGROUND,  nullptr},
    {BACKGROUND_MENU,  "Black",                 MenuRow::BACKGROUND,  nullptr},
    {BACKGROUND_MENU,  "Red",                   MenuRow::BACKGROUND,  nullptr},
    {BACKGROUND_MENU,  "Green",                 MenuRow::BACKGROUND,  nullptr},
    {BACKGROUND_MENU,  "Blue",                  MenuRow::BACKGROUND,  nullptr},
    {BACKGROUND_MENU,  "Rainbow",               MenuRow::BACKGROUND,  nullptr},
    {LAYERS_MENU,      "Add Layer",             MenuRow::ACTION,      &LevelEditor::addLayer},
    {LAYERS_MENU,      "Remove Layer",          MenuRow::ACTION,      &LevelEditor::removeLayer},
    {LAYERS_MENU,      "Move Layer Up",         MenuRow::ACTION,      &LevelEditor::layerUp},
    {LAYERS_MENU,      "Move Layer Down",       MenuRow::ACTION,      &LevelEditor::layerDown},
    {LAYERS_MENU,      "Layer Properties...",   MenuRow::ACTION,      &LevelEditor::openLayerProperties},
    {MULTILEVELS_MENU, "levels",                MenuRow::ACTION,      &LevelEditor::showMultiLevelLevelsWindow},
    {MULTILEVELS_MENU, "properties",            MenuRow::ACTION,      &LevelEditor::showMultiLevelPropertiesWindow},
};
// clang-format on

LevelEditor::LevelEditor()
    : history(std::make_unique<CommandHistory>()), camera(std::make_unique<SpriteCamera>()),
      document(this), editableAssetsFolder(DOZE::Pathnames::instance()->getEditableAssets())
{
    // The window covers the whole virtual area (size 1 by 1) in virtual coordinates. Its widgets
    // are then placed in pixels by place().
    setName(NAME);
    setAlwaysActive(false);
    setUseVirtCoordPos(true, true);
    setUseVirtCoordDim(true, true);
    setVirtSize(1.0, 1.0);
    camera->setIsLevelEditor(true);
    // The widgets are built before the tools, because each tool is given this editor when it is
    // created.
    buildLabels();
    buildToolBar();
    buildDialogs();
    buildMenus();
    tools[TOOL_PAINT] = std::make_unique<ToolPaint>(this);
    tools[TOOL_SELECT] = std::make_unique<ToolSelect>(this);
    tools[TOOL_INTERSECTION] = std::make_unique<ToolIntersection>(this);
    tools[TOOL_PATH] = std::make_unique<ToolPath>(this);
    tools[TOOL_RULER] = std::make_unique<ToolRuler>(this);
    // Starts on the green background by passing its menu item, the same way a Background menu
    // release does.
    setBackgroundColour(menuItems[BACKGROUND_GREEN].get());
    editingData.read(editableAssetsFolder + LevelEditingDataTable::FILE_NAME);
    // Script functions are registered only when a script manager already exists.
    if (ScriptManager::instanceExists())
        registerScriptFunctions();
    // Puts the editor on the quit-request list, so quitRequested is asked before the program
    // quits. The destructor removes it again.
    DOZE::QuitRequest::add(this);
}

LevelEditor::~LevelEditor()
{
    // Leaves the quit-request list first, so the editor is not asked about quitting while it is
    // being torn down.
    DOZE::QuitRequest::remove(this);
    withdrawScriptFunctions();
    // Writes the editing data back to the same file the constructor read it from.
    editingData.write(editableAssetsFolder + LevelEditingDataTable::FILE_NAME);
    // The dialogs name the document; the document goes before the widgets that list it.
    if (currentTool != nullptr)
        currentTool->deactivate();
    document.clear();
}

// Replaces the table with an empty one before reading, so no rows from the previous folder remain.
void LevelEditor::setEditableAssetsFolder(const std::string& folder)
{
    editableAssetsFolder = folder;
    editingData = LevelEditingDataTable();
    editingData.read(editableAssetsFolder + LevelEditingDataTable::FILE_NAME);
}

void LevelEditor::buildLabels()
{
    // The pointer label shows "None" until the first mouse move over the window.
    pointerLabel = std::make_unique<DOZE::Label>();
    pointerLabel->setText("None");
    pointerLabel->setColour(1.0, 1.0, 0.5, 1.0);
    infoLabel1 = std::make_unique<DOZE::Label>();
    infoLabel2 = std::make_unique<DOZE::Label>();
    const int bottoms[3] = {LABEL_BOTTOM, INFO_LINE_1_BOTTOM, INFO_LINE_2_BOTTOM};
    DOZE::Label* labels[3] = {pointerLabel.get(), infoLabel1.get(), infoLabel2.get()};
    // Index 0 is the pointer label, in pale yellow. The two info lines get a pale blue-white
    // colour.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            labels[i]->setColour(0.9, 0.9, 1.0, 1.0);
        labels[i]->setFont(editorlook::FONT);
        labels[i]->setOutline(editorlook::overLevelOutline());
        place(*labels[i], ALIGN_CENTRE, ALIGN_BOTTOM, 0, bottoms[i]);
        // An element's name of any length stays between the tool bar and its mirror.
        labels[i]->setMaxWidth(Options::instance()->getWidth() -
                               2 * (TOOL_BAR_LEFT + TOOL_BUTTON_WIDTH + LABEL_BESIDE_TOOL_BAR));
        // Keeps the labels fully opaque even when the window's own opacity changes.
        labels[i]->setOpacitySelf(1.0);
        addWindow(labels[i]);
    }

    // The list starts at zero size. repopulateLayerListBox fits it to the layer buttons.
    layerList = std::make_unique<DOZE::ToggleButtonGroup>();
    place(*layerList, ALIGN_RIGHT, ALIGN_TOP, LAYER_LIST_RIGHT, LAYER_LIST_TOP);
    layerList->setPixSize(0, 0);
    layerList->setOpacitySelf(1.0);
    addWindow(layerList.get());
}

void LevelEditor::buildToolBar()
{
    toolBar = std::make_unique<DOZE::ToggleButtonGroup>();
    place(*toolBar, ALIGN_LEFT, ALIGN_BOTTOM, TOOL_BAR_LEFT, TOOL_BAR_BOTTOM);
    // Tool bar selections arrive in itemSelected.
    toolBar->setListener(this);
    addWindow(toolBar.get());
    for (int i = 0; i < NUM_TOOLS; ++i) {
        auto* button = new EditorButton(TOOL_BUTTON_WIDTH, TOOL_BUTTON_HEIGHT);
        button->setText(TOOL_NAMES[i]);
        // Button i sits i * 20 px below the bar's top. For example, the fifth tool is 80 px down.
        place(*button, ALIGN_LEFT, ALIGN_TOP, 0, i * TOOL_BUTTON_HEIGHT);
        toolBar->addButton(button);
    }
    // Fits the bar after all five buttons are added, so it covers 5 * 20 = 100 px of height.
    toolBar->setFitSize();
}

void LevelEditor::buildDialogs()
{
    layerDialog = std::make_unique<LayerPropertiesWindow>();
    levelDialog = std::make_unique<LevelPropertiesWindow>();
    gridDialog = std::make_unique<GridPropertiesWindow>();
    saveMultiLevelDialog = std::make_unique<SaveMultiLevelWindow>();
    saveLevelDialog = std::make_unique<SaveLevelWindow>();
    closingDialog = std::make_unique<ClosingLevelSaveWindow>();
    loadLevelDialog = std::make_unique<LoadLevelWindow>();
    loadMultiLevelDialog = std::make_unique<LoadMultiLevelWindow>();
    stagesDialog = std::make_unique<MultiLevelLevelsWindow>(this);
    multiLevelDialog = std::make_unique<MultiLevelPropertiesWindow>();
    noticeDialog = std::make_unique<EditorNoticeWindow>(TITLE);
    DOZE::Window* const dialogs[] = {
        layerDialog.get(),          levelDialog.get(),          gridDialog.get(),
        saveMultiLevelDialog.get(), saveLevelDialog.get(),      closingDialog.get(),
        loadLevelDialog.get(),      loadMultiLevelDialog.get(), stagesDialog.get(),
        multiLevelDialog.get(),     noticeDialog.get()};
    // Every dialog starts hidden and as a child of this window, so it can be shown later and moved
    // on top.
    for (DOZE::Window* dialog : dialogs) {
        dialog->setVisible(false);
        addWindow(dialog);
    }
    // These four dialogs also start inactive. Their menu actions activate them when they open.
    for (DOZE::Window* dialog : {static_cast<DOZE::Window*>(loadLevelDialog.get()),
                                 static_cast<DOZE::Window*>(loadMultiLevelDialog.get()),
                                 static_cast<DOZE::Window*>(stagesDialog.get()),
                                 static_cast<DOZE::Window*>(multiLevelDialog.get())})
        dialog->setActive(false);
}

void LevelEditor::buildMenus()
{
    menuBar = std::make_unique<DOZE::MenuBar>();
    for (int i = 0; i < NUM_MENUS; ++i)
        menus.push_back(std::make_unique<DOZE::PopupMenu>());
    // Each item joins its row's popup in table order, so rows of one menu appear in the order they
    // are listed.
    for (int i = 0; i < NUM_MENU_ITEMS; ++i) {
        auto& item = menuItems[static_cast<std::size_t>(i)];
        item = std::make_unique<DOZE::MenuButton>();
        item->setText(MENU_ROWS[i].text);
        // Select-tool rows get no listener here, so buttonReleased never sees them.
        if (MENU_ROWS[i].kind != MenuRow::SELECT_TOOL)
            item->setListener(this);
        menus[static_cast<std::size_t>(MENU_ROWS[i].menu)]->addWindow(item.get());
    }
    // The 100% zoom row starts checked.
    menuItems[ZOOM_100]->setChecked(true);
    for (int i = 0; i < NUM_MENUS; ++i) {
        // Popups stay hidden until the menu bar opens them.
        menus[static_cast<std::size_t>(i)]->setVisible(false);
        menuBar->addItem(MENU_NAMES[i], menus[static_cast<std::size_t>(i)].get());
    }
    std::vector<DOZE::PopupMenu*> popups;
    for (const auto& menu : menus)
        popups.push_back(menu.get());
    editorlook::fitMenuBar(*menuBar, popups);
    addWindow(menuBar.get());
}

// Looks the item up in the row table. For example, UNDO gives EDIT_MENU.
int LevelEditor::getMenuOf(MenuItem item) { return MENU_ROWS[item].menu; }

DOZE::MenuButton* LevelEditor::getEditMenuItem(EditItem item) const
{
    // In the order of EditItem.
    static constexpr MenuItem EDIT_MENU_ITEMS[] = {CUT, COPY, PASTE, SELECT_NONE, PROPERTIES};
    return getMenuItem(EDIT_MENU_ITEMS[item]);
}

ElementEngine* LevelEditor::getElementEngine() const
{
    // Null whenever no level is open, for example while only a multilevel is being edited.
    return getLevel() != nullptr ? getLevel()->getElementEngine() : nullptr;
}

// Checks whether any of the eleven dialogs is visible, or the current tool reports a window of its
// own. Menu actions check this before acting.
bool LevelEditor::anySubwindowsOpen() const
{
    const DOZE::Window* const dialogs[] = {
        layerDialog.get(),          levelDialog.get(),      gridDialog.get(),
        saveMultiLevelDialog.get(), saveLevelDialog.get(),  loadMultiLevelDialog.get(),
        stagesDialog.get(),         multiLevelDialog.get(), loadLevelDialog.get(),
        closingDialog.get(),        noticeDialog.get()};
    for (const DOZE::Window* dialog : dialogs) {
        if (dialog->isVisible())
            return true;
    }
    return currentTool != nullptr && currentTool->anySubwindowsOpen();
}

// --- Tools ---

void LevelEditor::setTool(ToolKind kind, std::unique_ptr<Tool> tool)
{
    // When the replaced kind is the current one, the old tool is deactivated before it is
    // released.
    const bool current = kind == currentKind;
    if (current && currentTool != nullptr)
        currentTool->deactivate();
    tools[kind] = std::move(tool);
    // currentTool still points at the released tool here. chooseTool does not call it, because the
    // kind is unchanged, and it then repoints to the new tool and activates it.
    if (current)
        chooseTool(kind);
}

void LevelEditor::chooseTool(int index)
{
    // Out-of-range indices are ignored.
    if (index < 0 || index >= NUM_TOOLS)
        return;
    // Choosing the kind that is already current does not deactivate it, but activate is still
    // called again.
    if (currentTool != nullptr && currentKind != index)
        currentTool->deactivate();
    currentKind = index;
    // An empty slot leaves no current tool, and events are then not forwarded to any tool.
    currentTool = tools[static_cast<std::size_t>(index)].get();
    if (currentTool != nullptr)
        currentTool->activate();
}

void LevelEditor::itemSelected(DOZE::Window* window, int index)
{
    // Only the tool bar has this editor as listener. Layer list selections are read through
    // getSelectedLayer instead.
    if (window == toolBar.get())
        chooseTool(index);
}

void LevelEditor::messageBecomeVisible()
{
    // Clearing currentTool keeps chooseTool from deactivating the same tool a second time.
    if (currentTool != nullptr)
        currentTool->deactivate();
    currentTool = nullptr;
    // Each time the window is shown, it starts with the Paint tool, and the tool bar highlight is
    // set to match.
    chooseTool(TOOL_PAINT);
    toolBar->setSelectedIndex(TOOL_PAINT);
    // An open level or multilevel is kept as it is.
    if (getLevel() != nullptr || getMultiLevel() != nullptr)
        return;
    // Quietly a new level in a folder without the first one: no name was typed.
    if (EditorDocument::hasFiles(getLevelsFolder(), false, FIRST_LEVEL))
        loadLevel(FIRST_LEVEL);
    else
        newLevel();
}

bool LevelEditor::quitRequested()
{
    // Returning true lets the quit go ahead. When the editor is visible and a closing save is
    // needed, the dialog is shown with QUIT_PROGRAM and the quit is held back by returning false.
    if (!isVisible() || !needClosingSaveWindow())
        return true;
    closingDialog->setVars(this, QUIT_PROGRAM, "");
    showOnTop(*closingDialog);
    return false;
}

bool LevelEditor::allowScrollZoom() const
{
    // With no tool, wheel zoom is always allowed.
    return currentTool == nullptr || currentTool->allowScrollZoom();
}

bool LevelEditor::allowKeyPan() const
{
    // With no tool, key panning is always allowed.
    return currentTool == nullptr || currentTool->allowKeyPan();
}

// --- Input ---

void LevelEditor::messageCallback(DOZE::DEvent& e)
{
    // Ctrl+Z undoes and Ctrl+Y redoes. Ctrl+S saves an open multilevel. With no multilevel open,
    // Ctrl+S saves the level only when the history records changes.
    if (e.type == DOZE::DEvent::TYPE_KEY_DOWN && e.control) {
        if (e.key == keyOf('Z'))
            history->undo();
        else if (e.key == keyOf('Y'))
            history->redo();
        else if (e.key == keyOf('S') && getMultiLevel() != nullptr)
            saveCurrentMultiLevel("");
        else if (e.key == keyOf('S') && getLevel() != nullptr && history->getChangesMade())
            saveCurrentLevel("");
    }
    // The wheel zooms only when the current tool allows it. The event is still passed on to the
    // tool and the children afterwards.
    if ((e.type == DOZE::DEvent::TYPE_WHEEL_UP || e.type == DOZE::DEvent::TYPE_WHEEL_DOWN) &&
        allowScrollZoom())
        zoomWithWheel(e.type == DOZE::DEvent::TYPE_WHEEL_UP);
    if (currentTool != nullptr)
        currentTool->messageCallback(e);
    // The base class still delivers the event to the child widgets.
    DOZE::Window::messageCallback(e);
}

void LevelEditor::messageMousePressed(int x, int y, int button)
{
    // A press over a child widget, such as the menu bar, a dialog or the tool bar, is not given to
    // the tool.
    if (!someChildContains(x, y) && currentTool != nullptr)
        currentTool->messageMousePressed(x, y, button);
    DOZE::Window::messageMousePressed(x, y, button);
}

void LevelEditor::messageMouseReleased(int x, int y, int button)
{
    if (currentTool != nullptr) {
        // A release over a child widget reaches the tool as a release outside, so the tool can end
        // a gesture without acting on the widget's position.
        if (someChildContains(x, y))
            currentTool->messageMouseReleasedOut(x, y, button);
        else
            currentTool->messageMouseReleased(x, y, button);
    }
    DOZE::Window::messageMouseReleased(x, y, button);
}

void LevelEditor::messageMouseReleasedOut(int x, int y, int button)
{
    if (currentTool != nullptr)
        currentTool->messageMouseReleasedOut(x, y, button);
    DOZE::Window::messageMouseReleasedOut(x, y, button);
}

void LevelEditor::messageMouseMove(int x, int y, int button, bool moved)
{
    if (currentTool != nullptr)
        currentTool->messageMouseMove(x, y, button, moved);
    // The pointer label follows every move and drag, in the selected layer's sprite coordinates.
    updatePointerPosLabel(x, y);
    DOZE::Window::messageMouseMove(x, y, button, moved);
}

void LevelEditor::messageMouseDrag(int x, int y, int button, bool moved)
{
    if (currentTool != nullptr)
        currentTool->messageMouseDrag(x, y, button, moved);
    updatePointerPosLabel(x, y);
    DOZE::Window::messageMouseDrag(x, y, button, moved);
}

// --- Menus ---

void LevelEditor::buttonReleased(DOZE::Button* button)
{
    // Finds the released item by comparing pointers with the table's buttons. A button that
    // matches no row is ignored.
    for (int i = 0; i < NUM_MENU_ITEMS; ++i) {
        if (button == menuItems[static_cast<std::size_t>(i)].get()) {
            runMenuItem(static_cast<MenuItem>(i));
            return;
        }
    }
}

void LevelEditor::runMenuItem(MenuItem item)
{
    const MenuRow& row = MENU_ROWS[item];
    switch (row.kind) {
    case MenuRow::ACTION:
        (this->*row.action)();
        break;
    case MenuRow::ZOOM_MARK:
        markZoom(item);
        break;
    case MenuRow::FLIP_MARK:
        // Inverts the item's own check mark. Other code reads the mark as the setting.
        menuItems[item]->setChecked(!menuItems[item]->getChecked());
        break;
    case MenuRow::BACKGROUND:
        // The menu item itself identifies which colour to use.
        setBackgroundColour(menuItems[item].get());
        break;
    case MenuRow::SELECT_TOOL:
        // Select-tool rows are handled by the select tool, so nothing happens here.
        break;
    }
}

void LevelEditor::markZoom(MenuItem item) { menuItems[item]->setChecked(true); }

void LevelEditor::goToOrigin() { camera->setPos(DOZE::Vector2d(0.0, 0.0)); }

void LevelEditor::zoomOneToOne()
{
    // Sets both the current zoom and the desired zoom to 1, so neither keeps its old value.
    camera->setZoom(1.0);
    camera->setDesiredZoom(1.0);
}

template <class Dialog>
void LevelEditor::showOnTop(Dialog& dialog)
{
    // Makes the dialog visible and then raises it above the other children.
    dialog.setVisible(true);
    moveChildToTop(&dialog);
}

void LevelEditor::showNotice(const std::string& text)
{
    noticeDialog->setMessage(text);
    noticeDialog->setVisible(true);
    // Asked from inside other dialogs' buttons: moved once their event is handled.
    moveChildToTopMes(noticeDialog.get());
}

void LevelEditor::replaceDocument(FollowUp followUp, const std::string& name)
{
    // A load of a name without files asks nothing: it is told and changes nothing.
    const bool load = followUp == LOAD_LEVEL_NAMED || followUp == LOAD_MULTILEVEL_NAMED;
    // Loading a name that has no files returns here, without asking about saving.
    if (load && !hasFilesToLoad(followUp == LOAD_MULTILEVEL_NAMED, name))
        return;
    // With unsaved work, the closing dialog receives the follow-up and the name instead of running
    // it directly.
    if (needClosingSaveWindow()) {
        closingDialog->setVars(this, followUp, name);
        showOnTop(*closingDialog);
    } else {
        runFollowUp(followUp, name);
    }
}

void LevelEditor::menuNewMultiLevel() { replaceDocument(MAKE_NEW_MULTILEVEL, ""); }

void LevelEditor::menuNewLevel() { replaceDocument(MAKE_NEW_LEVEL, ""); }

void LevelEditor::menuExit() { replaceDocument(GO_TO_MAIN_MENU, ""); }

void LevelEditor::menuLoadMultiLevel()
{
    // The dialog is given this editor before it is shown. It is then activated, because
    // buildDialogs created it inactive.
    loadMultiLevelDialog->setVars(this);
    showOnTop(*loadMultiLevelDialog);
    loadMultiLevelDialog->setActive(true);
}

void LevelEditor::menuLoadLevel()
{
    loadLevelDialog->setVars(this);
    showOnTop(*loadLevelDialog);
    loadLevelDialog->setActive(true);
}

void LevelEditor::menuSaveMultiLevel()
{
    // Saves under the multilevel's own filename, without asking for a name.
    if (getMultiLevel() != nullptr)
        saveCurrentMultiLevel(getMultiLevel()->getFilename());
}

void LevelEditor::menuSaveMultiLevelAs()
{
    if (getMultiLevel() == nullptr)
        return;
    // Only offered while a multilevel is open. Here the dialog is shown first and given its
    // variables afterwards.
    showOnTop(*saveMultiLevelDialog);
    saveMultiLevelDialog->setVars(this);
}

void LevelEditor::menuSaveLevel()
{
    // An empty name is passed on to saveCurrentLevel. Nothing is saved when the history records no
    // changes.
    if (history->getChangesMade())
        saveCurrentLevel("");
}

void LevelEditor::menuSaveLevelAs()
{
    // A level inside a multilevel cannot be saved under a new name.
    if (getMultiLevel() != nullptr)
        return;
    showOnTop(*saveLevelDialog);
    saveLevelDialog->setVars(this);
}

// --- Menu actions ---

void LevelEditor::undo()
{
    // Menu undo and redo do nothing while a dialog is open.
    if (!anySubwindowsOpen())
        history->undo();
}

void LevelEditor::redo()
{
    if (!anySubwindowsOpen())
        history->redo();
}

void LevelEditor::addLayer()
{
    // Added through the history, so the new layer can be undone. Without an element engine nothing
    // happens.
    if (!anySubwindowsOpen() && getElementEngine() != nullptr)
        history->addAndExecute(std::make_unique<CommandAddLayer>(this, getElementEngine()));
}

void LevelEditor::runLayerCommand(const char* name, std::unique_ptr<Command> layerCommand)
{
    // Both commands go into one composite, so a single undo reverts the layer change and the
    // selection refresh together. The refresh runs second, so it sees the new layer order.
    auto composite = std::make_unique<CommandComposite>();
    composite->setName(name);
    composite->addCommand(std::move(layerCommand));
    composite->addCommand(CommandSelectElements::refresh(this, getElementEngine()));
    history->addAndExecute(std::move(composite));
}

void LevelEditor::removeLayer()
{
    if (anySubwindowsOpen() || getElementEngine() == nullptr)
        return;
    runLayerCommand("Remove Layer", std::make_unique<CommandRemoveLayer>(this, getElementEngine(),
                                                                         getSelectedLayer()));
}

void LevelEditor::layerUp()
{
    if (anySubwindowsOpen() || getElementEngine() == nullptr)
        return;
    // Layers are listed with the highest index at the top, so moving a layer up means moving it to
    // index + 1. For example, with 3 layers, layer 1 moves to index 2.
    const int selected = getSelectedLayer();
    runLayerCommand("Move Layer Up", std::make_unique<CommandMoveLayer>(this, getElementEngine(),
                                                                        selected, selected + 1));
}

void LevelEditor::layerDown()
{
    if (anySubwindowsOpen() || getElementEngine() == nullptr)
        return;
    const int selected = getSelectedLayer();
    runLayerCommand("Move Layer Down", std::make_unique<CommandMoveLayer>(this, getElementEngine(),
                                                                          selected, selected - 1));
}

void LevelEditor::openLayerProperties()
{
    // Needs a layer to be selected. With none selected, the index is negative and nothing opens.
    if (anySubwindowsOpen() || getElementEngine() == nullptr || getSelectedLayer() < 0)
        return;
    showOnTop(*layerDialog);
    layerDialog->setVars(this, getElementEngine(), getSelectedLayer());
}

void LevelEditor::openLevelProperties()
{
    if (anySubwindowsOpen() || getLevel() == nullptr)
        return;
    showOnTop(*levelDialog);
    levelDialog->setVars(this, getLevel());
}

int LevelEditor::getMenuBarBottom() const { return menuBar->getBottom(); }

void LevelEditor::showMultiLevelLevelsWindow()
{
    if (anySubwindowsOpen() || getMultiLevel() == nullptr)
        return;
    stagesDialog->setVars();
    showOnTop(*stagesDialog);
    stagesDialog->setActive(true);
}

void LevelEditor::showMultiLevelPropertiesWindow()
{
    if (anySubwindowsOpen() || getMultiLevel() == nullptr)
        return;
    multiLevelDialog->setVars(this, getMultiLevel());
    showOnTop(*multiLevelDialog);
    multiLevelDialog->setActive(true);
}

// --- Layers ---

int LevelEditor::getSelectedLayer() const { return layerList->getSelectedIndex(); }

void LevelEditor::setSelectedLayer(int index) { layerList->setSelectedIndex(index); }

void LevelEditor::setSelectedLayer(const Layer* layer)
{
    // Searches the engine's layers. If nothing matches, or there is no engine, the selection
    // becomes -1. If the layer appears more than once, the last match wins.
    int index = -1;
    const ElementEngine* engine = getElementEngine();
    for (int i = 0; engine != nullptr && i < engine->getNumLayers(); ++i) {
        if (engine->getLayer(i) == layer)
            index = i;
    }
    setSelectedLayer(index);
}

// Counts the list's buttons, which equals the engine's layer count right after
// repopulateLayerListBox.
int LevelEditor::getNumLayers() const { return layerList->getNumButtons(); }

void LevelEditor::getVisibleLayers(std::vector<bool>& visible) const
{
    // Fills one flag per checkbox, in engine layer index order. true means the box is checked.
    visible.clear();
    for (const auto& box : layerBoxes)
        visible.push_back(box->getSelected());
}

void LevelEditor::clearLayerVisibleCheckBoxes()
{
    // Each box is handed to retiredBoxes rather than destroyed here.
    for (auto& box : layerBoxes)
        retiredBoxes.retire(std::move(box));
    layerBoxes.clear();
}

void LevelEditor::repopulateLayerListBox()
{
    // Remembers the selection so it can be restored if that index still exists.
    const int selected = getSelectedLayer();
    layerList->clear();
    clearLayerVisibleCheckBoxes();
    const ElementEngine* engine = getElementEngine();
    const int n = engine != nullptr ? engine->getNumLayers() : 0;
    for (int i = 0; i < n; ++i) {
        auto* button = new EditorButton(LAYER_BUTTON_WIDTH, LAYER_BUTTON_HEIGHT);
        button->setFittedText(engine->getLayer(i)->getName());
        // Reverses the order, so the top layer is listed first. For example, with n = 3, layer 2
        // is at 0 px, layer 1 at 25 px and layer 0 at 50 px within the list.
        place(*button, ALIGN_LEFT, ALIGN_TOP, 0, LAYER_BUTTON_HEIGHT * (n - 1 - i));
        layerList->addButton(button);
        auto box = std::make_unique<DOZE::CheckBox>(DOZE::CheckBox::STYLE_SMALL);
        box->setFont(editorlook::FONT);
        // The box's y is given relative to the window, while its button's y is relative to the
        // list. The extra 25 px is the list's top offset, plus 4 px. For example, with n = 3,
        // layer 0's box is at 79 px and its button at 25 + 50 = 75 px.
        place(*box, ALIGN_RIGHT, ALIGN_TOP, LAYER_BOX_RIGHT,
              LAYER_BUTTON_HEIGHT * (n - i) + LAYER_BOX_DOWN);
        // Every layer starts visible after a rebuild. Earlier visibility choices are not carried
        // over.
        box->setSelected(true);
        addWindow(box.get());
        moveChildToBottom(box.get());
        layerBoxes.push_back(std::move(box));
    }
    layerList->setFitSize();
    // If the old index is out of range, for example after removing the top layer, no selection is
    // restored.
    if (selected >= 0 && selected < layerList->getNumButtons())
        layerList->setSelectedIndex(selected);
}

// --- Coordinates ---

void LevelEditor::setViewToSelectedLayer(SpriteToScreen& view) const
{
    const Options* options = Options::instance();
    const ElementEngine* engine = getElementEngine();
    const int layer = getSelectedLayer();
    // With a valid selected layer, the view includes that layer's camera settings. Otherwise it
    // uses the plain camera with factors of 1.
    if (engine != nullptr && layer >= 0 && layer < engine->getNumLayers())
        view.setToCameraLayer(camera.get(), engine->getLayer(layer), 0, 0, options->getWidth(),
                              options->getHeight());
    else
        view.setToCamera(camera.get(), 1.0, 1.0, 0, 0, options->getWidth(), options->getHeight());
}

DOZE::Vector2d LevelEditor::screenToSpriteCurrentLayer(const DOZE::Vector2d& p) const
{
    const ElementEngine* engine = getElementEngine();
    const int layer = getSelectedLayer();
    // Without an engine or a valid selected layer, the screen point is returned unchanged.
    if (engine == nullptr || layer < 0 || layer >= engine->getNumLayers())
        return p;
    SpriteToScreen view;
    setViewToSelectedLayer(view);
    return DOZE::Vector2d(view.screenToSpriteX(p.x), view.screenToSpriteY(p.y));
}

double LevelEditor::screenToSpriteCurrentLayerX(double x) const
{
    // Converts only x, with y set to 0. That is correct only while a layer's x mapping does not
    // depend on y.
    return screenToSpriteCurrentLayer(DOZE::Vector2d(x, 0.0)).x;
}

double LevelEditor::screenToSpriteCurrentLayerY(double y) const
{
    return screenToSpriteCurrentLayer(DOZE::Vector2d(0.0, y)).y;
}

boost::shared_ptr<SpriteToScreen> LevelEditor::getSpriteToScreen() const
{
    const Options* options = Options::instance();
    // Maps through the camera alone, ignoring the selected layer, and is marked as a level editor
    // view.
    boost::shared_ptr<SpriteToScreen> view(new SpriteToScreen());
    view->setToCamera(camera.get(), 1.0, 1.0, 0, 0, options->getWidth(), options->getHeight());
    view->setIsLevelEditor(true);
    return view;
}

void LevelEditor::setElementInfo(const std::string& line1, const std::string& line2)
{
    infoLabel1->setText(line1);
    infoLabel2->setText(line2);
}

void LevelEditor::updatePointerPosLabel(int x, int y)
{
    const DOZE::Vector2d p = screenToSpriteCurrentLayer(DOZE::Vector2d(x, y));
    // Shows both coordinates to two decimals, separated by a comma.
    pointerLabel->setText(DOZE::doubleToString(p.x, POINTER_DECIMALS) + ", " +
                          DOZE::doubleToString(p.y, POINTER_DECIMALS));
}

// --- Grid ---

void LevelEditor::getGridProperties(int& sizeX, int& sizeY, int& offsetX, int& offsetY) const
{
    grid.getProperties(sizeX, sizeY, offsetX, offsetY);
}

void LevelEditor::setGridProperties(int sizeX, int sizeY, int offsetX, int offsetY)
{
    grid.setProperties(sizeX, sizeY, offsetX, offsetY);
}

void LevelEditor::setShowGrid(bool on)
{
    // Keeps the menu check mark in step with the grid. The undoable toggles reach this through
    // CommandGridProperties.
    grid.setShow(on);
    menuItems[SHOW_GRID]->setChecked(on);
}

void LevelEditor::setSnapGrid(bool on)
{
    grid.setSnap(on);
    menuItems[SNAP_TO_GRID]->setChecked(on);
}

void LevelEditor::showGridToggle()
{
    // The toggles go through the history, so showing and snapping the grid can be undone. Nothing
    // happens while a dialog is open.
    if (!anySubwindowsOpen())
        history->addAndExecute(CommandGridProperties::toggleShow(this));
}

void LevelEditor::snapGridToggle()
{
    if (!anySubwindowsOpen())
        history->addAndExecute(CommandGridProperties::toggleSnap(this));
}

void LevelEditor::openGridProperties()
{
    if (anySubwindowsOpen())
        return;
    showOnTop(*gridDialog);
    gridDialog->setVars(this);
}

void LevelEditor::getDragCreationPoints(double startX, double startY, double endX, double endY,
                                        double width, double height, int sizeX, int sizeY,
                                        int offsetX, int offsetY, bool snap,
                                        std::vector<DOZE::Vector2d>& points) const
{
    ::getDragCreationPoints(startX, startY, endX, endY, width, height, sizeX, sizeY, offsetX,
                            offsetY, snap, getPressHoldTime(), points);
}
