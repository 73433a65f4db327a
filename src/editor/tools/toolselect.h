#ifndef TOOLSELECT_H
#define TOOLSELECT_H

#include <array>
#include <list>
#include <memory>

#include <boost/shared_ptr.hpp>

#include "dozelistener.h"
#include "dozevector2d.h"
#include "tool.h"

class Element;
class ElementPropertiesWindow;
class LevelToolHost;
class SpriteToScreen;

namespace DOZE {
class Button;
class CheckBox;
class DEvent;
class FancyWindow;
} // namespace DOZE

// The level editor's tool for choosing elements and working on the chosen ones. A click
// selects the element under the pointer (repeated clicks cycle through overlapping ones), a
// drag selects by rectangle (1 held adds, 2 held removes), a drag that starts on a selected
// element moves the selection, and R or T held at the press rotates or scales it. A small
// window of check boxes limits the kinds that can be hit and whether only the selected
// layer counts. Cut, copy, paste, select none and nudging are keys and Edit menu entries;
// Properties (Ctrl+I) opens the property window of a single selected element, which the
// tool owns and shows on the editor. Every change is one command through the editor's
// history; the selection is the editor's. Main thread only.
class ToolSelect : public Tool, public DOZE::Listener {
public:
    enum Mode { MODE_SELECT, MODE_ROTATE, MODE_SCALE };
    enum Filter { DECORATIONS, ENTITIES, GOO_STARTS, WALLS, PATHS, ACTIVE_LAYER_ONLY, NUM_FILTERS };
    // The element types (Element::ElementType) that a property window may stand for.
    static constexpr int NUM_ELEMENT_TYPES = 6;
    // A press moving no more than this (sprite units, either axis) is a click.
    static constexpr double CLICK_DISTANCE = 3.0;

    // editor: not null, outlives the tool; its Edit menu entries are handed to the tool.
    explicit ToolSelect(LevelToolHost* editor);
    ~ToolSelect() override;

    void dragReleased() override;
    void dragReleasedOut() override;
    // Both hide the property windows.
    void activate() override;
    void deactivate() override;
    // A property window is open.
    bool anySubwindowsOpen() const override;
    void newLevelLoaded() override;
    void messageMousePressed(int x, int y, int button) override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void messageCallback(DOZE::DEvent& event) override;
    void addDontDrawElements(std::list<boost::shared_ptr<Element>>& elements) override;
    void update() override;
    void draw(SpriteCamera* camera) override;
    void buttonReleased(DOZE::Button* button) override;

    // Edit operations; each is one history step (draw order only when something moves).
    void cut();
    void copy();
    void paste();
    void selectNone();
    void deleteSelection();
    // With no dialog of the editor open and exactly one element selected: shows the property
    // window of its type (none for positions), filled from it, on top of the editor.
    void properties();
    void moveSelection(double dx, double dy);
    void rotateSelection(double degrees);
    void scaleSelection(double factor);
    void moveSelectionForward(int amount);
    void moveSelectionBackward(int amount) { moveSelectionForward(-amount); }

    // The mean position of the selected elements; (0, 0) for none.
    DOZE::Vector2d getSelectedCenter() const;
    // The rotation (degrees) and the scale factor that the current drag describes.
    double getRotatingAngle() const;
    double getScaleAmount() const;
    // Position and debug name of a single selected element in the editor's info lines.
    void showElementInfo();

    Mode getMode() const { return mode; }
    bool isMoving() const { return moving; }
    DOZE::CheckBox* getFilterBox(Filter filter) const { return filterBoxes[filter].get(); }
    DOZE::FancyWindow* getFilterWindow() const { return filterWindow.get(); }
    const std::vector<boost::shared_ptr<Element>>& getClipboard() const { return clipboard; }
    // The property window of that element type; null for positions.
    ElementPropertiesWindow* getPropertyWindow(int elementType) const
    {
        return propertyWindows[static_cast<std::size_t>(elementType)].get();
    }

    static bool getAllOnSameLayer(const std::vector<int>& layers);
    static DOZE::Vector2d
    getCenterOfElements(const std::vector<boost::shared_ptr<Element>>& elements);

private:
    void endGesture();
    void selectByGesture();
    // The snap shift of the group displaced by offset; (0, 0) without snapping.
    DOZE::Vector2d snapAdjust(const std::vector<boost::shared_ptr<Element>>& elements,
                              const DOZE::Vector2d& offset) const;
    // Removes the selection and empties it in one step of that name.
    void removeSelection(const char* name);
    void drawSnappedElements(SpriteToScreen* view,
                             const std::vector<boost::shared_ptr<Element>>& elements,
                             const DOZE::Vector2d& offset) const;
    void drawTransformPreview(SpriteToScreen* view);
    void setMenuEntriesDisabled(bool disabled);
    bool heldKey(int keyId) const;

    LevelToolHost* editor;
    bool click = true;
    bool pressedOnSelection = false;
    bool moving = false;
    Mode mode = MODE_SELECT;
    std::vector<boost::shared_ptr<Element>> clipboard;
    std::vector<int> clipboardLayers;
    // Copies of the selection taken when a move, rotation or scaling starts.
    std::vector<boost::shared_ptr<Element>> movingCopies;
    std::vector<boost::shared_ptr<Element>> rotateCopies;
    std::vector<boost::shared_ptr<Element>> scaleCopies;
    void hidePropertyWindows();

    std::array<std::unique_ptr<ElementPropertiesWindow>, NUM_ELEMENT_TYPES> propertyWindows;
    std::unique_ptr<DOZE::FancyWindow> filterWindow;
    std::array<std::unique_ptr<DOZE::CheckBox>, NUM_FILTERS> filterBoxes;
};

#endif
