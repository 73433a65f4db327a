#ifndef TOOLPAINT_H
#define TOOLPAINT_H

#include <array>
#include <list>
#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozelistener.h"
#include "dozevector2d.h"
#include "tool.h"

class CellOrAnimationWindow;
class Element;
class ElementEntity;
class LevelToolHost;

namespace DOZE {
class Button;
class ListBox;
class TextButton;
class ToggleButtonGroup;
class Window;
} // namespace DOZE

// The level editor's tool for placing new elements on the selected layer. A column of mode
// buttons chooses what it places: decorations (chosen in a cell-or-animation picker beside
// the level), entities (chosen in a list of the definitions), goo start points, walls or
// paths. In the decoration and entity modes a click places one element at the pointer and a
// long, slow drag a grid of copies spaced by the element's size (the editor's grid rules),
// with a preview of exactly what a release would place; the other modes place one element
// at the pointer per release. Every placement is one CommandCreateElements through the
// editor's history, each element in front of the previous one. Main thread only.
class ToolPaint : public Tool, public DOZE::Listener {
public:
    enum Mode { DECORATION, ENTITY, GOO_START, WALL, PATH, NUM_MODES };
    // The width of a new wall or path.
    static constexpr double NEW_RECT_WIDTH = 100.0;
    // The outline of a running drag: white at this opacity.
    static constexpr double DRAG_OUTLINE_OPACITY = 0.4;

    // editor: not null, outlives the tool. Starts in decoration mode with its picker filled.
    explicit ToolPaint(LevelToolHost* editor);
    ~ToolPaint() override;

    void dragReleased() override;
    // A release over a widget places all the same.
    void dragReleasedOut() override { dragReleased(); }
    // Shows the mode buttons and the current mode's panel; deactivating hides them and drops
    // the previews. The mode survives.
    void activate() override;
    void deactivate() override;
    void messageMouseMove(int x, int y, int button, bool moved) override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void addDontDrawElements(std::list<boost::shared_ptr<Element>>& elements) override {}
    // False while the pointer is over the picker in decoration mode, or over the entity list
    // in entity mode.
    bool allowScrollZoom() const override;
    // The wheel over the entity list scrolls it.
    void messageCallback(DOZE::DEvent& event) override;
    bool allowKeyPan() const override { return allowScrollZoom(); }
    // Keeps the entity list and the picker clear of the tool bar and the status lines.
    void update() override;
    void draw(SpriteCamera* camera) override;
    void buttonReleased(DOZE::Button* button) override {}
    void itemSelected(DOZE::Window* window, int index) override;

    // Another mode deactivates every mode and activates the new one; the same does nothing.
    void setMode(int newMode);
    int getMode() const { return mode; }
    void activateCurrentMode();
    void deactivateAllModes();
    // Drops the previews.
    void clear();

    // The definition chosen in the entity list; empty when none.
    boost::shared_ptr<ElementEntity> getSelectedEntityDef() const;
    // The element the current mode would place, sized but not yet placed; empty when the
    // mode has nothing to place (no choice, the null cell pair "0null", no definition).
    boost::shared_ptr<Element> makeElement() const;
    // Where a release with the gesture from start to end would place elements (sprite units
    // of the selected layer): a grid of copies in the decoration and entity modes, else the
    // end alone.
    std::vector<DOZE::Vector2d> getPlacePoints(const DOZE::Vector2d& start,
                                               const DOZE::Vector2d& end) const;

    DOZE::ToggleButtonGroup* getModeButtons() const { return modeButtons.get(); }
    DOZE::TextButton* getModeButton(int m) const { return buttons[static_cast<std::size_t>(m)]; }
    DOZE::ListBox* getEntityList() const { return entityList.get(); }
    CellOrAnimationWindow* getPicker() const { return picker.get(); }
    const boost::shared_ptr<Element>& getPreview() const { return preview; }

private:
    struct ModeHooks;
    static const ModeHooks MODE_HOOKS[NUM_MODES];

    // The current mode's panel (picker or entity list) when it is shown under the pointer.
    const DOZE::Window* panelUnderPointer() const;

    void activateDecorationMode();
    void deactivateDecorationMode();
    void activateEntityMode();
    void deactivateEntityMode();
    void activatePathMode();
    void noModeAction() {}
    boost::shared_ptr<Element> makeDecoration() const;
    boost::shared_ptr<Element> makeEntity() const;
    boost::shared_ptr<Element> makeGooStart() const;
    boost::shared_ptr<Element> makeWall() const;
    boost::shared_ptr<Element> makePath() const;
    void followPointerWithPreview();

    LevelToolHost* editor;
    int mode = -1;
    std::unique_ptr<DOZE::ToggleButtonGroup> modeButtons;
    // Held by the group.
    std::array<DOZE::TextButton*, NUM_MODES> buttons{};
    std::unique_ptr<DOZE::ListBox> entityList;
    std::unique_ptr<CellOrAnimationWindow> picker;
    // The decoration or entity previewed at the pointer; empty in the other modes.
    boost::shared_ptr<Element> preview;
};

#endif
