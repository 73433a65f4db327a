#ifndef TOOLTEST_H
#define TOOLTEST_H

#include "leveleditortest.h"

#include <boost/shared_ptr.hpp>

#include "dozevector2d.h"
#include "leveleditor.h"

class CommandHistory;
class Element;
class ElementEngine;

// A tool of the program's level editor driven by mouse and keys on a new level of one layer,
// the camera at the origin at zoom 1: pixels of the window and the sprite points they are on.
class ToolTest : public LevelEditorTest {
protected:
    void SetUp() override;

    ElementEngine& engine() const;
    CommandHistory& history() const;
    void chooseTool(LevelEditor::ToolKind kind);
    // The sprite point of a window pixel, and the pixel nearest a sprite point.
    DOZE::Vector2d sprite(int x, int y) const;
    int pixelX(double x) const;
    int pixelY(double y) const;
    void clickAt(const DOZE::Vector2d& p);
    void dragFromTo(const DOZE::Vector2d& from, const DOZE::Vector2d& to);
    // Adds e at the front of the layer and selects it alone with the select tool, as the user
    // does: the kind's filter box checked, then a click on its position.
    void addAndSelect(const boost::shared_ptr<Element>& e, int filter);
    // Saves the level under name and loads it back; the one element of that type it holds.
    boost::shared_ptr<Element> saveAndReload(const char* name, int type);
};

#endif
