#ifndef TOOLINTERSECTION_H
#define TOOLINTERSECTION_H

#include <list>
#include <memory>

#include <boost/shared_ptr.hpp>

#include "dozelistener.h"
#include "dozevector2d.h"
#include "tool.h"

class Element;
class ElementWall;
class IntersectionEditor;
class LevelToolHost;

namespace DOZE {
class Button;
class TextButton;
} // namespace DOZE

// The level editor's tool for the collision shapes of one wall: the wall the select tool has
// alone selected when the tool is activated (or, while it is current, whenever the single
// selection becomes another wall). An IntersectionEditor panel lists the shapes; presses,
// drags and releases over the level become its shape edits, in the wall's shape coordinates
// (the wall's frame divided by its width). "Set Entity Size" refits the wall around its shapes
// and rescales them to match.
//
// The panel edits a draft of the wall that lies in no level; every finished edit (a gesture
// at its release, a panel button at the next update) replaces the wall by a copy of the draft
// in one step of the editor's history, so the level changes only through the history. Main
// thread only.
class ToolIntersection : public Tool, public DOZE::Listener {
public:
    // editor: not null, outlives the tool; the widgets become its children.
    explicit ToolIntersection(LevelToolHost* editor);
    ~ToolIntersection() override;

    void activate() override;
    void deactivate() override;
    void newLevelLoaded() override;
    void messageMousePressed(int x, int y, int button) override;
    void messageMouseReleased(int x, int y, int button) override;
    void messageMouseReleasedOut(int x, int y, int button) override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void addDontDrawElements(std::list<boost::shared_ptr<Element>>& elements) override {}
    void update() override;
    void draw(SpriteCamera* camera) override;
    void buttonReleased(DOZE::Button* button) override;

    // A pointer position (window pixels) in shape coordinates of the held wall, through the
    // editor camera; false without a wall or for a wall of width 0 or less.
    bool toIntersectionPoint(const DOZE::Vector2d& pointer, DOZE::Vector2d& out) const;
    // The wall placed at the centre of its shapes' bounding box and sized to it (each side
    // clamped to elementedit's bounds), the shapes rescaled to the new width; one step.
    // Nothing for a wall without shapes of any extent.
    void setEntitySize();

    // The wall edited; empty until one was taken.
    const boost::shared_ptr<ElementWall>& getWall() const { return wall; }
    IntersectionEditor* getPanel() const { return panel.get(); }
    DOZE::TextButton* getSizeButton() const { return sizeButton.get(); }

private:
    // Holds the wall and hands the panel a draft of its shapes.
    void takeWall(const boost::shared_ptr<ElementWall>& taken);
    void dropWall();
    void followSelection();
    // Puts a copy of the draft in the wall's place when the panel changed it since.
    void commitDraft();

    LevelToolHost* editor;
    std::unique_ptr<DOZE::TextButton> sizeButton;
    std::unique_ptr<IntersectionEditor> panel;
    boost::shared_ptr<ElementWall> wall;
    // The wall as the panel edits it; empty while the panel holds no shapes.
    boost::shared_ptr<ElementWall> draft;
    // The panel's revision that the wall holds.
    int committedRevision = 0;
};

#endif
