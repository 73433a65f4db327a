#ifndef PATHPROPERTIESWINDOW_H
#define PATHPROPERTIESWINDOW_H

#include "elementpropertieswindow.h"

namespace DOZE {
class TextInput;
}

// A path's name, by which path-follow records find it (the first path of the name), so Ok
// refuses a name that another path of the level holds; any number of paths may be unnamed.
// The preview draws the path unchanged.
class PathPropertiesWindow : public ElementPropertiesWindow {
public:
    explicit PathPropertiesWindow(PropertyWindowHost* host);
    void setElementVars(const boost::shared_ptr<Element>& copy) override;
    DOZE::TextInput* getNameField() const { return nameField; }

protected:
    void fillFrom(const boost::shared_ptr<Element>& source) override;
    bool previewShowsValues() const override { return false; }
    std::string answerRefusal() const override;

private:
    DOZE::TextInput* nameField;
};

#endif
