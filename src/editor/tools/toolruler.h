#ifndef TOOLRULER_H
#define TOOLRULER_H

#include <list>
#include <memory>
#include <string>

#include <boost/shared_ptr.hpp>

#include "dozelistener.h"
#include "dozevector2d.h"
#include "tool.h"

class Element;
class LevelToolHost;

namespace DOZE {
class CheckBox;
}

// The level editor's measuring tool: a drag lays a ruler from the press point to the
// pointer, drawn with end caps and labelled with its real-world length (the level's metres
// per pixel, abbreviated units). "Always Show" keeps it on screen under every tool; the
// editor then draws it through drawFromEditor. The two points outlive tool switches and
// level changes. Main thread only.
class ToolRuler : public Tool, public DOZE::Listener {
public:
    // Half the length of an end cap, in pixels.
    static constexpr double CAP_HALF = 5.0;
    static constexpr int LABEL_BELOW = 25;

    // editor: not null, outlives the tool.
    explicit ToolRuler(LevelToolHost* editor);
    ~ToolRuler() override;

    void activate() override;
    void deactivate() override;
    void messageMousePressed(int x, int y, int button) override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void addDontDrawElements(std::list<boost::shared_ptr<Element>>& elements) override {}
    void draw(SpriteCamera* camera) override;
    // Draws the ruler when "Always Show" is checked, whatever the current tool.
    void drawFromEditor(SpriteCamera* camera);

    // Sprite coordinates of the selected layer at the press and the drag.
    const DOZE::Vector2d& getStart() const { return start; }
    const DOZE::Vector2d& getEnd() const { return end; }
    // The label: the length in metres as the unit converter shows it; empty without a level.
    std::string getReading() const;
    DOZE::CheckBox* getAlwaysShowBox() const { return alwaysShow.get(); }

private:
    void drawRuler(SpriteCamera* camera) const;

    LevelToolHost* editor;
    DOZE::Vector2d start{0.0, 0.0};
    DOZE::Vector2d end{0.0, 0.0};
    std::unique_ptr<DOZE::CheckBox> alwaysShow;
};

#endif
