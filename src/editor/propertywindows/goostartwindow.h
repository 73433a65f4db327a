#ifndef GOOSTARTWINDOW_H
#define GOOSTARTWINDOW_H

#include <array>

#include "elementpropertieswindow.h"

namespace DOZE {
class CheckBox;
class TextInput;
} // namespace DOZE

// A goo start point: the games it starts (single player, first and second of two) and the
// goo's area, shown with six decimals; an area that is not a number above 0 is refused.
class GooStartWindow : public ElementPropertiesWindow {
public:
    explicit GooStartWindow(PropertyWindowHost* host);
    void setElementVars(const boost::shared_ptr<Element>& copy) override;
    DOZE::CheckBox* getBox(int index) const { return boxes[index]; }
    DOZE::TextInput* getAreaField() const { return areaField; }

protected:
    void fillFrom(const boost::shared_ptr<Element>& source) override;

private:
    std::array<DOZE::CheckBox*, 3> boxes{};
    DOZE::TextInput* areaField;
};

#endif
