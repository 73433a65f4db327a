// The texts the level editor draws straight over the level, on the green a new level starts
// with: the pointer's place, the selection's place and name, the path tool's "Lock Coef"
// boxes, the ruler's "Always Show" and its reading. Each reads at 4.5:1 against the pixels
// right around its strokes on the screen as drawn, whichever side they lie on: an outline
// all round, not a shadow on one side.
#include "tooltest.h"

#include "contrastratio.h"
#include "dozecheckbox.h"
#include "dozefont.h"
#include "dozefonts.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "drawnpicture.h"
#include "elementpath.h"
#include "screenbox.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "textcontrast.h"
#include "toolruler.h"
#include "toolselect.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// The ruler's reading: font 2, in its light blue.
constexpr int READING_FONT = 2;

// A text on the screen: where it may be drawn, its glyphs drawn by themselves, and all that
// draws it (with what lies around its glyphs).
struct Shown {
    std::string what;
    ScreenBox area;
    std::function<void(DOZE::Font& font)> glyphs;
    DOZE::Font* font;
    std::function<void()> drawn;
};

ScreenBox grown(const ScreenBox& box, int by)
{
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

class OverLevelTexts : public ToolTest {
protected:
    // Every label and check box text the editor window holds straight (not in a dialog or a
    // panel) and shows.
    std::vector<Shown> shownWidgetTexts() const
    {
        std::vector<Shown> texts;
        for (DOZE::Window* child : editor->getChildren()) {
            if (!child->isVisible())
                continue;
            if (auto* label = dynamic_cast<DOZE::Label*>(child); label && !label->getText().empty())
                texts.push_back({"the label \"" + label->getText() + "\"", ScreenBox::of(*label),
                                 [label](DOZE::Font& font) {
                                     font.drawStringFromLeft(label->getText(), label->getLeft(),
                                                             label->getTop());
                                 },
                                 label->getFont(), [label] { label->draw(); }});
            if (auto* box = dynamic_cast<DOZE::CheckBox*>(child); box && !box->getText().empty()) {
                const DOZE::CellTiles::Clip area = box->getLabelArea();
                texts.push_back({"the check box \"" + box->getText() + "\"", ScreenBox::of(area),
                                 [box, area](DOZE::Font& font) {
                                     font.drawStringFromLeft(box->getText(), area.x1, area.y1);
                                 },
                                 box->getFont(), [box] { box->draw(); }});
            }
        }
        return texts;
    }

    // The ruler's reading, centred between its ends' screen x, below its lower end.
    Shown rulerReading(ToolRuler& ruler) const
    {
        SpriteToScreen view;
        view.setToCamera(editor->getSpriteCamera(), 1.0, 1.0, 0, 0,
                         DOZE::Manager::currentScreenWidth(), DOZE::Manager::currentScreenHeight());
        const int x1 = static_cast<int>(std::lround(view.spriteToScreenX(ruler.getStart().x)));
        const int x2 = static_cast<int>(std::lround(view.spriteToScreenX(ruler.getEnd().x)));
        const int y = static_cast<int>(
            std::lround(view.spriteToScreenY(std::max(ruler.getStart().y, ruler.getEnd().y)) +
                        ToolRuler::LABEL_BELOW));
        DOZE::Font* font = DOZE::Fonts::instance()->getFont(READING_FONT);
        const std::string reading = ruler.getReading();
        return {"the ruler's reading \"" + reading + "\"",
                {std::min(x1, x2) - 200, y, std::max(x1, x2) + 200, y + font->getHeightPix()},
                [=](DOZE::Font& f) { f.drawStringCentered(reading, x1, x2, y); },
                font,
                [this, &ruler] { ruler.draw(editor->getSpriteCamera()); }};
    }

    // Each text reads at 4.5:1 against what the screen, drawn afresh, shows right around it.
    void expectRead(const std::vector<Shown>& texts)
    {
        DOZE::Manager::instance()->draw();
        DrawnPicture screen;
        screen.readScreen();
        for (const Shown& text : texts) {
            SCOPED_TRACE(text.what);
            const ScreenBox area = grown(text.area, 2).intersection(screen.box());
            const DrawnPicture glyphs = DrawnPicture::ofDrawing(area, [&] {
                text.font->setColour(1.0, 1.0, 1.0, 1.0);
                text.glyphs(*text.font);
            });
            const DrawnPicture alone = DrawnPicture::ofDrawing(area, text.drawn);
            const ScreenBox ink = glyphs.inkIn(area, nullptr);
            ASSERT_FALSE(ink.empty()) << "no glyphs drawn";
            EXPECT_GE(outlinedTextContrast(screen, alone, glyphs, ink), contrastratio::NORMAL_TEXT);
        }
    }
};

TEST_F(OverLevelTexts, EachReadsAgainstItsOutlineOnTheStartingGreen)
{
    boost::shared_ptr<ElementPath> path(new ElementPath());
    path->init();
    path->setName("route");
    addAndSelect(path, ToolSelect::PATHS);
    ASSERT_FALSE(HasFatalFailure());

    // The select tool: the selection's place and name.
    std::vector<Shown> texts = shownWidgetTexts();
    EXPECT_EQ(texts.size(), 3u) << "the pointer's place and the two info lines";
    expectRead(texts);

    chooseTool(LevelEditor::TOOL_PATH);
    texts = shownWidgetTexts();
    EXPECT_EQ(texts.size(), 3u) << "the pointer's place and both \"Lock Coef\" boxes";
    expectRead(texts);

    chooseTool(LevelEditor::TOOL_RULER);
    dragFromTo(DOZE::Vector2d(-150.0, -40.0), DOZE::Vector2d(120.0, 30.0));
    auto* ruler = dynamic_cast<ToolRuler*>(editor->getCurrentTool());
    ASSERT_NE(ruler, nullptr);
    texts = shownWidgetTexts();
    EXPECT_EQ(texts.size(), 2u) << "the pointer's place and \"Always Show\"";
    texts.push_back(rulerReading(*ruler));
    expectRead(texts);
}

} // namespace
