// Texts of any length in frames of a fixed size: a name shortened with the ellipsis to a width,
// a word too wide for its text box broken over lines of the box, and a tooltip of a long name
// wrapped so that its box stays on the screen, each checked on the drawn frame.
#include "gui_widgets_support.h"

#include "dozefont.h"
#include "dozefonts.h"
#include "dozemanager.h"
#include "dozetextbox.h"
#include "dozetextfit.h"
#include "dozetooltip.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

namespace {

using widgettest::Rgba;

const Rgba BLACK{0, 0, 0};
const std::string LONG_NAME(300, 'W');
// "é" two hundred times: two bytes a letter.
std::string longAccentedName()
{
    std::string name;
    for (int i = 0; i < 200; ++i)
        name += "\xC3\xA9";
    return name;
}

bool isWholeUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t j = 1; j < length; ++j)
            if ((static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

std::string withoutLineFeeds(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

class TextFitTest : public widgettest::WidgetTest {
protected:
    const DOZE::Font& font() const { return *DOZE::Fonts::instance()->getFont(3); }
    // Whether anything but black is drawn in the rows from top to bottom, left of x0 or from
    // x1 on.
    bool drawnOutside(int top, int bottom, int x0, int x1) const
    {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 800; ++x)
                if ((x < x0 || x >= x1) && pixel(x, y) != BLACK)
                    return true;
        return false;
    }
};

// A name wider than its room shows its beginning, the ellipsis and its end within the room,
// the end taking at most half of what the ellipsis leaves and the beginning the rest; two names
// that differ only in their last letters stay apart.
TEST_F(TextFitTest, ANameWiderThanItsRoomKeepsBothEndsAroundTheEllipsisWithinIt)
{
    const std::string ellipsis = DOZE::TextFit::ELLIPSIS;
    const struct {
        std::string text;
        int width;
    } cases[] = {{LONG_NAME, 150}, {LONG_NAME, 40}, {longAccentedName(), 150},
                 {"bone1_stage1 " + LONG_NAME, 200}, {LONG_NAME, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20) + " in " + std::to_string(c.width));
        const std::string shown = DOZE::TextFit::shortened(font(), c.text, c.width);
        const std::size_t mark = shown.find(ellipsis);
        ASSERT_NE(mark, std::string::npos) << shown;
        const std::string beginning = shown.substr(0, mark);
        const std::string end = shown.substr(mark + ellipsis.size());
        EXPECT_EQ(c.text.compare(0, beginning.size(), beginning), 0) << "begins the name";
        ASSERT_LE(end.size(), c.text.size());
        EXPECT_EQ(c.text.compare(c.text.size() - end.size(), end.size(), end), 0)
            << "ends the name";
        EXPECT_LT(beginning.size() + end.size(), c.text.size());
        EXPECT_TRUE(isWholeUtf8(shown));
        const int room = c.width - font().getStringWidth(ellipsis);
        if (room <= 0) {
            EXPECT_EQ(shown, ellipsis) << "the ellipsis alone where nothing more fits";
            continue;
        }
        EXPECT_LE(font().getStringWidth(shown), c.width);
        EXPECT_LE(font().getStringWidth(end), room / 2);
        // The longest such end and beginning: one letter more of either does not fit.
        std::size_t longerEnd = end.size() + 1;
        while (!isWholeUtf8(c.text.substr(c.text.size() - longerEnd)))
            ++longerEnd;
        EXPECT_GT(font().getStringWidth(c.text.substr(c.text.size() - longerEnd)), room / 2);
        std::size_t next = beginning.size() + 1;
        while (!isWholeUtf8(c.text.substr(0, next)))
            ++next;
        EXPECT_GT(font().getStringWidth(c.text.substr(0, next) + ellipsis + end), c.width);
    }
    EXPECT_EQ(DOZE::TextFit::shortened(font(), "Unnamed Layer", 150), "Unnamed Layer");

    // Two names of 200 letters that differ only in the last one.
    const std::string first = std::string(199, 'A') + "1", second = std::string(199, 'A') + "2";
    for (const int width : {60, 150, 250}) {
        SCOPED_TRACE(width);
        const std::string a = DOZE::TextFit::shortened(font(), first, width);
        const std::string b = DOZE::TextFit::shortened(font(), second, width);
        EXPECT_LT(a.size(), first.size());
        EXPECT_NE(a, b);
        EXPECT_EQ(a.back(), '1');
        EXPECT_EQ(b.back(), '2');
    }
}

// A word of a question over more lines than the box gives it keeps its end in the last line:
// two such questions that differ only at the name's end stay apart.
TEST_F(TextFitTest, AWordCutToItsLinesKeepsItsEnd)
{
    const int width = 250;
    const std::string first = "Delete " + std::string(199, 'A') + "1?";
    const std::string second = "Delete " + std::string(199, 'A') + "2?";
    for (const int lines : {1, 3}) {
        SCOPED_TRACE(lines);
        const std::string a = DOZE::TextFit::withLongWordsBroken(font(), first, width, lines);
        const std::string b = DOZE::TextFit::withLongWordsBroken(font(), second, width, lines);
        EXPECT_NE(a.find(DOZE::TextFit::ELLIPSIS), std::string::npos) << a;
        EXPECT_EQ(a.substr(a.size() - 2), "1?");
        EXPECT_EQ(b.substr(b.size() - 2), "2?");
        std::istringstream split(a);
        int count = 0;
        for (std::string line; std::getline(split, line, '\n'); ++count)
            for (std::istringstream words(line); words;) {
                std::string word;
                words >> word;
                EXPECT_LE(font().getStringWidth(word), width) << word;
            }
        EXPECT_EQ(count, lines) << "the name takes its lines";
    }
}

TEST_F(TextFitTest, AWordWiderThanTheWidthBreaksIntoLinesOfIt)
{
    const int width = 250;
    for (const std::string& text :
         {"Delete " + LONG_NAME + "?", longAccentedName(), "a " + LONG_NAME + " b " + LONG_NAME}) {
        const std::string broken = DOZE::TextFit::withLongWordsBroken(font(), text, width);
        EXPECT_EQ(withoutLineFeeds(broken), text) << "only line feeds are put in";
        EXPECT_TRUE(isWholeUtf8(broken));
        std::istringstream lines(broken);
        int count = 0;
        for (std::string line; std::getline(lines, line, '\n'); ++count)
            for (std::istringstream words(line); words;) {
                std::string word;
                words >> word;
                EXPECT_LE(font().getStringWidth(word), width) << word;
            }
        EXPECT_GT(count, 1);
    }
    const std::string fitting = "Do you want to remove bone1_stage1?";
    EXPECT_EQ(DOZE::TextFit::withLongWordsBroken(font(), fitting, width), fitting);
}

TEST_F(TextFitTest, AQuestionAboutALongNameWrapsInsideItsTextBox)
{
    auto made = std::make_unique<DOZE::TextBox>(DOZE::TextBox::ALIGN_CENTRE_TEXT, 0);
    made->setBackColour(0.0f, 0.0f, 0.0f, 0.0f);
    made->setPixAlPos(275, 20);
    made->setPixSize(250, 560);
    made->setFont(3);
    made->setText("Delete " + LONG_NAME + "?");
    DOZE::TextBox* box = add(std::move(made));
    frames(2, 0, 0, false);
    EXPECT_GT(box->getContentHeight(), 3 * box->getFontHeight()) << "the name runs over lines";
    EXPECT_LE(box->getContentHeight(), box->getPixHeight());
    drawFrame();
    EXPECT_FALSE(drawnOutside(box->getTop(), box->getBottom(), box->getLeft(), box->getRight()))
        << "the question is drawn beside its box";
}

TEST_F(TextFitTest, ATooltipOfALongNameWrapsOnTheScreenWhereverThePointerRests)
{
    auto made = std::make_unique<DOZE::Window>();
    made->setUseVirtCoordPos(false, false);
    made->setUseVirtCoordDim(false, false);
    made->setPixAlPos(0, 0);
    made->setPixSize(800, 600);
    made->setTooltip(true, LONG_NAME);
    made->setTooltipVisibleAfter(0.0);
    add(std::move(made));
    const DOZE::Tooltip& tooltip = *DOZE::Manager::instance()->getTooltip();
    for (const int x : {2, 400, 795}) {
        SCOPED_TRACE("pointer at " + std::to_string(x));
        frames(3, x, 500, false);
        ASSERT_TRUE(tooltip.isShowing());
        EXPECT_GE(tooltip.getX() - 1, 0);
        EXPECT_LE(tooltip.getX() + tooltip.getWidth() + 1, 800);
        EXPECT_GE(tooltip.getY() - 1, 0);
        EXPECT_LE(tooltip.getY() + tooltip.getHeight() + 1, 600);
        EXPECT_EQ(withoutLineFeeds(tooltip.getLines()), LONG_NAME) << "the whole name shows";
        drawFrame();
        // The box's fill, light, at both ends of the text's first row.
        const int row = tooltip.getY() + tooltip.getHeight() / 4;
        EXPECT_GT(pixel(tooltip.getX() + 1, row).r, 200);
        EXPECT_GT(pixel(tooltip.getX() + tooltip.getWidth() - 2, row).r, 200);
    }
}

} // namespace
