// The animation editor's window, lists, animation fields, menus, saving and leaving.
#include "animationeditor.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "backgroundmenu.h"
#include "confirmwindow.h"
#include "debugfile.h"
#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozecheckbox.h"
#include "dozeimagemaps.h"
#include "dozelabel.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozepopupmenu.h"
#include "dozeslider.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "dozetimer.h"
#include "dozewildcard.h"
#include "editorlook.h"
#include "editornoticewindow.h"
#include "fieldvalues.h"
#include "quitquestionwindow.h"
#include "scriptmanager.h"
#include "searchandreplaceallwindow.h"
#include "searchandreplaceprioritywindow.h"
#include "searchandreplacewindow.h"

namespace {

// Widths of the buttons in the button tables; LIST_COLUMN_RIGHT is passed as the last argument of
// every list this editor makes.
constexpr int BUTTON_WIDTH = 120;
constexpr int WIDE_BUTTON_WIDTH = 170;
constexpr int LIST_COLUMN_RIGHT = 1000;
// Upper bound handed to DOZE::randomInt when Add picks a name; addAnimationAction counts upward
// from the drawn number while it is taken, so a new name can exceed this bound.
constexpr int RANDOM_NAME_LIMIT = 500;
// Put between an animation's name and a counter to name its duplicate, e.g. "Walk" gives "Walk
// copy 1", or "Walk copy 2" when that exists.
constexpr const char* COPY_MARK = " copy ";

// Where a list and its caption stand on a screen tall enough for their column; ColumnFit shrinks
// height and moves both ys on a lower screen.
struct ListRow {
    const char* caption;
    int captionY;
    int listY;
    int width;
    int height;
};

// clang-format off
//                                  caption                 caption y  list y  width  height
constexpr ListRow CELLS_ROW       {"Cells",                 25,        40,     400,   300};
// CELLS_ROW.width also caps leftListWidth, so the left lists are never wider than 400.
constexpr ListRow ANIMATIONS_ROW  {"Animations",            345,       360,    400,   200};
constexpr ListRow SHOWING_ROW     {"Showing Animations",    610,       625,    400,   150};
// The right column's one list; its ys and width go to the right-aligned kit, and its width is used
// as it stands, unlike the left lists' width.
constexpr ListRow FRAMES_ROW      {"Frames In Animation",   240,       255,    300,   150};
// clang-format on

// A labelled field; a number field with what its value may be (a length or scale of 0 is
// not stored, a negative one refused) and the largest magnitude its stored type holds.
struct FieldRow {
    // Every label in the tables ends with a colon, which fieldName drops.
    const char* label;
    int labelY;
    int fieldY;
    int width;
    WidgetKit::FieldKind kind;
    fieldvalues::Bound bound;
    // DOUBLE or FLOAT below, matching whether the value is stored as a double or a float.
    double largest;
};

// Magnitudes for FieldRow::largest, not types: the largest finite double and float.
constexpr double DOUBLE = DBL_MAX;
constexpr double FLOAT = FLT_MAX;
using fieldvalues::ANY_VALUE;
using fieldvalues::NOT_NEGATIVE;
using fieldvalues::FROM_0_TO_1;

// clang-format off
// The name, length and priority fields; the centre's two fields share one label.
constexpr FieldRow ANIMATION_FIELD_ROWS[] = {
    {"Animation Name:",     35,  50,  350, WidgetKit::ANY_TEXT, ANY_VALUE,    DOUBLE},
    {"Anim Length:",        75,  90,  100, WidgetKit::DECIMAL,  NOT_NEGATIVE, DOUBLE},
    {"Animation Priority:", 115, 130, 100, WidgetKit::INTEGER,  ANY_VALUE,    DOUBLE},
};
// The centre's X field stands 120 from the right edge and its Y field 10, side by side under the
// one label at CENTRE_LABEL_Y.
constexpr int CENTRE_LABEL_Y = 155;
constexpr int CENTRE_FIELD_Y = 170;
constexpr int CENTRE_X_FIELD_X = 120;
constexpr int LOOP_BOX_Y = 195;

// In frameBoxes' order; box i stands at FIRST_FRAME_BOX_Y + FRAME_BOX_STEP * i, so the fifth box
// is at 555.
constexpr const char* FRAME_BOX_TEXTS[] = {"Flip X", "Flip Y", "Interpolate With Next", "Smooth In",
                                           "Smooth Out"};
constexpr int FIRST_FRAME_BOX_Y = 475;
constexpr int FRAME_BOX_STEP = 20;
// In frameFields' order, below the check boxes; on a low screen each y here is lifted by
// FRAME_BOXES_HEIGHT.
constexpr FieldRow FRAME_FIELD_ROWS[] = {
    {"Frame Length:",   580, 595, 100, WidgetKit::DECIMAL, NOT_NEGATIVE, DOUBLE},
    {"Frame Angle:",    620, 635, 100, WidgetKit::DECIMAL, ANY_VALUE,    FLOAT},
    {"Frame Scale:",    660, 675, 100, WidgetKit::DECIMAL, NOT_NEGATIVE, FLOAT},
    {"Frame Opacity:",  700, 715, 100, WidgetKit::DECIMAL, FROM_0_TO_1,  FLOAT},
    {"Frame Priority:", 740, 755, 100, WidgetKit::INTEGER, ANY_VALUE,    DOUBLE},
};
// Like the frame fields, these two rows are lifted by FRAME_BOXES_HEIGHT on a low screen.
constexpr int OFFSET_LABEL_Y = 775;
constexpr int SET_FRAME_Y = 795;
// The check boxes' rows, which the rows below take on a low screen, and where the boxes
// stand then: beside the frame's fields, from the right edge.
constexpr int FRAME_BOXES_HEIGHT = 105;
// Measured from the right edge, past the 100-wide frame fields standing 10 from it.
constexpr int FRAME_BOXES_BESIDE_X = 130;

// clang-format on

constexpr int PLAY_FROM_BOTTOM = 60;
// Distances from the screen's bottom edge, read by the bottom-aligned kit in buildBottom; the zoom
// slider shares the time slider's row.
constexpr int STOP_FROM_BOTTOM = 40;
constexpr int TIME_SLIDER_FROM_BOTTOM = 10;
constexpr int TIME_SLIDER_WIDTH = 400;
constexpr int ZOOM_SLIDER_RIGHT = 20;
constexpr int ZOOM_SLIDER_WIDTH = 150;
// The small slider's skin height.
constexpr int SLIDER_HEIGHT = 24;
// From the top edge, centred: the playback time shown with two decimals.
constexpr int TIME_LABEL_Y = 25;
// Kept between a column and the controls at the bottom of the screen.
constexpr int COLUMN_GAP = 5;
// The left column's x, and the right column's width from the screen's right edge (its
// widest field and the field's distance to the edge).
constexpr int LEFT_COLUMN_X = 10;
// Also the preview's right edge's distance from the screen's right edge.
constexpr int RIGHT_COLUMN_WIDTH = 360;
// On a narrow screen the left lists narrow (to no less than the buttons below them) so
// that the preview between the columns keeps this width.
constexpr int LEAST_PREVIEW_WIDTH = 200;
// With a 1024-wide screen 1024 - 360 - 200 - 10 = 454 is clamped to 400; with 800 the 230 is
// raised to this 250.
constexpr int LEAST_LEFT_LIST_WIDTH = 250;
// Where each column ends on a screen tall enough for it.
constexpr int LEFT_COLUMN_END = 920;
// Compared with the space above the zoom slider to decide lowScreen, and the right column's end
// for ColumnFit.
constexpr int RIGHT_COLUMN_END = 815;
// Lists are never shortened to less than this share of their height.
constexpr double LEAST_LIST_SHARE = 0.2;

// Written instead of saving when the registry's file failed to load, so the file on disk is left
// as it is.
void logRefusedSave(const std::string& path)
{
    // Goes to the debug file only; the caller returns false so saveWork can name the path to the
    // user.
    DebugFile::instance()->writeLine("*** ERROR *** Not saving " + path +
                                     ": it could not be read, and saving would lose it");
}

// How refusals name the row's field: its label without the colon.
std::string fieldName(const FieldRow& row)
{
    // Drops the last character, the colon every table label ends with: "Frame Length:" becomes
    // "Frame Length".
    std::string name = row.label;
    name.pop_back();
    return name;
}

// The row's field at x 10 from the right edge, at fieldY; a number field named by its label.
DOZE::TextInput* addField(WidgetKit& kit, const FieldRow& row, int fieldY)
{
    // Text fields are made by kit.field with no value checks; number fields by kit.number with the
    // row's bound and largest magnitude, which kit.refusal later checks.
    if (row.kind == WidgetKit::ANY_TEXT) {
        // A name: typed up to the long fields' limit, and a longer one held whole as loaded.
        DOZE::TextInput* field = kit.field(row.kind, 10, fieldY, row.width);
        // The limit holds only typing; loadAnimation uses setWholeText so a longer loaded name is
        // not cut.
        field->setCharacterLimit(WidgetKit::FIELD_LIMIT);
        return field;
    }
    // The name is the label without its colon, so refusals read e.g. "Frame Opacity ...".
    return kit.number({fieldName(row), row.kind == WidgetKit::INTEGER, row.bound, 0.0, row.largest},
                      10, fieldY, row.width);
}

} // namespace

// A column of the editor on a screen too low for it: its lists are shortened by one factor
// so that the column ends above a limit, and each row moves up by what the lists above it
// lost; rows keep their spacing. On a screen tall enough nothing moves.
struct AnimationEditor::ColumnFit {
    // The factor is the share of the lists' height kept. Left column with a limit of 800: lists
    // total 300 + 200 + 150 = 650, end 920, factor = 1 - 120 / 650 ≈ 0.815, giving heights 245,
    // 163 and 122.
    ColumnFit(std::initializer_list<const ListRow*> columnLists, int end, int limit)
        : lists(columnLists)
    {
        // The summed heights of this column's lists, the only part of the column that shrinks.
        int listsHeight = 0;
        for (const ListRow* list : lists)
            listsHeight += list->height;
        // Shrinks only when the column would pass the limit, and never below LEAST_LIST_SHARE; a
        // far too low screen gives a negative share, raised to 0.2. A zero total would divide by
        // zero, so it keeps factor 1.
        if (end > limit && listsHeight > 0)
            factor = std::max(LEAST_LIST_SHARE,
                              1.0 - static_cast<double>(end - limit) / listsHeight);
    }
    // The height of a list of this column.
    int height(const ListRow& list) const
    {
        // Rounded to the nearest pixel; the same rounding is used by y, so rows and lists agree.
        return static_cast<int>(std::lround(list.height * factor));
    }
    // Where a row at y (on a screen tall enough) goes.
    int y(int tallY) const
    {
        // A row moves up by what each list ending at or above it lost. With the factor 0.815
        // above, the Animations caption at 345 is past the cells list's end at 340 and moves up
        // 300 - 245 = 55 to 290.
        int lost = 0;
        for (const ListRow* list : lists)
            if (tallY >= list->listY + list->height)
                lost += list->height - height(*list);
        // Rows inside or above a list's span keep their y for that list, so a caption stays just
        // above its list.
        return tallY - lost;
    }

    // Points at the namespace's constexpr rows, which live as long as the program.
    std::vector<const ListRow*> lists;
    // 1.0 leaves every height and y as on a tall screen.
    double factor = 1.0;
};

// One button: its text, its column (left or right edge), x, y, width and action.
struct AnimationEditor::ButtonRow {
    const char* text;
    // True places x from the right edge through ALIGN_RIGHT, false from the left.
    bool right;
    int x;
    // The y on a tall screen; addButtons passes it through the column's ColumnFit.
    int y;
    int width;
    Action action;
};

// The order of steps matters: leftListWidth and previewLeft are set before buildLeftColumn,
// lowScreen before buildRightColumn and buildBottom, which read it, and buildMenus before the
// background colour below, which needs backgroundMenu.
AnimationEditor::AnimationEditor() : kit(*this, this)
{
    setName(NAME);
    setUseVirtCoordPos(true, true);
    setUseVirtCoordDim(true, true);
    setVirtSize(1.0, 1.0);
    kit.setTextColour(1.0f, 1.0f, 1.0f);
    const int screenHeight = DOZE::Manager::currentScreenHeight();
    const int screenWidth = DOZE::Manager::currentScreenWidth();
    // The left lists take what the preview's least width and the right column leave, held between
    // 250 and 400.
    leftListWidth =
        std::clamp(screenWidth - RIGHT_COLUMN_WIDTH - LEAST_PREVIEW_WIDTH - LEFT_COLUMN_X,
                   LEAST_LEFT_LIST_WIDTH, CELLS_ROW.width);
    previewLeft = LEFT_COLUMN_X + leftListWidth;
    // On a screen too narrow for all three, the preview's right edge is not put left of its left
    // edge.
    previewRight = std::max(previewLeft, screenWidth - RIGHT_COLUMN_WIDTH);
    // The left column must end COLUMN_GAP above the Play button, whose top is PLAY_FROM_BOTTOM
    // plus a button's height above the screen's bottom.
    buildLeftColumn(ColumnFit({&CELLS_ROW, &ANIMATIONS_ROW, &SHOWING_ROW}, LEFT_COLUMN_END,
                              screenHeight - PLAY_FROM_BOTTOM - WidgetKit::BUTTON_HEIGHT -
                                  COLUMN_GAP));
    // A screen too low for the right column above the zoom slider: the frame's check boxes
    // stand beside its fields, the zoom slider at the bottom left, and the column reaches
    // down to the screen's edge.
    lowScreen = screenHeight <
                RIGHT_COLUMN_END + TIME_SLIDER_FROM_BOTTOM + SLIDER_HEIGHT + COLUMN_GAP;
    // A low screen: the check boxes no longer add height, so the column's end is
    // FRAME_BOXES_HEIGHT less and the limit is the screen's edge; e.g. 815 - 105 = 710 fits a 768
    // screen unshortened. Otherwise it must end above the zoom slider.
    buildRightColumn(lowScreen ? ColumnFit({&FRAMES_ROW}, RIGHT_COLUMN_END - FRAME_BOXES_HEIGHT,
                                           screenHeight)
                               : ColumnFit({&FRAMES_ROW}, RIGHT_COLUMN_END,
                                           screenHeight - TIME_SLIDER_FROM_BOTTOM -
                                               SLIDER_HEIGHT - COLUMN_GAP));
    // Uses lowScreen to put the zoom slider at the bottom left.
    buildBottom();
    buildMenus();

    // These dialogs are answered by polling in answerDialogs on each update, not by callbacks.
    confirmWindow = std::make_unique<ConfirmWindow>(QuestionStakes::GUARDS_DATA);
    searchWindow = std::make_unique<SearchAndReplaceWindow>();
    searchAllWindow = std::make_unique<SearchAndReplaceAllWindow>();
    searchPriorityWindow = std::make_unique<SearchAndReplacePriorityWindow>();
    addWindow(confirmWindow.get());
    addWindow(searchWindow.get());
    addWindow(searchAllWindow.get());
    addWindow(searchPriorityWindow.get());
    // Hidden until deleteAction shows it with its question.
    confirmWindow->setVisible(false);
    // Made here but not added as a child window, unlike the others.
    quitQuestion = std::make_unique<QuitQuestionWindow>(*this, *this);
    notice = std::make_unique<EditorNoticeWindow>(TITLE);
    notice->setVisible(false);
    addWindow(notice.get());

    setAlwaysActive(false);
    setVisible(false);
    // backgroundMenu was made in buildMenus.
    setBackgroundColour(backgroundMenu->getEntry(BackgroundMenu::BLACK));
    // Registered only when a ScriptManager exists; the destructor withdraws only when
    // scriptFunctionsRegistered is set and the manager still exists.
    if (ScriptManager::instanceExists())
        registerScriptFunctions();
}

AnimationEditor::~AnimationEditor()
{
    if (scriptFunctionsRegistered && ScriptManager::instanceExists())
        withdrawScriptFunctions();
}

// Builds File, Background and View in that order on the bar; entries of File and View are routed
// through actions, Background's own entries through backgroundMenu->choose.
void AnimationEditor::buildMenus()
{
    menuBar = std::make_unique<DOZE::MenuBar>();
    addWindow(menuBar.get());
    // Each popup is owned by menus and handed to the bar as a pointer.
    auto addMenu = [this](const std::string& title) -> DOZE::PopupMenu& {
        menus.push_back(std::make_unique<DOZE::PopupMenu>());
        menuBar->addItem(title, menus.back().get());
        return *menus.back();
    };
    DOZE::PopupMenu& file = addMenu("File");
    addMenuEntry(file, "Save", &AnimationEditor::saveAction);
    addMenuEntry(file, "Exit", &AnimationEditor::goToMainMenu);
    backgroundMenu = std::make_unique<BackgroundMenu>(this);
    menuBar->addItem("Background", backgroundMenu->getMenu());
    DOZE::PopupMenu& view = addMenu("View");
    // The three View entries share one action; toggleViewAction finds which was pressed through
    // lastReleased.
    centrePointEntry = addMenuEntry(view, "Center Point", &AnimationEditor::toggleViewAction);
    boundsEntry = addMenuEntry(view, "Bounds", &AnimationEditor::toggleViewAction);
    showingBoundsEntry = addMenuEntry(view, "Showing Bounds", &AnimationEditor::toggleViewAction);
    centrePointEntry->setChecked(true);
    boundsEntry->setChecked(false);
    showingBoundsEntry->setChecked(false);
    // Every popup, the background one first, is passed so fitMenuBar can size the bar and menus
    // together.
    std::vector<DOZE::PopupMenu*> popups{backgroundMenu->getMenu()};
    for (const auto& menu : menus)
        popups.push_back(menu.get());
    editorlook::fitMenuBar(*menuBar, popups);
}

// Owns the entry in menuEntries and pairs it with its action, so buttonReleased calls that action
// when the entry is released.
DOZE::MenuButton* AnimationEditor::addMenuEntry(DOZE::PopupMenu& menu, const std::string& text,
                                                Action action)
{
    menuEntries.push_back(std::make_unique<DOZE::MenuButton>());
    DOZE::MenuButton* entry = menuEntries.back().get();
    entry->setText(text);
    entry->setListener(this);
    menu.addWindow(entry);
    actions.emplace_back(entry, action);
    return entry;
}

// The alignment is set per row because a table may mix left and right rows; each row's y goes
// through the column's fit so the button moves with the lists above it.
void AnimationEditor::addButtons(const ButtonRow* rows, int count, const ColumnFit& fit)
{
    for (int i = 0; i < count; ++i) {
        const ButtonRow& row = rows[i];
        kit.setAlign(row.right ? ALIGN_RIGHT : ALIGN_LEFT, ALIGN_TOP);
        actions.emplace_back(kit.button(row.text, row.x, fit.y(row.y), row.width), row.action);
    }
}

void AnimationEditor::buildLeftColumn(const ColumnFit& fit)
{
    kit.setAlign(ALIGN_LEFT, ALIGN_TOP);
    // Pairs each list's row with the member that receives the list kit.list makes.
    const std::pair<const ListRow*, DOZE::ListBox**> lists[] = {
        {&CELLS_ROW, &cellsList}, {&ANIMATIONS_ROW, &animationsList}, {&SHOWING_ROW, &showingList}};
    for (const auto& entry : lists) {
        const ListRow& row = *entry.first;
        kit.label(row.caption, LEFT_COLUMN_X, fit.y(row.captionY));
        *entry.second = kit.list(LEFT_COLUMN_X, fit.y(row.listY), leftListWidth, fit.height(row),
                                 LIST_COLUMN_RIGHT);
    }
    // At 830 on a tall screen, moved up with the lists; its text is the wildcard pattern fillList
    // reads on every reload.
    filterField = kit.field(WidgetKit::ANY_TEXT, 10, fit.y(830), 300);
    filterField->setText("*");
    // clang-format off
    const ButtonRow rows[] = {
        {"Add",                       false, 10,  560, BUTTON_WIDTH,      &AnimationEditor::addAnimationAction},
        {"Delete",                    false, 135, 560, BUTTON_WIDTH,      &AnimationEditor::deleteAction},
        {"D(u)plicate",               false, 10,  580, BUTTON_WIDTH,      &AnimationEditor::duplicateAnimation},
        {"S(h)ow",                    false, 10,  775, BUTTON_WIDTH,      &AnimationEditor::showAnimationAction},
        {"Select",                    false, 135, 775, BUTTON_WIDTH,      &AnimationEditor::selectAction},
        {"Hide",                      false, 10,  795, BUTTON_WIDTH,      &AnimationEditor::hideAction},
        {"Filter",                    false, 10,  855, BUTTON_WIDTH,      &AnimationEditor::filterAction},
        {"Search & Replace All",      false, 10,  900, WIDE_BUTTON_WIDTH, &AnimationEditor::showSearchAndReplaceAll},
        {"Search & Replace Priority", false, 190, 900, WIDE_BUTTON_WIDTH, &AnimationEditor::showSearchAndReplacePriority},
    };
    // clang-format on
    addButtons(rows, static_cast<int>(std::size(rows)), fit);
}

// Fields above the frames list use their ys as they stand, since nothing above them shrinks; rows
// from the list down go through the fit, and those below the check boxes also through below.
void AnimationEditor::buildRightColumn(const ColumnFit& fit)
{
    kit.setAlign(ALIGN_RIGHT, ALIGN_TOP);
    // The name, length and priority fields are the indices before ANIM_CENTRE_X, matching
    // ANIMATION_FIELD_ROWS.
    for (int i = 0; i < ANIM_CENTRE_X; ++i) {
        const FieldRow& row = ANIMATION_FIELD_ROWS[i];
        kit.label(row.label, 10, row.labelY);
        animationFields[i] = addField(kit, row, row.fieldY);
    }
    kit.label("Center:", 10, CENTRE_LABEL_Y);
    // Plain numbers with only a refusal name, so no bound is checked on the centre.
    animationFields[ANIM_CENTRE_X] =
        kit.number({"Center X"}, CENTRE_X_FIELD_X, CENTRE_FIELD_Y, 100);
    animationFields[ANIM_CENTRE_Y] = kit.number({"Center Y"}, 10, CENTRE_FIELD_Y, 100);
    loopBox = kit.checkBox("Loop Animation", 10, LOOP_BOX_Y, false);
    kit.label(FRAMES_ROW.caption, 10, FRAMES_ROW.captionY);
    framesList = kit.list(10, FRAMES_ROW.listY, FRAMES_ROW.width, fit.height(FRAMES_ROW),
                          LIST_COLUMN_RIGHT);
    // On a low screen the rows below the check boxes take their place.
    const auto below = [&](int y) { return fit.y(y) - (lowScreen ? FRAME_BOXES_HEIGHT : 0); };
    // The boxes keep their y and, on a low screen, move to x 130, beside the frame fields.
    for (int i = 0; i < NUM_FRAME_BOXES; ++i)
        frameBoxes[i] = kit.checkBox(FRAME_BOX_TEXTS[i], lowScreen ? FRAME_BOXES_BESIDE_X : 10,
                                     fit.y(FIRST_FRAME_BOX_Y + FRAME_BOX_STEP * i), false);
    for (int i = 0; i < NUM_FRAME_FIELDS; ++i) {
        const FieldRow& row = FRAME_FIELD_ROWS[i];
        kit.label(row.label, 10, below(row.labelY));
        frameFields[i] = addField(kit, row, below(row.fieldY));
    }
    offsetLabel = kit.label("", 10, below(OFFSET_LABEL_Y));
    // clang-format off
    const ButtonRow rows[] = {
        {"Set Anim",         true, 10,  215, BUTTON_WIDTH, &AnimationEditor::setAnimAction},
        {"Up",               true, 10,  410, BUTTON_WIDTH, &AnimationEditor::frameUpAction},
        {"Add (F)rame",      true, 135, 410, BUTTON_WIDTH, &AnimationEditor::addFrame},
        {"Down",             true, 10,  430, BUTTON_WIDTH, &AnimationEditor::frameDownAction},
        {"Remove",           true, 135, 430, BUTTON_WIDTH, &AnimationEditor::removeFrameAction},
        {"Search & Replace", true, 10,  450, BUTTON_WIDTH, &AnimationEditor::showSearchAndReplace},
    };
    // clang-format on
    addButtons(rows, static_cast<int>(std::size(rows)), fit);
    // Set again because Set Frame is added outside the table, its y taken through below rather
    // than fit.y alone.
    kit.setAlign(ALIGN_RIGHT, ALIGN_TOP);
    actions.emplace_back(kit.button("Set Frame", 10, below(SET_FRAME_Y), BUTTON_WIDTH),
                         &AnimationEditor::setFrameAction);
}

void AnimationEditor::buildBottom()
{
    // The time label hangs from the top centre; everything after it is measured from the bottom.
    kit.setAlign(ALIGN_CENTRE, ALIGN_TOP);
    timeLabel = kit.label("", 0, TIME_LABEL_Y);
    kit.setAlign(ALIGN_CENTRE, ALIGN_BOTTOM);
    actions.emplace_back(kit.button("Play", 0, PLAY_FROM_BOTTOM, BUTTON_WIDTH),
                         &AnimationEditor::playAction);
    actions.emplace_back(kit.button("Stop", 0, STOP_FROM_BOTTOM, BUTTON_WIDTH),
                         &AnimationEditor::stopAction);
    timeSlider = kit.slider(0, TIME_SLIDER_FROM_BOTTOM, TIME_SLIDER_WIDTH);
    // On a low screen the right column reaches the bottom, so the zoom slider goes to the bottom
    // left.
    kit.setAlign(lowScreen ? ALIGN_LEFT : ALIGN_RIGHT, ALIGN_BOTTOM);
    zoomSlider = kit.slider(ZOOM_SLIDER_RIGHT, TIME_SLIDER_FROM_BOTTOM, ZOOM_SLIDER_WIDTH);
}

// The first action button or menu entry whose text matches exactly, then the background entries;
// nullptr when none matches. "Search & Replace" and "Search & Replace All" are therefore told
// apart.
DOZE::Button* AnimationEditor::findButton(const std::string& text) const
{
    for (const auto& entry : actions) {
        if (const auto* button = dynamic_cast<const DOZE::TextButton*>(entry.first))
            if (button->getText() == text)
                return entry.first;
        if (const auto* menuEntry = dynamic_cast<const DOZE::MenuButton*>(entry.first))
            if (menuEntry->getText() == text)
                return entry.first;
    }
    for (int i = 0; i < BackgroundMenu::NUM_ENTRIES; ++i)
        if (backgroundMenu->getEntry(i)->getText() == text)
            return backgroundMenu->getEntry(i);
    return nullptr;
}

// Reloads both lists and records the registry's XML text, which hasUnsavedWork compares against.
void AnimationEditor::messageBecomeVisible()
{
    loadCells();
    loadAnimations();
    savedText = DOZE::AnimationDefs::instance()->xmlText();
}

// Background entries are handled first; any other button not in actions is ignored.
void AnimationEditor::buttonReleased(DOZE::Button* button)
{
    if (backgroundMenu->choose(button))
        return;
    for (const auto& entry : actions)
        if (entry.first == button) {
            // Set only during the action so toggleViewAction can tell which entry was released.
            lastReleased = button;
            (this->*entry.second)();
            lastReleased = nullptr;
            return;
        }
}

// A negative index means nothing is selected; only the animations and frames lists are handled.
void AnimationEditor::itemSelected(DOZE::Window* window, int index)
{
    if (window == animationsList) {
        loadAnimation(index < 0 ? nullptr : getCurrentAnimation());
    } else if (window == framesList) {
        if (index < 0) {
            loadFrame(nullptr);
            // While playback moves the selection itself, the time position is left to playback.
            if (!advancingPlayback)
                timePosition = 0.0;
        } else {
            DOZE::AnimationDef* definition = getCurrentAnimation();
            loadFrame(definition ? definition->getFrame(index) : nullptr);
            if (!advancingPlayback && definition) {
                // The selected frame's start is the sum of the real times before it: with times
                // 0.5 and 0.25, frame 2 starts at 0.75 and the position becomes 0.751, just past
                // the boundary it shares with frame 1.
                double start = 0.0;
                for (int i = 0; i < index; ++i)
                    start += definition->getRealFrameTime(i);
                timePosition = start + 0.001;
            }
        }
        updateSliderPos();
    }
}

// Keeps the names matching the filter field's current pattern, in the given order, then selects
// the first row.
void AnimationEditor::fillList(DOZE::ListBox& list, const std::vector<std::string>& names)
{
    const std::string filter = filterField->getText();
    list.clear();
    for (const std::string& name : names)
        if (DOZE::wildcardMatch(filter, name))
            list.addItem(name);
    list.setSelected(0);
}

void AnimationEditor::loadCells()
{
    fillList(*cellsList, DOZE::ImageMaps::instance()->getPairNames());
}

void AnimationEditor::loadAnimations()
{
    fillList(*animationsList, DOZE::AnimationDefs::instance()->getNames());
}

// Null with no selection; otherwise looked up by the selected row's text.
DOZE::AnimationDef* AnimationEditor::getCurrentAnimation() const
{
    if (animationsList->getSelected() < 0)
        return nullptr;
    return DOZE::AnimationDefs::get(animationsList->getSelectedString());
}

// The frames list is cleared first, so with no animation every field, the loop box and the frames
// list are emptied.
void AnimationEditor::loadAnimation(DOZE::AnimationDef* definition)
{
    framesList->clear();
    if (definition == nullptr) {
        for (DOZE::TextInput* field : animationFields)
            field->setText("");
        loopBox->setSelected(false);
        return;
    }
    const std::string name = DOZE::AnimationDefs::instance()->getName(definition);
    // A loaded animation is recorded so the next save recalculates its extents.
    addEditedAnimation(name);
    DOZE::ImageMaps* imageMaps = DOZE::ImageMaps::instance();
    for (int i = 0; i < definition->getNumFrames(); ++i) {
        const DOZE::AnimationFrame* frame = definition->getFrame(i);
        // A frame without a cell pair is listed by its index, e.g. "3".
        framesList->addItem(frame->cellPair ? imageMaps->getPairName(frame->cellPair)
                                            : DOZE::intToString(i));
    }
    // setWholeText keeps a name longer than the field's character limit whole.
    animationFields[ANIM_NAME]->setWholeText(name);
    animationFields[ANIM_LENGTH]->setText(DOZE::doubleToStringRemoveZeros(definition->getTime()));
    animationFields[ANIM_PRIORITY]->setText(definition->getPriority());
    animationFields[ANIM_CENTRE_X]->setText(
        DOZE::doubleToStringRemoveZeros(definition->getCustomCenterX()));
    animationFields[ANIM_CENTRE_Y]->setText(
        DOZE::doubleToStringRemoveZeros(definition->getCustomCenterY()));
    loopBox->setSelected(definition->getLooping());
}

// Expects refuseName and refuseNumbers to have passed; setAnimAction calls it only then.
void AnimationEditor::saveAnimation(DOZE::AnimationDef* definition)
{
    DOZE::AnimationDefs* registry = DOZE::AnimationDefs::instance();
    const std::string oldName = registry->getName(definition);
    const std::string newName = givenName(animationFields[ANIM_NAME]->getText(), oldName);
    // Both lists are renamed only when the registry accepted the new name.
    if (registry->changeName(definition, newName)) {
        animationsList->changeItem(oldName, newName);
        showingList->changeItem(oldName, newName);
    }
    const double length = animationFields[ANIM_LENGTH]->getTextDouble();
    // A length of 0 leaves the stored length as it was.
    if (length > 0.0)
        definition->setTime(length);
    definition->setPriority(animationFields[ANIM_PRIORITY]->getTextInt());
    definition->setCustomCenterX(animationFields[ANIM_CENTRE_X]->getTextDouble());
    definition->setCustomCenterY(animationFields[ANIM_CENTRE_Y]->getTextDouble());
    definition->setLooping(loopBox->getSelected());
}

// Text equal to the current name is kept as it stands, blanks included; other text is trimmed, so
// " Walk " becomes "Walk".
std::string AnimationEditor::givenName(const std::string& text, const std::string& current)
{
    return text == current ? current : DOZE::trimBlanks(text);
}

void AnimationEditor::addAnimationAction()
{
    // A random number, or the next free one when that is taken: every Add adds one.
    DOZE::AnimationDefs* registry = DOZE::AnimationDefs::instance();
    // Counting up from the drawn number guarantees a free name, so a taken number never makes Add
    // fail.
    int number = DOZE::randomInt(0, RANDOM_NAME_LIMIT);
    while (registry->animationExists(DOZE::intToString(number)))
        ++number;
    const std::string name = DOZE::intToString(number);
    registry->addAnimation(name);
    loadAnimations();
    animationsList->setSelected(name);
}

// Only asks; the deletion happens in answerConfirm once Yes is pressed.
void AnimationEditor::deleteAction()
{
    if (animationsList->getSelected() < 0)
        return;
    confirmWindow->setLabelText("Delete " + animationsList->getSelectedString() + "?");
    confirmWindow->setVisible(true);
    moveChildToTopMes(confirmWindow.get());
}

void AnimationEditor::duplicateAnimation()
{
    DOZE::AnimationDef* current = getCurrentAnimation();
    if (current == nullptr)
        return;
    DOZE::AnimationDefs* registry = DOZE::AnimationDefs::instance();
    const std::string name = animationsList->getSelectedString();
    std::string copyName;
    // copyName starts empty, so the loop always runs once: k = 1 gives "Walk copy 1", then k rises
    // while that name exists.
    for (int k = 1; copyName.empty() || registry->animationExists(copyName); ++k)
        copyName = name + COPY_MARK + DOZE::intToString(k);
    registry->addCopiedAnimation(copyName, current);
    loadAnimations();
    // The original stays selected after the reload, not its copy.
    animationsList->setSelected(name);
}

void AnimationEditor::showAnimationAction()
{
    if (animationsList->getSelected() < 0)
        return;
    const std::string name = animationsList->getSelectedString();
    // The same name may be shown more than once; answerConfirm removes every occurrence on delete.
    showingList->addItem(name);
    showingList->setSelected(name);
    // Bubbles the new last row down to index 0, so the newest shown animation is listed first.
    for (int i = showingList->getNumItems() - 1; i > 0; --i)
        showingList->swapItems(i, i - 1);
}

void AnimationEditor::hideAction()
{
    if (showingList->getSelected() >= 0)
        showingList->removeItem(showingList->getSelected());
}

// The animations list is selected by name and so depends on the current filter showing that name.
void AnimationEditor::selectAction()
{
    if (showingList->getSelected() >= 0)
        animationsList->setSelected(showingList->getSelectedString());
}

void AnimationEditor::filterAction()
{
    loadCells();
    loadAnimations();
}

// Always returns true so a caller can write "return refuse(why)" as a refusal result.
bool AnimationEditor::refuse(const std::string& why)
{
    notice->setRefusal(why);
    notice->setVisible(true);
    moveChildToTopMes(notice.get());
    return true;
}

// Only the first field with a refusal is shown; false when every field passes.
bool AnimationEditor::refuseNumbers(const DOZE::TextInput* const* fields, int count)
{
    for (int i = 0; i < count; ++i)
        if (const std::string why = kit.refusal(*fields[i]); !why.empty())
            return refuse(why);
    return false;
}

// An unchanged name always passes. Spaces alone trim to empty and get their own message: text "
// " gives "Animation Name must not be spaces alone".
bool AnimationEditor::refuseName(DOZE::AnimationDef* definition)
{
    DOZE::AnimationDefs* registry = DOZE::AnimationDefs::instance();
    const std::string text = animationFields[ANIM_NAME]->getText();
    const std::string current = registry->getName(definition);
    const std::string name = givenName(text, current);
    const std::string field = fieldName(ANIMATION_FIELD_ROWS[ANIM_NAME]);
    if (name == current)
        return false;
    if (name.empty())
        return refuse(field + (text.empty() ? " must not be empty" : " must not be spaces alone"));
    // name differs from current here, so an existing animation of that name is another one.
    if (registry->animationExists(name))
        return refuse(field + " \"" + name + "\" is another animation's name");
    return false;
}

// The name is checked before the number fields, and nothing is saved when any check refuses.
void AnimationEditor::setAnimAction()
{
    DOZE::AnimationDef* definition = getCurrentAnimation();
    if (definition == nullptr || refuseName(definition) ||
        refuseNumbers(animationFields.data(), NUM_ANIMATION_FIELDS))
        return;
    // The name the animation will carry, taken before saving, so it can be reselected after the
    // lists reload.
    const std::string name = givenName(animationFields[ANIM_NAME]->getText(),
                                       DOZE::AnimationDefs::instance()->getName(definition));
    saveAnimation(definition);
    loadAnimations();
    animationsList->setSelected(name);
}

// Each name is kept once, found by a linear search.
void AnimationEditor::addEditedAnimation(const std::string& name)
{
    for (const std::string& edited : editedAnimations)
        if (edited == name)
            return;
    editedAnimations.push_back(name);
}

// The selected animation is counted as edited too; names since deleted or renamed are skipped, and
// the list is emptied after.
void AnimationEditor::calculateEditedAnimations()
{
    if (animationsList->getSelected() >= 0)
        addEditedAnimation(animationsList->getSelectedString());
    DOZE::AnimationDefs* registry = DOZE::AnimationDefs::instance();
    for (const std::string& name : editedAnimations)
        if (registry->animationExists(name))
            DOZE::AnimationDefs::get(name)->calcExtents();
    editedAnimations.clear();
}

// Extents are recalculated before the load check, so they are current even when the write is
// refused.
bool AnimationEditor::save()
{
    calculateEditedAnimations();
    DOZE::AnimationDefs* registry = DOZE::AnimationDefs::instance();
    if (registry->xmlLoadFailed()) {
        logRefusedSave(registry->getXmlPath());
        return false;
    }
    if (!registry->writeXML())
        return false;
    // The saved text changes only after a successful write, so a failed save still counts as
    // unsaved work.
    savedText = registry->xmlText();
    return true;
}

bool AnimationEditor::hasUnsavedWork() const
{
    return DOZE::AnimationDefs::instance()->xmlText() != savedText;
}

// An empty string on success; otherwise a message naming the file.
std::string AnimationEditor::saveWork()
{
    return save() ? std::string()
                  : "Not saved: " + DOZE::AnimationDefs::instance()->getXmlPath() +
                        " could not be read or written.";
}

// The result is dropped; a failure shows only in the debug file or in hasUnsavedWork.
void AnimationEditor::saveAction() { save(); }

// The editor is hidden and the main menu, if found, shown before saving, whatever the save's
// result.
void AnimationEditor::goToMainMenu()
{
    setVisible(false);
    setAlwaysActive(false);
    if (DOZE::Window* mainMenu = DOZE::Manager::instance()->getChild("mainmenu")) {
        mainMenu->setVisible(true);
        mainMenu->setAlwaysActive(true);
    }
    save();
}

void AnimationEditor::setBackgroundColour(DOZE::Button* entry) { backgroundMenu->choose(entry); }

const std::array<float, 3>& AnimationEditor::getBackgroundColour() const
{
    return backgroundMenu->getColour();
}

// Bound only to View entries, so lastReleased is the released MenuButton at this point.
void AnimationEditor::toggleViewAction()
{
    auto* entry = static_cast<DOZE::MenuButton*>(lastReleased);
    entry->setChecked(!entry->getChecked());
}

void AnimationEditor::showSearchAndReplace() { searchWindow->setVisible(true); }

void AnimationEditor::showSearchAndReplaceAll() { searchAllWindow->setVisible(true); }

void AnimationEditor::showSearchAndReplacePriority() { searchPriorityWindow->setVisible(true); }

// Each update runs the base update, paints the fill colour, advances nudgeTimers by the frame
// time, answers a dialog, advances playback, then shows the time with two decimals.
void AnimationEditor::updateSelf()
{
    DOZE::Window::updateSelf();
    DOZE::Manager::instance()->setFillBack(getBackgroundColour()[0], getBackgroundColour()[1],
                                           getBackgroundColour()[2]);
    for (double& timer : nudgeTimers)
        timer += DOZE::Timer::dt;
    answerDialogs();
    advancePlayback();
    timeLabel->setText(DOZE::doubleToString(timePosition, 2));
}

// At most one dialog is answered per update, the first visible in this order.
void AnimationEditor::answerDialogs()
{
    if (confirmWindow->isVisible())
        answerConfirm();
    else if (searchWindow->isVisible())
        answerSearchAndReplace();
    else if (searchAllWindow->isVisible())
        answerSearchAndReplaceAll();
    else if (searchPriorityWindow->isVisible())
        answerSearchAndReplacePriority();
}

// With neither Yes nor No pressed the dialog stays open and is asked again next update.
void AnimationEditor::answerConfirm()
{
    if (confirmWindow->isYesPressed()) {
        if (animationsList->getSelected() >= 0) {
            const std::string name = animationsList->getSelectedString();
            DOZE::AnimationDefs::instance()->deleteAnimation(name);
            // Walks backward so removing a row does not shift the rows still to be checked.
            for (int i = showingList->getNumItems() - 1; i >= 0; --i)
                if (showingList->getString(i) == name)
                    showingList->removeItem(i);
        }
        loadAnimations();
        confirmWindow->setVisible(false);
    } else if (confirmWindow->isNoPressed()) {
        confirmWindow->setVisible(false);
    }
}

// A point in the parent's pixels is turned into screen pixels by adding this window's left and
// top, then into sprite coordinates.
void AnimationEditor::parToSprite(int x, int y, int& spriteX, int& spriteY) const
{
    const int screenX = pixParToCurX(x) + getLeft();
    const int screenY = pixParToCurY(y) + getTop();
    spriteX = screenToSpriteX(screenX);
    spriteY = screenToSpriteY(screenY);
}
