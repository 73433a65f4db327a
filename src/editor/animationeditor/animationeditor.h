#ifndef ANIMATIONEDITOR_H
#define ANIMATIONEDITOR_H

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dozelistener.h"
#include "dozewindow.h"
#include "unsavedwork.h"
#include "widgetkit.h"

class BackgroundMenu;
class ConfirmWindow;
class EditorNoticeWindow;
class QuitQuestionWindow;
class SearchAndReplaceWindow;
class SearchAndReplaceAllWindow;
class SearchAndReplacePriorityWindow;
class SpriteToScreen;
struct lua_State;

namespace DOZE {
class Animation;
class AnimationDef;
class AnimationFrame;
class CheckBox;
class Label;
class ListBox;
class MenuBar;
class MenuButton;
class PopupMenu;
class Slider;
class TextButton;
class TextInput;
} // namespace DOZE

// One entry of the preview's draw list: a definition (not owned) and its frame index.
struct AnimDefAndFrame {
    DOZE::AnimationDef* definition;
    int frame;
};

// The full-screen editor of the animation definitions of DOZE::AnimationDefs, named
// "animationeditor". Left: the named cells, the animations and the "showing" animations
// previewed together, each list through a wildcard filter; right: the fields of the
// current animation (the animations list's selection) and of its current frame (the frames
// list's selection); middle: the preview of the current and showing animations at one time
// position, with Play, Stop, a time slider and a zoom slider. The editor refers to
// definitions by name and owns only its widgets and dialogs. "Save" and "Exit" recompute
// the extents of the animations loaded since the last save and write "animationdefs.xml";
// neither writes when the registry could not read that file. Closing the program while the
// editor is shown with definitions changed since they were shown or saved asks first
// (QuitQuestionWindow). Script functions of the showing set are bound while the editor exists.
class AnimationEditor : public DOZE::Window, public DOZE::Listener, public UnsavedWork {
public:
    static constexpr const char* NAME = "animationeditor";
    // How its notices name it.
    static constexpr const char* TITLE = "Animation Editor";
    // Ctrl nudges: W, S, A, D.
    static constexpr int NUM_NUDGE_KEYS = 4;
    // A press of the same nudge key within this time repeats quickly.
    static constexpr double QUICK_REPEAT = 0.2;

    AnimationEditor();
    ~AnimationEditor() override;

    void updateSelf() override;
    void parToSprite(int x, int y, int& spriteX, int& spriteY) const override;
    void draw() override;
    void messageBecomeVisible() override;
    void messageCallback(DOZE::DEvent& e) override;
    void buttonReleased(DOZE::Button* button) override;
    void itemSelected(DOZE::Window* window, int index) override;
    void sliderValueChanged(DOZE::Slider* slider) override;

    // Lists, through the filter field's wildcard pattern; each selects its first entry.
    void loadCells();
    void loadAnimations();
    // The definition selected in the animations list, or null.
    DOZE::AnimationDef* getCurrentAnimation() const;
    // The current animation's frame selected in the frames list, or null.
    DOZE::AnimationFrame* getCurrentFrame() const;
    // Fields from a definition (null empties them); the frames list from its frames.
    void loadAnimation(DOZE::AnimationDef* definition);
    // The fields into a definition: a rename to givenName through the registry (refused for
    // an empty or used name, the rest is stored all the same); a length only above 0.
    void saveAnimation(DOZE::AnimationDef* definition);
    // The name a text gives an animation now named current: the text with the blanks at its
    // ends trimmed, as a player's name is; current itself when the text is current unchanged,
    // so a loaded name (held whole by the name field) stays as it is.
    static std::string givenName(const std::string& text, const std::string& current);
    void duplicateAnimation();
    void showAnimationAction();
    void addEditedAnimation(const std::string& name);
    void calculateEditedAnimations();
    // Recomputes the edited animations' extents and writes the file; false when nothing
    // was written (the registry's file could not be read, or the write failed).
    bool save();
    void goToMainMenu();
    // The registry differs from what was last shown or saved.
    bool hasUnsavedWork() const override;
    std::string saveWork() override;
    std::string workName() const override { return "the animations"; }
    QuitQuestionWindow* getQuitQuestion() const { return quitQuestion.get(); }
    EditorNoticeWindow* getNotice() const { return notice.get(); }
    // One of the Background menu's six entries; anything else changes nothing.
    void setBackgroundColour(DOZE::Button* entry);

    // Frames (playback and preview in animationeditorframes.cpp).
    void addFrame();
    void moveCurrentFrame(int delta);
    void loadFrame(DOZE::AnimationFrame* frame);
    void saveFrame(DOZE::AnimationFrame* frame);
    void setFramePriorityLabel(DOZE::AnimationFrame* frame);
    double getTotalTime() const;
    void updateSliderPos();
    void updateSelectedFrame();
    static void addDrawFrame(DOZE::AnimationDef* definition, int frame,
                             std::vector<AnimDefAndFrame>& list);
    // Lower keys (the frame's priority, or the definition's for -1) draw first.
    static bool animDefAndFrameCmp(const AnimDefAndFrame& a, const AnimDefAndFrame& b);
    // The preview's draw list at the time position, sorted.
    std::vector<AnimDefAndFrame> buildDrawList() const;

    // The showing set in batch (animationeditorbatch.cpp).
    void calculateShowingAnimations();
    void getShowingFrameExtents(double& x1, double& x2, double& y1, double& y2) const;
    void scaleFramePositions(double factor);
    void moveFramePositions(double dx, double dy);
    void centerFramePositionsX();
    void centerFramePositionsY();
    // Search and replace (animationeditorsearch.cpp).
    void searchAndReplaceFrames(DOZE::AnimationDef* animation, const std::string& search,
                                const std::string& replace, bool onlySelectedFrame);

    // Script functions (animationeditorlua.cpp): registered in the main state by the
    // constructor when the state exists (or later by this call), withdrawn by the destructor.
    void registerScriptFunctions();
    int luaScaleFramePositions(lua_State* state);
    int luaTopToRightAnims(lua_State* state);
    int luaMoveFramePositions(lua_State* state);
    int luaCenterFramePositionsX(lua_State* state);
    int luaCenterFramePositionsY(lua_State* state);

    // State read by tests and the preview.
    double getTimePosition() const { return timePosition; }
    bool isPlaying() const { return playing; }
    const std::array<float, 3>& getBackgroundColour() const;
    const std::vector<std::string>& getEditedAnimations() const { return editedAnimations; }
    DOZE::MenuBar* getMenuBar() const { return menuBar.get(); }
    DOZE::ListBox* getCellsList() const { return cellsList; }
    DOZE::ListBox* getAnimationsList() const { return animationsList; }
    DOZE::ListBox* getShowingList() const { return showingList; }
    DOZE::ListBox* getFramesList() const { return framesList; }
    DOZE::TextInput* getFilterField() const { return filterField; }
    // A button or menu entry by its text; null when there is none.
    DOZE::Button* findButton(const std::string& text) const;
    // Animation fields: name, length, priority, centre x, centre y.
    enum AnimationField {
        ANIM_NAME,
        ANIM_LENGTH,
        ANIM_PRIORITY,
        ANIM_CENTRE_X,
        ANIM_CENTRE_Y,
        NUM_ANIMATION_FIELDS
    };
    DOZE::TextInput* getAnimationField(int which) const { return animationFields[which]; }
    DOZE::CheckBox* getLoopBox() const { return loopBox; }
    // Frame panel: boxes flip x, flip y, interpolate, smooth in, smooth out; fields length,
    // angle, scale, opacity, priority.
    enum FrameBox { FLIP_X, FLIP_Y, INTERPOLATE, SMOOTH_IN, SMOOTH_OUT, NUM_FRAME_BOXES };
    enum FrameField {
        FRAME_LENGTH,
        FRAME_ANGLE,
        FRAME_SCALE,
        FRAME_OPACITY,
        FRAME_PRIORITY,
        NUM_FRAME_FIELDS
    };
    DOZE::CheckBox* getFrameBox(int which) const { return frameBoxes[which]; }
    DOZE::TextInput* getFrameField(int which) const { return frameFields[which]; }
    DOZE::Label* getOffsetLabel() const { return offsetLabel; }
    DOZE::Label* getTimeLabel() const { return timeLabel; }
    DOZE::Slider* getTimeSlider() const { return timeSlider; }
    DOZE::Slider* getZoomSlider() const { return zoomSlider; }
    ConfirmWindow* getConfirmWindow() const { return confirmWindow.get(); }
    SearchAndReplaceWindow* getSearchAndReplaceWindow() const { return searchWindow.get(); }
    SearchAndReplaceAllWindow* getSearchAndReplaceAllWindow() const
    {
        return searchAllWindow.get();
    }
    SearchAndReplacePriorityWindow* getSearchAndReplacePriorityWindow() const
    {
        return searchPriorityWindow.get();
    }

private:
    using Action = void (AnimationEditor::*)();
    struct ButtonRow;
    struct MenuRow;

    void buildMenus();
    struct ColumnFit;
    // Tells in the notice why a button took nothing (or not all it was asked), as a
    // refusal; true.
    bool refuse(const std::string& why);
    // Tells in the notice the first of the fields whose number does not hold; true then.
    bool refuseNumbers(const DOZE::TextInput* const* fields, int count);
    // Tells in the notice that the name field gives the definition no name (empty, or
    // blanks alone) or another animation's name; true then.
    bool refuseName(DOZE::AnimationDef* definition);
    // Each column fitted above the controls at the bottom of the screen.
    void buildLeftColumn(const ColumnFit& fit);
    void buildRightColumn(const ColumnFit& fit);
    void buildBottom();
    DOZE::MenuButton* addMenuEntry(DOZE::PopupMenu& menu, const std::string& text, Action action);
    void addButtons(const ButtonRow* rows, int count, const ColumnFit& fit);

    // Button and menu actions.
    void addAnimationAction();
    void deleteAction();
    void hideAction();
    void selectAction();
    void filterAction();
    void setAnimAction();
    void showSearchAndReplace();
    void showSearchAndReplaceAll();
    void showSearchAndReplacePriority();
    void removeFrameAction();
    void frameUpAction();
    void frameDownAction();
    void setFrameAction();
    void playAction();
    void stopAction();
    void saveAction();
    void toggleViewAction();

    // One step of each per-frame duty.
    void answerDialogs();
    void answerConfirm();
    void answerSearchAndReplace();
    // An animation whose new name is empty or another's keeps its name (its frames are
    // changed): the notice names each and why.
    void answerSearchAndReplaceAll();
    void answerSearchAndReplacePriority();
    void advancePlayback();
    // Ctrl+W/S/A/D: which nudge (0..3), with or without Shift.
    void nudge(int which, bool shift);
    // Every showing entry's definition, once per entry; missing ones skipped.
    std::vector<DOZE::AnimationDef*> showingDefinitions() const;
    void fillList(DOZE::ListBox& list, const std::vector<std::string>& names);
    // Magnification of the preview: twice the zoom slider, 0.1 .. 10.
    double previewMagnification() const;
    void drawOutlines(const AnimDefAndFrame& current, double magnification,
                      const SpriteToScreen& view, const DOZE::Animation& animation) const;
    void withdrawScriptFunctions();

    WidgetKit kit;
    double timePosition = 0.0;
    // The screen is too low for the right column above the zoom slider (set at construction).
    bool lowScreen = false;
    // The left column's lists' width, and the preview's span between the two columns, whose
    // middle is the sprite origin (set at construction).
    int leftListWidth = 0;
    int previewLeft = 0;
    int previewRight = 0;
    bool selectingFrame = false;
    bool settingSlider = false;
    bool advancingPlayback = false;
    bool playing = false;
    std::array<int, NUM_NUDGE_KEYS> nudgeCounts{};
    std::array<double, NUM_NUDGE_KEYS> nudgeTimers{};

    std::unique_ptr<DOZE::MenuBar> menuBar;
    std::vector<std::unique_ptr<DOZE::PopupMenu>> menus;
    std::vector<std::unique_ptr<DOZE::MenuButton>> menuEntries;
    std::unique_ptr<BackgroundMenu> backgroundMenu;
    DOZE::MenuButton* centrePointEntry = nullptr;
    DOZE::MenuButton* boundsEntry = nullptr;
    DOZE::MenuButton* showingBoundsEntry = nullptr;
    DOZE::Button* lastReleased = nullptr;

    DOZE::Label* timeLabel = nullptr;
    DOZE::ListBox* cellsList = nullptr;
    DOZE::ListBox* animationsList = nullptr;
    DOZE::ListBox* showingList = nullptr;
    DOZE::ListBox* framesList = nullptr;
    DOZE::TextInput* filterField = nullptr;
    std::array<DOZE::TextInput*, NUM_ANIMATION_FIELDS> animationFields{};
    DOZE::CheckBox* loopBox = nullptr;
    std::array<DOZE::CheckBox*, NUM_FRAME_BOXES> frameBoxes{};
    std::array<DOZE::TextInput*, NUM_FRAME_FIELDS> frameFields{};
    DOZE::Label* offsetLabel = nullptr;
    DOZE::Slider* timeSlider = nullptr;
    DOZE::Slider* zoomSlider = nullptr;
    // Buttons and menu entries with their actions.
    std::vector<std::pair<DOZE::Button*, Action>> actions;

    std::unique_ptr<ConfirmWindow> confirmWindow;
    std::unique_ptr<SearchAndReplaceWindow> searchWindow;
    std::unique_ptr<SearchAndReplaceAllWindow> searchAllWindow;
    std::unique_ptr<SearchAndReplacePriorityWindow> searchPriorityWindow;
    std::vector<std::string> editedAnimations;
    // The registry's file text when the editor was last shown or saved.
    std::string savedText;
    std::unique_ptr<QuitQuestionWindow> quitQuestion;
    // Tells why Set Anim or Set Frame took nothing.
    std::unique_ptr<EditorNoticeWindow> notice;
    bool scriptFunctionsRegistered = false;
};

#endif
