#ifndef ELEMENTENTITYDEFEDITOR_H
#define ELEMENTENTITYDEFEDITOR_H

#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozelistener.h"
#include "dozevector2d.h"
#include "dozewindow.h"
#include "spritetoscreen.h"
#include "unsavedwork.h"
#include "widgetkit.h"

class BackgroundMenu;
class ElementEntity;
class EntityShadowWindow;
class IntersectionEditor;
class QuitQuestionWindow;

namespace DOZE {
class ListBox;
class MenuBar;
class MenuButton;
class PopupMenu;
class Slider;
} // namespace DOZE

// The full-screen editor of the collision shapes and shadows of the entity definitions,
// named "elemententitydefeditor". The list names every definition that keeps its own shape
// data; the chosen prototype (the registry's own, not a copy) is shown at the origin fitted to
// a square box, at most 500 pixels and no larger than the room between the list and the
// panel, centred in that room, with its shapes over it, edited in place by the intersection
// panel; two sliders turn it and zoom. "Save" (and "Exit", which always saves) recomputes the
// registry's derived sizes and writes "entityintersections.xml", unless the registry could not read
// that file. Closing the program while the editor is shown with shapes or shadows changed since
// they were shown or saved asks first (QuitQuestionWindow).
class ElementEntityDefEditor : public DOZE::Window, public DOZE::Listener, public UnsavedWork {
public:
    static constexpr const char* NAME = "elemententitydefeditor";
    // The largest side of the box a definition is fitted into.
    static constexpr double DISPLAY_BOX = 500.0;
    // Pixels kept between the box's room and the list, the panel and the screen's edges.
    static constexpr int BOX_MARGIN = 10;

    ElementEntityDefEditor();
    ~ElementEntityDefEditor() override;

    void updateSelf() override;
    void draw() override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void messageMousePressed(int x, int y, int button) override;
    void messageMouseReleased(int x, int y, int button) override;
    void messageMouseReleasedOut(int x, int y, int button) override;
    void messageBecomeVisible() override;
    void messageCallback(DOZE::DEvent& e) override;
    void buttonReleased(DOZE::Button* button) override;
    void itemSelected(DOZE::Window* window, int index) override;

    // The list from the registry, in name order, without definitions that borrow another's
    // shape data.
    void repopulateEntityDefs();
    // Shows the definition at that list index (below 0: none for the panel).
    void setSelectedEntity(int index);
    void setBackgroundColour(DOZE::Button* entry);
    // A point in parent pixels in shape coordinates of the shown definition.
    DOZE::Vector2d pixParToIntersection(int x, int y) const;
    // False when nothing was written.
    bool save();
    // The definitions' file text differs from what was last shown or saved.
    bool hasUnsavedWork() const override;
    std::string saveWork() override;
    std::string workName() const override { return "the entity definitions"; }
    QuitQuestionWindow* getQuitQuestion() const { return quitQuestion.get(); }

    const boost::shared_ptr<ElementEntity>& getEntity() const { return entity; }
    double getDisplayedWidth() const { return displaySize.x; }
    // The side of the box a definition is fitted into at this screen size.
    double getDisplayBox() const { return displaySize.y; }
    // The screen point where the origin, and so the definition's centre, is shown.
    DOZE::Vector2d getDisplayCentre() const;
    const SpriteToScreen& getView() const { return view; }
    double getCameraZoom() const { return cameraZoom; }
    const std::array<float, 3>& getBackgroundColour() const;
    DOZE::ListBox* getDefinitionList() const { return definitionList; }
    DOZE::Slider* getAngleSlider() const { return angleSlider; }
    DOZE::Slider* getZoomSlider() const { return zoomSlider; }
    DOZE::MenuBar* getMenuBar() const { return menuBar.get(); }
    IntersectionEditor* getPanel() const { return panel.get(); }
    EntityShadowWindow* getShadowWindow() const { return shadowWindow.get(); }
    // A menu entry by its text; null for none.
    DOZE::MenuButton* findEntry(const std::string& text) const;

private:
    // A press, drag or release that lands on no child goes to the panel.
    bool onChild(int x, int y) const;
    void exitToMainMenu();
    // The box's side and centre from the room the list, the panel and the screen leave.
    void fitDisplayBox();

    WidgetKit kit;
    std::unique_ptr<DOZE::MenuBar> menuBar;
    std::unique_ptr<DOZE::PopupMenu> fileMenu;
    std::unique_ptr<DOZE::PopupMenu> editMenu;
    std::unique_ptr<BackgroundMenu> backgroundMenu;
    std::vector<std::unique_ptr<DOZE::MenuButton>> entries;
    DOZE::MenuButton* saveEntry = nullptr;
    DOZE::MenuButton* exitEntry = nullptr;
    DOZE::MenuButton* shadowEntry = nullptr;
    DOZE::ListBox* definitionList = nullptr;
    DOZE::Slider* angleSlider = nullptr;
    DOZE::Slider* zoomSlider = nullptr;
    std::unique_ptr<IntersectionEditor> panel;
    std::unique_ptr<EntityShadowWindow> shadowWindow;
    SpriteToScreen view;
    double cameraZoom = 1.0;
    DOZE::Vector2d displaySize{DISPLAY_BOX, DISPLAY_BOX};
    DOZE::Vector2d displayPosition{0.0, 0.0};
    // Screen pixels.
    int displayCentreX = 0;
    int displayCentreY = 0;
    boost::shared_ptr<ElementEntity> entity;
    // The definitions' file text when the editor was last shown or saved.
    std::string savedText;
    std::unique_ptr<QuitQuestionWindow> quitQuestion;
};

#endif
