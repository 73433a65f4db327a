// The text-fit check of the screen walk on small screens built for each case: what it finds,
// and what it leaves alone, also with overlapping widgets and widgets off the screen.
#include "dozecheckbox.h"
#include "dozecolour.h"
#include "dozefancywindow.h"
#include "dozefont.h"
#include "dozegraphic.h"
#include "dozegraphicgroupbox.h"
#include "dozeimagemaps.h"
#include "dozelabel.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "dozetextoutline.h"
#include "dozetouchscrollarea.h"
#include "gui_widgets_support.h"
#include "textfitcheck.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each case builds a fresh 800x600 screen named "testscreen" under the fixture's root, lets its
// build function place widgets there through the TextFit helpers, draws a frame, runs TextFitCheck
// over the root and matches the messages against the case's expected text. The four test bodies
// differ only in their case tables and in the options they pass: whether overlaps, pictures and
// contrast are checked. Widgets stay owned by the fixture while the screen holds raw pointers to
// them. The order matters: build, then lay out and draw, then check, then detach the screen so the
// next case starts empty.
struct Case;

// The fixture that builds each case's screen and runs the check; its helpers place a widget and
// keep it alive for the fixture's whole life.
class TextFit : public widgettest::WidgetTest {
public:
    // Builds the case's screen, checks it and expects what the case says is found.
    void expectFound(const Case& c, TextFitCheck::Overlaps overlaps, bool pictures = false,
                     bool contrast = false);

    // A child of parent at (x, y), width x height pixels; the screen owns it.
    template <class W>
    W* place(DOZE::Window& parent, std::unique_ptr<W> widget, int x, int y, int width, int height)
    {
        // The raw pointer is taken before the move below, because the unique_ptr is empty once it
        // is moved into owned.
        W* raw = widget.get();
        raw->setPixAlPos(x, y);
        raw->setPixSize(width, height);
        // The parent is handed the raw pointer only; ownership stays in owned, so the widget
        // outlives its removal from the screen.
        parent.addWindow(raw);
        owned.push_back(std::move(widget));
        return raw;
    }

    DOZE::Label* label(DOZE::Window& parent, const std::string& text, int x, int y)
    {
        auto made = std::make_unique<DOZE::Label>();
        made->setText(text);
        // The text is set before the label is placed, with a size of 0 by 0.
        return place(parent, std::move(made), x, y, 0, 0);
    }

    // With height left at 0, the expected message for a button at 10,550 reports 150x100, so such
    // a button ends up 100 pixels high.
    DOZE::TextButton* button(DOZE::Window& parent, const std::string& text, int x, int y, int width,
                             int height = 0)
    {
        auto made = std::make_unique<DOZE::TextButton>(DOZE::TextButton::NORMAL);
        made->setText(text);
        return place(parent, std::move(made), x, y, width, height);
    }

    DOZE::TextBox* textBox(DOZE::Window& parent, const std::string& text, int x, int y, int width,
                           int height, int align = 0)
    {
        // The one align value is passed as both constructor arguments.
        auto made = std::make_unique<DOZE::TextBox>(align, align);
        made->setText(text);
        return place(parent, std::move(made), x, y, width, height);
    }

private:
    // Keeps every widget placed by any case until the fixture ends, after its screen has been
    // detached from the root.
    std::vector<std::unique_ptr<DOZE::Window>> owned;
};

struct Case {
    // Named in the trace, so a failure says which case it came from.
    const char* what;
    // Gets the fixture, so it can call the helpers, and the screen to build on.
    std::function<void(TextFit&, DOZE::Window& screen)> build;
    const char* found;          // empty: nothing may be found
    const char* alsoFound = ""; // a second part of the same line
};

// Overlaps are ignored here: only texts that run out of their boxes, or into other widgets, may be
// found.
TEST_F(TextFit, FindsTextsOutsideTheirBoxesOnTheirScreens)
{
    const Case cases[] = {
        {"a short text on a wide button",
         [](TextFit& t, DOZE::Window& s) { t.button(s, "OK", 10, 10, 400); }, ""},
        {"a long text on a narrow button",
         [](TextFit& t, DOZE::Window& s) { t.button(s, "Delete Player", 10, 10, 60); },
         "the button \"Delete Player\""},
        {"a title wider than its dialog",
         [](TextFit& t, DOZE::Window& s) {
             // The title is set in mixed case, but the expected message quotes it in capitals.
             auto dialog = std::make_unique<DOZE::FancyWindow>(DOZE::FancyWindow::BIG, false, "");
             t.place(s, std::move(dialog), 10, 10, 80, 200)->setTitle("Level complete");
         },
         "the title \"LEVEL COMPLETE\""},
        {"a title inside its dialog but into the frame's side bands",
         [](TextFit& t, DOZE::Window& s) {
             auto dialog = std::make_unique<DOZE::FancyWindow>(DOZE::FancyWindow::BIG, false, "");
             DOZE::FancyWindow* frame = t.place(s, std::move(dialog), 10, 10, 400, 200);
             // The capitalised title is measured in the frame's own title font, so the frame can
             // be sized from its real width.
             const int width = frame->getTitleFont()->getStringWidth("LEVEL COMPLETE");
             // The frame is only one BAND_DEPTH wider than its title, which is less than a band's
             // room on both sides, so the title reaches into the bands.
             frame->setPixSize(width + DOZE::FancyWindow::BAND_DEPTH, 200);
             frame->setTitle("Level complete");
         },
         "the title \"LEVEL COMPLETE\""},
        {"a title clear of the frame's side bands",
         [](TextFit& t, DOZE::Window& s) {
             auto dialog = std::make_unique<DOZE::FancyWindow>(DOZE::FancyWindow::BIG, false, "");
             DOZE::FancyWindow* frame = t.place(s, std::move(dialog), 10, 10, 400, 200);
             const int width = frame->getTitleFont()->getStringWidth("LEVEL COMPLETE");
             // Two BAND_DEPTHs wider than the title leaves a band's room on each side, and nothing
             // may be found.
             frame->setPixSize(width + 2 * DOZE::FancyWindow::BAND_DEPTH, 200);
             frame->setTitle("Level complete");
         },
         ""},
        {"a label past its dialog's edge",
         [](TextFit& t, DOZE::Window& s) {
             auto dialog = std::make_unique<DOZE::FancyWindow>(DOZE::FancyWindow::BIG, false, "");
             // The label starts at x 250 in a dialog 300 wide, leaving it 50 pixels before the
             // dialog's edge.
             t.label(*t.place(s, std::move(dialog), 10, 10, 300, 200), "Time taken:", 250, 20);
         },
         "\"Time taken:\""},
        {"a label past a plain panel but inside the dialog",
         [](TextFit& t, DOZE::Window& s) {
             auto dialog = std::make_unique<DOZE::FancyWindow>(DOZE::FancyWindow::BIG, false, "");
             DOZE::Window* frame = t.place(s, std::move(dialog), 10, 10, 400, 300);
             // The plain panel spans y 10 to 20, and the label sits at y 60, below it but still
             // inside the 400 by 300 dialog; the case expects nothing, so a plain panel's edge
             // does not count.
             t.label(*t.place(*frame, std::make_unique<DOZE::Window>(), 10, 10, 100, 10),
                     "Bronze:", 0, 60);
         },
         ""},
        {"a label whose descenders reach into an input",
         [](TextFit& t, DOZE::Window& s) {
             // The label's top is only 10 pixels above the input's, so its lower part reaches into
             // the input.
             t.label(s, "Enter your name:", 20, 30);
             t.place(s, std::make_unique<DOZE::TextInput>(), 20, 40, 400, 30);
         },
         "\"Enter your name:\" runs into a text input"},
        {"a label above an input",
         [](TextFit& t, DOZE::Window& s) {
             // Here the gap is 60 pixels, and nothing may be found.
             t.label(s, "Enter your name:", 20, 0);
             t.place(s, std::make_unique<DOZE::TextInput>(), 20, 60, 400, 30);
         },
         ""},
        {"a message whose lines fill its text box above the button",
         [](TextFit& t, DOZE::Window& s) {
             t.textBox(s, "Could not reach the score server", 20, 20, 400, 100);
             // The text box spans y 20 to 120, and the button starts at 120, so the two touch
             // without overlapping.
             t.button(s, "OK", 20, 120, 120, 80);
         },
         ""},
        {"a message taller than its text box",
         [](TextFit& t, DOZE::Window& s) {
             // Two unbreakable 60-character words in a box 120 wide and 20 high cannot fit its
             // height.
             t.textBox(s, std::string(60, 'x') + " " + std::string(60, 'y') + " the end", 20, 20,
                       120, 20);
         },
         "is taller than its text box"},
        {"a box over the button with its centred line clear of it",
         [](TextFit& t, DOZE::Window& s) {
             t.textBox(s, "Could not reach the score server", 20, 20, 400, 200,
                       DOZE::TextBox::ALIGN_CENTRE_TEXT);
             // The box spans y 20 to 220 and covers the button from y 180, yet its single centred
             // line is expected to stay clear of the button.
             t.button(s, "OK", 20, 180, 120, 80);
         },
         ""},
        {"a text box that reaches into its button",
         [](TextFit& t, DOZE::Window& s) {
             t.textBox(s, "Could not reach the score server", 20, 20, 400, 100);
             // The box spans y 20 to 120 and the button starts at y 40, so the box's text is found
             // running into it.
             t.button(s, "OK", 20, 40, 120, 80);
         },
         "\"Could not reach the score server\" runs into the button \"OK\""},
        {"a line wider than the area that scrolls it",
         [](TextFit& t, DOZE::Window& s) {
             // A line wider than its 100-pixel scroll area is expected to pass, since the area
             // scrolls it.
             t.label(*t.place(s, std::make_unique<DOZE::TouchScrollArea>(), 10, 10, 100, 40),
                     "Drag this line sideways to scroll it", 0, 0);
         },
         ""},
    };
    for (const Case& c : cases)
        expectFound(c, TextFitCheck::IGNORE_OVERLAPS);
}

// Overlaps are found here, and so are widgets that reach off the screen.
TEST_F(TextFit, WithOverlapsFindsWidgetsOverEachOtherAndOffTheScreen)
{
    const Case cases[] = {
        {"two buttons side by side",
         [](TextFit& t, DOZE::Window& s) {
             t.button(s, "Select", 10, 10, 150);
             // The first button spans x 10 to 160 and the second starts at 160: side by side, with
             // no overlap.
             t.button(s, "Paint", 160, 10, 150);
         },
         ""},
        {"two buttons over each other",
         [](TextFit& t, DOZE::Window& s) {
             t.button(s, "Select", 10, 10, 150);
             // The buttons are only 20 pixels apart vertically, so the message names both with
             // their positions.
             t.button(s, "Paint", 10, 30, 150);
         },
         "the button \"Paint\" at 10,30 overlaps the button \"Select\" at 10,10"},
        {"a button off the screen's bottom",
         [](TextFit& t, DOZE::Window& s) { t.button(s, "Ok", 10, 550, 150); },
         "the button \"Ok\" at 10,550 (150x100) reaches off the screen"},
        {"a label cut by its dialog",
         [](TextFit& t, DOZE::Window& s) {
             auto dialog = std::make_unique<DOZE::FancyWindow>(DOZE::FancyWindow::BIG, false, "");
             // The same cut label as in the first test is still the only message when overlaps are
             // checked too.
             t.label(*t.place(s, std::move(dialog), 10, 10, 300, 200), "Time taken:", 250, 20);
         },
         "\"Time taken:\""},
        {"a dialog that takes the whole screen's mouse over a button",
         [](TextFit& t, DOZE::Window& s) {
             t.button(s, "Select", 10, 10, 150);
             auto dialog = std::make_unique<DOZE::FancyWindow>(DOZE::FancyWindow::BIG, false, "");
             // A dialog that takes the whole screen's mouse over a button is not reported as an
             // overlap.
             t.place(s, std::move(dialog), 0, 0, 300, 200)->setFullScreenContains(true);
         },
         ""},
    };
    for (const Case& c : cases)
        expectFound(c, TextFitCheck::FIND_OVERLAPS);
}

TEST_F(TextFit, OnPicturesFindsTextsOffTheirPicturesAndWidgetsDrawnOverEachOther)
{
    // A small medal as the level dialog shows one.
    constexpr int MEDAL = 26;
    // A medal picture, MEDAL pixels square, at x, y on the screen.
    const auto medal = [](TextFit& t, DOZE::Window& s, int x, int y) {
        auto picture = std::make_unique<DOZE::Graphic>();
        picture->setCellPair(DOZE::ImageMaps::instance()->getPair("medalbronzesmall"));
        t.place(s, std::move(picture), x, y, MEDAL, MEDAL);
    };
    // A group box as the settings dialogs place one, with its caption and a slider.
    const auto groupBox = [](TextFit& t, DOZE::Window& s) {
        // The group box covers x 100 to 440 and y 100 to 210; callers here ignore the pointer
        // returned.
        return t.place(s, std::make_unique<DOZE::GraphicGroupBox>(0), 100, 100, 340, 110);
    };
    const Case cases[] = {
        {"a caption clear above a group box",
         [&](TextFit& t, DOZE::Window& s) {
             groupBox(t, s);
             // At y 60 the caption sits above the box's top at 100 and is expected to pass.
             t.label(s, "Sound effects", 150, 60);
         },
         ""},
        {"a caption on a group box's frame",
         [&](TextFit& t, DOZE::Window& s) {
             groupBox(t, s);
             // At y 92 the caption starts 8 pixels above the box and crosses its panel's edge.
             t.label(s, "Sound effects", 150, 92);
         },
         "\"Sound effects\" (", "crosses the edge of the panel of"},
        {"a label on a group box's panel",
         [&](TextFit& t, DOZE::Window& s) {
             groupBox(t, s);
             t.label(s, "Quiet", 150, 140);
         },
         ""},
        {"a label across the side of a group box's panel",
         [&](TextFit& t, DOZE::Window& s) {
             groupBox(t, s);
             // At x 95 the label starts 5 pixels left of the box and crosses the panel's side.
             t.label(s, "Quiet", 95, 140);
         },
         "\"Quiet\" (", "crosses the edge of the panel of"},
        {"a label that fits its button's box but not the picture drawn for it",
         [](TextFit& t, DOZE::Window& s) {
             // The small skin's picture, 36 pixels high, at the top of a 100 pixel box.
             t.button(s, "Delete Player", 10, 10, 300)
                 ->setUpGraphics("gui_small_button_up_left", "gui_small_button_up_fill",
                                 "gui_small_button_up_right");
         },
         "the label of the button \"Delete Player\"", "runs out of the picture drawn for it"},
        {"two buttons in different panels drawn over each other",
         [](TextFit& t, DOZE::Window& s) {
             t.button(*t.place(s, std::make_unique<DOZE::Window>(), 0, 0, 400, 300), "Select", 10,
                      10, 150);
             // The second panel starts at x 140, so "Paint" lands at 140,30 on the screen, inside
             // the span of "Select" from 10 to 160; with pictures checked this is found even
             // though overlaps are ignored.
             t.button(*t.place(s, std::make_unique<DOZE::Window>(), 140, 0, 400, 300), "Paint", 0,
                      30, 150);
         },
         "the button \"Paint\"", "are drawn over each other"},
        {"a picture beside a label, closer than a blank",
         [&](TextFit& t, DOZE::Window& s) {
             t.label(s, "Best time:", 150, 100);
             // 150 − 26 − 2 gives x 122, so the medal ends at 148, 2 pixels before the label,
             // which is the 122,98 in the message.
             medal(t, s, 150 - MEDAL - 2, 98);
         },
         "\"Best time:\" (", "has a picture at 122,98 closer beside it"},
        {"a picture beside a label, a blank or more away",
         [&](TextFit& t, DOZE::Window& s) {
             t.label(s, "Best time:", 150, 100);
             // 150 − 26 − 10 gives x 114, so the medal ends at 140, 10 pixels before the label,
             // and nothing may be found.
             medal(t, s, 150 - MEDAL - 10, 98);
         },
         ""},
        {"a picture right under a label",
         [&](TextFit& t, DOZE::Window& s) {
             t.label(s, "Best time:", 150, 100);
             // Its ink ends at 126.
             medal(t, s, 160, 128);
         },
         ""},
        {"a dialog over a button",
         [](TextFit& t, DOZE::Window& s) {
             t.button(s, "Select", 10, 10, 150);
             auto dialog = std::make_unique<DOZE::FancyWindow>(DOZE::FancyWindow::BIG, false, "");
             // With pictures checked, a dialog drawn over a button is not reported.
             t.place(s, std::move(dialog), 0, 0, 300, 200);
         },
         ""},
    };
    for (const Case& c : cases)
        expectFound(c, TextFitCheck::IGNORE_OVERLAPS, true);
}

// Contrast is read from the frame as drawn, so pictures are checked as well.
TEST_F(TextFit, WithContrastFindsFaintTextsAndButtonsThatTouch)
{
    // A label on a group box's panel, as the settings dialogs place the sliders' captions.
    const auto onPanel = [](TextFit& t, DOZE::Window& s, float alpha) {
        t.place(s, std::make_unique<DOZE::GraphicGroupBox>(0), 100, 100, 340, 110);
        // Only the alpha changes: 1.0 expects nothing, while 0.3 is expected to fall below 3.0:1.
        t.label(s, "Quiet", 150, 140)->setColour(0.0, 0.0, 0.0, alpha);
    };
    const Case cases[] = {
        {"a black label on the panel", [&](TextFit& t, DOZE::Window& s) { onPanel(t, s, 1.0f); },
         ""},
        {"a faint label on the panel", [&](TextFit& t, DOZE::Window& s) { onPanel(t, s, 0.3f); },
         "\"Quiet\" (", "less than 3.0:1 against what is drawn around it"},
        {"two buttons a gap apart",
         [](TextFit& t, DOZE::Window& s) {
             t.button(s, "Retry", 10, 10, 150);
             // The first button ends at 160, so this one starts after a 6-pixel gap.
             t.button(s, "Go on", 166, 10, 150);
         },
         ""},
        {"two buttons side by side with no gap",
         [](TextFit& t, DOZE::Window& s) {
             t.button(s, "Retry", 10, 10, 150);
             // Starting exactly at 160, the buttons touch with no gap.
             t.button(s, "Go on", 160, 10, 150);
         },
         "the button \"Go on\" at 160,10 and the button \"Retry\" at 10,10", "touch with no gap"},
    };
    for (const Case& c : cases)
        expectFound(c, TextFitCheck::IGNORE_OVERLAPS, true, true);
}

TEST_F(TextFit, WithContrastJudgesAnOutlinedTextAgainstItsOutline)
{
    // The panel's own colour, used as a label colour that only its outline can set apart.
    const DOZE::Colour& fill = DOZE::GraphicGroupBox::getFlatFill();
    const DOZE::TextOutline black(DOZE::Colour(0.0f, 0.0f, 0.0f, 1.0f));
    // A grey that reads on the panel, but not against black, as the next case expects.
    const DOZE::TextOutline darkGrey(DOZE::Colour(0.2f, 0.2f, 0.2f, 1.0f));
    // A label on a group box's panel, in the colour given, and outlined.
    const auto label = [](TextFit& t, DOZE::Window& s, const DOZE::Colour& colour,
                          const DOZE::TextOutline& outline) {
        t.place(s, std::make_unique<DOZE::GraphicGroupBox>(0), 100, 100, 340, 110);
        DOZE::Label* made = t.label(s, "Quiet", 150, 140);
        // The alpha is forced to 1.0 whatever the colour passed carries.
        made->setColour(colour.r, colour.g, colour.b, 1.0);
        made->setOutline(outline);
    };
    // A check box on the panel, its label white: too light for the panel in its small font.
    const auto checkBox = [](TextFit& t, DOZE::Window& s, const DOZE::TextOutline& outline) {
        t.place(s, std::make_unique<DOZE::GraphicGroupBox>(0), 100, 100, 340, 110);
        auto box = std::make_unique<DOZE::CheckBox>(DOZE::CheckBox::STYLE_SMALL);
        box->setText("Always Show");
        box->setColour(1.0f, 1.0f, 1.0f, 1.0f);
        box->setOutline(outline);
        // The check box is placed at a size of 0 by 0, like the labels.
        t.place(s, std::move(box), 150, 140, 0, 0);
    };
    const Case cases[] = {
        {"a label of the panel's colour outlined in black",
         [&](TextFit& t, DOZE::Window& s) { label(t, s, fill, black); }, ""},
        // Black and dark grey each read on the panel, but not against each other.
        {"a black label outlined in dark grey",
         [&](TextFit& t, DOZE::Window& s) {
             label(t, s, DOZE::Colour(0.0f, 0.0f, 0.0f, 1.0f), darkGrey);
         },
         "\"Quiet\" (", "less than 3.0:1 against its outline"},
        {"a check box's white label",
         [&](TextFit& t, DOZE::Window& s) { checkBox(t, s, DOZE::TextOutline()); },
         "the label of the check box \"Always Show\" (", "against what is drawn around it"},
        {"a check box's white label outlined in black",
         [&](TextFit& t, DOZE::Window& s) { checkBox(t, s, black); }, ""},
    };
    for (const Case& c : cases)
        expectFound(c, TextFitCheck::IGNORE_OVERLAPS, true, true);
}

void TextFit::expectFound(const Case& c, TextFitCheck::Overlaps overlaps, bool pictures,
                          bool contrast)
{
    // Every expectation below is reported under the case's description.
    SCOPED_TRACE(c.what);
    auto screen = std::make_unique<DOZE::Window>();
    // The name checked as " on testscreen" in each message.
    screen->setName("testscreen");
    // The screen is handed to the fixture, which returns the pointer used from here on.
    DOZE::Window* shown = add(std::move(screen));
    shown->setPixAlPos(0, 0);
    shown->setPixSize(800, 600);
    c.build(*this, *shown);
    frame(799, 599, false);
    // The contrast is read on the screen as drawn.
    drawFrame();
    TextFitCheck check(overlaps);
    check.setCheckTextBoxes(true);
    check.setCheckPictures(pictures);
    check.setCheckContrast(contrast);
    // The whole root is walked, not only this screen, so any screen left from an earlier case
    // would be checked again.
    check.check(*root());
    // The messages are copied out before the screen is detached.
    const std::vector<std::string> misfits = check.misfits();
    // Detaching the screen keeps the next case's walk to its own widgets; the widgets themselves
    // stay alive in owned.
    root()->removeWindow(shown);
    if (std::string(c.found).empty()) {
        // The streamed text is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(misfits.empty()) << misfits.front();
    } else {
        // Exactly one message is expected; the loop still checks each one, so any extra messages
        // are printed too.
        EXPECT_EQ(misfits.size(), 1u);
        for (const std::string& misfit : misfits) {
            EXPECT_NE(misfit.find(c.found), std::string::npos) << misfit;
            // When alsoFound is empty, find returns 0, never npos, so this check always passes.
            EXPECT_NE(misfit.find(c.alsoFound), std::string::npos) << misfit;
            EXPECT_NE(misfit.find(" on testscreen"), std::string::npos) << misfit;
        }
    }
}

} // namespace
