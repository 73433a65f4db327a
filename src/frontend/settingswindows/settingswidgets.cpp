/*
 * Builders used by the sound and controls dialogs for one settings row: a framed group box, a big
 * slider with low and high text labels, and a caption. Each widget is made, placed in pixels
 * through FrontEndDialog::place, added to the parent as a child and returned, so the caller owns
 * it while the parent draws it.
 */
#include "settingswidgets.h"

#include "dozefonts.h"
#include "dozegraphicgroupbox.h"
#include "dozelabel.h"
#include "dozeslider.h"
#include "frontenddialog.h"

namespace SettingsWidgets {

namespace {

constexpr int GROUP_WIDTH = 340;
constexpr int GROUP_HEIGHT = 110;
constexpr int SLIDER_X = 36;
constexpr int SLIDER_WIDTH = 328;
constexpr int CAPTION_FONT = 3;
constexpr int BIG_SLIDER = 1;

} // namespace

std::unique_ptr<DOZE::GraphicGroupBox> makeGroupBox(DOZE::Window& parent, int y)
{
    auto box = std::make_unique<DOZE::GraphicGroupBox>(0);
    FrontEndDialog::place(*box, GROUP_WIDTH, GROUP_HEIGHT, DOZE::Window::ALIGN_CENTRE, DOZE::Window::ALIGN_TOP, 30, y);
    parent.addWindow(box.get());
    return box;
}

std::unique_ptr<DOZE::Slider> makeSlider(DOZE::Window& parent, int y, const std::string& lowKey,
                                         const std::string& highKey, double value)
{
    auto slider = std::make_unique<DOZE::Slider>(BIG_SLIDER);
    slider->setLowHighTextLabels(FrontEndDialog::text(lowKey), FrontEndDialog::text(highKey));
    slider->setSliderValue(value);
    // In both dialogs that use these builders, the slider's y is 9 below its group box's y (99
    // under 90, 243 under 234), and the caption's y is 16 above the box's (74, 218).
    FrontEndDialog::place(*slider, SLIDER_WIDTH, 0, DOZE::Window::ALIGN_LEFT, DOZE::Window::ALIGN_TOP, SLIDER_X, y);
    parent.addWindow(slider.get());
    return slider;
}

std::unique_ptr<DOZE::Label> makeCaption(DOZE::Window& parent, int y, const std::string& key)
{
    auto label = std::make_unique<DOZE::Label>();
    label->setFont(DOZE::Fonts::instance()->getFont(CAPTION_FONT));
    label->setText(FrontEndDialog::text(key));
    FrontEndDialog::place(*label, 0, 0, DOZE::Window::ALIGN_CENTRE, DOZE::Window::ALIGN_TOP, 30, y);
    parent.addWindow(label.get());
    return label;
}

} // namespace SettingsWidgets
