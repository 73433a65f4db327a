#ifndef SETTINGSWIDGETS_H
#define SETTINGSWIDGETS_H

#include <memory>
#include <string>

namespace DOZE {
class GraphicGroupBox;
class Label;
class Slider;
class Window;
}

// The pieces that the volume and sensitivity rows of the settings dialogs are made of,
// each placed in pixels on the parent and added to it.
namespace SettingsWidgets {

// A style-0 framed box, 340 x 110, centred across at y.
std::unique_ptr<DOZE::GraphicGroupBox> makeGroupBox(DOZE::Window& parent, int y);
// A big slider, 328 wide, at (36, y) from the top left, with the two end labels' keys.
std::unique_ptr<DOZE::Slider> makeSlider(DOZE::Window& parent, int y, const std::string& lowKey,
                                         const std::string& highKey, double value);
// A caption in font slot 3, centred across at y.
std::unique_ptr<DOZE::Label> makeCaption(DOZE::Window& parent, int y, const std::string& key);

} // namespace SettingsWidgets

#endif
