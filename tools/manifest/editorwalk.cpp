#include "editorwalk.h"

#include "animationeditor.h"
#include "answerdialog.h"
#include "closinglevelsavewindow.h"
#include "confirmwindow.h"
#include "dguiinit.h"
#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozedevent.h"
#include "dozefancywindow.h"
#include "dozeinput.h"
#include "dozelabel.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozemenubar.h"
#include "dozepathnames.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "dozetogglebuttongroup.h"
#include "dozetooltip.h"
#include "drawnpicture.h"
#include "editornoticewindow.h"
#include "editorwindows.h"
#include "element.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefeditor.h"
#include "KMiscTools.h"
#include "layer.h"
#include "level.h"
#include "leveleditor.h"
#include "levelfilewindow.h"
#include "levelpropertieswindow.h"
#include "multilevel.h"
#include "multilevellevelswindow.h"
#include "options.h"
#include "savelevelwindow.h"
#include "savemultilevelwindow.h"
#include "screenbox.h"
#include "screeninfo.h"
#include "screenwalk.h"
#include "spritetoscreen.h"
#include "textfitcheck.h"
#include "toolpaint.h"
#include "topwindows.h"
#include "widgetdescription.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <list>
#include <vector>

namespace editorwalk {

namespace {

// Frames a window or a tool is shown for: its first update and draw, and a little more.
constexpr int SHOW_FRAMES = 3;
// A file name the file windows refuse, so that they say why.
const char* const REFUSED_NAME = "../refused";
// A level name without files, as long as the game's longest.
const char* const NO_FILES = "dinotwoflush1_stage1_mistyped";
// The longest names the editors show. A file's name (the file system's 255 bytes less ".xml")
// names a level, a multilevel and a stage; layer and animation names stand in the files' text
// without a bound, longer than any field of the editors takes. Of the widest letter.
const std::string LONGEST_FILE_NAME(251, 'W');
const std::string LONGEST_TEXT_NAME(300, 'W');
// Typed into a field for the longest name it takes: more of the widest letter than any field
// holds.
const std::string TOO_LONG_NAME(1000, 'W');
// The longest question the editors ask: whether to delete an animation of the longest name.
const std::string LONG_QUESTION = "Delete " + LONGEST_TEXT_NAME + "?";
// Stages of the demo data, for the stages window, and names as long as the game's longest.
const char* const STAGES[] = {"bone1_stage1", "bone1_stage2", "bone1_stage3",
                              "ant_explode1_stage1", "dinotwoflush1_stage1"};
// Reaches past every demo level's edges.
constexpr int WHOLE_LEVEL = 1000000;
// A multilevel of more stages than any screen shows rows for.
constexpr int MANY_STAGES = 30;
// A number too large for every number field of the editors.
const char* const TOO_LARGE = "99999999999";
// Frames a refusal is shown for.
constexpr int REFUSAL_FRAMES = 2;
// Level edges the wrong way round: left beyond right.
const char* const LEFT_EDGE = "1000";
const char* const RIGHT_EDGE = "0";
// The edge inputs in the order left, top, right, bottom.
constexpr int LEFT_INPUT = 0;
constexpr int RIGHT_INPUT = 2;
// The definition the entity-definition editor shows: a large creature.
const char* const SHOWN_DEFINITION = "ant_base";
// The animation editor's button that stores the animation's fields, and its menu entry
// that outlines the showing animations.
const char* const SET_ANIM = "Set Anim";
const char* const SHOWING_BOUNDS = "Showing Bounds";
// Rows above and below a widget where what it draws is looked for.
constexpr int DRAWN_MARGIN = 10;
// Letters of a message's end quoted when a dialog loses them.
constexpr std::size_t LOST_TAIL = 40;

// A desktop of the walked size, so that a window of that size fits it.
class WalkedScreen : public ScreenInfo {
public:
    WalkedScreen(int width, int height) : width(width), height(height) {}
    int getDesktopWidth() const override { return width; }
    int getDesktopHeight() const override { return height; }
    bool checkWindowedMode(int w, int h) const override { return w <= width && h <= height; }
    void enumerateModes(const std::function<void(int, int, int)>& add) const override
    {
        add(width, height, BITS_PER_PIXEL);
    }

private:
    static constexpr int BITS_PER_PIXEL = 32;
    int width, height;
};

// Both checks of one walk.
struct Checks {
    TextFitCheck& text;
    LayoutCheck& layout;
};

// Frames of the walk, each checked for text, the last told as showing shown (if not empty); the
// layout as it then stands.
void walkFrames(int count, Checks& checks, const std::string& shown = std::string())
{
    screenwalk::walkFrames(count, &checks.text, shown);
    checks.layout.check(*DOZE::Manager::instance()->getRoot());
}

std::string describe(const DOZE::Window& window)
{
    const std::string at =
        " at " + std::to_string(window.getLeft()) + "," + std::to_string(window.getTop());
    if (const auto* button = dynamic_cast<const DOZE::TextButton*>(&window))
        return "the button " + quoted(button->getText()) + at;
    if (const auto* dialog = dynamic_cast<const DOZE::FancyWindow*>(&window))
        return "the dialog " + quoted(dialog->getTitle().empty() ? dialog->getName()
                                                                 : dialog->getTitle()) +
               at;
    return quoted(window.getName()) + at;
}

bool overlap(const DOZE::Window& a, const DOZE::Window& b)
{
    return a.getLeft() < b.getRight() && b.getLeft() < a.getRight() && a.getTop() < b.getBottom() &&
           b.getTop() < a.getBottom();
}

void show(DOZE::Window& window)
{
    window.setVisible(true);
    window.setAlwaysActive(true);
}

void hide(DOZE::Window& window)
{
    window.setVisible(false);
    window.setAlwaysActive(false);
}

// How the layout check names the screen of a window: its name and the screen's size.
std::string screenOf(const DOZE::Window& window)
{
    return window.getName() + " at " + std::to_string(DOZE::Manager::currentScreenWidth()) + "x" +
           std::to_string(DOZE::Manager::currentScreenHeight());
}

// The longest name of the widest letter that the field takes: what it keeps of a longer one.
std::string longestNameIn(DOZE::TextInput& field)
{
    const std::string shown = field.getText();
    field.setText(TOO_LONG_NAME);
    const std::string longest = field.getText();
    field.setText(shown);
    return longest;
}

// The tooltip of the name as the pointer resting on the widget shows it (the walk's pointer
// stays where it is), checked on the screen.
void walkTooltip(const DOZE::Window& widget, const std::string& name, Checks& checks)
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    manager->getTooltip()->setShow((widget.getLeft() + widget.getRight()) / 2,
                                   (widget.getTop() + widget.getBottom()) / 2, name);
    checks.text.check(*manager->getRoot());
}

// A value typed into a field.
struct Typed {
    DOZE::TextInput* field;
    const char* text;
};

// Ok pressed with the values typed in, and the refusal shown; each field keeps its text.
void walkRefusal(AnswerDialog& dialog, const std::vector<Typed>& typed, Checks& checks)
{
    std::vector<std::string> shown;
    for (const Typed& value : typed) {
        shown.push_back(value.field->getText());
        value.field->setText(value.text);
    }
    dialog.buttonReleased(dialog.getOkButton());
    walkFrames(REFUSAL_FRAMES, checks);
    for (std::size_t i = 0; i < typed.size(); ++i)
        typed[i].field->setText(shown[i]);
}

// After a refusal: Ok pressed again with the dialog's own values (the answer taken, and the
// dialog hidden by it or by its owner), then the dialog opened again as open opens it.
void walkFixAndReopen(AnswerDialog& dialog, const std::function<void()>& open, Checks& checks)
{
    dialog.buttonReleased(dialog.getOkButton());
    walkFrames(SHOW_FRAMES, checks);
    hide(dialog);
    open();
    walkFrames(SHOW_FRAMES, checks);
}

// The dialog's Ok with a number too large in each of its fields in turn, where that makes Ok
// refuse (so that no answer is taken); then fixed and opened again.
void walkRefusals(AnswerDialog& dialog, Checks& checks)
{
    if (dialog.getOkButton() == nullptr)
        return;
    bool refused = false;
    for (DOZE::Window* child : dialog.getChildren()) {
        auto* field = dynamic_cast<DOZE::TextInput*>(child);
        if (field == nullptr || !field->isVisible())
            continue;
        const std::string shown = field->getText();
        field->setText(TOO_LARGE);
        const bool refuses = !dialog.fieldRefusal().empty();
        field->setText(shown);
        if (refuses) {
            walkRefusal(dialog, {{field, TOO_LARGE}}, checks);
            refused = true;
        }
    }
    if (refused)
        walkFixAndReopen(dialog, [&] { show(dialog); }, checks);
}

// The longest name of a file window's list chosen: the Filename field holds it whole, and
// draws it within its box with the caret just past the part the box shows (where it would
// still fall on the screen) and at the name's end.
void walkLongestListedName(LevelFileWindow& files, Checks& checks)
{
    DOZE::ListBox* list = files.getFileList();
    if (list == nullptr || list->getNumItems() == 0)
        return;
    int longest = 0;
    for (int i = 1; i < list->getNumItems(); ++i)
        if (list->getString(i).size() > list->getString(longest).size())
            longest = i;
    const std::string name = list->getString(longest);
    list->setSelected(longest);
    walkFrames(SHOW_FRAMES, checks);
    DOZE::TextInput& field = *files.getNameInput();
    if (field.getText() != name)
        checks.layout.note(describe(files) + " puts " + quoted(field.getText()) +
                               " in its Filename field for the chosen " + quoted(name),
                           screenOf(files));
    field.messageActivate();
    const std::size_t shown = field.cutOffOutsideText(field.getText()).size();
    DOZE::DEvent left;
    left.type = DOZE::DEvent::TYPE_KEY_DOWN;
    left.key = DOZE::Input::KEY_LEFT;
    for (const std::size_t cursor : {shown + 1, field.getText().size()}) {
        field.moveCursorToEnd();
        for (std::size_t at = field.getText().size(); at > cursor; --at)
            field.messageCallback(left);
        checks.layout.checkDrawnWithin(field,
                                       "the Filename field of " + describe(files) +
                                           " with the caret at " + std::to_string(cursor),
                                       screenOf(files));
    }
}

// Each editor dialog among the window's children that takes the whole screen's mouse, shown
// over the window for a few frames and then hidden again, with the dialogs it holds in turn;
// a file window with its list of files filled as its owner fills it (from the data's levels
// folder, the editor's) and also with a refused name, a yes-or-no question with a long
// question. The dialogs that are part of a tool come with the tool.
void walkDialogs(DOZE::Window& window, Checks& checks, bool nested)
{
    const std::vector<DOZE::Window*> children = window.getChildren();
    for (DOZE::Window* child : children) {
        auto* question = dynamic_cast<ConfirmWindow*>(child);
        if (child->isVisible() ||
            (dynamic_cast<AnswerDialog*>(child) == nullptr && question == nullptr) ||
            !(nested || child->getFullScreenContains()))
            continue;
        if (question != nullptr)
            question->setLabelText(LONG_QUESTION);
        if (auto* files = dynamic_cast<LevelFileWindow*>(child);
            files != nullptr && files->getFileList() != nullptr)
            files->fillList(DOZE::Pathnames::instance()->getLevels());
        show(*child);
        window.moveChildToTop(child);
        walkFrames(SHOW_FRAMES, checks, screenwalk::shownName(*child));
        if (auto* dialog = dynamic_cast<AnswerDialog*>(child))
            walkRefusals(*dialog, checks);
        if (auto* files = dynamic_cast<LevelFileWindow*>(child)) {
            walkLongestListedName(*files, checks);
            files->getNameInput()->setText(REFUSED_NAME);
            files->buttonReleased(files->getFirstButton());
            walkFrames(SHOW_FRAMES, checks);
        }
        walkDialogs(*child, checks, true);
        hide(*child);
    }
}

// The closing question about the document the editor holds: the whole message shown, and in it
// what names the document.
void walkClosingQuestion(LevelEditor& editor, const std::string& named, Checks& checks)
{
    ClosingLevelSaveWindow& closing = *editor.getClosingLevelSaveWindow();
    closing.setVars(&editor, LevelEditor::GO_TO_MAIN_MENU, "");
    show(closing);
    editor.moveChildToTop(&closing);
    walkFrames(SHOW_FRAMES, checks, screenwalk::shownName(closing));
    const std::string message = closing.getMessageText()->getText();
    checks.layout.checkWholeMessage(closing, message);
    if (message.find(named) == std::string::npos)
        checks.layout.note(describe(closing) + " asks " + quoted(message) +
                               ", which does not name " + quoted(named),
                           closing.getName() + " at " +
                               std::to_string(DOZE::Manager::currentScreenWidth()) + "x" +
                               std::to_string(DOZE::Manager::currentScreenHeight()));
    hide(closing);
}

// The closing question about a new level and about a new multilevel, neither of which has a
// file name yet.
void walkNewDocumentQuestions(LevelEditor& editor, Checks& checks)
{
    const struct {
        void (LevelEditor::*make)();
        const char* named;
    } documents[] = {{&LevelEditor::newLevel, "this new level"},
                     {&LevelEditor::newMultiLevel, "this new multilevel"}};
    for (const auto& document : documents) {
        (editor.*document.make)();
        walkClosingQuestion(editor, document.named, checks);
    }
}

// A copy of the file under a name that no file has yet (so that nothing is written through a
// link into the build's shared data).
void copyNewFile(const std::string& from, const std::string& to)
{
    if (std::ifstream(to).good())
        return;
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
}

// The edited level saved, and a multilevel of it as its stage, under the longest names the
// Filename fields of the save dialogs take, so that the file lists list them, and their files
// copied under the longest file name (longer than a name is typed or saved under, as a file
// put in the folder by hand may be); then the level of the field's longest name edited.
void saveUnderLongestNames(LevelEditor& editor)
{
    const std::string level = longestNameIn(*editor.getSaveLevelDialog()->getNameInput());
    const std::string multiLevel = longestNameIn(*editor.getSaveMultiLevelDialog()->getNameInput());
    editor.saveCurrentLevel(level);
    editor.newMultiLevel();
    if (MultiLevel* made = editor.getMultiLevel()) {
        made->addLevel(level);
        editor.saveCurrentMultiLevel(multiLevel);
    }
    const std::string levels = editor.getLevelsFolder();
    for (const auto& [saved, copy] : {std::pair(level + ".xml", LONGEST_FILE_NAME + ".xml"),
                                      std::pair(level + ".bin", LONGEST_FILE_NAME + ".bin"),
                                      std::pair(MultiLevel::multiLevelFileName(multiLevel),
                                                MultiLevel::multiLevelFileName(LONGEST_FILE_NAME))})
        copyNewFile(levels + saved, levels + copy);
    editor.loadLevel(level);
}

// The selected layer of the longest name in the layer list, with its tooltip.
void walkLongLayerName(LevelEditor& editor, Checks& checks)
{
    ElementEngine* engine = editor.getElementEngine();
    const int layer = editor.getSelectedLayer();
    if (engine == nullptr || layer < 0 || layer >= engine->getNumLayers())
        return;
    engine->getLayer(layer)->setName(LONGEST_TEXT_NAME);
    editor.repopulateLayerListBox();
    walkFrames(SHOW_FRAMES, checks);
    if (DOZE::Button* button = editor.getLayerList()->getButton(layer))
        walkTooltip(*button, LONGEST_TEXT_NAME, checks);
}

// A wall of the level selected, so that the intersection tool shows its panel.
void selectWall(LevelEditor& editor)
{
    const ElementEngine* engine = editor.getElementEngine();
    if (engine == nullptr)
        return;
    std::list<boost::shared_ptr<Element>> found;
    std::list<int> layers;
    engine->getVisualIntersecting(-WHOLE_LEVEL, -WHOLE_LEVEL, WHOLE_LEVEL, WHOLE_LEVEL, found,
                                  layers, std::vector<bool>(engine->getNumLayers(), true));
    auto layer = layers.begin();
    for (auto element = found.begin(); element != found.end(); ++element, ++layer)
        if ((*element)->getElementType() == Element::TYPE_WALL) {
            editor.getSelection().clear();
            editor.getSelection().add(*element, *layer);
            return;
        }
}

// The stages window with a row for each stage of a new multilevel of the demo level's
// stages, and again with the stages repeated to many more rows than fit the screen.
void walkStages(LevelEditor& editor, Checks& checks)
{
    for (const int count : {static_cast<int>(std::size(STAGES)), MANY_STAGES}) {
        editor.newMultiLevel();
        MultiLevel* multiLevel = editor.getMultiLevel();
        if (multiLevel == nullptr)
            return;
        for (int i = 0; i < count; ++i)
            multiLevel->addLevel(STAGES[i % std::size(STAGES)]);
        // The first stage's file and the multilevel's of the longest name.
        multiLevel->setFilename(LONGEST_FILE_NAME);
        if (multiLevel->getNumLevels() > 0)
            multiLevel->getLevel(0)->setFilename(LONGEST_FILE_NAME);
        editor.setCurrentLevelIndex(0);
        editor.showMultiLevelLevelsWindow();
        walkFrames(SHOW_FRAMES, checks);
        MultiLevelLevelsWindow& stages = *editor.getStagesDialog();
        if (DOZE::Button* first = stages.getLevelButtons()->getButton(0))
            walkTooltip(*first, LONGEST_FILE_NAME, checks);
        if (DOZE::TextInput* special = stages.getInput(0, MultiLevelLevelsWindow::TRIGGER_SPECIAL)) {
            walkRefusal(stages, {{special, TOO_LARGE}}, checks);
            walkFixAndReopen(stages, [&] { editor.showMultiLevelLevelsWindow(); }, checks);
        }
        hide(stages);
    }
    walkClosingQuestion(editor, "MultiLevel " + quoted(LONGEST_FILE_NAME), checks);
}

// The level's properties with its left edge beyond its right one, refused, then fixed and
// opened again.
void walkEdgeRefusal(LevelEditor& editor, Checks& checks)
{
    editor.openLevelProperties();
    LevelPropertiesWindow* dialog = editor.getLevelDialog();
    if (!dialog->isVisible())
        return;
    walkRefusal(*dialog,
                {{dialog->getEdgeInput(LEFT_INPUT), LEFT_EDGE},
                 {dialog->getEdgeInput(RIGHT_INPUT), RIGHT_EDGE}},
                checks);
    walkFixAndReopen(*dialog, [&] { editor.openLevelProperties(); }, checks);
    hide(*dialog);
}

// The level that does not load whole opened, then a level of a long name without files,
// each with the notice that tells of it.
void walkDamagedLevel(LevelEditor& editor, const std::string& name, Checks& checks)
{
    for (const std::string& loaded : {name, std::string(NO_FILES)}) {
        editor.loadLevel(loaded);
        walkFrames(SHOW_FRAMES, checks);
        EditorNoticeWindow& notice = *editor.getNoticeDialog();
        checks.layout.checkWholeMessage(notice, notice.getMessage());
        hide(notice);
    }
}

// The group's button chosen as a click chooses it, telling the group's owner.
void choose(DOZE::ToggleButtonGroup& group, int index)
{
    group.buttonReleased(group.getButton(index));
}

// The first path of the level, selected: the path tool shows its check boxes for it and the
// select tool its place and name in the info labels. False when the level has none.
bool selectAPath(LevelEditor& editor)
{
    const ElementEngine* engine = editor.getElementEngine();
    for (int layer = 0; engine != nullptr && layer < engine->getNumLayers(); ++layer) {
        std::vector<boost::shared_ptr<Element>> elements;
        engine->getLayer(layer)->getUnsortedElements(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2,
                                                     INT_MAX / 2, elements);
        for (const boost::shared_ptr<Element>& element : elements)
            if (element->getElementType() == Element::TYPE_PATH) {
                editor.getSelection().add(element, layer);
                return true;
            }
    }
    return false;
}

void walkLevelEditor(LevelEditor& editor, const std::string& damagedLevel, Checks& checks)
{
    show(editor);
    walkFrames(SHOW_FRAMES, checks, screenwalk::shownName(editor));
    walkLongLayerName(editor, checks);
    selectWall(editor);
    auto* paint = dynamic_cast<ToolPaint*>(editor.getTool(LevelEditor::TOOL_PAINT));
    for (int mode = 0; paint != nullptr && mode < ToolPaint::NUM_MODES; ++mode) {
        choose(*paint->getModeButtons(), mode);
        walkFrames(SHOW_FRAMES, checks);
    }
    // The select tool last: its dialogs are walked with it. A path is selected, so that every
    // text the tools draw over the level shows.
    if (!selectAPath(editor))
        checks.layout.note("the level " + quoted(editor.getCurrentFilename()) +
                               " has no path to show the path tool with",
                           LevelEditor::NAME);
    for (int tool : {LevelEditor::TOOL_INTERSECTION, LevelEditor::TOOL_PATH,
                     LevelEditor::TOOL_RULER, LevelEditor::TOOL_PAINT, LevelEditor::TOOL_SELECT}) {
        choose(*editor.getToolBar(), tool);
        walkFrames(SHOW_FRAMES, checks);
    }
    editor.getSelection().clear();
    saveUnderLongestNames(editor);
    editor.getClosingLevelSaveWindow()->setVars(&editor, LevelEditor::GO_TO_MAIN_MENU, "");
    walkDialogs(editor, checks, false);
    walkEdgeRefusal(editor, checks);
    walkNewDocumentQuestions(editor, checks);
    walkStages(editor, checks);
    walkDamagedLevel(editor, damagedLevel, checks);
    hide(editor);
}

// The animation of the largest extent in the list: its preview reaches the furthest.
std::string largestAnimation(const DOZE::ListBox& list)
{
    std::string largest;
    double largestArea = -1.0;
    for (int i = 0; i < list.getNumItems(); ++i) {
        const std::string name = list.getString(i);
        const DOZE::AnimationDef* definition = DOZE::AnimationDefs::get(name);
        if (definition == nullptr)
            continue;
        const double area = (definition->getExtentX2() - definition->getExtentX1()) *
                            (definition->getExtentY2() - definition->getExtentY1());
        if (area > largestArea) {
            largestArea = area;
            largest = name;
        }
    }
    return largest;
}

// An animation of the longest name that the animation editor's name field takes, listed by
// the pickers of the level editor and by the animation editor. Its name.
std::string addLongestAnimation(AnimationEditor& editor)
{
    const std::string name = longestNameIn(*editor.getAnimationField(AnimationEditor::ANIM_NAME));
    DOZE::AnimationDefs::instance()->addAnimation(name);
    return name;
}

// Set Anim on the selected animation of the longest name, its fields as loaded: the name
// stays. Then the name of another listed animation typed in: Set Anim refuses it in the
// notice and the selection stays.
void walkLongNameKept(AnimationEditor& editor, const std::string& longestAnimation, Checks& checks)
{
    DOZE::Button* setAnim = editor.findButton(SET_ANIM);
    DOZE::ListBox& animations = *editor.getAnimationsList();
    if (setAnim == nullptr || animations.getSelectedString() != longestAnimation ||
        animations.getNumItems() < 2)
        return;
    const std::string other = animations.getString(animations.getString(0) == longestAnimation);
    editor.buttonReleased(setAnim);
    walkFrames(SHOW_FRAMES, checks);
    if (DOZE::AnimationDefs::get(longestAnimation) == nullptr)
        checks.layout.note("Set Anim renames the animation " + quoted(longestAnimation) +
                               " whose name was not touched",
                           screenOf(editor));
    editor.getAnimationField(AnimationEditor::ANIM_NAME)->setText(other);
    editor.buttonReleased(setAnim);
    walkFrames(SHOW_FRAMES, checks);
    EditorNoticeWindow& notice = *editor.getNotice();
    if (!notice.isVisible() || animations.getSelectedString() != longestAnimation)
        checks.layout.note("Set Anim with the name of the animation " + quoted(other) +
                               " is not refused, or moves the selection",
                           screenOf(editor));
    checks.layout.checkWholeMessage(notice, notice.getMessage());
    hide(notice);
    editor.getAnimationsList()->setSelected(longestAnimation);
}

// The animation editor's largest animation shown in the preview, and its length refused
// (Set Anim with a length too large, told in the notice) and then set; then the animation of
// the longest name shown as well.
void walkAnimations(AnimationEditor& editor, const std::string& longestAnimation, Checks& checks)
{
    editor.getAnimationsList()->setSelected(largestAnimation(*editor.getAnimationsList()));
    editor.showAnimationAction();
    // The outline of what the preview covers, drawn whether or not its pictures are.
    if (DOZE::Button* bounds = editor.findButton(SHOWING_BOUNDS))
        editor.buttonReleased(bounds);
    walkFrames(SHOW_FRAMES, checks);
    checks.layout.checkPreview(editor, *DOZE::Manager::instance()->getRoot());
    DOZE::Button* setAnim = editor.findButton(SET_ANIM);
    DOZE::TextInput* length = editor.getAnimationField(AnimationEditor::ANIM_LENGTH);
    if (setAnim == nullptr || length == nullptr || editor.getCurrentAnimation() == nullptr)
        return;
    const std::string shown = length->getText();
    length->setText(TOO_LARGE);
    editor.buttonReleased(setAnim);
    walkFrames(SHOW_FRAMES, checks);
    EditorNoticeWindow& notice = *editor.getNotice();
    checks.layout.checkWholeMessage(notice, notice.getMessage());
    hide(notice);
    length->setText(shown);
    editor.buttonReleased(setAnim);
    walkFrames(SHOW_FRAMES, checks);
    editor.getAnimationsList()->setSelected(longestAnimation);
    walkLongNameKept(editor, longestAnimation, checks);
    editor.showAnimationAction();
    walkFrames(SHOW_FRAMES, checks);
}

void walkOtherEditor(DOZE::Window& editor, const std::string& longestAnimation, Checks& checks)
{
    show(editor);
    walkFrames(SHOW_FRAMES, checks, screenwalk::shownName(editor));
    if (auto* animations = dynamic_cast<AnimationEditor*>(&editor))
        walkAnimations(*animations, longestAnimation, checks);
    if (auto* definitions = dynamic_cast<ElementEntityDefEditor*>(&editor)) {
        definitions->getDefinitionList()->setSelected(SHOWN_DEFINITION);
        walkFrames(SHOW_FRAMES, checks);
        checks.layout.checkDefinitionBox(*definitions, *DOZE::Manager::instance()->getRoot());
    }
    walkDialogs(editor, checks, true);
    hide(editor);
}

} // namespace

void LayoutCheck::check(const DOZE::Window& root)
{
    const std::string rootSize =
        std::to_string(root.getPixWidth()) + "x" + std::to_string(root.getPixHeight());
    for (const DOZE::Window* screen : root.getChildren())
        if (screen->isVisible())
            checkWindow(*screen,
                        (screen->getName().empty() ? "(unnamed)" : screen->getName()) + " at " +
                            rootSize,
                        root);
}

void LayoutCheck::checkDefinitionBox(const ElementEntityDefEditor& editor, const DOZE::Window& root)
{
    const std::string screen = std::string(ElementEntityDefEditor::NAME) + " at " +
                               std::to_string(root.getPixWidth()) + "x" +
                               std::to_string(root.getPixHeight());
    const ElementEntity* entity = editor.getEntity().get();
    if (entity == nullptr) {
        screensOfMisfit["no definition shown"].insert(screen);
        return;
    }
    const SpriteToScreen& view = editor.getView();
    const DOZE::Vector2d at = entity->getPos();
    const double halfWidth = entity->getWidth() / 2.0;
    const double halfHeight = entity->getHeight() / 2.0;
    const ScreenBox box{static_cast<int>(std::floor(view.spriteToScreenX(at.x - halfWidth))),
                        static_cast<int>(std::floor(view.spriteToScreenY(at.y - halfHeight))),
                        static_cast<int>(std::ceil(view.spriteToScreenX(at.x + halfWidth))),
                        static_cast<int>(std::ceil(view.spriteToScreenY(at.y + halfHeight)))};
    const std::string shown =
        "the box of the definition " + quoted(entity->getName()) + " (" + box.describe() + ")";
    if (!box.inside(ScreenBox::of(root)))
        screensOfMisfit[shown + " reaches off the screen"].insert(screen);
    for (const DOZE::Window* child : editor.getChildren())
        if (child->isVisible() && child->getPixWidth() > 0 && child->getPixHeight() > 0 &&
            box.overlaps(ScreenBox::of(*child)))
            screensOfMisfit[shown + " lies under " + widgetOf(*child)].insert(screen);
}

void LayoutCheck::checkWindow(const DOZE::Window& window, const std::string& screen,
                              const DOZE::Window& root)
{
    std::vector<const DOZE::Window*> shown;
    const DOZE::MenuBar* menuBar = nullptr;
    for (const DOZE::Window* child : window.getChildren())
        if (child->isVisible()) {
            shown.push_back(child);
            if (const auto* bar = dynamic_cast<const DOZE::MenuBar*>(child))
                menuBar = bar;
        }
    for (const DOZE::Window* child : shown)
        if (menuBar != nullptr && dynamic_cast<const DOZE::FancyWindow*>(child) != nullptr &&
            overlap(*child, *menuBar))
            screensOfMisfit[describe(*child) + " lies under the menu bar (" +
                            std::to_string(menuBar->getBottom()) + " high)"]
                .insert(screen);
    for (const DOZE::Window* child : shown)
        if (const auto* dialog = dynamic_cast<const DOZE::FancyWindow*>(child);
            dialog != nullptr && dialog->getSideFrameDepth() == 0 &&
            (child->getLeft() < FRAME_REACH ||
             child->getRight() > root.getPixWidth() - FRAME_REACH ||
             child->getBottom() > root.getPixHeight() - FRAME_REACH))
            screensOfMisfit[describe(*child) + " (" + std::to_string(child->getPixWidth()) + "x" +
                            std::to_string(child->getPixHeight()) +
                            ") leaves its frame less than " + std::to_string(FRAME_REACH) +
                            " pixels to the screen's edge"]
                .insert(screen);
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const DOZE::Window& a = *shown[i];
            const DOZE::Window& b = *shown[j];
            if (dynamic_cast<const DOZE::TextButton*>(&a) == nullptr ||
                dynamic_cast<const DOZE::TextButton*>(&b) == nullptr)
                continue;
            const std::string pair = describe(a) + " (" + std::to_string(a.getPixHeight()) +
                                     " high) and " + describe(b) + " (" +
                                     std::to_string(b.getPixHeight()) + " high)";
            // One edge in line and the other not: a row of buttons, one of them out of it.
            const bool sideBySide = a.getTop() < b.getBottom() && b.getTop() < a.getBottom();
            if (sideBySide && (a.getTop() == b.getTop()) != (a.getBottom() == b.getBottom()))
                screensOfMisfit[pair + " are not in one row"].insert(screen);
            if (overlap(a, b))
                screensOfMisfit[pair + " overlap"].insert(screen);
        }
    for (const DOZE::Window* child : shown)
        checkWindow(*child, screen, root);
}

void LayoutCheck::checkDrawnWithin(DOZE::Window& widget, const std::string& what,
                                   const std::string& screen)
{
    // The screen's rows of the widget and a margin above and below it, side to side.
    const ScreenBox rows = ScreenBox{0, widget.getTop() - DRAWN_MARGIN,
                                     DOZE::Manager::currentScreenWidth(),
                                     widget.getBottom() + DRAWN_MARGIN}
                               .intersection({0, 0, DOZE::Manager::currentScreenWidth(),
                                              DOZE::Manager::currentScreenHeight()});
    const DrawnPicture drawn = DrawnPicture::ofDrawing(rows, [&] { widget.draw(); });
    const ScreenBox ink = drawn.inkIn(rows, nullptr);
    // The edge is drawn on the box's right and bottom lines.
    ScreenBox box = ScreenBox::of(widget);
    ++box.right;
    ++box.bottom;
    if (!ink.empty() && !ink.inside(box))
        screensOfMisfit[what + " (" + ScreenBox::of(widget).describe() + ") draws out to " +
                        ink.describe()]
            .insert(screen);
}

void LayoutCheck::note(const std::string& misfit, const std::string& screen)
{
    screensOfMisfit[misfit].insert(screen);
}

std::vector<std::string> LayoutCheck::misfits() const
{
    return misfitLines(screensOfMisfit);
}

void LayoutCheck::checkWholeMessage(const DOZE::Window& dialog, const std::string& message)
{
    const std::string screen = dialog.getName() + " at " +
                               std::to_string(DOZE::Manager::currentScreenWidth()) + "x" +
                               std::to_string(DOZE::Manager::currentScreenHeight());
    // The texts in reading order: line by line, from the left.
    std::vector<const DOZE::Window*> texts;
    for (const DOZE::Window* child : dialog.getChildren())
        if (child->isVisible() && (dynamic_cast<const DOZE::Label*>(child) != nullptr ||
                                   dynamic_cast<const DOZE::TextBox*>(child) != nullptr))
            texts.push_back(child);
    std::sort(texts.begin(), texts.end(), [](const DOZE::Window* a, const DOZE::Window* b) {
        return std::pair(a->getTop(), a->getLeft()) < std::pair(b->getTop(), b->getLeft());
    });
    std::string shown;
    for (const DOZE::Window* text : texts)
        if (const auto* label = dynamic_cast<const DOZE::Label*>(text))
            shown += label->getText() + " ";
        else
            shown += dynamic_cast<const DOZE::TextBox*>(text)->getText() + " ";
    // Where the lines break is the dialog's own affair.
    const auto letters = [](std::string text) {
        text.erase(std::remove_if(text.begin(), text.end(),
                                  [](unsigned char c) { return std::isspace(c) != 0; }),
                   text.end());
        return text;
    };
    const std::string whole = letters(message);
    const std::string part = letters(shown);
    if (whole.compare(0, part.size(), part) == 0 && part.size() < whole.size())
        screensOfMisfit[describe(dialog) + " shows " + std::to_string(part.size()) + " of the " +
                        std::to_string(whole.size()) +
                        " letters of its message; it loses what ends it: " +
                        quoted(message.substr(message.size() -
                                              std::min(message.size(), LOST_TAIL)))]
            .insert(screen);
    else if (part != whole)
        screensOfMisfit[describe(dialog) + " shows " + quoted(shown) + ", not its message " +
                        quoted(message)]
            .insert(screen);
}

void LayoutCheck::checkPreview(DOZE::Window& editor, const DOZE::Window& root)
{
    const std::string screen = editor.getName() + " at " + std::to_string(root.getPixWidth()) +
                               "x" + std::to_string(root.getPixHeight());
    const DrawnPicture preview = DrawnPicture::of(editor);
    for (const DOZE::Window* child : editor.getChildren())
        if (child->isVisible() && preview.drawnAnywhereIn(ScreenBox::of(*child)))
            screensOfMisfit["the preview of " + quoted(editor.getName()) + " (" +
                            preview.inkIn(preview.box(), nullptr).describe() +
                            ") is drawn under " + widgetOf(*child)]
                .insert(screen);
}

void walkEditors(const screenwalk::WindowSize& size, const std::string& damagedLevel,
                 TextFitCheck& check, LayoutCheck& layout)
{
    Checks checks{check, layout};
    const WalkedScreen screen(size.width, size.height);
    ScreenInfo::install(&screen);
    Options* options = Options::instance();
    options->setWindowed(!size.fullScreen);
    options->setWidth(size.width);
    options->setHeight(size.height);
    TopWindows::setEditorsMaker(makeEditorWindows);
    KMiscTools::initMiscTools();
    DGUIinit();
    DOZE::Manager* manager = DOZE::Manager::instance();
    // The screens the program starts with make way, as they do for an editor.
    for (DOZE::Window* started : manager->getRoot()->getChildren())
        hide(*started);
    // The main menu's layout only: its frame lies over everything on purpose.
    if (DOZE::Window* mainMenu = manager->getChild("mainmenu")) {
        show(*mainMenu);
        screenwalk::walkFrames(SHOW_FRAMES, nullptr);
        layout.check(*manager->getRoot());
        hide(*mainMenu);
    }
    std::string longestAnimation;
    if (auto* animations = dynamic_cast<AnimationEditor*>(manager->getChild(AnimationEditor::NAME)))
        longestAnimation = addLongestAnimation(*animations);
    if (auto* editor = dynamic_cast<LevelEditor*>(manager->getChild(LevelEditor::NAME)))
        walkLevelEditor(*editor, damagedLevel, checks);
    for (const char* name : {AnimationEditor::NAME, ElementEntityDefEditor::NAME})
        if (DOZE::Window* editor = manager->getChild(name))
            walkOtherEditor(*editor, longestAnimation, checks);
    DGUIfini();
    TopWindows::setEditorsMaker(TopWindows::EditorsMaker());
    ScreenInfo::install(nullptr);
}

} // namespace editorwalk
